#include "player/view_controller_online.h"

#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "player/move_controller_online.h"

namespace drav {

bool ViewController_Online::Mine() const {
    const NetView* view = netView_2.get();
    return !view || view->isMine();
}

void ViewController_Online::Awake() { netView_2 = gameObject().GetComponent<NetView>(); }

void ViewController_Online::Update() {
    if (!Mine()) return;
    if (active_vies) ViewController::Update();  // the owner's view turns at once, never late
    // The turn goes to the others when it changed, at most at the stream's pace; a level
    // or a pause on this peer reaches them with the next change.
    sendTimer_ += Time::unscaledDeltaTime();
    const Quaternion now = transform().rotation();
    if (sendTimer_ < 1 / kTurnRate || now == sent_) return;
    sendTimer_ = 0;
    sent_ = now;
    const Vector3 e = now.eulerAngles();
    if (NetView* view = netView_2.get()) view->RPC("UpdateRotOn", Vector3{e.x, e.y, 0});
}

void ViewController_Online::UpdateRotOn(Vector3 rot) {
    if (Mine()) return;  // the owner turned itself already, in the same frame
    rot = {0, rot.y, 0};
    b_01_q = Quaternion::Euler(rot);
    if (auto* move = gameObject().GetComponent<MoveController_Online>())
        move->ReceivedYaw(rot.y);
    else
        transform().SetRotation(b_01_q);
}

void ViewController_Online::SerializeState(net::StateStream& stream) {
    stream.Serialize(viewSpeed);
}

}  // namespace drav
