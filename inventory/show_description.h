#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace drav {

class Camera;

/// The world text over a squad mate: the mate's name, and from time to time a line of
/// its chatter for 10 s, always turned to face the player's camera. It runs on the
/// object's own TextMesh. (The online players' name labels turn the same way but carry no
/// chatter; they are a networked component of their own, added with online play.)
class ShowDescription : public Component {
  public:
    Ref<GameObject> target;               ///< The camera to face: "Player/Camera/Main Camera".
    Vector3 relativePos;                  ///< Last direction from the text to `target`.
    Quaternion rotation;                  ///< Last facing rotation.
    int te = 0;                           ///< Which mate: 1 Chris, 2 Fred, 3 Sam; else no chatter.
    Ref<Camera> MainCam;                  ///< Not used.
    float time_dialog = 1;                ///< Seconds after the last reset at which a line shows.
    float now_time = 0;                   ///< Seconds since the last reset.
    std::vector<std::string> Chris_text;  ///< Chris's lines in the stored language.
    std::vector<std::string> Fred_text;   ///< Fred's lines.
    std::vector<std::string> Sam_text;    ///< Sam's lines.
    int d = 0;                            ///< Index of Sam's next line.
    int m = 0;                            ///< Index of Fred's next line.
    int j = 0;                            ///< Index of Chris's next line.

    /// Creation step: finds the camera and takes the lines of the language stored under
    /// "Lang" (none for a language without chatter).
    void Awake() override;
    /// Per-frame step: the chatter cycle, then the turn toward the camera.
    void Update() override;

  private:
    /// Shows line `k` of `lines` under the name while the line's 10 s window is open;
    /// when it closes, shows the name alone and draws the next pause and line.
    void Chatter(const char* name, const std::vector<std::string>& lines, int& k);
    /// Turns the text so that it reads correctly from `target`.
    void TurnToCamera();
};

}  // namespace drav
