/*
 * Holds the squad's chatter as constant data and picks one mate's ten lines by language code and
 * mate number. The lookup has two steps: the code selects a block of kLines, then the number
 * selects one of that block's three tables. Callers get a pointer into the data itself, so nothing
 * is copied and nothing is theirs to free. Null is the one sign that the pair has no lines;
 * choosing a line within the table is left to the caller.
 */
#include "inventory/chatter_lines.h"

namespace drav {
namespace {

// One language's block. The initializers in kLines fill the members by position, so the order here
// and the order of the lists there must change together: two swapped lists would still compile and
// give one mate another's words. A list of fewer than ten lines compiles too and leaves empty
// views at its end, while an eleventh line is a compile error.
struct LanguageLines {
    // Compared exactly and with case, so "en" finds no block.
    std::string_view code;
    // The views point at string literals, which last as long as the program; text built at run
    // time would need an owner elsewhere.
    ChatterTable chris, fred, sam;
};

// One line a row, in the order of their indices.
// clang-format off
const LanguageLines kLines[] = {
    {"EN",
     {"Team, stick together.",
      "Mike I can\u2019t always save your ass!",
      "Guys don't stand so close! \nRegroup",
      "This is an important task, \nif not us, then who?",
      "Doni told you to get a normal gun!",
      "You need to kill monsters \nas quickly as possible",
      "Shoot in the head!",
      "Stop the panic!",
      "I'll cover, hold on!",
      "No one will stay here, continue to fire!"},
     {"Why is it so cold? \nWe are returning to base!",
      "This is MONSTERS! \nI did not subscribe to this!",
      "When will this hell end !?",
      "Idea! Doni call the helicopter, \nlet's say that the mission is completed.",
      "Favorite pizza time.",
      "Too many of them. \nHey you monster, go where you went!",
      "They said easy work",
      "Shoot do not shoot",
      "Yes, this is some kind of \ndawn of the dead!",
      "Resident Evil nervously \nsmokes on the sidelines!"},
     {"Enough! \nIt is necessary to restore \nthe operation of generators.",
      "If we stick together, \nwe can complete the mission.",
      "The helicopter will pick us up only after \nall the tasks have been completed",
      "If one of us falls in battle, \nonly You can lift us!",
      "Why a gun? Because \nit's Beretta Stars",
      "I noticed they are coming from two sides, \nwe have little time",
      "(>_<)",
      "FRED get ready!",
      "Chris save ammo",
      "FRED !!!"}},
    {"RU",
     {"Команда, держимся вместе.",
      "Майк, я не могу вечно спасать твою задницу!",
      "Парни, не стойте так близко! \nПерегруппироваться",
      "Это важное задание, \nесли не мы, то кто?",
      "Дони же говорил тебе взять нормальный ствол!",
      "Монстров нужно убивать \nкак можно быстрее",
      "Стреляй в голову!",
      "Отставить панику!",
      "Прикрою, держись!",
      "Никто здесь не останется, продолжайте огонь!"},
     {"Почему так холодно? \nМы возвращаемся на базу!",
      "Это же МОНСТРЫ! \nЯ на такое не подписывался!",
      "Когда закончится этот ад !?",
      "Идея! Дони, вызывай вертолёт, \nскажем, что задание выполнено.",
      "Время любимой пиццы.",
      "Их слишком много. \nЭй ты, монстр, иди откуда пришёл!",
      "Говорили, лёгкая работа",
      "Стрелять не стрелять",
      "Да это какой-то \nрассвет мертвецов!",
      "Resident Evil нервно \nкурит в сторонке!"},
     {"Хватит! \nНужно восстановить \nработу генераторов.",
      "Если будем держаться вместе, \nвыполним задание.",
      "Вертолёт заберёт нас только после того, \nкак все задачи будут выполнены",
      "Если кто-то из нас упадёт в бою, \nподнять нас сможешь только Ты!",
      "Почему пистолет? Потому что \nэто Beretta Stars",
      "Я заметила, они идут с двух сторон, \nу нас мало времени",
      "(>_<)",
      "ФРЕД, приготовься!",
      "Крис, береги патроны",
      "ФРЕД !!!"}},
    {"JP",
     {"チーム、離れるな。",
      "マイク、いつもお前を助けられるわけじゃないぞ！",
      "みんな、くっつきすぎるな！ \n態勢を立て直せ",
      "これは重要な任務だ、 \n俺たちがやらずに誰がやる？",
      "ドニがまともな銃を持てと言っただろう！",
      "モンスターは \nできるだけ早く倒すんだ",
      "頭を撃て！",
      "パニックになるな！",
      "援護する、持ちこたえろ！",
      "誰も置いていかない、撃ち続けろ！"},
     {"なんでこんなに寒いんだ？ \n基地に戻ろうぜ！",
      "モンスターだぞ！ \nこんなの聞いてない！",
      "この地獄はいつ終わるんだ！？",
      "いい考えがある！ドニ、ヘリを呼べ、 \n任務完了ってことにしよう。",
      "大好きなピザの時間だ。",
      "数が多すぎる。 \nおいモンスター、来た所へ帰れ！",
      "楽な仕事だって言ってたのに",
      "撃つか撃たないか",
      "まるで \nドーン・オブ・ザ・デッドだ！",
      "バイオハザードも \n裸足で逃げ出すぜ！"},
     {"もうたくさん！ \n発電機を \n復旧させなきゃ。",
      "力を合わせれば、 \n任務を達成できる。",
      "ヘリが迎えに来るのは \nすべての任務が終わってから",
      "誰かが戦いで倒れたら、 \n起こせるのはあなただけ！",
      "なぜ拳銃かって？ \nベレッタ・スターズだからよ",
      "奴らは二方向から来てる、 \n時間がないわ",
      "(>_<)",
      "フレッド、準備して！",
      "クリス、弾を節約して",
      "フレッド！！！"}},
    {"KR",
     {"팀, 흩어지지 마.",
      "마이크, 내가 언제까지나 널 구해줄 순 없어!",
      "다들 너무 붙어 있지 마! \n재정비해",
      "이건 중요한 임무야, \n우리가 아니면 누가 하겠어?",
      "도니가 제대로 된 총을 챙기라고 했잖아!",
      "괴물들은 \n최대한 빨리 처치해야 해",
      "머리를 쏴!",
      "당황하지 마!",
      "엄호할게, 버텨!",
      "아무도 여기 남지 않아, 계속 쏴!"},
     {"왜 이렇게 추운 거야? \n기지로 돌아가자!",
      "괴물이잖아! \n이런 건 계약에 없었다고!",
      "이 지옥은 언제 끝나는 거야!?",
      "좋은 생각! 도니, 헬기를 불러, \n임무를 완수했다고 하자.",
      "좋아하는 피자 먹을 시간.",
      "너무 많아. \n야 괴물아, 왔던 데로 돌아가!",
      "쉬운 일이라고 했잖아",
      "쏠까 말까",
      "이건 완전 \n새벽의 저주잖아!",
      "레지던트 이블도 \n울고 가겠네!"},
     {"그만! \n발전기를 \n다시 가동해야 해.",
      "함께 뭉치면 \n임무를 완수할 수 있어.",
      "헬기는 모든 임무를 \n마친 뒤에야 우리를 태우러 와",
      "우리 중 누가 전투에서 쓰러지면, \n일으킬 수 있는 건 당신뿐이야!",
      "왜 권총이냐고? \n베레타 스타즈니까",
      "놈들이 양쪽에서 오고 있어, \n시간이 별로 없어",
      "(>_<)",
      "프레드, 준비해!",
      "크리스, 탄약 아껴",
      "프레드 !!!"}},
};
// clang-format on

}  // namespace

// For "JP" and 2 the loop passes EN and RU, stops at JP and returns the address of its `fred`
// table. For "JP" and 4 it stops at the same block, but the switch gives null.
const ChatterTable* ChatterLines(std::string_view lang, int te) {
    for (const LanguageLines& l : kLines) {
        if (l.code != lang) continue;
        switch (te) {
            case 1:
                return &l.chris;
            case 2:
                return &l.fred;
            case 3:
                return &l.sam;
            // A known language with an unknown mate ends the search at once; each code has a
            // single block, so no later one could match.
            default:
                return nullptr;
        }
    }
    // Reached when no block has the code, as with "PL", so callers must test the result before
    // indexing it.
    return nullptr;
}

}  // namespace drav
