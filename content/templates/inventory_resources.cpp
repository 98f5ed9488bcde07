/*
 * Builds the inventory's item and record views in code and registers them under path-like keys,
 * one set for each resource suffix. Registration looks up the text for a type and suffix and,
 * where there is one, stores a builder that captures it. An item becomes one object with an icon,
 * a details panel and a full view, all driven by the `ActiveItem` on the icon. A record becomes
 * two separate templates, a clickable header row and a scrolling description, whose names differ
 * by the "_Description" tail.
 */
#include "content/templates/inventory_resources.h"

#include "content/templates/item_icons.h"
#include "content/templates/item_texts.h"
#include "content/templates/record_texts.h"
#include "content/templates/widget_parts.h"
#include "inventory/active_item.h"
#include "inventory/active_record.h"
#include "inventory/combine_labels.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

#include <cmath>

namespace drav::content {

namespace {

const Color kDetailBack = Color::Bytes(20, 24, 32, 235);
const Color kButton = Color::Bytes(64, 84, 110, 235);
const Color kRow = Color::Bytes(36, 42, 54, 230);
const Color kInk = Color::Bytes(226, 230, 238);

Text& Label(Scene& scene, std::string name, GameObject& parent, Vector2 at, Vector2 size,
            std::string_view text, int fontSize, TextAnchor align = TextAnchor::UpperLeft) {
    Text& label = LabelWidget(scene, std::move(name), parent, at, size, text, fontSize);
    label.alignment = align;
    label.color = kInk;
    return label;
}

// A button with a caption as its child 0, bound to `handler` of `target`.
template <class T>
GameObject& CaptionButton(Scene& scene, std::string name, GameObject& parent, Vector2 at,
                          Vector2 size, std::string_view caption, Ref<T> target,
                          void (T::*handler)()) {
    Image& face = ImageWidget(scene, std::move(name), &parent, at, size, kButton);
    auto& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    button.onClick.AddListener(target, handler);
    Text& label = Label(scene, "Text", face.gameObject(), {0, 0}, size, caption, 20,
                        TextAnchor::MiddleCenter);
    label.fontStyle = FontStyle::Bold;
    // Captions come from per-suffix word tables and vary in length, so the text may shrink from 20
    // down to 11 to stay inside the button.
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 11;
    label.resizeTextMaxSize = 20;
    return face.gameObject();
}

// The height a wrapped text of `fontSize` takes in `width` units, roughly: CJK glyphs are
// about as wide as the font is high, Latin and Cyrillic about half.
float TextHeight(std::string_view text, int fontSize, float width) {
    // Widths add up in `line` until a newline or the end, then are rounded up to whole rows. For
    // example, 60 Latin letters at size 20 are 60 * 11 = 660 units; in a width of 440 that is 1.5,
    // so 2 rows, and 2 * 20 * 1.25 gives a height of 50. `width` must not be zero.
    float lines = 0, line = 0;
    auto size = static_cast<float>(fontSize);
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            // An empty line still takes one row, hence the minimum of 1.
            lines += std::max(1.0f, std::ceil(line / width));
            line = 0;
        } else if (byte >= 0xE3 && byte <= 0xED) {  // starts a kana, CJK or hangul letter
            // These lead bytes would also pass the general test below, so this branch has to come
            // first.
            line += size;
        } else if ((byte & 0xC0) != 0x80) {  // starts any other letter
            // UTF-8 continuation bytes match neither branch and add nothing, so a letter of
            // several bytes is counted once, at its first byte.
            line += 0.55f * size;
        }
    }
    // The last line has no newline to close it, so it is added here. Empty text therefore counts
    // as one row.
    lines += std::max(1.0f, std::ceil(line / width));
    return lines * size * 1.25f;
}

