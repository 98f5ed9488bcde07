#include "inventory/show_description_online.h"

#include "inventory/face_camera.h"

#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

#include <vector>

namespace drav {

namespace {
constexpr const char* kCameraPath = "Camera/Main Camera";
}  // namespace

void ShowDescriptionOnline::Awake() {
    if (!netView) netView = gameObject().GetComponentInParent<NetView>();
    const NetView* view = netView.get();
    if (!first && view && view->isMine()) gameObject().SetActive(false);
    FindTarget();
}

void ShowDescriptionOnline::FindTarget() {
    // The label is read by the player of this peer, so it turns to that player's camera.
    // The first player of the scene may be the other one (the copies arrive in any order),
    // whose camera sits under the label itself: it is only a stand-in until ours is found.
    const std::vector<GameObject*> players = gameObject().scene().FindGameObjectsWithTag("Player");
    for (GameObject* p : players) {
        const NetView* view = p->GetComponent<NetView>();
        if (!view || !view->isMine()) continue;
        if (Transform* camera = p->transform().Find(kCameraPath)) {
            target = &camera->gameObject();
            ownTarget_ = true;
            return;
        }
    }
    if (!players.empty())
        if (Transform* camera = players.front()->transform().Find(kCameraPath))
            target = &camera->gameObject();
}

void ShowDescriptionOnline::Update() {
    if (!ownTarget_ || !target) {
        ownTarget_ = false;
        lookAgain_ -= Time::unscaledDeltaTime();
        if (lookAgain_ <= 0) {
            lookAgain_ = kLookAgainEvery;
            FindTarget();
        }
    }
    if (GameObject* camera = target.get()) FaceCamera(transform(), *camera, relativePos, rotation);
}

void ShowDescriptionOnline::SerializeState(net::StateStream& stream) { stream.Serialize(first); }

}  // namespace drav
