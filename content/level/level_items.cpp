/*
 * Sets out the level's puzzle objects at the camp, the village and the observation post: items to
 * take, locked things that ask for one of them, and trigger volumes that add records.
 * BuildLevelItems settles the language first, then runs one builder for each place, and these
 * share the helpers of Build for their pickups, usables, entries, labels and door leaves. The
 * places are linked by item type alone: the camp post's key fits the container, the well's key the
 * chest, the chest's keys the school and the camp's casket. The casket's scroll, the school's book
 * and its chalk then answer the three usables at the observation post.
 */
#include "content/level/level_items.h"

#include "content/level/level_places.h"
#include "content/level/scenery.h"
#include "content/meshes/building_meshes.h"
#include "content/meshes/camp_meshes.h"
#include "content/meshes/house_meshes.h"
#include "content/meshes/scenery_meshes.h"
#include "content/motions/world_motions.h"
#include "content/sounds/sound_bank.h"
#include "content/templates/inventory_window.h"
#include "content/templates/item_texts.h"
#include "inventory/active_object.h"
#include "inventory/item_types.h"
#include "inventory/record_entry.h"
#include "inventory/resource_language.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"

#include <cmath>
#include <string>

namespace drav::content::level {

using namespace palette;

namespace {

using Item = InventoryItemType;
using Activation = ActiveObject::ActivationType;
// Pickups and usables go on this layer; labels, record triggers and door leaves are not put on it
// here.
constexpr int kItemLayer = 8;

// What a usable object is called over it, by language suffix.
struct UsableName {
    // The views point at string literals, so a name handed out from the table stays valid for the
    // whole run.
    std::string_view key, suffix, name;
};
// clang-format off
constexpr UsableName kUsableNames[] = {
    {"Container_Lock", "_en", "Container door"}, {"Container_Lock", "_ru", "Дверь контейнера"},
    {"Container_Lock", "_pl", "Drzwi kontenera"}, {"Container_Lock", "_ja", "コンテナの扉"},
    {"Container_Lock", "_ko", "컨테이너 문"},
    {"Chest_Lid", "_en", "Alpha's chest"}, {"Chest_Lid", "_ru", "Сундук «Альфы»"},
    {"Chest_Lid", "_pl", "Skrzynia Alfy"}, {"Chest_Lid", "_ja", "アルファ隊の箱"},
    {"Chest_Lid", "_ko", "알파 팀 궤짝"},
    {"School_Lock", "_en", "School door"}, {"School_Lock", "_ru", "Дверь школы"},
    {"School_Lock", "_pl", "Drzwi szkoły"}, {"School_Lock", "_ja", "学校の扉"},
    {"School_Lock", "_ko", "학교 문"},
    {"Post_Padlock", "_en", "Padlock 6-?-?"}, {"Post_Padlock", "_ru", "Замок 6-?-?"},
    {"Post_Padlock", "_pl", "Kłódka 6-?-?"}, {"Post_Padlock", "_ja", "南京錠 6-?-?"},
    {"Post_Padlock", "_ko", "자물쇠 6-?-?"},
    {"Radio_Seal", "_en", "Radio cabinet seal"}, {"Radio_Seal", "_ru", "Пломба радиошкафа"},
    {"Radio_Seal", "_pl", "Plomba szafy radiowej"}, {"Radio_Seal", "_ja", "無線棚の封印"},
    {"Radio_Seal", "_ko", "무선 캐비닛 봉인"},
    {"Duty_Board", "_en", "Duty board"}, {"Duty_Board", "_ru", "Дежурная доска"},
    {"Duty_Board", "_pl", "Tablica dyżurów"}, {"Duty_Board", "_ja", "当番板"},
    {"Duty_Board", "_ko", "당번 칠판"},
    {"Board_Writing", "_en", "TEAM B WAS HERE.\nALPHA, WE ARE COMING."},
    {"Board_Writing", "_ru", "ЗДЕСЬ БЫЛ ОТРЯД Б.\n«АЛЬФА», МЫ ИДЁМ."},
    {"Board_Writing", "_pl", "BYŁ TU ZESPÓŁ B.\nALFA, IDZIEMY."},
    {"Board_Writing", "_ja", "B班ここに到着。\nアルファ、今行く。"},
    {"Board_Writing", "_ko", "B팀 여기 왔다.\n알파, 우리가 간다."},
};
// clang-format on

std::string_view UsableText(std::string_view key, std::string_view suffix) {
    // The exact language wins, then English, then the key itself, so a label is not left blank by
    // a missing row. With a suffix the table lacks, "School_Lock" still reads "School door".
    for (const UsableName& n : kUsableNames)
        if (n.key == key && n.suffix == suffix) return n.name;
    for (const UsableName& n : kUsableNames)
        if (n.key == key && n.suffix == "_en") return n.name;
    // This view belongs to the caller's string, not to the table, so it must be copied before that
    // string goes; Label does so at once.
    return key;
}

// What the builders share. It holds references to the scenery and the window, so it must not
// outlive the call that supplied them, while the suffix is its own copy because it is filled in
// after construction.
struct Build {
    const Scenery& s;
    const InventoryWindow& window;
    std::string suffix;

