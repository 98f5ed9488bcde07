#pragma once

#include "platform/graphics/quality_settings.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/renderer_grid.h"
#include "platform/graphics/sprite_image.h"
#include "platform/scene/engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

class Camera;
class Frustum;
class Light;
class MeshRenderer;

/// What the renderer draws: every enabled mesh renderer, camera and light on an active
/// object, plus the scene's fog and the quality level. Components register themselves
/// when they are enabled and leave when disabled, so the renderer never scans the scene.
class GraphicsWorld final : public EngineService {
  public:
    explicit GraphicsWorld(Engine& engine);
    ~GraphicsWorld() override;

    /// The world of the running engine, created on first use.
    static GraphicsWorld& Current();

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    /// The renderers whose place may be within `view`, or within `shadow` when given
    /// (the sun's view for shadow casters): those of the grid cells the frustums touch.
    /// Renderers that moved since the last call are placed again first.
    void GatherNear(const Frustum& view, const Frustum* shadow,
                    std::vector<const MeshRenderer*>& out);
    /// Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }

    RenderSettings renderSettings;
    QualityState quality;

    /// Makes a picture available to UI images under `name` (replacing one of that name).
    void RegisterSprite(std::string name, SpriteImage image);
    /// A registered sprite, else a built-in one, else null.
    std::shared_ptr<const SpriteImage> FindSprite(std::string_view name) const;

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Light& l);
    void Remove(Light& l);

  private:
    friend class MeshRenderer;
    std::vector<MeshRenderer*> renderers_;
    RendererGrid grid_;
    std::vector<MeshRenderer*> moved_;  // to place again before the next gathering
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::map<std::string, std::shared_ptr<const SpriteImage>, std::less<>> sprites_;
};

}  // namespace drav
