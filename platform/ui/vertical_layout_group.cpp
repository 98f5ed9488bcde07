/*
 * Stacks the child rectangles downward from the top edge with one running cursor; inactive
 * children, or those without a RectTransform, take no space.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace drav {

void VerticalLayoutGroup::Arrange() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    float cursor = paddingTop;
    bool any = false;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf() || child.destroyRequested()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        float h = rt->size().y;
        rt->anchorMin.y = rt->anchorMax.y = 1;
        rt->sizeDelta.y = h;
        Vector2 at = rt->anchoredPosition();
        if (childControlWidth) {
            rt->anchorMin.x = 0;
            rt->anchorMax.x = 1;
            rt->sizeDelta.x = -(paddingLeft + paddingRight);
            at.x = paddingLeft - rt->pivot.x * (paddingLeft + paddingRight);
        }
        // Turns the cursor into a pivot position: cursor 10, height 40 and pivot.y 0.5 give -30,
        // so the child starts 10 below the top.
        at.y = -cursor - (1 - rt->pivot.y) * h;
        rt->SetAnchoredPosition(at);
        cursor += h + spacing;
        any = true;
    }
    if (fitHeight) {
        // Takes off the gap after the last child: two 40-high children, spacing 5 and paddings of
        // 10 leave cursor at 100 and total at 105.
        float total = (any ? cursor - spacing : paddingTop) + paddingBottom;
        own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, total);
    }
}

}  // namespace drav
