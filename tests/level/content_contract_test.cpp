// The names the game's code looks up in its scenes, checked against the scenes as they are
// built: objects by name and path, tags, animation states, clips and templates, and what the
// components are given instead of finding it by name (the sounds they play, the templates
// they copy). A name the code uses that a scene lacks leaves a feature silently inert, so
// each one is listed here; the few this game's scenes do without say why. (The start-up scene is
// known by its build index alone; nothing in it is looked up by name.)
#include "combat/heath_controller.h"
#include "combat/weapon.h"
#include "content/online/multiplayers_scene.h"
#include "core/level_hub.h"
#include "inventory/record_entry.h"
#include "missions/radar.h"
#include "monsters/enemu_create.h"
#include "monsters/enemy_trigger.h"
#include "monsters/monster.h"
#include "monsters/monster_online.h"
#include "monsters/shagi.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "squad/ai_main.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using content::LevelStart;

// The kind selects the lookup in `SceneNames::Has` and the word used in the failure message. A new
// kind needs a case in both `Has` and `KindName`: without one it would never be found and would be
// reported as a sound.
enum class Kind { Object, Tag, State, Clip, Template, Sound };
// `Sound` is served by the default branch, which also gives the compiler a return value on every
// path.
const char* KindName(Kind k) {
    switch (k) {
        case Kind::Object:
            return "object";
        case Kind::Tag:
            return "tag";
        case Kind::State:
            return "animation state";
        case Kind::Clip:
            return "clip";
        case Kind::Template:
            return "template";
        default:
            return "sound";
    }
}

// One row of the tables below, filled in by position, so the order of the fields is part of how
// every table is written. Trailing fields may be left off, but a row that sets `given` has to
// spell out the owner and `notUsed` before it, often as "" and nullptr.
struct Contract {
    Kind kind;
    // For an object this is a plain name or a path with slashes. For sounds, and for any row with
    // `given`, it is not looked up and only describes the requirement in the message, which is why
    // some rows hold a whole phrase.
    std::string name;
    /// For states and clips: the object (name or path) whose player holds them; empty:
    /// any player of the scene.
    std::string owner = {};
    /// Why this game's scenes do without the name; empty: the scene must have it.
    const char* notUsed = nullptr;
    /// For what a component of the scene is given rather than finds by name (the sounds
    /// it plays, the templates it copies): whether the built scene gives it.
    std::function<bool(Scene&, Engine&)> given = {};
};

// Every component of type T in the scene, on hidden objects too.
template <class T>
std::vector<T*> All(Scene& scene) {
    // An object with several components of the type contributes each of them. The pointers are
    // borrowed from the scene and hold only as long as those objects live.
    std::vector<T*> out;
    for (GameObject* o : scene.objects())
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    return out;
}

// `atLeast` is one more than the highest index the code plays: 14 covers indices 0 to 13. A longer
// list is accepted, but the extra entries must be set as well, since a random pick could land on
// any of them.
bool Clips(const std::vector<AudioClipPtr>& clips, std::size_t atLeast) {
    return clips.size() >= atLeast &&
           std::all_of(clips.begin(), clips.end(),
                       [](const AudioClipPtr& c) { return c != nullptr; });
}

// Asks the template registry and not the scene, so a template counts even if no copy of it was
// ever placed. An empty name means the field was left unset and fails before the lookup.
bool Registered(Engine& engine, const TemplateRef& t) {
    return !t.name.empty() && engine.templates().Has(t.name);
}

// Whether every T of the scene (at least one) gives what `ok` asks of it.
template <class T>
std::function<bool(Scene&, Engine&)> EveryOne(std::function<bool(T&, Engine&)> ok) {
    // `ok` is captured by value because the returned function is stored in a table and called long
    // after this one has returned. `T` has to be named by the caller, as it can't be deduced from
    // a lambda.
    return [ok](Scene& scene, Engine& engine) {
        std::vector<T*> all = All<T>(scene);
        // `std::all_of` is true for an empty list, so without this test a scene that lacks the
        // component altogether would pass.
        return !all.empty() &&
               std::all_of(all.begin(), all.end(), [&](T* c) { return ok(*c, engine); });
    };
}

