/*
 * Drives the journal inside a small inventory scene: records are added directly or by walking a
 * player body into trigger volumes, and the headers, descriptions, notice and sounds that result
 * are read back from the scene's objects. `InventoryScene` supplies the player, the journal and
 * the window, while `Volume` and `Body` add the two sides of a trigger contact, both needed before
 * walking can set anything off. Walking is a loop of one short `Move` and one `Step`, with a
 * bounded number of turns, so a volume that never fires ends in a failed assertion and not in a
 * hang.
 */
#include "inventory/active_record.h"
#include "inventory/journal_log.h"
#include "inventory/record_entry.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "tests/inventory/inventory_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {
namespace {

// A null object counts as not shown, and so does an active object below a hidden parent. That is
// why the tests use this for what the player sees and `activeSelf` for an object's own switch.
bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

// Nothing in the chain is checked for null: the record needs a live header with a child named
// "Text", or the test crashes here.
Text* HeaderText(const Record& r) {
    return r.header.get()->transform().Find("Text")->gameObject().GetComponent<Text>();
}

// An entry volume of `type` 10 m east of the player, showing the window's notice.
RecordEntry& Volume(InventoryScene& s, RecordType type, float x = 10) {
    // With the default x of 10 and a box 4 m wide, the near face lies about 8 m from the player,
    // so steps of 0.5 m need some 16 moves to reach it.
    GameObject& o = s.engine.scene().CreateObject("Entry");
    o.transform().SetPosition({x, 0, 0});
    auto& box = o.AddComponent<BoxCollider>();
    box.size = {4, 4, 4};
    box.isTrigger = true;
    auto& entry = o.AddComponent<RecordEntry>();
    entry.recordType = type;
    // The volume plays on the window's own voice, which is how a test can read the book's sound
    // from `s.window.voice->history()`.
    entry.fonMusic = s.window.voice;
    entry.book = std::make_shared<AudioClip>();
    entry.book->name = "book";
    entry.text_book = s.window.notice;
    entry.text = s.window.noticeText;
    return entry;
}

// Gives the player a body that sets off triggers.
CharacterController& Body(InventoryScene& s) {
    auto& body = s.player->AddComponent<CharacterController>();
    body.center = {0, 1, 0};
    return body;
}

// Header n must sit n header heights below the first: for the third that is -2h, and the parent
// must measure 3h. The height is read from the first header and checked to be above zero, since
// with h = 0 the position checks would also pass for headers piled on one spot.
TEST(RegistryContol, HeadersStackDownwardAndTheListGrowsWithThem) {
    InventoryScene s;
    RegistryContol& journal = s.journal();
    for (RecordType t :
         {RecordType::train_telephone, RecordType::train_tumba, RecordType::train_shatulka})
        journal.AddRecord(t);
    ASSERT_EQ(journal.records.size(), 3u);
    float h = journal.records[0]->header.get()->GetComponent<RectTransform>()->size().y;
    ASSERT_GT(h, 0);
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(journal.records[n]->header.get()->transform().localPosition(),
                  (Vector3{0, -h * static_cast<float>(n), 0}));
        EXPECT_FALSE(journal.records[n]->description.get()->activeSelf());
    }
    EXPECT_EQ(journal.records[2]->header.get()->name, "train_shatulka_en");
    EXPECT_EQ(journal.records[2]->description.get()->name, "train_shatulka_en_Description");
    EXPECT_FLOAT_EQ(journal.recordsParent.get()->GetComponent<RectTransform>()->size().y, 3 * h);
}

// Language 42 matches no entry, so `lang` keeps "ru". The resource asked for under that folder is
// missing and gets logged, yet exactly one record must still appear, under its English name.
TEST(RegistryContol, AStoredLanguageOutsideTheListLoadsFromTheInitialFolderOrEnglish) {
    // The capture is opened before the scene is built, so the messages of both the set-up and
    // `AddRecord` fall within it.
    Log::Capture log;
    InventoryScene s(42);
    s.journal().AddRecord(RecordType::Door_panel_train);
    EXPECT_EQ(s.journal().lang, "ru");
    EXPECT_TRUE(log.Contains("resource ru/Door_panel_trainru is missing"));
    ASSERT_EQ(s.journal().records.size(), 1u);
    EXPECT_EQ(s.journal().records[0]->header.get()->name, "Door_panel_train_en");
}

