/*
 * Checks the text tables that TextTableFor returns for a language code. Translations are compared
 * with English entry by entry, by their outer spaces and line breaks rather than their words,
 * while a few English entries are pinned to their exact text and index. Entries are found by
 * position, so inserting or reordering one shifts those after it and breaks the pinned cases.
 */
#include "i18n/language_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace drav {
namespace {

struct Shape {
    std::size_t leadingSpaces;
    std::size_t trailingSpaces;
    long lineBreaks;
    bool empty;
    bool operator==(const Shape&) const = default;
};

// For "Need to kill " the last non-space is at 11 of 13 characters, so the trailing count is 13 -
// 1 - 11 = 1. A text of spaces alone counts its whole length on both sides, and an empty one gives
// zeros.
Shape ShapeOf(std::string_view s) {
    std::size_t lead = s.find_first_not_of(' ');
    if (lead == std::string_view::npos) lead = s.size();
    std::size_t last = s.find_last_not_of(' ');
    std::size_t trail = last == std::string_view::npos ? s.size() : s.size() - 1 - last;
    return {lead, trail, std::count(s.begin(), s.end(), '\n'), s.empty()};
}

// Callers glue numbers and other entries onto these texts, so every translation keeps
// the English entry's outer spaces and its line breaks.
TEST(TextTable, EveryLanguageKeepsTheSpacesAndLineBreaksOfEachEntry) {
    const TextTable* english = TextTableFor("EN");
    ASSERT_NE(english, nullptr);
    for (const char* code : {"RU", "JP", "KR", "PL"}) {
        const TextTable* table = TextTableFor(code);
        ASSERT_NE(table, nullptr) << code;
        // Rules out an unknown language quietly falling back to the English table.
        EXPECT_NE(table, english) << code;
        for (int i = 0; i < kTextCount; ++i) {
            std::string_view en = (*english)[static_cast<std::size_t>(i)];
            std::string_view tr = (*table)[static_cast<std::size_t>(i)];
            EXPECT_EQ(ShapeOf(tr), ShapeOf(en)) << code << " entry " << i << ": \"" << tr << '"';
            // Only the reserved and empty entries, and Polish " Start", read the same.
            bool sameWord = std::string_view(code) == "PL" && i == 63;
            if (!en.empty() && !sameWord) {
                EXPECT_NE(tr, en) << code << " entry " << i << " is left in English";
            }
        }
    }
}

TEST(TextTable, EnglishEntriesThatCallersDependOn) {
    const TextTable& en = *TextTableFor("EN");
    struct Case {
        int index;
        std::string_view text;
    };
    const Case cases[] = {
        {23, "Main menu"},
        {38, "Need to kill "},
        {39, " monsters"},
        {43, " Helicopter: I can\u2019t land while this huge creature is nearby."},
        {46, " Damage: 145 - 210 \n Ammo: 70 \n Rate: 0.70"},
        {58, " Ammo for the pistol"},
        {92, "The multiplayer is in beta.\nBugs, server crashes and other errors are possible ..."},
        {100, "\xD0\xA1reated rooms"},  // Cyrillic capital Es, then Latin "reated rooms"
        {102, "PAUSE"},
        {103, "PAUSE\n(waiting for the player)"},
    };
    for (const Case& c : cases) EXPECT_EQ(en[static_cast<std::size_t>(c.index)], c.text) << c.index;
}

TEST(TextTable, LastEntryIsEmptyInEveryLanguage) {
    for (const char* code : {"RU", "EN", "JP", "KR", "PL"})
        EXPECT_EQ((*TextTableFor(code))[104], "") << code;
}

TEST(TextTable, CodesAreMatchedExactlyAndWithCase) {
    // Case, a trailing space and an empty code all matter: anything but an exact match gives null,
    // not a default table.
    for (const char* code : {"en", "En", "EN ", "", "DE", "UA"})
        EXPECT_EQ(TextTableFor(code), nullptr) << code;
    EXPECT_EQ((*TextTableFor("RU"))[30], "Легко");
    EXPECT_EQ((*TextTableFor("PL"))[30], "Łatwy");
}

}  // namespace
}  // namespace drav