// The paths an object answers to: its name, and its name under each run of its parents.
std::vector<std::string> PathsOf(const GameObject& o) {
    // "Main Camera" under "Camera" under "Player" gives "Main Camera", "Camera/Main Camera" and
    // "Player/Camera/Main Camera". A table can thus name an object by as much of its path as the
    // code uses, without starting at the root.
    std::vector<std::string> out{o.name};
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name + "/" + path;
        out.push_back(path);
    }
    return out;
}

// Everything a built scene offers by name, hidden objects and template copies included.
struct SceneNames {
    // Sets keep each path and tag once, so a lookup can tell that a name exists but not how many
    // objects share it.
    std::set<std::string> paths, tags;
    std::vector<GameObject*> objects;

    // The names are gathered once, here. Objects created or renamed later are not seen, so
    // template copies have to be in the scene before this is built.
    explicit SceneNames(Scene& scene) {
        for (GameObject* o : scene.objects()) {
            objects.push_back(o);
            for (std::string& p : PathsOf(*o)) paths.insert(std::move(p));
            tags.insert(o->tag);
        }
    }
    // With an empty owner each object of the scene qualifies. Otherwise the result can hold
    // several objects, since names repeat, but no object twice: its paths all differ in length, so
    // at most one of them equals `owner`.
    std::vector<GameObject*> Owners(const std::string& owner) const {
        std::vector<GameObject*> out;
        for (GameObject* o : objects) {
            if (owner.empty()) {
                out.push_back(o);
                continue;
            }
            for (const std::string& p : PathsOf(*o))
                if (p == owner) out.push_back(o);
        }
        return out;
    }
    bool Has(const Contract& c, Engine& engine) const {
        // A row with its own check is decided by that check alone; its kind, name and owner then
        // serve only the message.
        if (c.given) return c.given(engine.scene(), engine);
        switch (c.kind) {
            case Kind::Object:
                return paths.contains(c.name);
            case Kind::Tag:
                return tags.contains(c.name);
            // One owner with the state is enough. With "monster_v3" as owner the row passes if any
            // object of that name has the state, not only if all of them do, and the animation
            // player is looked for on the object itself, not on its children.
            case Kind::State:
                for (GameObject* o : Owners(c.owner))
                    if (auto* p = o->GetComponent<AnimationPlayer>(); p && p->HasState(c.name))
                        return true;
                return false;
            case Kind::Clip:
                for (GameObject* o : Owners(c.owner))
                    if (auto* p = o->GetComponent<ClipPlayer>(); p && p->HasClip(c.name))
                        return true;
                return false;
            // Looks in the registry by name, so the result does not depend on whether the template
            // was copied into the scene.
            case Kind::Template:
                return engine.templates().Has(c.name);
            // The row's name is not compared with the clip: an audio source on the owner with any
            // clip set will do. The owner is therefore what makes such a row specific.
            case Kind::Sound:
                for (GameObject* o : Owners(c.owner))
                    if (auto* s = o->GetComponent<AudioSource>(); s && s->clip) return true;
                return false;
        }
        return false;
    }
};

// Uses EXPECT and not ASSERT, so one run reports every missing name of the table and not just the
// first. The names are gathered before the loop, so the scene must be complete when this is
// called.
void ExpectContract(Engine& engine, const std::vector<Contract>& table, const char* scene) {
    SceneNames names(engine.scene());
    for (const Contract& c : table) {
        const bool has = names.Has(c, engine);
        // Builds a phrase such as: animation state "DIE" on "Player" in the menu-and-level scene.
        // The owner part is left out when the row has none.
        const std::string what = std::string(KindName(c.kind)) + " \"" + c.name + "\"" +
                                 (c.owner.empty() ? "" : " on \"" + c.owner + "\"") + " in " +
                                 scene;
        // The check works both ways. A row with a reason fails as soon as the scene gains the
        // name, which forces the outdated reason out of the table.
        if (c.notUsed) {
            // A name marked unused that the scene has after all is no longer unused.
            EXPECT_FALSE(has) << what << " is marked unused (" << c.notUsed << ")";
        } else {
            EXPECT_TRUE(has) << "the code looks for the " << what << ", which is missing";
        }
    }
}