// The numbers in the comments below are child positions, which follow from the order of creation.
// Adding a widget to the root between them shifts the later ones.
GameObject& BuildItem(Scene& scene, InventoryItemType type, std::string_view suffix,
                      const ItemText& text) {
    const InventoryWords& words = InventoryWordsFor(suffix);
    std::string name = std::string(ItemTypes::Name(type)) + std::string(suffix);
    GameObject& root = scene.CreateObject(name);
    StretchWithMargins(root, 0, 0, 0, 0);
    std::string sprite = ItemSpriteName(type);

    // 0: the icon, put on a slot by the inventory.
    Image& icon = ImageWidget(scene, "Icon", &root, {0, 0}, {96, 96}, Color::white());
    icon.sprite = Sprite(sprite);
    // This one component handles the icon's tap and the Combine, View and Back buttons. It is
    // created before those buttons because their listeners need a reference to it.
    auto& active = icon.gameObject().AddComponent<ActiveItem>();
    auto& tap = icon.gameObject().AddComponent<Button>();
    tap.targetGraphic = &icon;
    tap.onClick.AddListener(Ref<ActiveItem>(&active), &ActiveItem::SetActiveItem);

    // 1: the name over the selected item's picture.
    Text& title =
        Label(scene, "Name", root, {250, 215}, {440, 50}, text.name, 30, TextAnchor::MiddleCenter);
    title.fontStyle = FontStyle::Bold;
    // 2: its description and buttons.
    Image& details = ImageWidget(scene, "Details", &root, {250, -90}, {440, 250}, kDetailBack);
    Label(scene, "Description", details.gameObject(), {0, 40}, {410, 150}, text.description, 19);
    // The two 200-unit buttons sit at -110 and 110 in a 440-unit panel, which leaves 20 units
    // between them and 10 at either side.
    GameObject& combine = CaptionButton(scene, "Combine", details.gameObject(), {-110, -85},
                                        {200, 56}, CombineLabel(suffix, false),
                                        Ref<ActiveItem>(&active), &ActiveItem::CombineItems);
    GameObject& view =
        CaptionButton(scene, "View", details.gameObject(), {110, -85}, {200, 56}, words.view,
                      Ref<ActiveItem>(&active), &ActiveItem::OpenFullView);
    // 3: its picture.
    Image& model = ImageWidget(scene, "Model", &root, {250, 110}, {130, 130}, Color::white());
    model.sprite = Sprite(sprite);
    // 4: the full view, over the whole item area.
    Image& full =
        ImageWidget(scene, "FullView", &root, {0, -20}, {980, 520}, Color::Bytes(10, 12, 18, 250));
    Image& big =
        ImageWidget(scene, "Picture", &full.gameObject(), {-250, 0}, {340, 340}, Color::white());
    big.sprite = Sprite(sprite);
    // The picture takes no pointer hits; they go to the panel behind it.
    big.raycastTarget = false;
    Text& fullName = Label(scene, "Name", full.gameObject(), {200, 160}, {500, 60}, text.name, 34,
                           TextAnchor::MiddleLeft);
    fullName.fontStyle = FontStyle::Bold;
    Label(scene, "Description", full.gameObject(), {200, -10}, {500, 240}, text.description, 22);
    CaptionButton(scene, "Back", full.gameObject(), {200, -195}, {200, 56}, words.back,
                  Ref<ActiveItem>(&active), &ActiveItem::CloseFullView);

    // The component was added before these widgets existed, so its links are filled in at the end.
    active.fullView = &full.gameObject();
    active.fullViewBtn = &view;
    active.model = &model.gameObject();
    active.combineBtn = &combine;
    // A new item shows just its icon. Combine and View need no entry here, since they are inside
    // the details panel and are hidden with it.
    for (GameObject* hidden :
         {&title.gameObject(), &details.gameObject(), &model.gameObject(), &full.gameObject()})
        hidden->SetActive(false);
    return root;
}

GameObject& BuildHeader(Scene& scene, RecordType type, std::string_view suffix,
                        const RecordText& text) {
    GameObject& row =
        scene.CreateObject(std::string(RecordTypes::Name(type)) + std::string(suffix));
    auto& rect = row.AddComponent<RectTransform>();
    // Anchors and pivot share the top centre, so the row's position is measured from its top edge
    // to the parent's.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1};
    rect.sizeDelta = {420, 56};
    auto& back = row.AddComponent<Image>();
    back.color = kRow;
    auto& open = row.AddComponent<ActiveRecord>();
    auto& button = row.AddComponent<Button>();
    button.targetGraphic = &back;
    button.onClick.AddListener(Ref<ActiveRecord>(&open), &ActiveRecord::ShowDescription);
    Text& label =
        Label(scene, "Text", row, {0, 0}, {400, 50}, text.header, 21, TextAnchor::MiddleLeft);
    // The label covers most of the row, so it must let clicks through to the image the button
    // uses.
    label.raycastTarget = false;
    return row;
}