    // A world label over an object, facing the way in (local −Z).
    GameObject& Label(std::string name, GameObject& parent, Vector3 at, std::string_view text,
                      Color colour) const {
        GameObject& o = s.scene.CreateObject(std::move(name), &parent);
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalEulerAngles({0, 180, 0});
        auto& mesh = o.AddComponent<TextMesh>();
        mesh.text = std::string(text);
        mesh.color = colour;
        mesh.characterSize = 0.008f;
        mesh.fontSize = 32;
        mesh.anchor = TextAnchor::LowerCenter;
        mesh.alignment = TextMesh::Alignment::Center;
        // Labels start hidden, so one that is to be seen has to be activated later.
        o.SetActive(false);
        return o;
    }

    // A small object to take: its look, a solid box on the aim's layer and its item.
    GameObject& Pickup(std::string name, GameObject& parent, Vector3 at, Item type,
                       Item combine = Item::none, Item result = Item::none) const {
        // Only the plain box look uses this colour; the key types are drawn with their own mesh
        // and ignore it.
        Color colour = type == Item::book     ? Color{0.6f, 0.14f, 0.12f}
                       : type == Item::chalk  ? Color::white()
                       : type == Item::casket ? Color{0.45f, 0.27f, 0.13f}
                                              : kWarning;
        GameObject& o = s.scene.CreateObject(std::move(name), &parent);
        o.transform().SetLocalPosition(at);
        o.tag = "TakeObject";
        o.layer = kItemLayer;
        const bool key =
            type == Item::keyRoom || type == Item::keyCasket || type == Item::key_school;
        if (key)
            s.Model("Look", o, meshes::KeyMesh());
        else
            s.Piece("Look", o, {MeshKind::Box, colour, "metal"}, {}, {0.3f, 0.2f, 0.3f});
        // The collider sits on the item's root and is three times as wide as the box look, 0.9
        // against 0.3, so a near miss of the aim still finds the item.
        auto& box = o.AddComponent<BoxCollider>();
        box.size = {0.9f, 0.9f, 0.9f};
        box.navMeshStatic = false;
        auto& item = o.AddComponent<ItemTypes>();
        item.itemType = type;
        // A pair other than none means that this item and combineItem together give resultItem:
        // the casket with a keyCasket gives the scroll.
        item.combineItem = combine;
        item.resultItem = result;
        return o;
    }

