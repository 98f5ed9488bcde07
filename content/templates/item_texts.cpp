/*
 * Holds the words the player reads about items and in the inventory window, in five languages, as
 * two constant tables compiled into the program. Both lookups walk their table from the top and
 * compare the language suffix, ItemTextFor also the item kind. They differ when nothing matches:
 * ItemTextFor returns null, while InventoryWordsFor falls back to English. The results point into
 * the tables, so they stay valid for the whole run and nobody frees them.
 */
#include "content/templates/item_texts.h"

namespace drav::content {

namespace {

using T = InventoryItemType;

// One row of kTexts: an item kind in one language. The rows are filled by position, so the order
// of these fields has to match the table. Each kind listed has five rows, one per suffix; a new
// kind or language needs its rows added here, or its lookups return null.
struct Entry {
    T type;
    // Compared exactly, with the underscore and in lower case: "en" or "_EN" would match no row.
    std::string_view suffix;
    // Facts inside the texts are repeated in each language. The folded note spells out 6-1-7 in
    // all five of its rows, and the carriage keys carry their number in both name and description,
    // so a change has to be made in every one of them.
    ItemText text;
};

// clang-format off
constexpr Entry kTexts[] = {
    {T::keyCasket, "_en", {"Casket key", "A small brass key on a string. It fits the locks of the Alpha team's caskets."}},
    {T::keyCasket, "_ru", {"Ключ от шкатулки", "Маленький латунный ключ на шнурке. Подходит к замкам шкатулок группы «Альфа»."}},
    {T::keyCasket, "_pl", {"Kluczyk do szkatułki", "Mały mosiężny kluczyk na sznurku. Pasuje do zamków szkatułek zespołu Alfa."}},
    {T::keyCasket, "_ja", {"小箱の鍵", "紐のついた小さな真鍮の鍵。アルファ隊の小箱の錠に合う。"}},
    {T::keyCasket, "_ko", {"상자 열쇠", "끈이 달린 작은 놋쇠 열쇠. 알파 팀 상자의 자물쇠에 맞는다."}},

    {T::keyRoom, "_en", {"Container key", "The key of the camp's supply container. Alpha left it on the crate by the tents."}},
    {T::keyRoom, "_ru", {"Ключ от контейнера", "Ключ от контейнера с припасами в лагере. «Альфа» оставила его на ящике у палаток."}},
    {T::keyRoom, "_pl", {"Klucz do kontenera", "Klucz do kontenera z zaopatrzeniem w obozie. Alfa zostawiła go na skrzyni przy namiotach."}},
    {T::keyRoom, "_ja", {"コンテナの鍵", "キャンプの補給コンテナの鍵。アルファ隊がテント脇の木箱に残していった。"}},
    {T::keyRoom, "_ko", {"컨테이너 열쇠", "캠프 보급 컨테이너의 열쇠. 알파 팀이 텐트 옆 상자 위에 두고 갔다."}},

    {T::book, "_en", {"Alpha's codebook", "The radio codebook of the Alpha team. The seal of the post's radio cabinet opens with its code."}},
    {T::book, "_ru", {"Кодовая книга «Альфы»", "Радиокодовая книга группы «Альфа». Её код снимает пломбу с радиошкафа поста."}},
    {T::book, "_pl", {"Książka kodów Alfy", "Radiowa książka kodów zespołu Alfa. Jej kod zdejmuje plombę z szafy radiowej posterunku."}},
    {T::book, "_ja", {"アルファ隊の暗号帳", "アルファ隊の無線暗号帳。その暗号で監視所の無線棚の封印が外れる。"}},
    {T::book, "_ko", {"알파 팀 암호책", "알파 팀의 무선 암호책. 그 암호로 관측소 무선 캐비닛의 봉인이 풀린다."}},

    {T::scroll, "_en", {"Folded note", "A note from the casket: \"Padlock of the post: 6-1-7. Don't wait for us.\""}},
    {T::scroll, "_ru", {"Сложенная записка", "Записка из шкатулки: «Замок поста: 6-1-7. Нас не ждите»."}},
    {T::scroll, "_pl", {"Złożona notatka", "Notatka ze szkatułki: „Kłódka posterunku: 6-1-7. Nie czekajcie na nas”."}},
    {T::scroll, "_ja", {"折りたたんだメモ", "小箱の中のメモ：「監視所の南京錠：6-1-7。私たちを待つな」"}},
    {T::scroll, "_ko", {"접힌 쪽지", "상자 속 쪽지: \"관측소 자물쇠: 6-1-7. 우리를 기다리지 마라.\""}},

    {T::casket, "_en", {"Locked casket", "A small locked casket with the Alpha team's mark. Something rustles inside. It needs its key."}},
    {T::casket, "_ru", {"Запертая шкатулка", "Маленькая запертая шкатулка со знаком «Альфы». Внутри что-то шуршит. Нужен её ключ."}},
    {T::casket, "_pl", {"Zamknięta szkatułka", "Mała zamknięta szkatułka ze znakiem Alfy. Coś w niej szeleści. Potrzebny jest jej klucz."}},
    {T::casket, "_ja", {"鍵のかかった小箱", "アルファ隊の印がある小さな小箱。中で何かがカサカサ鳴る。専用の鍵が要る。"}},
    {T::casket, "_ko", {"잠긴 상자", "알파 팀 표식이 있는 작은 잠긴 상자. 안에서 무언가 바스락거린다. 열쇠가 필요하다."}},

    {T::train_key_101, "_en", {"Key 101", "A numbered key from a railway carriage, tag 101."}},
    {T::train_key_101, "_ru", {"Ключ 101", "Номерной ключ от вагона, бирка 101."}},
    {T::train_key_101, "_pl", {"Klucz 101", "Numerowany klucz od wagonu, zawieszka 101."}},
    {T::train_key_101, "_ja", {"鍵 101", "客車の番号付きの鍵。札は101。"}},
    {T::train_key_101, "_ko", {"열쇠 101", "객차의 번호 열쇠, 꼬리표 101."}},

    {T::train_key_102, "_en", {"Key 102", "A numbered key from a railway carriage, tag 102."}},
    {T::train_key_102, "_ru", {"Ключ 102", "Номерной ключ от вагона, бирка 102."}},
    {T::train_key_102, "_pl", {"Klucz 102", "Numerowany klucz od wagonu, zawieszka 102."}},
    {T::train_key_102, "_ja", {"鍵 102", "客車の番号付きの鍵。札は102。"}},
    {T::train_key_102, "_ko", {"열쇠 102", "객차의 번호 열쇠, 꼬리표 102."}},

    {T::train_key_103, "_en", {"Key 103", "A numbered key from a railway carriage, tag 103."}},
    {T::train_key_103, "_ru", {"Ключ 103", "Номерной ключ от вагона, бирка 103."}},
    {T::train_key_103, "_pl", {"Klucz 103", "Numerowany klucz od wagonu, zawieszka 103."}},
    {T::train_key_103, "_ja", {"鍵 103", "客車の番号付きの鍵。札は103。"}},
    {T::train_key_103, "_ko", {"열쇠 103", "객차의 번호 열쇠, 꼬리표 103."}},

    {T::train_key_104, "_en", {"Key 104", "A numbered key from a railway carriage, tag 104."}},
    {T::train_key_104, "_ru", {"Ключ 104", "Номерной ключ от вагона, бирка 104."}},
    {T::train_key_104, "_pl", {"Klucz 104", "Numerowany klucz od wagonu, zawieszka 104."}},
    {T::train_key_104, "_ja", {"鍵 104", "客車の番号付きの鍵。札は104。"}},
    {T::train_key_104, "_ko", {"열쇠 104", "객차의 번호 열쇠, 꼬리표 104."}},

    {T::train_key_105, "_en", {"Key 105", "A numbered key from a railway carriage, tag 105."}},
    {T::train_key_105, "_ru", {"Ключ 105", "Номерной ключ от вагона, бирка 105."}},
    {T::train_key_105, "_pl", {"Klucz 105", "Numerowany klucz od wagonu, zawieszka 105."}},
    {T::train_key_105, "_ja", {"鍵 105", "客車の番号付きの鍵。札は105。"}},
    {T::train_key_105, "_ko", {"열쇠 105", "객차의 번호 열쇠, 꼬리표 105."}},

    {T::train_key_106, "_en", {"Key 106", "A numbered key from a railway carriage, tag 106."}},
    {T::train_key_106, "_ru", {"Ключ 106", "Номерной ключ от вагона, бирка 106."}},
    {T::train_key_106, "_pl", {"Klucz 106", "Numerowany klucz od wagonu, zawieszka 106."}},
    {T::train_key_106, "_ja", {"鍵 106", "客車の番号付きの鍵。札は106。"}},
    {T::train_key_106, "_ko", {"열쇠 106", "객차의 번호 열쇠, 꼬리표 106."}},

    {T::key_school, "_en", {"School key", "A heavy key with a wooden tag: \"School\". It opens both leaves of the village school's door."}},
    {T::key_school, "_ru", {"Ключ от школы", "Тяжёлый ключ с деревянной биркой «Школа». Открывает обе створки двери деревенской школы."}},
    {T::key_school, "_pl", {"Klucz do szkoły", "Ciężki klucz z drewnianą zawieszką „Szkoła”. Otwiera oba skrzydła drzwi wiejskiej szkoły."}},
    {T::key_school, "_ja", {"学校の鍵", "「学校」と書かれた木札付きの重い鍵。村の学校の両開き扉を開ける。"}},
    {T::key_school, "_ko", {"학교 열쇠", "\"학교\"라고 적힌 나무 꼬리표가 달린 무거운 열쇠. 마을 학교의 양문을 연다."}},

    {T::chalk, "_en", {"Chalk", "A stick of white chalk from the school. The duty board of the observation post is written with it."}},
    {T::chalk, "_ru", {"Мел", "Кусок белого мела из школы. Им пишут на дежурной доске наблюдательного поста."}},
    {T::chalk, "_pl", {"Kreda", "Kawałek białej kredy ze szkoły. Nią pisze się na tablicy dyżurów posterunku."}},
    {T::chalk, "_ja", {"チョーク", "学校の白いチョーク。監視所の当番板はこれで書く。"}},
    {T::chalk, "_ko", {"분필", "학교에서 가져온 흰 분필. 관측소 당번 칠판에 이것으로 쓴다."}},
};
// clang-format on

}  // namespace

// Kind and suffix together form the key: chalk with "_pl" gives the row named "Kreda". The pointer
// leads into the constant table, so callers may keep it but can't change the text through it.
const ItemText* ItemTextFor(InventoryItemType type, std::string_view suffix) {
    // The loop variable has to be a reference: the address of its text is returned, and with a
    // copy that address would dangle. If a kind and suffix were listed twice, the first row would
    // win.
    for (const Entry& e : kTexts)
        if (e.type == type && e.suffix == suffix) return &e.text;
    // Reached for `none`, for a kind without rows and for a suffix outside the five; the book with
    // "_de" ends here, for instance. There is no fallback to English, so callers must test the
    // pointer before reading the name or description.
    return nullptr;
}

}  // namespace drav::content