GameObject& BuildDescription(Scene& scene, RecordType type, std::string_view suffix,
                             const RecordText& text) {
    GameObject& view = scene.CreateObject(std::string(RecordTypes::Name(type)) +
                                          std::string(suffix) + "_Description");
    StretchWithMargins(view, 0, 0, 0, 0);
    view.AddComponent<Image>().color = Color::Bytes(20, 24, 32);  // opaque over the empty note
    // Clips the content where the text is taller than the view.
    view.AddComponent<RectMask>();
    constexpr float kWidth = 440;
    // 70 units for the title above, the estimated text, and 20 spare below. A text of two rows
    // takes 50, so the content is 140 high.
    float height = 70 + TextHeight(text.description, 20, kWidth) + 20;
    GameObject& content = Widget(scene, "Content", &view, {0, 0}, {0, height});
    auto& rect = *content.GetComponent<RectTransform>();
    // Stretched to the view's width and pinned to its top edge, so a longer text grows downwards
    // and scrolling starts at the first line. With these anchors the zero x in `sizeDelta` means
    // exactly the parent's width.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, height};
    rect.SetAnchoredPosition({0, 0});
    Text& title = Label(scene, "Title", content, {0, -30}, {kWidth, 50}, text.header, 26);
    title.fontStyle = FontStyle::Bold;
    RectTransform& titleRect = *title.gameObject().GetComponent<RectTransform>();
    titleRect.anchorMin = titleRect.anchorMax = {0.5f, 1};
    // The anchors have just moved to the top edge, so the position is set again, measured from
    // there.
    titleRect.SetAnchoredPosition({0, -35});
    // The body gets the estimated height plus 10: with a content height of 140 it is 60 high, from
    // 70 down to 130, which leaves 10 units at the bottom.
    Text& body = Label(scene, "Body", content, {0, 0}, {kWidth, height - 80}, text.description, 20);
    RectTransform& bodyRect = *body.gameObject().GetComponent<RectTransform>();
    bodyRect.anchorMin = bodyRect.anchorMax = bodyRect.pivot = {0.5f, 1};
    bodyRect.SetAnchoredPosition({0, -70});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &rect;
    scroll.horizontal = false;
    // The view is returned inactive, so whoever creates it has to activate it to show it.
    view.SetActive(false);
    return view;
}

}  // namespace

// The suffix appears twice, as the folder and after the base name: suffix "S", base "B" and tail
// "_T" give "S/BS_T". The objects built above are named without the folder part.
std::string ResourcePath(std::string_view suffix, std::string_view base, std::string_view tail) {
    return std::string(suffix) + "/" + std::string(base) + std::string(suffix) + std::string(tail);
}

void RegisterInventoryResources(TemplateLibrary& library) {
    for (std::string_view suffix : kResourceSuffixes) {
        // Item types start at 1, so value 0 gets no template; record types below start at 0.
        for (int i = 1; i < ItemTypes::kTypeCount; ++i) {
            auto type = static_cast<InventoryItemType>(i);
            const ItemText* text = ItemTextFor(type, suffix);
            // A type without a text for this suffix is skipped, so its key is never registered
            // here.
            if (!text) continue;
            // The builder keeps a pointer to the text and a view of the suffix, not copies, so
            // both must stay valid for as long as the library can call it.
            library.Register(ResourcePath(suffix, ItemTypes::Name(type)),
                             [type, suffix, text](Scene& s) -> GameObject& {
                                 return BuildItem(s, type, suffix, *text);
                             });
        }
        for (int i = 0; i < RecordTypes::kTypeCount; ++i) {
            auto type = static_cast<RecordType>(i);
            const RecordText* text = RecordTextFor(type, suffix);
            if (!text) continue;
            library.Register(ResourcePath(suffix, RecordTypes::Name(type)),
                             [type, suffix, text](Scene& s) -> GameObject& {
                                 return BuildHeader(s, type, suffix, *text);
                             });
            // Header and description are registered together from the same text, so a record has
            // both or neither.
            library.Register(ResourcePath(suffix, RecordTypes::Name(type), "_Description"),
                             [type, suffix, text](Scene& s) -> GameObject& {
                                 return BuildDescription(s, type, suffix, *text);
                             });
        }
    }
}

}  // namespace drav::content
