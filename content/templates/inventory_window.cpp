/*
 * Builds the inventory window's widgets, wires its buttons and hands the parts to the components
 * that run it. BuildInventoryWindow fills the panel in a fixed order, because its first children
 * go by number: 0 items, 1 tips, 2 journal, 3 help, 4 selection ring; the tabs and the close
 * button follow. InventoryControl and RegistryContol receive pointers to the finished widgets, and
 * the returned InventoryWindow carries the parts used elsewhere. AddItemPointer comes after that,
 * as it takes the control from this result.
 */
#include "content/templates/inventory_window.h"

#include "content/templates/item_texts.h"
#include "content/templates/widget_parts.h"
#include "inventory/inventory_control.h"
#include "inventory/journal_log.h"
#include "inventory/pointer_controller.h"
#include "inventory/registry_contol.h"
#include "inventory/resource_language.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

#include <string>

namespace drav::content {

namespace {

// An alpha of 240 out of 255 is about 94% opaque, so a little of the scene shows through.
const Color kPanel = Color::Bytes(14, 17, 24, 240);
const Color kTab = Color::Bytes(64, 84, 110, 235);
const Color kInk = Color::Bytes(226, 230, 238);
const Color kHint = Color::Bytes(160, 170, 186);
const Color kError = Color::Bytes(240, 110, 90);

// Slots run from the top left: x is -420, -300, -180, -60 and y is 150, 30, -90. A 108 wide slot
// on a 120 step leaves a gap of 12.
constexpr int kColumns = 4, kRows = 3;
constexpr float kSlotStep = 120;
constexpr Vector2 kFirstSlot{-420, 150};

// Makes a label through LabelWidget and then sets its alignment and colour; the label is returned
// so that callers can restyle or hide it.
Text& Line(Scene& scene, std::string name, GameObject& parent, Vector2 at, Vector2 size,
           std::string_view text, int fontSize, Color colour = kInk,
           TextAnchor align = TextAnchor::MiddleCenter) {
    Text& label = LabelWidget(scene, std::move(name), parent, at, size, text, fontSize);
    label.alignment = align;
    label.color = colour;
    return label;
}

Button& Tab(Scene& scene, std::string name, GameObject& parent, Vector2 at, Vector2 size,
            std::string_view caption) {
    // The face is both the picture and the object that holds the Button; the caption is its child,
    // as large as the face.
    Image& face = ImageWidget(scene, std::move(name), &parent, at, size, kTab);
    auto& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    Text& label = Line(scene, "Text", face.gameObject(), {0, 0}, size, caption, 22);
    label.fontStyle = FontStyle::Bold;
    // Captions differ in length between languages, so the font shrinks from 22 down to 12 to fit
    // the face.
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 12;
    label.resizeTextMaxSize = 22;
    return button;
}

// The journal page: the headers on the left over the on-screen log, the shown record's
// description on the right with the shared scroll bar.
GameObject& BuildJournalPage(Scene& scene, GameObject& panel, const InventoryWords& words) {
    GameObject& page = FillWidget(scene, "Registry", panel);
    // The panel's own picture belongs to the inventory page: the journal has its own.
    page.AddComponent<Image>().color = kPanel;
    auto& journal = page.AddComponent<RegistryContol>();
    // The records, the hint and the descriptions go under Content, while the scroll bar and the
    // log are its siblings on the page.
    GameObject& content = FillWidget(scene, "Content", page);
    GameObject& records = Widget(scene, "Records", &content, {-260, 225}, {420, 0});
    auto& list = *records.GetComponent<RectTransform>();
    // With the pivot at the top centre the position names the list's top edge, so added height
    // extends it downwards. The position is set again because it now refers to the new pivot.
    list.pivot = {0.5f, 1};
    list.SetAnchoredPosition({-260, 225});
    Line(scene, "Empty", content, {230, -15}, {460, 200}, words.emptyJournal, 20, kHint).alignment =
        TextAnchor::MiddleCenter;
    // Made after the "Empty" hint, which has the same centre, so a description draws over it.
    GameObject& descriptions = Widget(scene, "Descriptions", &content, {230, -15}, {500, 470});

    // The descriptions are 500 wide around x 230 and end at 480; the bar covers 486 to 498, just
    // inside the panel's edge at 500. Both share the same height and centre.
    Image& bar = ImageWidget(scene, "ScrollBar", &page, {492, -15}, {12, 470},
                             Color::Bytes(40, 46, 58, 200));
    auto& scrollbar = bar.gameObject().AddComponent<Scrollbar>();
    Image& handle = ImageWidget(scene, "Handle", &bar.gameObject(), {0, 0}, {12, 60},
                                Color::Bytes(150, 160, 180, 230));
    StretchWithMargins(handle.gameObject(), 0, 0, 0, 0);
    scrollbar.handleRect = handle.gameObject().GetComponent<RectTransform>();
    scrollbar.targetGraphic = &handle;
    scrollbar.direction = Scrollbar::Direction::BottomToTop;

    // Lower-left alignment keeps the text against the bottom of its box, which reaches from y -265
    // to -135.
    Text& log =
        Line(scene, "Log", page, {-260, -200}, {420, 130}, "", 15, kHint, TextAnchor::LowerLeft);
    log.gameObject().AddComponent<journal::Log>();

    journal.recordsParent = &records;
    journal.descriptionParent = &descriptions;
    journal.descriptionScrollBar = &bar.gameObject();
    page.SetActive(false);
    return page;
}

}  // namespace

// Call once per HUD canvas: each call makes another window and another notice, and adds another
// listener to the bag button.
InventoryWindow BuildInventoryWindow(Scene& scene, GameObject& ui, GameObject& bagButton) {
    // The menu's language has to be taken over before the suffix is read, and the suffix before
    // the words are looked up. The words live in a static table, so they outlast the local suffix.
    resource_language::FollowMenuLanguage();
    std::string suffix = "_en";
    resource_language::UpdateSuffix(suffix);
    const InventoryWords& words = InventoryWordsFor(suffix);

    Image& back = ImageWidget(scene, "Inventory", &ui, {0, 0}, {1000, 600}, kPanel);
    GameObject& panel = back.gameObject();
    panel.tag = "Inventory";
    auto& control = panel.AddComponent<InventoryControl>();

    // 0: the items and their slots.
    GameObject& items = FillWidget(scene, "Items", panel);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Rows go down the screen, hence the minus sign: Slot_6 is row 1, column 2, at (-180,
            // 30).
            Vector2 at = kFirstSlot + Vector2{kSlotStep * static_cast<float>(c),
                                              -kSlotStep * static_cast<float>(r)};
            Image& slot = ImageWidget(scene, "Slot_" + std::to_string(r * kColumns + c), &items, at,
                                      {108, 108}, Color::white());
            slot.sprite = Sprite("item_slot");
            // The frame is decoration only and must not catch taps meant for the icons.
            slot.raycastTarget = false;
            // Pushed row by row, so a position's index equals the number in the slot's name.
            control.iconPositions.push_back(&slot.gameObject());
        }
    // 1: the combine hint and error.
    GameObject& tips = Widget(scene, "Tips", &panel, {0, -268}, {980, 40});
    // Both tips share one place and start hidden; shown together they would overlap.
    Line(scene, "CombineTip", tips, {0, 0}, {980, 40}, words.combineTip, 20, kInk)
        .gameObject()
        .SetActive(false);
    Line(scene, "CombineError", tips, {0, 0}, {980, 40}, words.combineError, 20, kError)
        .gameObject()
        .SetActive(false);
    // 2: the journal.
    GameObject& journal = BuildJournalPage(scene, panel, words);
    // 3: the help line; 4: the selection ring, on the first slot.
    Text& help = Line(scene, "HelpTips", panel, {-240, -205}, {500, 70}, words.help, 17, kHint,
                      TextAnchor::UpperLeft);
    // At 118 against the slot's 108 the ring reaches 5 units past the slot on each side. It can
    // use kFirstSlot directly because Items fills the panel and so shares its centre.
    Image& glow = ImageWidget(scene, "ActiveGlow", &panel, kFirstSlot, {118, 118}, Color::white());
    glow.sprite = Sprite("item_glow");
    glow.raycastTarget = false;
    glow.gameObject().SetActive(false);
    // The tabs and the close button.
    Button& inventoryTab =
        Tab(scene, "InventoryTab", panel, {-380, 262}, {200, 50}, words.inventoryTab);
    Button& journalTab = Tab(scene, "JournalTab", panel, {-165, 262}, {200, 50}, words.journalTab);
    Button& close = Tab(scene, "Close", panel, {455, 262}, {70, 50}, "X");
    inventoryTab.interactable = false;  // the window opens on the inventory page
    // The listeners hold Ref handles instead of raw pointers and test what they get, so a tap does
    // nothing once the handle yields no object.
    Ref<InventoryControl> ref = &control;
    // Both tabs call the same method, which is not told which one was tapped.
    inventoryTab.onClick.AddListener(ref, &InventoryControl::ChangePage);
    journalTab.onClick.AddListener(ref, &InventoryControl::ChangePage);
    Ref<GameObject> window = &panel;
    // Closing only hides the panel, so its contents are still there when the bag button shows it
    // again.
    close.onClick.AddListener([window] {
        if (GameObject* w = window.get()) w->SetActive(false);
    });
    if (auto* bag = bagButton.GetComponent<Button>())
        bag->onClick.AddListener([window, ref] {
            if (GameObject* w = window.get()) {
                w->SetActive(true);
                w->transform().SetAsLastSibling();  // over every other part of the HUD
            }
            // Runs on every opening, after the panel has been made active.
            ref.Call(&InventoryControl::CheckInventory);
        });

    // Set once all the widgets exist; iconPositions was already filled in the slot loop.
    control.itemParent = &items;
    control.activeGlow = &glow.gameObject();
    control.registryPage = &journal;
    control.helpTips = &help.gameObject();
    control.inventoryBtn = &inventoryTab.gameObject();
    control.registryBtn = &journalTab.gameObject();
    control.closeBtn = &close.gameObject();
    panel.SetActive(false);

    // The notice of a new journal entry, low on the screen, under the open window's edge.
    Text& notice = Line(scene, "Text_book", ui, {0, -325}, {700, 44}, "New log entry added", 26,
                        Color::Bytes(255, 226, 140));
    notice.fontStyle = FontStyle::Bold;
    // The notice hangs on the canvas, not on the panel, so it can show while the window is closed.
    // Its top is at -325 + 22 = -303, just below the panel's bottom at -300.
    notice.gameObject().SetActive(false);

    InventoryWindow out;
    out.window = &panel;
    out.control = &control;
    out.journal = &journal;
    out.notice = &notice.gameObject();
    out.noticeText = &notice;
    // Null when the canvas has no AudioSource, so users of the result have to test it.
    out.voice = ui.GetComponent<AudioSource>();
    return out;
}

void AddItemPointer(GameObject& player, Camera& camera, const InventoryWindow& window,
                    GameObject& actionBtn) {
    auto& pointer = player.AddComponent<PointerController>();
    // The view is the follow camera's, about 3.4 m behind the player: reach is 2 m past it.
    pointer.distance = 9;
    // By the note above, 3.4 + 2 = 5.4, set here as 5.5.
    pointer.activeDistance = 5.5f;
    pointer.playerCamera = &camera;
    pointer.inventoryControl = window.control;
    pointer.actionBtn = &actionBtn;
    pointer.player = &player;
    // An action button without a Button component gets no listener; the pointer itself is still
    // set up.
    if (auto* button = actionBtn.GetComponent<Button>())
        button->onClick.AddListener(Ref<PointerController>(&pointer),
                                    &PointerController::TakeOrActiveObject);
}

}  // namespace drav::content