namespace drav::content {

namespace {

// clang-format off
constexpr InventoryWords kWords[] = {
    {"_en", "Inventory", "Journal", "View", "Back",
     "Tap an item to select it. \"Combine\", then another item, joins two into one.",
     "Tap the item to combine it with", "These two cannot be combined", "Needs: ",
     "No records yet. Look around: the Alpha team left traces."},
    {"_ru", "Инвентарь", "Журнал", "Осмотреть", "Назад",
     "Коснитесь предмета, чтобы выбрать его. «Объединить», затем другой предмет — соединяет два в один.",
     "Коснитесь предмета, с которым объединить", "Эти предметы нельзя объединить", "Нужно: ",
     "Записей пока нет. Осмотритесь: группа «Альфа» оставила следы."},
    {"_pl", "Ekwipunek", "Dziennik", "Obejrzyj", "Wróć",
     "Dotknij przedmiotu, aby go wybrać. „Połącz”, a potem inny przedmiot, łączy dwa w jeden.",
     "Dotknij przedmiotu, z którym połączyć", "Tych przedmiotów nie da się połączyć", "Potrzeba: ",
     "Brak wpisów. Rozejrzyj się: zespół Alfa zostawił ślady."},
    {"_ja", "持ち物", "日誌", "見る", "戻る",
     "アイテムをタップして選択。「組み合わせる」の後に別のアイテムをタップすると一つになる。",
     "組み合わせるアイテムをタップ", "この二つは組み合わせられない", "必要：",
     "まだ記録はない。周りを調べよう。アルファ隊が痕跡を残している。"},
    {"_ko", "소지품", "일지", "보기", "뒤로",
     "아이템을 눌러 선택한다. \"조합\" 후 다른 아이템을 누르면 둘이 하나가 된다.",
     "조합할 아이템을 누르세요", "이 둘은 조합할 수 없다", "필요: ",
     "아직 기록이 없다. 주위를 살펴보자. 알파 팀이 흔적을 남겼다."},
};
// clang-format on

}  // namespace

// The result is a reference and needs no null test: "_pl" gives a first tab called "Ekwipunek",
// and an unknown "_de" gives the English "Inventory". The fields of kWords are all string views
// filled by position, so two swapped entries would still compile and just show in the wrong place.
// The `needs` words end in their own colon and spacing, because an item's name is put right after
// them.
const InventoryWords& InventoryWordsFor(std::string_view suffix) {
    // Bound by reference, since the row itself is returned; a copy would be gone when the function
    // ends.
    for (const InventoryWords& w : kWords)
        if (w.suffix == suffix) return w;
    // The English row has to stay first in kWords, as the fallback is chosen by position and not
    // by suffix. Moving another language to the top would make that one the default.
    return kWords[0];
}

}  // namespace drav::content