// Copies of every template into the scene, far below the map, so that their names count.
void CopyEveryTemplate(Engine& engine) {
    // The copies let names that exist only inside a template satisfy the object, tag, state and
    // clip rows. They also bring in their components, so the checks made with `EveryOne` judge the
    // copies too.
    for (const std::string& name : engine.templates().names())
        if (name.find('/') == std::string::npos)  // resources by path are texts, not objects
            engine.templates().Instantiate(engine.scene(), name, {0, -5000, 0},
                                           Quaternion::identity());
}

// The animation states of the player's hands and weapons, each required on an object named
// "Player". They are compared exactly, so the mixed capitals and spellings matter:
// "Pistol_ready_on" and "Pistol_two_Ready_on" differ in more than the weapon, and tidying a name
// here would make the check look for something else.
std::vector<Contract> HandStates() {
    std::vector<Contract> out;
    for (const char* s : {"Pistol_wait",
                          "Pistol_ready_on",
                          "Pistol_ready_off",
                          "Pistol_ready_fire",
                          "Pistol_ready_reload",
                          "Pistol_run_on",
                          "Pistol_run_off",
                          "Pistol_run_on_02",
                          "Pistol_two_Wait",
                          "Pistol_two_Ready_on",
                          "Pistol_two_Ready_Off",
                          "Pistol_two_Ready_Fire",
                          "Pistol_two_Ready_Reload",
                          "Pistol_two_run_Go_On",
                          "Pistol_two_run_Go_Off",
                          "Pistol_two_run_Go_02",
                          "Avtomat_wait",
                          "Avtomat_ready_on",
                          "Avtomat_ready_off",
                          "Avtomat_ready_fire",
                          "Avtomat_ready_reload",
                          "Avtomat_run_on",
                          "Avtomat_run_off",
                          "Avtomat_run_on_02",
                          "Shotgun_Wait",
                          "Shotgun_Ready_On",
                          "Shotgun_Ready_Off",
                          "Shotgun_Ready_Fire",
                          "Shotgun_Ready_Reload",
                          "Shotgun_run_on_01",
                          "Shotgun_run_off",
                          "Shotgun_run_go_02",
                          "Pistol_Disable_to_Atomat",
                          "Pistol_Disabled_to_Shotgun",
                          "Pistol_Two_Disable_to_Atomat",
                          "Pistol_Two_Disable_to_Shotgun",
                          "Avtomat_Disabled_to_Shotgun",
                          "Shotgun_Disabled_to_Avtomat",
                          "Shotgun_Disabled_to_Pistol",
                          "Shotgun_Disabled_to_Pistol_Two",
                          "Pistol_gen_on",
                          "Avtomat_gen_on",
                          "Pistol_pain",
                          "Avtomat_pain",
                          "Attention_On",
                          "Attention_Fire",
                          "DIE"})
        out.push_back({Kind::State, s, "Player"});
    return out;
}

// Whether `o` is `ancestor` or lies under it.
bool Under(const GameObject& o, std::string_view ancestor) {
    // The walk starts at the object itself, so a component sitting directly on the player counts
    // as under it. Only names are compared: any ancestor with that name will do.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().name == ancestor) return true;
    return false;
}

