/*
 * Carries out the reaction chosen by activationType on the object itself, its parent, its siblings
 * or its children. It does not check itemForActivation, so the caller decides when the reaction is
 * due.
 */
#include "inventory/active_object.h"

#include "platform/anim/clip_player.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace drav {

namespace {

// Does nothing for null or for an object without a clip player, so the cases below need no checks
// of their own.
void PlayDefaultClip(GameObject* o) {
    if (ClipPlayer* clips = o ? o->GetComponent<ClipPlayer>() : nullptr) clips->Play();
}

}  // namespace

void ActiveObject::Activation() {
    GameObject& self = gameObject();
    Transform* parent = self.transform().parent();
    switch (activationType) {
        case ActivationType::PlayAnimation:
            PlayDefaultClip(&self);
            break;
        case ActivationType::PlayParentAnimation:
            PlayDefaultClip(parent ? &parent->gameObject() : nullptr);
            break;
        case ActivationType::DestroyObject:
            self.scene().Destroy(self);
            break;
        case ActivationType::HideObject:
            self.SetActive(false);
            break;
        // The lock is told apart by address: with children lock, left and right, i runs from 0 to
        // 2 and only the two leaves play.
        case ActivationType::OpenDoor:
            // A lock on a door of two leaves: each leaf beside it swings open.
            if (parent)
                for (int i = 0; i < parent->childCount(); ++i)
                    if (GameObject& leaf = parent->GetChild(i)->gameObject(); &leaf != &self)
                        PlayDefaultClip(&leaf);
            break;
        // With five children, indices 2, 3 and 4 are shown; with two or fewer, nothing changes.
        case ActivationType::Dashbord:
            // A panel whose screen (or writing) lies behind its two labels.
            for (int i = 2; i < self.transform().childCount(); ++i)
                self.transform().GetChild(i)->gameObject().SetActive(true);
            break;
        case ActivationType::none:
        case ActivationType::end:
            break;
    }
}

}  // namespace drav