    // A usable object: a box on the aim's layer with its two labels, child 0 telling which
    // item it needs and child 1 its name.
    GameObject& Usable(std::string name, GameObject& parent, Vector3 at, Vector3 size, Item needs,
                       Activation activation) const {
        // The name is copied, not moved, because UsableText looks the label up by it further down.
        GameObject& o = s.scene.CreateObject(name, &parent);
        o.transform().SetLocalPosition(at);
        o.tag = "ActiveObject";
        o.layer = kItemLayer;
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.navMeshStatic = false;
        auto& usable = o.AddComponent<ActiveObject>();
        usable.itemForActivation = needs;
        usable.activationType = activation;
        // The item's name falls back in steps: the current language, then English, then the type's
        // own name. The text in front of it is joined on with no space added here.
        const ItemText* item = ItemTextFor(needs, suffix);
        if (!item) item = ItemTextFor(needs, "_en");
        std::string needed = std::string(InventoryWordsFor(suffix).needs) +
                             std::string(item ? item->name : ItemTypes::Name(needs));
        // Heights are measured from the object's origin, not from the collider's centre. A lock
        // 0.9 high gives 0.45 + 0.15 = 0.6 for the name and 0.9 for the line above it.
        float top = size.y / 2 + 0.15f;
        // These two labels must be created before any other child, since they are told apart by
        // index. Callers therefore add the lid, tape or slate only to the object returned.
        Label("Needs", o, {0, top + 0.3f, 0}, needed, {1.0f, 0.55f, 0.45f});
        Label("Name", o, {0, top, 0}, UsableText(name, suffix), Color::white());
        return o;
    }

    // An invisible volume that adds a record when the player walks in.
    GameObject& Entry(std::string name, GameObject& parent, Vector3 at, Vector3 size,
                      RecordType type) const {
        GameObject& o = s.scene.CreateObject(std::move(name), &parent);
        o.transform().SetLocalPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        // Lifting the centre by half the height makes the given position the floor of the volume:
        // a height of 3 covers 0 to 3 above it.
        box.center = {0, size.y / 2, 0};
        box.isTrigger = true;
        box.navMeshStatic = false;
        auto& entry = o.AddComponent<RecordEntry>();
        entry.recordType = type;
        entry.book = Engine::Current().Service<SoundBank>().Get("book");
        // Every entry shares the inventory window's one voice and one notice, so the window's
        // objects must exist before the level's items are built.
        entry.fonMusic = window.voice;
        entry.text_book = window.notice;
        entry.text = window.noticeText;
        return o;
    }