// The sounds the hub plays by index and at random, and the gun models' shot sounds and
// hit templates, on the player `player` (the level's "Player", online "Player_Online").
std::vector<Contract> PlayerGivens(std::string player) {
    // Wraps a check of one weapon into a check of all weapons carried by `player`. Both lambdas
    // copy what they capture, since the inner one is kept in the table after `PlayerGivens` has
    // returned.
    auto hands = [player](std::function<bool(Weapon&, Engine&)> ok) {
        return [player, ok](Scene& scene, Engine& engine) {
            // Counts the weapons that belong to this player. With none the check fails, the same
            // rule as in `EveryOne`: a player without weapons must not pass for want of anything
            // to test.
            int seen = 0;
            for (Weapon* w : All<Weapon>(scene)) {
                // Weapons elsewhere in the scene are skipped, so a gap in one of them is not
                // blamed on this player.
                if (!Under(w->gameObject(), player)) continue;
                ++seen;
                if (!ok(*w, engine)) return false;
            }
            return seen > 0;
        };
    };
    // The hub rows leave the owner empty because they judge each `LevelHub` in the scene, wherever
    // it sits. The weapon and footstep rows name the player, for the message and, through the
    // captured `player`, for the check itself.
    return {
        {Kind::Sound,
         "the hub's Sounds: 0 raise, 1 golden pistol, 2 reload, 6 switch, 13 coins, "
         "the shots at 1, 3 to 5, 7 to 12",
         "", nullptr, EveryOne<LevelHub>([](LevelHub& h, Engine&) {
             // Besides the clips the hub needs the audio source they are played on: a full list
             // with no source would still be silent.
             return Clips(h.Sounds, 14) && h.SoundEffects.get();
         })},
        {Kind::Sound, "the hub's three pain cries SoundsPain", "", nullptr,
         EveryOne<LevelHub>([](LevelHub& h, Engine&) { return Clips(h.SoundsPain, 3); })},
        {Kind::Template, "the hub's pop-ups Templates: 0 ammunition, 1 coins", "", nullptr,
         EveryOne<LevelHub>([](LevelHub& h, Engine& e) {
             // The size is tested first, so that with fewer than two entries the expression stops
             // before it indexes the list.
             return h.Templates.size() >= 2 && Registered(e, h.Templates[0]) &&
                    Registered(e, h.Templates[1]);
         })},
        {Kind::Sound, "every gun model's shootSound", player, nullptr,
         hands([](Weapon& w, Engine&) { return w.shootSound != nullptr; })},
        {Kind::Template,
         "every gun model's hitParticles, HitParticlesLand, hitParticlesHead, "
         "hitParticlesHandR, hitParticlesHandL",
         player, nullptr, hands([](Weapon& w, Engine& e) {
             return Registered(e, w.hitParticles) && Registered(e, w.HitParticlesLand) &&
                    Registered(e, w.hitParticlesHead) && Registered(e, w.hitParticlesHandR) &&
                    Registered(e, w.hitParticlesHandL);
         })},
        {Kind::Sound, "the player's footsteps Shagi, MostWater, Metal, Snow on fonMusic", player,
         nullptr,
         [player](Scene& scene, Engine&) {
             // The first footstep component found under the player decides the result and the loop
             // ends there. Each of the four grounds needs at least one clip, and none of its clips
             // may be null.
             for (shagi* steps : All<shagi>(scene))
                 if (Under(steps->gameObject(), player))
                     return !steps->Shagi.empty() && Clips(steps->Shagi, 1) &&
                            Clips(steps->MostWater, 1) && Clips(steps->Metal, 1) &&
                            Clips(steps->Snow, 1) && steps->fonMusic.get();
             // Reached only when the player has no footstep component, which counts as a failure.
             return false;
         }},
    };
}