// Two records share a header name here on purpose. Code that looked a description up by name would
// find the first one for both, so tapping the second header tells a lookup by name from one by
// record.
TEST(RegistryContol, TappingAHeaderShowsItsRecordBoldAndTheJournalReopensOnTheFirst) {
    InventoryScene s;
    RegistryContol& journal = s.journal();
    journal.AddRecord(RecordType::train_labitint);
    journal.AddRecord(RecordType::train_labitint);  // two volumes of one kind
    journal.AddRecord(RecordType::train_tumba);
    s.Open();
    s.Tap(s.inventory().registryBtn.get());
    const auto& r = journal.records;
    ASSERT_EQ(journal.activeRecord, r[0]);
    EXPECT_TRUE(HeaderText(*r[0])->bold());
    EXPECT_TRUE(Shown(r[0]->description.get()));
    auto* scroll = r[0]->description.get()->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->verticalScrollbar.get()->gameObject().name, "ScrollBar");

    // The second of the same name shows its own description.
    EXPECT_EQ(r[0]->header.get()->name, r[1]->header.get()->name);
    s.Tap(r[1]->header.get());
    EXPECT_EQ(journal.activeRecord, r[1]);
    EXPECT_TRUE(Shown(r[1]->description.get()));
    EXPECT_FALSE(Shown(r[0]->description.get()));
    EXPECT_FALSE(HeaderText(*r[0])->bold());
    EXPECT_TRUE(HeaderText(*r[1])->bold());
    // The scroll bar belongs to one description at a time: showing the second record must leave
    // the first one's `ScrollRect` without it.
    EXPECT_EQ(scroll->verticalScrollbar, nullptr);
    s.Tap(r[1]->header.get());  // already shown: stays
    EXPECT_TRUE(Shown(r[1]->description.get()));

    // Back to the inventory and to the journal again: the first record.
    s.Tap(s.inventory().inventoryBtn.get());
    // The second record was active when the journal was left, so ending on the first shows that
    // opening resets the choice and also clears the bold header and the description of the old
    // one.
    s.Tap(s.inventory().registryBtn.get());
    EXPECT_EQ(journal.activeRecord, r[0]);
    EXPECT_TRUE(Shown(r[0]->description.get()));
    EXPECT_FALSE(Shown(r[1]->description.get()));
    EXPECT_FALSE(HeaderText(*r[1])->bold());
}

