/*
 * Holds the record texts as a table fixed at compile time and hands out pointers into it.
 * RecordTextFor scans the table for the row whose record type and language suffix both match, and
 * returns the text stored in that row, or null when there is none. The table has 25 rows, five
 * record types in five languages, grouped by type with the languages in the same order: English,
 * Russian, Polish, Japanese, Korean. Nothing changes at run time, so no set-up call is needed
 * before the first lookup.
 */
#include "content/templates/record_texts.h"

namespace drav::content {

namespace {

using R = RecordType;

// One row of the table: type and suffix together are the key, the text is the value. No two rows
// share a key; a second row with the same one would compile but never be returned, since the scan
// stops at the first match. Rows are filled by position, so the order of the fields has to match
// the braces in the table.
struct Entry {
    // Compared first, so a row of another record is passed over without looking at its suffix. A
    // new record needs one row for each language that may be asked for; a language left out gives
    // null for that record alone.
    R type;
    // The language, with its leading underscore. The comparison is exact, so "en" or "_EN" finds
    // nothing. It views a string literal, which lives as long as the program, so the row owns no
    // memory.
    std::string_view suffix;
    // The title, then the body, parted by one comma; without it the two would fuse into one
    // string. The compiler joins the neighbouring literals of a body with nothing between them, so
    // a piece cut between words ends with a space (the Japanese ones need none) and paragraphs are
    // parted by an explicit \n\n. Details repeated across the languages, such as the time 03:40 or
    // the door code 617, have to be changed in all five rows together.
    RecordText text;
};

// What the squad finds out about the Alpha team, the first team sent in.
// clang-format off
constexpr Entry kTexts[] = {
    {R::train_telephone, "_en", {"The last call",
        "Alpha's field telephone still stands by the tents. Its memory holds one outgoing call, 03:40:\n\n"
        "\"Headquarters, Alpha. All four generators are running. The post does not answer, we are going there through the village. "
        "Something follows us in the fog. If we do not call back, the key of the container is on the crate.\"\n\n"
        "The call ends there."}},
    {R::train_telephone, "_ru", {"Последний звонок",
        "Полевой телефон «Альфы» всё ещё стоит у палаток. В памяти один исходящий звонок, 03:40:\n\n"
        "«Штаб, это „Альфа“. Все четыре генератора работают. Пост не отвечает, идём туда через деревню. "
        "В тумане за нами кто-то идёт. Если не перезвоним — ключ от контейнера на ящике».\n\n"
        "На этом звонок обрывается."}},
    {R::train_telephone, "_pl", {"Ostatnia rozmowa",
        "Telefon polowy Alfy wciąż stoi przy namiotach. W pamięci jest jedno połączenie wychodzące, 03:40:\n\n"
        "„Sztab, tu Alfa. Wszystkie cztery generatory działają. Posterunek nie odpowiada, idziemy tam przez wioskę. "
        "Coś idzie za nami we mgle. Jeśli nie oddzwonimy, klucz do kontenera jest na skrzyni”.\n\n"
        "Na tym rozmowa się urywa."}},
    {R::train_telephone, "_ja", {"最後の通話",
        "アルファ隊の野戦電話がまだテントの脇にある。記録には発信が一件だけ、03:40。\n\n"
        "「本部、こちらアルファ。発電機は四基とも稼働。監視所が応答しない、村を抜けて向かう。"
        "霧の中で何かが後をつけてくる。折り返しがなければ、コンテナの鍵は木箱の上だ。」\n\n"
        "通話はそこで途切れている。"}},
    {R::train_telephone, "_ko", {"마지막 통화",
        "알파 팀의 야전 전화기가 아직 텐트 옆에 있다. 기록에는 발신 통화 한 건, 03:40.\n\n"
        "\"본부, 여기는 알파. 발전기 네 대 모두 가동 중. 관측소가 응답하지 않아 마을을 지나 그리로 간다. "
        "안개 속에서 무언가 우리를 따라온다. 다시 연락이 없으면 컨테이너 열쇠는 상자 위에 있다.\"\n\n"
        "통화는 거기서 끊긴다."}},

    {R::train_tumba, "_en", {"Note in the nightstand",
        "A page torn from a notebook, left in the nightstand of the first house:\n\n"
        "\"Pasha was bitten by the bridge. The fever is rising. We rest here for an hour. "
        "The commander locked the casket key in the big chest next door, with the school key. "
        "He says the casket holds the code of the post and must not get lost.\"\n\n"
        "The bed is still warm with nothing."}},
    {R::train_tumba, "_ru", {"Записка в тумбочке",
        "Листок, вырванный из блокнота, оставлен в тумбочке первого дома:\n\n"
        "«Пашу укусили у моста. Температура растёт. Отдыхаем здесь час. "
        "Командир запер ключ от шкатулки в большом сундуке в соседнем доме, вместе с ключом от школы. "
        "Говорит, в шкатулке код поста, терять её нельзя».\n\n"
        "Постель давно остыла."}},
    {R::train_tumba, "_pl", {"Notatka w szafce",
        "Kartka wyrwana z notesu, zostawiona w szafce nocnej pierwszego domu:\n\n"
        "„Paszę ugryzło coś przy moście. Gorączka rośnie. Odpoczywamy tu godzinę. "
        "Dowódca zamknął kluczyk do szkatułki w dużej skrzyni w domu obok, razem z kluczem do szkoły. "
        "Mówi, że w szkatułce jest kod posterunku i nie wolno jej zgubić”.\n\n"
        "Łóżko dawno wystygło."}},
    {R::train_tumba, "_ja", {"ナイトテーブルのメモ",
        "最初の家のナイトテーブルに、手帳から破った紙が残っていた。\n\n"
        "「パーシャが橋のそばで噛まれた。熱が上がっている。ここで一時間休む。"
        "隊長は小箱の鍵を学校の鍵と一緒に隣の家の大きな箱にしまった。"
        "小箱には監視所の暗証番号が入っている、なくすなと言う。」\n\n"
        "寝床はとうに冷えている。"}},
    {R::train_tumba, "_ko", {"협탁 속 쪽지",
        "첫 번째 집의 협탁에 수첩에서 찢은 종이가 남아 있었다.\n\n"
        "\"파샤가 다리 근처에서 물렸다. 열이 오른다. 여기서 한 시간 쉰다. "
        "대장이 상자 열쇠를 학교 열쇠와 함께 옆집 큰 궤짝에 넣고 잠갔다. "
        "상자 안에 관측소 암호가 있으니 잃어버리면 안 된다고 한다.\"\n\n"
        "침대는 식은 지 오래다."}},

    {R::train_shatulka, "_en", {"The chest",
        "Scratched inside the lid of the chest with a knife:\n\n"
        "\"ALPHA. 4 of us left. The casket stays with us, its key and the school key stay here. "
        "Whoever comes next: take both, open the casket, the post is locked.\"\n\n"
        "Below, in another hand: \"Only 3.\""}},
    {R::train_shatulka, "_ru", {"Сундук",
        "На внутренней стороне крышки сундука нацарапано ножом:\n\n"
        "«АЛЬФА. Нас осталось 4. Шкатулка у нас, ключ от неё и ключ от школы — здесь. "
        "Кто придёт следом: возьмите оба, откройте шкатулку, пост заперт».\n\n"
        "Ниже другой рукой: «Уже 3»."}},
    {R::train_shatulka, "_pl", {"Skrzynia",
        "Na wewnętrznej stronie wieka skrzyni wydrapano nożem:\n\n"
        "„ALFA. Zostało nas 4. Szkatułka jest z nami, jej kluczyk i klucz do szkoły zostają tutaj. "
        "Kto przyjdzie po nas: weźcie oba, otwórzcie szkatułkę, posterunek jest zamknięty”.\n\n"
        "Niżej inną ręką: „Już tylko 3”."}},
    {R::train_shatulka, "_ja", {"大きな箱",
        "箱のふたの裏にナイフで刻まれている。\n\n"
        "「アルファ。残り4名。小箱は我々が持つ。その鍵と学校の鍵はここに置く。"
        "後から来た者へ：両方を取り、小箱を開けろ。監視所は施錠されている。」\n\n"
        "その下に別の筆跡で「もう3名」。"}},
    {R::train_shatulka, "_ko", {"궤짝",
        "궤짝 뚜껑 안쪽에 칼로 새겨져 있다.\n\n"
        "\"알파. 남은 인원 4명. 상자는 우리가 가져간다. 그 열쇠와 학교 열쇠는 여기 둔다. "
        "뒤에 오는 사람에게: 둘 다 가져가 상자를 열어라. 관측소는 잠겨 있다.\"\n\n"
        "그 아래 다른 필체로: \"이제 3명.\""}},

    {R::train_labitint, "_en", {"Chalk arrows",
        "The walls of the school are covered in chalk arrows. They run along the corridor, turn, come back and cross: "
        "in the fog the team drew them to find the way back, and lost it all the same.\n\n"
        "One arrow is drawn over and over, pressed so hard the chalk broke: west, to the observation post. "
        "Next to it: \"Write on the post's board who made it.\""}},
    {R::train_labitint, "_ru", {"Стрелки мелом",
        "Стены школы покрыты стрелками, нарисованными мелом. Они тянутся по коридору, сворачивают, возвращаются и пересекаются: "
        "в тумане группа рисовала их, чтобы найти дорогу назад, и всё равно сбилась.\n\n"
        "Одна стрелка обведена много раз, так сильно, что мел ломался: на запад, к наблюдательному посту. "
        "Рядом: «Запишите на доске поста, кто дошёл»."}},
    {R::train_labitint, "_pl", {"Strzałki kredą",
        "Ściany szkoły pokrywają strzałki narysowane kredą. Biegną korytarzem, skręcają, wracają i krzyżują się: "
        "we mgle zespół rysował je, żeby znaleźć drogę powrotną, i mimo to się zgubił.\n\n"
        "Jedna strzałka jest poprawiana wiele razy, tak mocno, że kreda się łamała: na zachód, do posterunku obserwacyjnego. "
        "Obok: „Zapiszcie na tablicy posterunku, kto doszedł”."}},
    {R::train_labitint, "_ja", {"チョークの矢印",
        "学校の壁はチョークの矢印で覆われている。廊下に沿って延び、曲がり、戻り、交差する。"
        "霧の中で帰り道を見つけるために隊が描いたが、それでも迷った。\n\n"
        "一本の矢印だけが何度もなぞられ、チョークが折れるほど強く描かれている。西へ、監視所へ。"
        "その横に「たどり着いた者は監視所の板に名を書け」。"}},
    {R::train_labitint, "_ko", {"분필 화살표",
        "학교 벽이 분필 화살표로 덮여 있다. 복도를 따라 뻗다가 꺾이고, 되돌아오고, 서로 엇갈린다. "
        "안개 속에서 돌아갈 길을 찾으려고 팀이 그렸지만 결국 길을 잃었다.\n\n"
        "화살표 하나만 분필이 부러질 만큼 세게 여러 번 덧그려져 있다. 서쪽, 관측소 쪽이다. "
        "옆에는: \"도착한 사람은 관측소 칠판에 이름을 적어라.\""}},

    {R::Door_panel_train, "_en", {"The door panel",
        "The panel by the door of the observation post keeps its last entries:\n\n"
        "04:02  door opened, code 617\n04:05  radio cabinet sealed\n04:12  door opened from inside\n\n"
        "Nothing after that. On the snow by the door lie three empty magazines and the tracks of something "
        "much larger than a man, going toward the helicopter pad."}},
    {R::Door_panel_train, "_ru", {"Дверная панель",
        "Панель у двери наблюдательного поста хранит последние записи:\n\n"
        "04:02  дверь открыта, код 617\n04:05  радиошкаф опломбирован\n04:12  дверь открыта изнутри\n\n"
        "Больше ничего. На снегу у двери лежат три пустых магазина и следы чего-то "
        "гораздо крупнее человека, ведущие к вертолётной площадке."}},
    {R::Door_panel_train, "_pl", {"Panel przy drzwiach",
        "Panel przy drzwiach posterunku obserwacyjnego przechowuje ostatnie wpisy:\n\n"
        "04:02  drzwi otwarte, kod 617\n04:05  szafa radiowa zaplombowana\n04:12  drzwi otwarte od środka\n\n"
        "Potem nic. Na śniegu przy drzwiach leżą trzy puste magazynki i ślady czegoś "
        "znacznie większego od człowieka, prowadzące na lądowisko."}},
    {R::Door_panel_train, "_ja", {"扉のパネル",
        "監視所の扉の横のパネルに最後の記録が残っている。\n\n"
        "04:02  扉開放、暗証番号617\n04:05  無線棚を封印\n04:12  内側から扉開放\n\n"
        "その後は何もない。扉の前の雪の上に空の弾倉が三つと、"
        "人よりはるかに大きな何かの足跡がヘリポートへ続いている。"}},
    {R::Door_panel_train, "_ko", {"출입문 패널",
        "관측소 문 옆 패널에 마지막 기록이 남아 있다.\n\n"
        "04:02  문 열림, 암호 617\n04:05  무선 캐비닛 봉인\n04:12  안에서 문 열림\n\n"
        "그 뒤로는 아무것도 없다. 문 앞 눈 위에 빈 탄창 세 개와, "
        "사람보다 훨씬 큰 무언가의 발자국이 헬기 착륙장 쪽으로 이어져 있다."}},
};
// clang-format on

}  // namespace

// The result points into the static table: it stays valid for the whole run, must not be deleted,
// and can be null, which the caller has to check. `suffix` is read during the call and not kept.
// Example: train_tumba with "_pl" passes the five train_telephone rows on type alone, then its own
// "_en" and "_ru" rows, and returns the text of the eighth row, "Notatka w szafce".
const RecordText* RecordTextFor(RecordType type, std::string_view suffix) {
    // The loop variable has to stay a reference: with a copy, `&e.text` would point at a local
    // that is gone after the return. The scan takes at most 25 steps, and the order of the rows
    // does not affect the result.
    for (const Entry& e : kTexts)
        if (e.type == type && e.suffix == suffix) return &e.text;
    // There is no fallback to another language here: a caller that wants English for an unknown
    // suffix has to ask again with "_en".
    return nullptr;
}

}  // namespace drav::content