// What the level's components are given: the monsters' growls and drops, the squad's
// shots, the spawners' monster, the radar's markers, the journal's book, the doors' clips.
std::vector<Contract> LevelGivens() {
    // Starts from the rows for the level's own player and adds those for the rest of the level. In
    // the level test the template copies are already placed, so "every monster" covers the
    // monsters in the templates as well as those standing in the scene.
    std::vector<Contract> t = PlayerGivens("Player");
    std::vector<Contract> more = {
        {Kind::Sound, "every monster's six growls Sounds on SourceAudio", "", nullptr,
         EveryOne<Monster>(
             [](Monster& m, Engine&) { return Clips(m.Sounds, 6) && m.SourceAudio.get(); })},
        {Kind::Template, "every monster's drops AmmoBox and CoinsBox", "", nullptr,
         EveryOne<HeathController>([](HeathController& h, Engine& e) {
             // Both drops are checked through the references the component holds. The rows for
             // "AmmoBox" and "CoinsBox" in `LevelContract` only show that templates of those names
             // exist, not that a monster points to a registered one.
             return Registered(e, h.AmmoBox) && Registered(e, h.CoinsBox);
         })},
        {Kind::Sound, "every squad mate's shot and reload Sounds on SoundEffects", "", nullptr,
         EveryOne<AIMain>(
             [](AIMain& m, Engine&) { return Clips(m.Sounds, 2) && m.SoundEffects.get(); })},
        {Kind::Template, "every spawner's Monster", "", nullptr,
         EveryOne<EnemuCreate>([](EnemuCreate& c, Engine& e) { return Registered(e, c.Monster); })},
        {Kind::Template, "the radar's pfRadarPing, RadarTarget, RadarAmmo, RadarCoins", "", nullptr,
         EveryOne<Radar>([](Radar& r, Engine& e) {
             // All four references have to name registered templates; one unset field fails the
             // whole row, and the message lists the four without saying which.
             return Registered(e, r.pfRadarPing) && Registered(e, r.RadarTarget) &&
                    Registered(e, r.RadarAmmo) && Registered(e, r.RadarCoins);
         })},
        {Kind::Sound, "every journal entry's book sound on fonMusic", "", nullptr,
         EveryOne<RecordEntry>(
             [](RecordEntry& r, Engine&) { return r.book != nullptr && r.fonMusic.get(); })},
        {Kind::Clip, "the doors DOOR_L and DOOR_R, each with the clip named after it", "", nullptr,
         [](Scene& scene, Engine&) {
             // Counts the triggers that have a door, so that a level with none fails and does not
             // pass unchecked.
             int doors = 0;
             for (EnemyTrigger* z : All<EnemyTrigger>(scene)) {
                 // Triggers without a door are skipped and do not count; their leaves may stay
                 // unset.
                 if (!z->door) continue;
                 ++doors;
                 for (auto [leaf, clip] :
                      {std::pair{&z->DOOR_L, "DOOR_L"}, {&z->DOOR_R, "DOOR_R"}}) {
                     // A leaf that was never set gives a null object, then a null clip player, and
                     // so a plain failure and not a crash. Each leaf must hold the clip of its own
                     // name: the clip "DOOR_L" on the right leaf would not do.
                     GameObject* o = leaf->get();
                     auto* clips = o ? o->GetComponent<ClipPlayer>() : nullptr;
                     if (!clips || !clips->HasClip(clip)) return false;
                 }
             }
             return doors > 0;
         }},
    };
    // Moves the rows over, so `more` is left with emptied entries and must not be read after this
    // loop.
    for (Contract& c : more) t.push_back(std::move(c));
    return t;
}