TEST(RecordEntry, WalkingInAddsTheRecordOncePlaysTheBookAndShowsTheNoticeFor5Seconds) {
    // Each case pairs a stored language index with the notice and the language code expected from
    // it. Index 11 has no notice of its own: the label must keep the text it had before, and
    // `lang` must read "ru".
    struct Case {
        int language;
        const char* notice;
        const char* lang;
    } cases[] = {{1, "New log entry added", "en"},
                 {0, "Добавлена новая запись в журнал", "ru"},
                 {5, "日誌に新しい記録が追加されました", "ja"},
                 {11, "scene text", "ru"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A new scene for each case starts the journal and the voice history empty, so the counts
        // of 1 below belong to this case alone.
        InventoryScene s(c.language);
        s.window.noticeText->text = "scene text";
        CharacterController& body = Body(s);
        RecordEntry& entry = Volume(s, RecordType::train_telephone);
        // The volume is destroyed by the end of the case, after which `entry` dangles. This `Ref`
        // compares equal to null once that has happened, so the last check uses it and not
        // `entry`.
        Ref<GameObject> volume = &entry.gameObject();
        s.Step();
        for (int i = 0; i < 40 && !entry.timer_acrive; ++i) {
            body.Move({0.5f, 0, 0});
            s.Step();
        }
        ASSERT_TRUE(entry.timer_acrive);
        ASSERT_EQ(s.journal().records.size(), 1u);
        EXPECT_EQ(s.journal().records[0]->recordType, RecordType::train_telephone);
        EXPECT_TRUE(Shown(s.window.notice));
        EXPECT_EQ(s.window.noticeText->text, c.notice);
        EXPECT_EQ(entry.lang, c.lang);
        // The collider goes off with the first entry, while the volume itself lives on to time the
        // notice. The walk below, 5 m on and 5 m back, therefore adds no second record.
        EXPECT_FALSE(volume.get()->GetComponent<BoxCollider>()->enabled());
        ASSERT_EQ(s.window.voice->history().size(), 1u);
        EXPECT_EQ(s.window.voice->history().entries().front().clip, "book");
        // Walking on through and back changes nothing.
        for (int i = 0; i < 10; ++i) {
            body.Move({i < 5 ? 1.0f : -1.0f, 0, 0});
            s.Step();
        }
        EXPECT_EQ(s.journal().records.size(), 1u);
        // The cast drops any part of a frame, but the ten frames walked since the entry more than
        // make up for it, so over 5 seconds have passed when the notice is checked.
        s.Step(static_cast<int>(5 / InventoryScene::kFrame));
        EXPECT_FALSE(Shown(s.window.notice));
        EXPECT_EQ(volume, nullptr) << "the volume goes once the notice has shown";
    }
}

TEST(RecordEntry, OnlyThePlayerSetsItOff) {
    InventoryScene s;
    s.player->tag = "AIFriends";
    CharacterController& body = Body(s);
    RecordEntry& entry = Volume(s, RecordType::train_tumba);
    // Forty moves of 0.5 m make 20 m, which carries the body right through the volume and out on
    // the far side. An untouched volume thus means the tag was refused, not that the body fell
    // short.
    for (int i = 0; i < 40; ++i) {
        body.Move({0.5f, 0, 0});
        s.Step();
    }
    EXPECT_FALSE(entry.timer_acrive);
    EXPECT_TRUE(s.journal().records.empty());
}

TEST(RecordEntry, APlayerWhoseScreenIsHiddenLeavesTheVolumeToTheOneWhoseScreenShows) {
    // Online: this peer's copy of the other player, its HUD hidden here, walks in first;
    // the volume has no notice of its own and uses the entering player's.
    InventoryScene s;
    CharacterController& body = Body(s);
    RecordEntry& entry = Volume(s, RecordType::train_tumba);
    // With its own notice, label and voice cleared, the volume has to take them from the player
    // that enters. The checks at the end compare the fields with the window's to see that it did.
    entry.text_book = nullptr;
    entry.text = nullptr;
    entry.fonMusic = nullptr;
    s.ui->SetActive(false);
    for (int i = 0; i < 40; ++i) {
        body.Move({0.5f, 0, 0});
        s.Step();
    }
    EXPECT_FALSE(entry.timer_acrive);
    EXPECT_TRUE(s.journal().records.empty());
    // The collider must still be on: a refused entry may not use the volume up, or the second walk
    // could never set it off.
    EXPECT_TRUE(entry.gameObject().GetComponent<BoxCollider>()->enabled());
    // The player whose screen shows walks back in.
    s.ui->SetActive(true);
    // The body stands about 20 m out after the first walk. Forty moves back take it through the
    // volume to its start, and forty more go forward again, so it gets two chances to enter; the
    // loop ends at the first that counts.
    for (int i = 0; i < 80 && !entry.timer_acrive; ++i) {
        body.Move({i < 40 ? -0.5f : 0.5f, 0, 0});
        s.Step();
    }
    ASSERT_TRUE(entry.timer_acrive);
    EXPECT_EQ(s.journal().records.size(), 1u);
    EXPECT_EQ(entry.text_book, s.window.notice);
    EXPECT_TRUE(Shown(s.window.notice));
    EXPECT_EQ(s.window.noticeText->text, "New log entry added");
    EXPECT_EQ(entry.fonMusic, s.window.voice);
}

// The log is reached through a static pointer, so the test first makes sure that it is this
// scene's label. The three calls must give three lines in call order, with a line break between
// them and none at the end.
TEST(JournalLog, OtherCodeWritesLinesIntoTheSharedLabel) {
    InventoryScene s;
    s.Open();
    s.Tap(s.inventory().registryBtn.get());
    Text* label = s.Find("UI/Inventory/Registry/Log")->GetComponent<Text>();
    ASSERT_EQ(journal::Log::text, label);
    journal::Log::Format("{} found", "chalk");
    journal::Log::Add("door open");
    journal::Log::AddFormat("{} of {}", 2, 5);
    EXPECT_EQ(label->text, "chalk found\ndoor open\n2 of 5");
    journal::Log::Clear();
    EXPECT_EQ(label->text, "");
}

}  // namespace
}  // namespace drav::test
