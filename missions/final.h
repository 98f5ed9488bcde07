#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string>

namespace drav {

class Text;

/// The end camera: it keeps looking at `Model`, shows the closing lines and, after 12 s,
/// the statistics of the level. Its button takes the player back to the start.
class Final : public Component {
  public:
    Ref<GameObject> Model;     ///< What the camera keeps looking at.
    Ref<GameObject> Language;  ///< The text table object.
    Ref<Text> text;            ///< The closing lines.
    Ref<GameObject> image;     ///< Shown from 7 s.
    Ref<Text> stats;           ///< The statistics.
    float time = 0;            ///< Seconds since the end camera became active.
    int kill = 0;              ///< Kills to show.
    float time_end = 0;        ///< Seconds of play to show.

    /// The closing lines by time, the statistics, the look at `Model`.
    void Update() override;
    /// The end screen's button: loads the game's first scene.
    void ReloadGame();
};

/// "Statistic\nkill: K\ntime: M minutes", M being the seconds of play in whole minutes,
/// rounded to the nearest (halves to even).
std::string StatisticsText(int kill, float time_end);

}  // namespace drav