// Joins the names listed here with the player's hand states and the checks of what components are
// given. A missing entry is not noticed by anything, so a new lookup by name in the game's code
// needs its row added here by hand.
std::vector<Contract> LevelContract() {
    // Rows with a path also fix the parents: renaming "UI_MENU" would fail each row below it. A
    // state may be listed more than once with different owners, as "N_walk_01" is for "monster_v3"
    // and "MonsterM", because each model has its own animation player. Rows with no owner, such as
    // the state "pulse", accept any object of the scene, template copies included.
    std::vector<Contract> t = {
        // Shared objects found by name when components are created.
        {Kind::Object, "UI"},
        {Kind::Object, "Settings"},
        {Kind::Object, "Language"},
        {Kind::Object, "Player"},
        {Kind::Object, "Player/Camera/Main Camera"},
        {Kind::Object, "Player/SoundForest"},
        {Kind::Sound, "forest ambience", "Player/SoundForest"},
        {Kind::Object, "BackgroundSound"},
        {Kind::Sound, "menu theme", "BackgroundSound"},
        {Kind::Object, "UI/Generate_Time"},
        {Kind::Object, "UI/Pain"},
        {Kind::Object, "UI_MENU/Text_Mission"},
        {Kind::Object, "UI_MENU/Display_Online"},
        {Kind::Object, "UI_MENU/MenuGame"},
        {Kind::Object, "UI_MENU/Settings_ok"},
        {Kind::Object, "UI_MENU/MainMenu/Play/Text"},
        {Kind::Object, "UI_MENU/MenuGame/Play/Text"},
        {Kind::Object, "UI_MENU/MenuGame/Options/Text"},
        {Kind::Object, "UI_MENU/MenuGame/QUIT/Text"},
        {Kind::Object, "UI_MENU/MenuGame/Multiplayers/Text"},
        {Kind::Object, "UI_MENU/Settings_ok/View_speed"},
        {Kind::Object, "UI_MENU/Settings_ok/graphics quality"},
        {Kind::Object, "UI_MENU/Settings_ok/Low/Text"},
        {Kind::Object, "UI_MENU/Settings_ok/Normal/Text"},
        {Kind::Object, "UI_MENU/Settings_ok/Hight/Text"},
        {Kind::Object, "UI_MENU/Settings_ok/Save/Text"},
        {Kind::Object, "UI_MENU/Settings_ok/Renderdistance"},
        {Kind::Object, "UI_MENU/Settings_ok/Toggle/Label"},
        {Kind::Object, "UI_MENU/Settings_ok/BGM/Label"},
        {Kind::Object, "UI_MENU/Settings_ok/Snow/Label"},
        {Kind::Object, "UI_MENU/Scroll_pistols/TextContent/Pistolets/Select_Pistol/Beretta"},
        {Kind::Object, "UI_MENU/Scroll_Avtomats/TextContent/Avtomats/Select_Pistol/M4A1"},
        {Kind::Object,
         "UI_MENU/Scroll_Shotgun/TextContent/Shotgun/Select_Pistol/Remington_Shotgun"},
        {Kind::Object, "gerador2/Generate_1/01"},
        {Kind::Object, "gerador2/Generate_2/02"},
        {Kind::Object, "gerador2/Generate_3/03"},
        {Kind::Object, "gerador2/Generate_4/04"},
        // The squad by the names the story and the hub use, its anchor and formation.
        {Kind::Object, "John"},
        {Kind::Object, "Mike"},
        {Kind::Object, "Doni"},
        {Kind::Object, "Chris"},
        {Kind::Object, "Fred"},
        {Kind::Object, "Sam"},
        {Kind::Object, "Chris/DIE"},
        {Kind::Object, "AIP"},
        {Kind::Object, "AIP/AIPos_0"},
        {Kind::Object, "AIP/AIPos_5"},
        {Kind::Object, "monster_v3"},
        // The title page's scenery: the soldier's pistol, slide and blood, the walking
        // monster's model and its footsteps object.
        {Kind::Object, "Berreta"},
        {Kind::Object, "top"},
        {Kind::Object, "blood"},
        {Kind::Object, "MonsterM"},
        {Kind::Object, "DelStep"},
        {Kind::Object, "Player_skin"},
        // A monster's hit zones, by the names the shots tell apart.
        {Kind::Object, "Bone.001"},
        {Kind::Object, "Bone.063_end"},
        {Kind::Object, "Pozvonok"},
        {Kind::Object, "Head_main_end", "",
         "the monster's head is the one zone \"Bone.063_end\"; the head rule's second name is "
         "for a model with two head bones"},
        {Kind::Object, "Bone.038"},
        {Kind::Object, "ruka_02"},
        {Kind::Object, "Bone.031"},
        {Kind::Object, "Terrain_Land"},
        {Kind::Object, "MP5K_R"},
        // Tags.
        {Kind::Tag, "Player"},
        {Kind::Tag, "monster"},
        {Kind::Tag, "AIFriends"},
        {Kind::Tag, "TakeObject"},
        {Kind::Tag, "Inventory"},
        {Kind::Tag, "ActiveObject"},
        {Kind::Tag, "ItemModel", "",
         "the inventory shows its items as pictures: there is no model to turn with a finger"},
        {Kind::Tag, "TargetMission"},
        {Kind::Tag, "RadarAmmo"},
        {Kind::Tag, "RadarCoins"},
        {Kind::Tag, "ListPistols"},
        {Kind::Tag, "ListAvtomat"},
        {Kind::Tag, "ListShotgun"},
        {Kind::Tag, "ChatTextAll"},
        {Kind::Tag, "ChatAllUsers"},
        {Kind::Tag, "RoomList"},
        {Kind::Tag, "PlayerName"},
        // States of the monsters, the squad, the HUD and the menu.
        {Kind::State, "N_walk_01", "monster_v3"},
        {Kind::State, "N_walk_02", "monster_v3"},
        {Kind::State, "N_attack", "monster_v3"},
        {Kind::State, "N_pain_01", "monster_v3"},
        {Kind::State, "N_pain_02", "monster_v3"},
        {Kind::State, "N_pain_03", "monster_v3"},
        {Kind::State, "N_pain_04", "monster_v3"},
        {Kind::State, "N_DIE", "monster_v3"},
        {Kind::State, "N_walk_01", "MonsterM"},
        {Kind::State, "N_DIE", "MonsterM"},
        {Kind::State, "Pistol_ready_fire", "Sam"},
        {Kind::State, "Avtomat_ready_fire", "Chris"},
        {Kind::State, "Avtomat_ready_Fither", "Chris"},
        {Kind::State, "Avtomat_run_go", "Chris"},
        {Kind::State, "Avtomat_run_go_02", "Fred"},
        {Kind::State, "Pistol_run_go", "Sam"},
        {Kind::State, "Pistol_run_go_02", "Sam"},
        {Kind::State, "DIE_2", "Chris"},
        {Kind::State, "DIE_2", "Fred"},
        {Kind::State, "DIE_2", "Sam"},
        {Kind::State, "WAKE_UP", "Sam"},
        {Kind::State, "pulse"},
        {Kind::State, "Pulse_Attention"},
        {Kind::State, "Pulse_Danger"},
        {Kind::State, "Pain_Now", "UI/Pain"},
        {Kind::State, "MainMenu", "Menu_1"},
        {Kind::State, "BG_menu_top", "Menu_2"},
        {Kind::State, "BG_menu_bottom", "Menu_3"},
        {Kind::State, "Pistol_wait", "Player_skin"},
        {Kind::State, "Die_wait"},
        {Kind::State, "Die_wait_2"},
        {Kind::State, "Die_wait_3", "", "two soldiers lie about the menu, in the first two poses"},
        // Clips.
        {Kind::Clip, "fire"},
        {Kind::Clip, "reload"},
        {Kind::Clip, "NoAmmo"},
        {Kind::Clip, "scene", "Vertolet"},
        {Kind::Clip, "scene_2", "Vertolet"},
        {Kind::Clip, "scene_end", "Vertolet"},
        {Kind::Clip, "BG_mainMenu_02", "BG"},
        {Kind::Clip, "DOOR_L"},
        {Kind::Clip, "DOOR_R"},
        // Templates created by name.
        {Kind::Template, "Monster"},
        {Kind::Template, "AmmoBox"},
        {Kind::Template, "CoinsBox"},
        {Kind::Template, "ChatText"},
        {Kind::Template, "ChatUser"},
        {Kind::Template, "Room"},
        {Kind::Template, "INRoomPlayer"},
        {Kind::Template, "Player_Online"},
    };
    // The temporary vector lives until its loop ends, so moving the rows out of it is fine. The
    // order of the rows affects only the order of the messages.
    for (Contract& c : HandStates()) t.push_back(std::move(c));
    for (Contract& c : LevelGivens()) t.push_back(std::move(c));
    return t;
}

