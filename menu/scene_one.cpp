/*
 * Accumulates frame time and acts only on the frame that crosses the limit.
 */
#include "menu/scene_one.h"

#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace drav {

void Scene_One::Update() {
    float before = timer;
    timer += Time::deltaTime();
    // With before at 2.99 and timer at 3.01 this passes; next frame before is 10.
    if (before <= 3 && timer > 3) {
        timer = 10;
        Engine::Current().scenes().LoadScene(1);
    }
}

}  // namespace drav
