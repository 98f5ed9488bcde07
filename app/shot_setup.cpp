/*
 * Parses a camera pose and a template placement from comma-separated text, and applies them from a
 * hook in the engine's render phase. The hook counts its own calls as frames: objects are shown on
 * the first, buttons are pressed at fixed later ones, and the template is placed once. The camera
 * pose is set again on each call, so it overrides whatever moved the camera earlier in the frame.
 */
#include "app/shot_setup.h"

#include "platform/graphics/camera.h"
#include "platform/log/log.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"
#include "platform/ui/button.h"

#include <memory>
#include <sstream>
#include <vector>

namespace drav::app {

namespace {

constexpr int kPressEvery = 120;

// Splits "a,b,c" into its fields.
std::vector<std::string> Fields(const std::string& text) {
    // Empty fields in the middle are kept, but a trailing comma adds none: "a,,b" gives three
    // fields, "a," gives one and empty text gives none.
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    return out;
}

// Needs exactly `n` fields after `from`, each a number to its last character: "1.5m" fails because
// only 3 of its 4 characters are used. On failure `out` may be partly filled.
bool Numbers(const std::vector<std::string>& f, std::size_t from, float* out, std::size_t n) {
    if (f.size() != from + n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        try {
            std::size_t used = 0;
            out[i] = std::stof(f[from + i], &used);
            if (used != f[from + i].size()) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

// A point `height` metres above whatever lies below (x, z): ground, deck or roof.
Vector3 AboveGround(Vector3 p) {
    RaycastHit hit;
    constexpr float kTop = 3000;
    // The ray covers heights from 3000 down to -3000, and a miss counts as ground at 0. With
    // ground at 12 and p.y at 2 the result is 14.
    float ground = Physics::Raycast({p.x, kTop, p.z}, {0, -1, 0}, hit, 2 * kTop) ? hit.point.y : 0;
    return {p.x, ground + p.y, p.z};
}

}  // namespace

bool ShotSetup::ParseCamera(const std::string& text) {
    float v[5];
    // Parsing into a local array leaves the members untouched when the text is bad.
    if (!Numbers(Fields(text), 0, v, 5)) return false;
    cameraAt = Vector3{v[0], v[1], v[2]};
    cameraYaw = v[3];
    cameraPitch = v[4];
    return true;
}

bool ShotSetup::ParseTemplate(const std::string& text) {
    std::vector<std::string> f = Fields(text);
    float v[4];
    // The empty checks come first because f[0] does not exist for empty text.
    if (f.empty() || f[0].empty() || !Numbers(f, 1, v, 4)) return false;
    templateName = f[0];
    templateAt = {v[0], v[1], v[2]};
    templateYaw = v[3];
    return true;
}

// The hook keeps `this` and reads the fields on each call, so this object must outlive its use.
// The counters are shared pointers so that they live on after this method returns, and copies of
// the hook use the same ones.
void ShotSetup::Install(Engine& engine) const {
    auto placed = std::make_shared<bool>(false);
    auto frame = std::make_shared<int>(0);
    engine.AddHook(FramePhase::Render, [this, placed, frame, &engine] {
        ++*frame;
        if (!showObject.empty() && *frame == 1)
            for (const std::string& name : Fields(showObject)) {
                GameObject* shown = nullptr;
                for (GameObject* o : engine.scene().objects())  // hidden objects too, by name
                    if (!shown && o->name == name) shown = o;
                if (shown)
                    shown->SetActive(true);
                else
                    Log::Warn("no object \"" + name + "\" to show");
            }
        // The buttons of a list are pressed one after another, kPressEvery frames apart, so
        // that each page has come in before the next press.
        const std::vector<std::string> presses = Fields(pressButton);
        for (std::size_t i = 0; i < presses.size(); ++i) {
            // Three names are pressed on frames 10, 130 and 250. A button missing on its frame is
            // warned about and not tried again.
            if (*frame != 10 + static_cast<int>(i) * kPressEvery) continue;
            GameObject* target = engine.scene().Find(presses[i]);
            Button* button = target ? target->GetComponent<Button>() : nullptr;
            if (button)
                button->onClick.Invoke();
            else
                Log::Warn("no button \"" + presses[i] + "\" to press");
        }
        // The flag is set before the attempt, so an unknown template warns once and not on each
        // frame.
        if (!templateName.empty() && !*placed) {
            *placed = true;
            if (!Instantiate(templateName, AboveGround(templateAt),
                             Quaternion::Euler(0, templateYaw, 0)))
                Log::Warn("no template \"" + templateName + "\" to set down");
        }
        if (!cameraAt) return;
        if (Camera* cam = Camera::main()) {
            // The ground is looked up each frame, so the camera's height follows what lies below
            // the point.
            cam->transform().SetPosition(AboveGround(*cameraAt));
            cam->transform().SetRotation(Quaternion::Euler(cameraPitch, cameraYaw, 0));
        }
    });
}

}  // namespace drav::app
