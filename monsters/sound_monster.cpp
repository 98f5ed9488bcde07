#include "monsters/sound_monster.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace drav {
namespace {

bool IsMonster(const Collider& c) { return c.gameObject().CompareTag("monster"); }

// The main object's shared level and warning sound; both null (logged once) when missing.
struct Main {
    SoundMonster* levels = nullptr;
    AudioSource* sound = nullptr;
};

Main FindMain(const Ref<GameObject>& mainRef) {
    GameObject* obj = mainRef.get();
    Main m;
    if (obj) {
        m.levels = obj->GetComponent<SoundMonster>();
        m.sound = obj->GetComponent<AudioSource>();
    }
    if (!m.levels || !m.sound) {
        ReportNullRef("SoundMonster.TriggerMain");
        return {};
    }
    return m;
}

}  // namespace

void SoundMonster::OnTriggerEnter(Collider& other) {
    if (!IsMonster(other)) return;
    Main main = FindMain(TriggerMain);
    // Level `variant` opens only on top of the level below it.
    if (!main.levels || variant < 0 || variant > 2 || main.levels->see != variant) return;
    main.levels->see = variant + 1;
    if (variant == 0) main.sound->Play();
    main.sound->volume = maxvolume;
}

void SoundMonster::OnTriggerExit(Collider& other) {
    if (!IsMonster(other)) return;
    Main main = FindMain(TriggerMain);
    if (!main.levels || variant < 0 || variant > 2) return;
    // A monster that walks out closes only the top level. One that is removed or hidden
    // (a grab ends, it dies away) leaves every volume at once, in whatever order the
    // leaves arrive: this level and every one inside it close with it.
    const GameObject& monster = other.gameObject();
    const bool gone =
        monster.destroyRequested() || !monster.activeInHierarchy() || !other.isActiveAndEnabled();
    if (gone ? main.levels->see <= variant : main.levels->see != variant + 1) return;
    main.levels->see = variant;
    if (variant == 0) main.sound->Stop();
    main.sound->volume = minvolume;
}

}  // namespace drav