// The steps can't be swapped: the level is built, the templates are copied in, and only then does
// `ExpectContract` gather the names.
TEST(ContentContract, TheLevelAndItsMenuHoldEveryNameTheCodeLooksFor) {
    LevelFixture level(LevelStart{});
    CopyEveryTemplate(level.engine);
    ExpectContract(level.engine, LevelContract(), "the menu-and-level scene");
}

TEST(ContentContract, TheOnlineSceneAndItsPlayerHoldEveryNameTheCodeLooksFor) {
    LevelFixture level(LevelStart{});
    // An ASSERT, because if the load failed the rest would go on checking whatever scene was there
    // before and report misleading results.
    ASSERT_TRUE(level.engine.scenes().LoadSceneNow(content::kMultiplayerScene));
    // `level.scene()` is asked for after the load, so the copies go into the online scene. Only
    // the online player and monster are copied here, which gives the checks below at least one of
    // each to judge; unlike in the level test, names found only in other templates do not count.
    level.engine.templates().Instantiate(level.scene(), content::kOnlinePlayerTemplate,
                                         {0, -5000, 0}, Quaternion::identity());
    level.engine.templates().Instantiate(level.scene(), "Monster_Online", {0, -5000, 0},
                                         Quaternion::identity());
    // "Camera/Main Camera" is given without its root, because online the camera belongs to a
    // player object with another name. The four template rows are answered by the registry, so the
    // two boxes need no copy in the scene.
    std::vector<Contract> online = {
        {Kind::Object, "Settings"},
        {Kind::Object, "Language"},
        {Kind::Tag, "Player"},
        {Kind::Object, "Camera/Main Camera"},
        {Kind::Object, "NickName/Name"},
        {Kind::Object, "UI"},
        {Kind::Template, "Player_Online"},
        {Kind::Template, "Monster_Online"},
        {Kind::Template, "AmmoBox_Online"},
        {Kind::Template, "CoinsBox_Online"},
    };
    // The same name serves as template and as ancestor, so the weapon and footstep checks depend
    // on the copy keeping its template's name. If it were renamed, no weapon would be found under
    // it and the rows would fail.
    for (Contract& c : PlayerGivens(std::string(content::kOnlinePlayerTemplate)))
        online.push_back(std::move(c));
    // `MonsterOnline` is asked for separately with the same rule as `Monster` in the level: six
    // clips, none null, and a source to play them on.
    online.push_back({Kind::Sound, "every online monster's six growls Sounds on SourceAudio", "",
                      nullptr, EveryOne<MonsterOnline>([](MonsterOnline& m, Engine&) {
                          return Clips(m.Sounds, 6) && m.SourceAudio.get();
                      })});
    // The component is the same `HeathController` as in the level, but here the row judges those
    // in the online scene, the copied monster's among them if it carries one.
    online.push_back({Kind::Template, "every online monster's drops AmmoBox and CoinsBox", "",
                      nullptr, EveryOne<HeathController>([](HeathController& h, Engine& e) {
                          return Registered(e, h.AmmoBox) && Registered(e, h.CoinsBox);
                      })});
    // Runs last, once the copies are placed and the table is complete. The text passed here
    // appears only in the messages and selects nothing.
    ExpectContract(level.engine, online, "the online scene");
}

}  // namespace
}  // namespace drav::test
