/*
 * Toggles the mesh renderers of this object and everything below it as the main camera crosses a
 * set distance from a point on the body; with no main camera the body is shown.
 */
#include "content/level/near_camera_hide.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/scene/game_object.h"

#include <vector>

namespace drav::content::level {

void HideNearCamera::LateUpdate() {
    const Camera* cam = Camera::main();
    bool hide = cam && Vector3::Distance(cam->transform().position(),
                                         transform().TransformPoint(centre)) < distance;
    // The subtree is walked only in a frame where the answer flips.
    if (hide == hidden_) return;
    hidden_ = hide;
    std::vector<Transform*> open{&transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
        if (auto* r = t->gameObject().GetComponent<MeshRenderer>()) r->SetEnabled(!hide);
    }
}

}  // namespace drav::content::level
