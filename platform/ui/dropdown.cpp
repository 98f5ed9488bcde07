/*
 * Keeps a chosen index within the options and builds the pop-up list from plain widgets each time
 * it opens. A tap leads to Show, which creates a catcher and the rows; a tap on one of these comes
 * back through DropdownRow, which sets the value and calls Hide. The list hangs under the root
 * canvas rather than under the control, so Hide has to remove it explicitly.
 */
#include "platform/ui/dropdown.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace drav {

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
    int last = static_cast<int>(options.size()) - 1;
    // The upper clamp must come first: with no options last is -1, and the next line lifts the
    // index to 0. With three options, 7 becomes 2 and -4 becomes 0.
    index = index > last ? last : index;
    index = index < 0 ? 0 : index;
    bool changed = index != value_;
    value_ = index;
    RefreshShownValue();
    // Runs after the value and caption are stored, so handlers already read the new choice.
    if (changed && notify) onValueChanged.Invoke(index);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    // Fails when there are no options or the list shrank below the chosen index; the caption is
    // then blanked.
    bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    caption->text = valid ? options[static_cast<std::size_t>(value_)].text : std::string();
}

namespace {
RectTransform& Stretch(GameObject& o) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    rt.SetAnchoredPosition({0, 0});
    return rt;
}
}  // namespace

// The rows are a snapshot: options changed while the list is open show up only after it is
// reopened.
void Dropdown::Show() {
    if (isExpanded()) return;
    auto* own = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = Canvas::RootOf(transform());
    if (!own || !canvas) return;
    Scene& scene = gameObject().scene();
    GameObject& root = canvas->gameObject();
    // Canvas units are needed because the list's parent is the root canvas, not the control.
    Rect at = own->CanvasRect();
    float rowHeight = itemHeight > 0 ? itemHeight : at.height;

    GameObject& blocker = scene.CreateObject("Blocker", &root);
    Stretch(blocker);
    blocker.AddComponent<Image>().color = Color::clear();
    // Its index stays -1, so a tap here closes the list without choosing.
    auto& catcher = blocker.AddComponent<DropdownRow>();
    catcher.owner = Ref<Dropdown>(this);

    GameObject& list = scene.CreateObject("Dropdown List", &root);
    auto& listRt = list.AddComponent<RectTransform>();
    // With the pivot at the top middle, the list grows downwards from the control's lower edge.
    listRt.pivot = {0.5f, 1};
    listRt.sizeDelta = {at.width, rowHeight * static_cast<float>(options.size())};
    listRt.SetAnchoredPosition({at.center().x, at.yMin()});
    list.AddComponent<Image>().color = itemColor;

    const Text* caption = captionText.get();
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& row = scene.CreateObject("Item " + std::to_string(i), &list);
        auto& rowRt = row.AddComponent<RectTransform>();
        rowRt.anchorMin = {0, 1};
        rowRt.anchorMax = {1, 1};
        rowRt.pivot = {0.5f, 1};
        rowRt.sizeDelta = {0, rowHeight};
        // Rows stack down from the list's top: at height 30, row 2 starts at -60.
        rowRt.SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        auto& picture = row.AddComponent<Image>();
        picture.color = itemColor;
        picture.sprite = options[i].image;
        auto& pick = row.AddComponent<DropdownRow>();
        pick.owner = Ref<Dropdown>(this);
        pick.index = static_cast<int>(i);

        GameObject& label = scene.CreateObject("Item Label", &row);
        Stretch(label);
        auto& text = label.AddComponent<Text>();
        text.text = options[i].text;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        if (caption) text.fontSize = caption->fontSize;
        if (static_cast<int>(i) == value_) text.fontStyle = FontStyle::Bold;
    }
    list_ = Ref<GameObject>(list);
    blocker_ = Ref<GameObject>(blocker);
}

void Dropdown::Hide() {
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        if (GameObject* o = part->get()) {
            // Takes the part out of drawing and touch at once, without relying on when Destroy
            // completes.
            o->SetActive(false);
            o->scene().Destroy(*o);
        }
        *part = nullptr;
    }
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (interactable) Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // Disabling the control would not hide the list by itself, as it is not a child.
    Hide();
}

void DropdownRow::OnPointerClick(const PointerEventData&) {
    Dropdown* d = owner.get();
    if (!d) return;
    if (index >= 0) d->SetValue(index);
    // Destroys this row's own object too, so it comes last and goes through the local pointer.
    d->Hide();
}

}  // namespace drav
