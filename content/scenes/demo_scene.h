#pragma once

#include <string_view>

namespace drav {
class Engine;
class Scene;
}  // namespace drav

namespace drav::content {

/// Name of the demo scene (`drav617 --scene Demo`): the renderer's showcase.
inline constexpr std::string_view kDemoSceneName = "Demo";

/// A snowy height-field valley under a low sun with fog, a small village of low-poly
/// buildings, a forest of a few thousand objects, a camera with a flashlight and a HUD.
void BuildDemoScene(Scene& scene);
/// Registers the demo scene, loaded by its name only.
void RegisterDemoScene(Engine& engine);

}  // namespace drav::content
