/*
 * Plays a fixed side errand for the scripted player: fetch the key, open the container, take the
 * casket, read a journal record and walk back out. Think calls Errand once per free decision,
 * before it picks a target, and a true result uses that decision up, so shooting and the story
 * wait until the errand ends. The step in errand_ persists between calls; Approach handles the
 * steps that walk to a thing, and Next moves on and clears what the last step remembered.
 */
#include "app/autoplay_input.h"

#include "core/ui_control.h"
#include "inventory/registry_contol.h"
#include "platform/anim/clip_player.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace drav::app {

namespace {

constexpr float kReach = 1.8f;  // metres: close enough to take or use, camera behind
constexpr int kPatience = 900;  // decisions before an errand step is given up
// The order matters: Approach advances by adding one to the step, and kDone has to stay last
// because Errand treats everything from it upward as finished.
enum Step {
    kTakeKey,
    kUseLock,
    kTakeCasket,
    kOpenBag,
    kJournalTab,
    kReadRecord,
    kCloseBag,
    kLeave,
    kDone
};
constexpr float kOutside = 3;  // metres from the key's post: out in the open again

bool Visible(GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

bool AutoplayInput::Errand(UIControl& hub, GameObject& player) {
    if (errand_ >= kDone) return false;
    Scene& scene = engine_.scene();
    // The count restarts with each step, so the limit is per step. Frames Think spends on lifting
    // a finger, finishing a drag or waiting do not reach this line and are not counted.
    if (++errandTries_ > kPatience) {
        Log::Info("autoplay: gives up the inventory errand at its step " + std::to_string(errand_));
        errand_ = kDone;
        Walk(false);
        return false;
    }
    // The buttons are the player's own HUD's (online every player carries one).
    auto hud = [&hub](const char* path) -> GameObject* {
        // Paths are relative to this hub's own object. A missing one gives null, which both
        // Visible and Tap accept.
        Transform* t = hub.gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    GameObject* action = hud("actionBtn");
    switch (errand_) {
        // The key is kept in errandThing_ because a search no longer finds it once hidden, and
        // Approach needs the hidden object to see that it was taken.
        case kTakeKey: {
            // Found while it lies there; once taken it is hidden and found no more.
            if (!errandThing_) errandThing_ = scene.Find("Key_Container");
            GameObject* key = errandThing_.get();
            if (!key) {
                errand_ = kDone;  // a scene without the camp's things
                return false;
            }
            return Approach(player, *key, action);
        }
        // Success is read from the door having played a clip, and is tested before the lock, so a
        // lock that is gone after opening does not end the errand.
        case kUseLock: {
            GameObject* lock = scene.Find("Container_Lock");
            GameObject* door = scene.Find("Container_Door");
            auto* clips = door ? door->GetComponent<ClipPlayer>() : nullptr;
            if (clips && !clips->history().empty()) {
                Log::Info(
                    "autoplay: used the container key on Container_Lock; Container_Door opens");
                Next(kTakeCasket);
                return true;
            }
            if (!lock) {
                errand_ = kDone;
                return false;
            }
            return Approach(player, *lock, action);
        }
        // Unlike a missing key, a missing casket only skips this step; the journal is still read.
        case kTakeCasket: {
            // Alpha's casket on the shelf inside the open container.
            if (!errandThing_) errandThing_ = scene.Find("Alpha_Casket");
            GameObject* casket = errandThing_.get();
            if (!casket) {
                Next(kOpenBag);
                return true;
            }
            return Approach(player, *casket, action);
        }
        case kOpenBag:
            Walk(false);
            Tap(hud("inventoryBtn"));
            Log::Info("autoplay: opens the inventory");
            Next(kJournalTab);
            return true;
        case kJournalTab:
            // Until the tab can be found, the step stays as it is and looks again at the next
            // decision, within the patience limit.
            if (GameObject* tab = hud("Inventory/JournalTab")) {
                Tap(tab);
                Next(kReadRecord);
            }
            return true;
        case kReadRecord: {
            GameObject* page = hud("Inventory/Registry");
            auto* journal = page ? page->GetComponent<RegistryContol>() : nullptr;
            // Only the first record is tried. A missing or hidden header is logged and the errand
            // moves on without a retry.
            GameObject* header =
                journal && !journal->records.empty() ? journal->records[0]->header.get() : nullptr;
            if (Visible(header)) {
                Tap(header);
                Log::Info("autoplay: reads the journal record " + header->name);
            } else {
                Log::Info("autoplay: the journal has no record to read");
            }
            Next(kCloseBag);
            return true;
        }
        case kCloseBag:
            Tap(hud("Inventory/Close"));
            Log::Info("autoplay: closes the inventory");
            Next(kLeave);
            return true;
        case kLeave: {
            // Out of the container to the key's post: from inside, its walls stand between
            // the player and anything that comes.
            GameObject* post = scene.Find("Key_Post");
            const Vector3 here = player.transform().position();
            // Distance is measured on the ground, ignoring height. A missing post ends the errand
            // as well, and the false result lets Think go on to the fight in the same decision.
            if (!post || std::hypot(post->transform().position().x - here.x,
                                    post->transform().position().z - here.z) < kOutside) {
                Walk(false);
                Next(kDone);
                return false;
            }
            // PathStep picks the first path corner more than 3 m away, which leads round the
            // walls; Travel does the steering and gets the player unstuck.
            Travel(player, PathStep(here, post->transform().position()));
            return true;
        }
        default:
            return false;
    }
}

// Makes one move per decision, turning, walking or tapping, in a straight line without path
// finding. It returns true in every case, so the caller's decision is always used up.
bool AutoplayInput::Approach(GameObject& player, GameObject& thing, GameObject* action) {
    if (!thing.activeInHierarchy()) {  // taken
        Log::Info("autoplay: took " + thing.name);
        Next(errand_ + 1);
        return true;
    }
    Vector3 d = thing.transform().position() - player.transform().position();
    float distance = std::sqrt(d.x * d.x + d.z * d.z);
    // The signed shortest turn from the player's yaw to the thing: facing 30 degrees with d.x =
    // d.z = 3, the bearing is 45 and the turn 15.
    float turn = Mathf::DeltaAngle(player.transform().eulerAngles().y,
                                   std::atan2(d.x, d.z) * Mathf::Rad2Deg);
    // The tolerance is 6 degrees beyond 4 m and 3 nearer. Turn stops the walk, so a walking player
    // corrects only past 25 degrees: 10 degrees off at 8 m, it turns if standing but keeps going
    // if walking.
    if (std::fabs(turn) > (distance > 4 ? 6.0f : 3.0f) && (!walking_ || std::fabs(turn) > 25)) {
        Turn(turn);
        return true;
    }
    if (distance > kReach) {
        Walk(true);
        return true;
    }
    Walk(false);
    // With the button hidden, the player just stands here and looks again next time, until the
    // step's patience runs out.
    if (Visible(action)) {
        Log::Info("autoplay: taps the action button at " + thing.name);
        Tap(action);
        wait_ = 10;
    }
    return true;
}

// Forgetting the old thing is essential: a hidden key left in errandThing_ would make the casket
// step believe its casket was already taken.
void AutoplayInput::Next(int step) {
    errand_ = step;
    errandThing_ = nullptr;
    errandTries_ = 0;
    wait_ = 15;
}

}  // namespace drav::app
