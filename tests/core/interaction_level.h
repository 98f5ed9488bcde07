#pragma once

// The hub level of the weapon-action tests with what the interaction actions also
// reach: the cancel button, the pause panel, the radar and the three squad heartbeats,
// the squad mates with their revive points and heartbeat indicators, the squad command
// button, the level settings, the pop-up parent with the game's pop-ups, and a stand-in
// scene 0 to restart into.

#include "content/templates/pickups.h"
#include "core/settings_game.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "squad/ai_main.h"
#include "squad/ai_pos.h"
#include "tests/combat/actions_level.h"

#include <string>

namespace drav::test {

/// Name of the object that marks the start-up scene once it has loaded.
inline constexpr const char* kStartMarker = "StartUpMarker";

/// A squad mate as the take action sees it: its animation player, its squad-mate
/// component (down and switched off), its revive point and its heartbeat indicator.
struct MateParts {
    AnimationPlayer* anim = nullptr;
    AIMain* mate = nullptr;
    GameObject* revivePoint = nullptr;
    AnimationPlayer* heartbeat = nullptr;
};

template <class Hub>
struct InteractionLevel : ActionsLevel<Hub> {
    InteractionLevel() {
        Hub& h = this->hub;
        Engine& engine = this->engine;
        Scene& scene = engine.scene();
        engine.scenes().Register(0, "StartUp", [](Scene& s) { s.CreateObject(kStartMarker); });

        GameObject& ui = h.gameObject();
        h.btn_cal = &MakeObject(scene, "btn_cal", &ui);
        h.btn_cal->SetActive(false);
        h.Pause = &MakeObject(scene, "Pause", &ui);
        h.Pause->SetActive(false);
        h.radar = &MakeObject(scene, "radar", &ui);
        h.pulse_chris = &MakeObject(scene, "pulse_chris", &ui);
        h.pulse_fred = &MakeObject(scene, "pulse_fred", &ui);
        h.pulse_sam = &MakeObject(scene, "pulse_sam", &ui);
        for (const Ref<GameObject>* heartbeat : {&h.pulse_chris, &h.pulse_fred, &h.pulse_sam})
            heartbeat->get()->SetActive(false);

        sam = Mate(scene, "Sam", h.Sam, h.D_pulse, ui);
        fred = Mate(scene, "Fred", h.Fred, h.M_pulse, ui);
        chris = Mate(scene, "Chris", h.Chris, h.J_pulse, ui);

        formation = &scene.CreateObject("AIP").AddComponent<AIPos>();

        GameObject& command = MakeObject(scene, "Button_AIComand", &ui);
        commandPicture = &command.AddComponent<Image>();
        h.Button_AIComand = &command;
        h.AI_01 = Sprite("AI_01");
        h.AI_02 = Sprite("AI_02");

        settings = &scene.Find("Settings")->AddComponent<SettingsGame>();
        settings->LevelNow = 1;

        content = &MakeObject(scene, "_content", &ui);
        h._content = content;
        h.Templates = {{std::string(kAmmoPopup)}, {std::string(kCoinsPopup)}};

        engine.Step(0);  // the added components start
        this->ClearHistories();
    }

    /// An object standing for a pickup the take action removes by its name.
    GameObject& Box(const std::string& name) {
        GameObject& box = this->engine.scene().CreateObject(name);
        this->hub.Ammo_name = name;
        return box;
    }
    /// The text of the newest pop-up under `_content`; empty when there is none.
    std::string PopupText() const {
        Transform& parent = content->transform();
        if (parent.childCount() == 0) return {};
        Transform* label = parent.GetChild(parent.childCount() - 1)->Find("Text");
        return label ? label->gameObject().template GetComponent<Text>()->text : "?";
    }
    int PopupCount() const { return content->transform().childCount(); }
    /// True once the start-up scene has replaced the level.
    bool Restarted() { return this->engine.scene().Find(kStartMarker) != nullptr; }

    MateParts sam, fred, chris;
    AIPos* formation = nullptr;
    Image* commandPicture = nullptr;
    SettingsGame* settings = nullptr;
    GameObject* content = nullptr;

  private:
    static MateParts Mate(Scene& scene, const char* name, Ref<GameObject>& mateField,
                          Ref<GameObject>& heartbeatField, GameObject& ui) {
        GameObject& mate = scene.CreateObject(name);
        GameObject& point = MakeObject(scene, "DIE", &mate);
        GameObject& heartbeat = MakeObject(scene, std::string(name) + "_pulse", &ui);
        mateField = &mate;
        heartbeatField = &heartbeat;
        MateParts parts{&mate.AddComponent<AnimationPlayer>(), &mate.AddComponent<AIMain>(), &point,
                        &heartbeat.AddComponent<AnimationPlayer>()};
        parts.mate->My_HP = 0;
        parts.mate->die_now = true;
        parts.mate->SetEnabled(false);
        return parts;
    }
};

}  // namespace drav::test
