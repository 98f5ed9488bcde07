/*
 * Compares the generator's repaired state with the clip player each frame and acts only on a
 * mismatch, so "work" is not restarted on every update.
 */
#include "content/missions/generator_shake.h"

#include "missions/generate.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/game_object.h"

namespace drav::content {

void GeneratorShake::Update() {
    const generate* g = generator.get();
    auto* clips = gameObject().GetComponent<ClipPlayer>();
    if (!g || !clips) return;
    if (g->complite && !clips->IsPlaying("work"))
        clips->Play("work");
    else if (!g->complite && clips->isPlaying())
        clips->Stop();
}

}  // namespace drav::content
