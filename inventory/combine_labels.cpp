/*
 * Picks a button caption from a fixed table by language suffix, without allocating.
 */
#include "inventory/combine_labels.h"

#include <array>

namespace drav {

namespace {

struct Words {
    std::string_view lang, combine, cancel;
};

constexpr std::array<Words, 7> kWords = {{
    {"_ru", "Объединить", "Отмена"},
    {"_en", "Combine", "Cancel"},
    {"_de", "Kombinieren", "Abbrechen"},
    {"_pl", "Połącz", "Anuluj"},
    {"_uk", "Об'єднати", "Скасувати"},
    {"_ja", "組み合わせる", "キャンセル"},
    {"_ko", "조합", "취소"},
}};

}  // namespace

std::string_view CombineLabel(std::string_view lang, bool combining) {
    // Row 0 is the fallback, so its place matters: "_en" moves `w` to row 1, while "_fr" matches
    // nothing and leaves it here.
    const Words* w = &kWords[0];
    for (const Words& candidate : kWords)
        if (candidate.lang == lang) w = &candidate;
    return combining ? w->cancel : w->combine;
}

}  // namespace drav