    // A hinged door leaf reaching `width` along the hinge's X (negative: toward −X); the
    // hinge carries the clip named after it and swings the leaf open by `openAngle`.
    GameObject& Leaf(std::string hingeName, GameObject& parent, Vector3 hingeAt, float width,
                     float height, float openAngle, Look look) const {
        GameObject& hinge = s.scene.CreateObject(hingeName, &parent);
        hinge.transform().SetLocalPosition(hingeAt);
        // Half the signed width puts the leaf's edge on the hinge. A width of -1.5 centres it at
        // -0.75, so it spans -1.5 to 0, while the size needs the absolute value.
        GameObject& leaf = s.Solid("Leaf", hinge, look, {width / 2, height / 2, 0},
                                   {std::fabs(width), height, 0.1f});
        leaf.GetComponent<BoxCollider>()->navMeshStatic = false;
        auto& clips = hinge.AddComponent<ClipPlayer>();
        // The motion is added under the hinge's name and the player is then pointed at that same
        // name, so the two must stay equal.
        AddDoorMotion(clips, hingeName, openAngle);
        clips.clip = hingeName;
        return hinge;
    }
};

// Alpha's supply container at the camp, its door toward the player's start, and the key on
// a post on the way to it.
void BuildCampItems(const Build& b, LevelItems& out) {
    const Scenery& s = b.s;
    Vector2 camp{kPlayerStart.x, kPlayerStart.z};
    GameObject& box = s.Site("Alpha_Container", camp + Vector2{-22, 4}, 270);
    // The walls stop the player as the boxes they are; the container is drawn modelled.
    s.Block("Floor", box, {0, 0.1f, 0}, {2.5f, 0.2f, 6});
    s.Block("Roof", box, {0, 2.6f, 0}, {2.5f, 0.15f, 6});
    for (float x : {-1.2f, 1.2f}) s.Block("Side", box, {x, 1.35f, 0}, {0.1f, 2.5f, 6});
    s.Block("Back", box, {0, 1.35f, 2.95f}, {2.5f, 2.5f, 0.1f});
    s.Model("Shell", box, meshes::SupplyContainerMesh());
    s.Solid("Shelf", box, {MeshKind::Box, kWood, "wood"}, {0, 1.2f, 2.4f}, {2.2f, 0.1f, 0.9f});
    // The front has no wall block: this leaf closes it, running from the hinge at -1.2 across 2.4
    // to the other side wall at 1.2.
    GameObject& door = b.Leaf("Container_Door", box, {-1.2f, 0.2f, -3}, 2.4f, 2.4f, 100,
                              {MeshKind::Box, {0.36f, 0.46f, 0.36f}, "metal"});
    // Only the drawing of the plain leaf is switched off; its collider still blocks the way. The
    // modelled panel below hangs on the hinge at the leaf's centre, half of 2.4 each way, and so
    // swings with it.
    if (Transform* leaf = door.transform().Find("Leaf"))
        leaf->gameObject().GetComponent<MeshRenderer>()->SetEnabled(false);
    s.Model("Panel", door, meshes::SupplyContainerDoorMesh(), {1.2f, 1.2f, 0});
    out.containerDoor = &door;
    // The lock is a child of the hinge, which carries the clip, hence the activation that plays
    // the parent's animation. It also swings with the door.
    out.containerLock = &b.Usable("Container_Lock", door, {1.7f, 1.55f, -0.2f}, {1.1f, 0.9f, 0.3f},
                                  Item::keyRoom, Activation::PlayParentAnimation);
    // Their locked casket waits on a crate by the door: its key is in the village.
    s.Solid("Crate", box, {MeshKind::Box, kWood, "wood"}, {2.3f, 0.5f, -3.7f}, {1, 1, 1});
    out.casket = &b.Pickup("Alpha_Casket", box, {2.3f, 1.55f, -3.7f}, Item::casket, Item::keyCasket,
                           Item::scroll);

    GameObject& post = s.Site("Key_Post", camp + Vector2{-9, -1});
    s.Block("Pole", post, {0, 0.9f, 0}, {0.15f, 1.8f, 0.15f});
    s.Model("Post", post, meshes::KeyPostMesh());
    // This is the keyRoom item that the container's lock asks for.
    out.containerKey = &b.Pickup("Key_Container", post, {0, 1.6f, -0.25f}, Item::keyRoom);

    GameObject& phone = s.Site("Alpha_Telephone", camp + Vector2{-14, 2});
    s.Block("Case", phone, {0, 0.3f, 0}, {0.5f, 0.6f, 0.35f});
    s.Model("Telephone", phone, meshes::FieldTelephoneMesh());
    out.telephone =
        &b.Entry("Entry_Telephone", phone, {0, 0, 0}, {8, 3, 8}, RecordType::train_telephone);
}

// The abandoned village: a key on the well, the chest, the note and the school.
void BuildVillageItems(const Build& b) {
    const Scenery& s = b.s;
    GameObject& well = s.Site("Village_Well", {712, 1286});
    s.Solid("Ring", well, {MeshKind::Cylinder, kConcrete, "concrete"}, {0, 0.5f, 0},
            {1.6f, 0.5f, 1.6f});
    for (float x : {-0.75f, 0.75f})
        s.Solid("Post", well, {MeshKind::Box, kOldWood, "wood"}, {x, 1.2f, 0},
                {0.12f, 1.4f, 0.12f});
    s.Piece("Beam", well, {MeshKind::Box, kOldWood, "wood"}, {0, 1.9f, 0}, {1.7f, 0.12f, 0.12f});
    // This keyCasket is the one within reach before the chest is open, and the chest's lid needs
    // that type.
    b.Pickup("Casket_Key_Well", well, {0, 1.6f, 0}, Item::keyCasket);
    // The note lies in the nightstand of the first house; reading it is walking to its door.
    GameObject& house = s.Site("Nightstand_Note", {688, 1283}, 10);
    b.Entry("Entry_Nightstand", house, {}, {6, 3, 6}, RecordType::train_tumba);

    // The chest stands on a stack of pallets; its lid swivels aside on a corner pin.
    GameObject& chest = s.Site("Alpha_Chest", {716, 1312}, 200);
    s.Solid("Pallets", chest, {MeshKind::Box, kWood, "wood"}, {0, 0.5f, 0}, {1.6f, 1.0f, 1.0f});
    s.Solid("Body", chest, {MeshKind::Box, {0.45f, 0.27f, 0.13f}, "wood"}, {0, 1.3f, 0},
            {1.4f, 0.6f, 0.8f});
    // The usable's origin is the pin at the body's front left corner, so that turning the object
    // swivels the lid about that corner.
    GameObject& lid = b.Usable("Chest_Lid", chest, {-0.7f, 1.65f, -0.4f}, {1.4f, 0.8f, 0.9f},
                               Item::keyCasket, Activation::PlayAnimation);
    // The collider is shifted from the pin back over the chest: -0.7 + 0.7 and -0.4 + 0.4 put it
    // on the body's middle. The drawn lid uses the same offset, and the two should be changed
    // together.
    lid.GetComponent<BoxCollider>()->center = {0.7f, 0.05f, 0.4f};
    s.Piece("Lid", lid, {MeshKind::Box, {0.55f, 0.34f, 0.16f}, "wood"}, {0.7f, 0.05f, 0.4f},
            {1.45f, 0.1f, 0.85f});
    // Here the clip player sits on the usable itself, unlike the container's lock, whose clip
    // belongs to its parent.
    auto& swing = lid.AddComponent<ClipPlayer>();
    AddDoorMotion(swing, "Chest_Lid", -110);
    swing.clip = "Chest_Lid";
    b.Pickup("School_Key", chest, {-0.3f, 1.75f, 0}, Item::key_school);
    // A second keyCasket, so the camp's casket can be opened whether or not the well's key was
    // used up on this lid.
    b.Pickup("Casket_Key_Chest", chest, {0.35f, 1.75f, 0}, Item::keyCasket);
    b.Entry("Entry_Chest", chest, {0, 0, -3}, {5, 3, 4}, RecordType::train_shatulka);

    // The school: three solid walls and a front with a double door and its lock, drawn
    // as the brick building over them, under a gabled roof.
    GameObject& school = s.Site("School", {760, 1340}, 250, 0.2f);
    s.Block("Back", school, {0, 1.8f, 4}, {10, 3.6f, 0.3f});
    for (float x : {-5.0f, 5.0f}) s.Block("Side", school, {x, 1.8f, 0}, {0.3f, 3.6f, 8});
    // Each front piece is 3.5 wide around 3.25, so it spans 1.5 to 5 and leaves a gap of 3 in the
    // middle, which the two leaves of 1.5 fill exactly.
    for (float x : {-3.25f, 3.25f}) s.Block("Front", school, {x, 1.8f, -4}, {3.5f, 3.6f, 0.3f});
    s.Model("Shell", school, meshes::SchoolMesh());
    s.Model("Roof", school, meshes::GableRoofMesh(), {0, 3.6f, 0}, {}, {10.3f, 2.2f, 8.3f});
    // An empty parent for both hinges and the lock. The lock must not turn with either leaf, and
    // its parent has no clip of its own, so it uses OpenDoor rather than the parent's animation.
    GameObject& doorway = s.scene.CreateObject("School_Door", &school);
    doorway.transform().SetLocalPosition({0, 0, -4.1f});
    Look wood{MeshKind::Box, kOldWood, "wood"};
    // Both leaves swing inward, each from its own side.
    b.Leaf("DOOR_L", doorway, {-1.5f, 0, 0}, 1.5f, 2.8f, -100, wood);
    // The negative width makes this leaf reach back toward the middle, and its angle has the
    // opposite sign so that the pair opens as mirror images.
    b.Leaf("DOOR_R", doorway, {1.5f, 0, 0}, -1.5f, 2.8f, 100, wood);
    b.Usable("School_Lock", doorway, {0, 1.9f, -0.25f}, {1.2f, 1.0f, 0.3f}, Item::key_school,
             Activation::OpenDoor);
    s.Solid("Shelf", school, {MeshKind::Box, kWood, "wood"}, {0, 1.4f, 3.4f}, {3, 0.1f, 0.8f});
    // The shelf's top is at 1.45, so a centre at 1.9 rests the 0.9 pickup box right on it. The
    // book beside it follows the same sum.
    b.Pickup("School_Chalk", school, {-0.8f, 1.9f, 3.4f}, Item::chalk);
    b.Pickup("Alpha_Codebook", school, {0.8f, 1.9f, 3.4f}, Item::book);
    // The volume runs from -2.5 to 3.5 in depth, well behind the doors at -4.1, so the record
    // comes from going inside and not from standing at the lock.
    b.Entry("Entry_School", school, {0, 0, 0.5f}, {8, 3, 6}, RecordType::train_labitint);
}

// The observation post's front: the padlock on its door, the radio cabinet's seal, the
// duty board and the door panel's record.
void BuildPostItems(const Build& b) {
    const Scenery& s = b.s;
    // The post is looked up by name, so it must be in the scene before this runs; without it these
    // objects are simply left out.
    GameObject* post = s.scene.Find("Observation_Post");
    if (!post) return;
    b.Usable("Post_Padlock", *post, {0.5f, 1.9f, -4.8f}, {0.9f, 1.2f, 0.3f}, Item::scroll,
             Activation::DestroyObject);
    GameObject& seal = b.Usable("Radio_Seal", *post, {2.7f, 1.9f, -4.8f}, {1.0f, 1.2f, 0.3f},
                                Item::book, Activation::HideObject);
    // The tape hangs on the seal itself, so it is hidden along with it.
    s.Piece("Tape", seal, {MeshKind::Box, kRed}, {}, {0.9f, 0.15f, 0.05f}, {0, 0, 30});
    GameObject& board = b.Usable("Duty_Board", *post, {-2.6f, 1.9f, -4.8f}, {1.6f, 1.2f, 0.3f},
                                 Item::chalk, Activation::Dashbord);
    s.Piece("Slate", board, {MeshKind::Box, {0.12f, 0.2f, 0.16f}}, {}, {1.6f, 1.0f, 0.06f});
    // Added after the two labels and the slate, this is the board's child 3. It stands 0.06 in
    // front of the slate's middle, clear of its half thickness of 0.03, and stays hidden like the
    // other labels until activated.
    b.Label("Writing", board, {0, -0.35f, -0.06f}, UsableText("Board_Writing", b.suffix),
            Color::white());
    b.Entry("Entry_DoorPanel", *post, {0, 0, -7}, {6, 3, 4}, RecordType::Door_panel_train);
}

}  // namespace

// Only the camp's builder fills in the result; what the village and the post create is reached
// through the scene.
LevelItems BuildLevelItems(const Scenery& s, const InventoryWindow& window) {
    resource_language::FollowMenuLanguage();
    Build b{s, window, "_en"};
    // The suffix must be settled before the builders run, because each label copies its text when
    // it is made and is not rewritten here afterwards.
    resource_language::UpdateSuffix(b.suffix);
    LevelItems out;
    BuildCampItems(b, out);
    BuildVillageItems(b);
    BuildPostItems(b);
    return out;
}

}  // namespace drav::content::level
