/*
 * Adds a journal record when a player enters the volume, then keeps the volume's object alive for
 * as long as the notice shows. `OnTriggerEnter` does the work of the entry: it reaches the
 * player's inventory and screen through `PointerController`, fills in the notice, adds the record,
 * starts the sound and sets `timer_acrive`. `Update` idles until that flag is set, then counts the
 * time and destroys the object.
 */
#include "inventory/record_entry.h"

#include "inventory/inventory_control.h"
#include "inventory/pointer_controller.h"
#include "inventory/registry_contol.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

#include <array>
#include <string_view>

namespace drav {

namespace {

struct Notice {
    std::string_view lang, text;
};

// By the stored "language": the notice's text and its language code.
constexpr std::array<Notice, 7> kNotices = {{
    {"ru", "Добавлена новая запись в журнал"},
    {"en", "New log entry added"},
    {"de", "Neuer Tagebucheintrag hinzugefügt"},
    {"pl", "Dodano nowy wpis w dzienniku"},
    {"uk", "Додано новий запис до журналу"},
    {"ja", "日誌に新しい記録が追加されました"},
    {"ko", "일지에 새 기록이 추가되었습니다"},
}};

}  // namespace

void RecordEntry::OnTriggerEnter(Collider& other) {
    if (timer_acrive || !other.gameObject().CompareTag("Player")) return;
    auto* pointer = other.gameObject().GetComponentInParent<PointerController>();
    InventoryControl* inventory = pointer ? pointer->inventoryControl.get() : nullptr;
    // Online the other player's copy walks here too, its screen hidden on this peer: the
    // record waits for the player whose screen shows. Its notice and sound are that
    // player's own when the volume has none of its own.
    Transform* hud = inventory ? inventory->transform().parent() : nullptr;
    // Nothing has been changed up to here, so the volume can still fire on a later entry.
    if (hud && !hud->gameObject().activeInHierarchy()) return;
    if (!text_book && hud)
        if (Transform* notice = hud->Find("Text_book")) {
            text_book = &notice->gameObject();
            text = notice->gameObject().GetComponent<Text>();
        }
    if (!fonMusic && hud) fonMusic = hud->gameObject().GetComponent<AudioSource>();
    // Only the collider is turned off, so nobody triggers it again; the object itself must stay
    // for `Update` to time the notice.
    if (auto* volume = gameObject().GetComponent<BoxCollider>()) volume->SetEnabled(false);
    int language = Prefs::GetInt("language");
    // The stored number is a direct index into `kNotices`, so the order of the table must not
    // change: 2 picks the German text. A number outside 0 to 6 leaves the label and `lang` as they
    // were.
    if (language >= 0 && language < static_cast<int>(kNotices.size())) {
        const Notice& n = kNotices[static_cast<std::size_t>(language)];
        if (Text* label = text.get()) label->text = std::string(n.text);
        lang = n.lang;
    }
    // The journal page is looked up as the third child of the inventory panel; without an
    // inventory no record is added.
    registryPage = inventory ? ChildOf(&inventory->gameObject(), 2) : nullptr;
    if (GameObject* page = registryPage.get()) {
        if (auto* journal = page->GetComponent<RegistryContol>()) journal->AddRecord(recordType);
        Log::Info(page->name);
    }
    if (AudioSource* player = fonMusic.get()) {
        player->clip = book;
        if (book) player->PlayOneShot(book, 100.5f);
    }
    kit::ShowIfAny(text_book, true);
    timer_acrive = true;
}

void RecordEntry::Update() {
    if (!timer_acrive) return;
    timer += Time::deltaTime();
    if (timer >= 5) {
        // Hidden explicitly, because the notice may belong to the player's screen and would not go
        // with this object.
        kit::ShowIfAny(text_book, false);
        timer_acrive = false;
        timer = 0;
        gameObject().scene().Destroy(gameObject());
    }
}

}  // namespace drav
