#include "content/templates/pickups.h"

#include "combat/add_ammo.h"
#include "combat/add_ammo_online.h"
#include "content/templates/widget_parts.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/net/net_view.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"
#include "platform/ui/text.h"

#include <string>

namespace drav {
namespace {

constexpr Color kAmmoCrate{0.32f, 0.38f, 0.22f};  // olive military crate
constexpr Color kCoinCrate{0.86f, 0.68f, 0.18f};  // gold
constexpr Color kAmmoText{1.0f, 0.95f, 0.75f};
constexpr Color kCoinText{1.0f, 0.84f, 0.3f};

// A crate of `size` resting on the root, with a lid band, carrying the pickup rule, and
// the column the radar's sweep finds it by: its footprint, tagged `radarTag`, reaching
// from under the ground to above the sweep's height, on the layer that shots and eyes
// pass through.
GameObject& BuildCrate(Scene& scene, std::string_view name, int code, Vector3 size, Color colour,
                       const char* radarTag, bool online = false) {
    GameObject& root = scene.CreateObject(std::string(name));
    GameObject& body = scene.CreateObject("Crate", &root);
    body.transform().SetLocalPosition({0, size.y / 2, 0});
    body.transform().SetLocalScale(size);
    body.AddComponent<MeshRenderer>(MeshKind::Box, colour).texture = "wood";
    GameObject& band = scene.CreateObject("Band", &root);
    band.transform().SetLocalPosition({0, size.y * 0.8f, 0});
    band.transform().SetLocalScale({size.x * 1.02f, size.y * 0.12f, size.z * 1.02f});
    band.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.2f, 0.2f, 0.2f}).texture = "metal";
    GameObject& tag = scene.CreateObject("RadarTag", &root);
    tag.tag = radarTag;
    tag.layer = 1;
    auto& column = tag.AddComponent<BoxCollider>();
    column.size = {size.x, 4, size.z};
    column.center = {0, 1, 0};
    if (online) {
        // A networked box: every peer gets a copy, and each player's hub takes it.
        root.AddComponent<NetView>();
        root.AddComponent<AddAmmoOnline>().type_ammo = code;
    } else {
        root.AddComponent<AddAmmo>().type_ammo = code;
    }
    return root;
}

// A pop-up line: a widget with the label "Text" the hub writes.
GameObject& BuildPopup(Scene& scene, std::string_view name, Color colour) {
    GameObject& root = content::Widget(scene, std::string(name), nullptr, {0, 0}, {420, 40});
    Text& label = content::LabelWidget(scene, "Text", root, {0, 0}, {420, 40}, "", 26);
    label.color = colour;
    label.fontStyle = FontStyle::Bold;
    label.alignment = TextAnchor::MiddleCenter;
    return root;
}

}  // namespace

void RegisterPickups(TemplateLibrary& library) {
    library.Register(std::string(kAmmoBox), [](Scene& s) -> GameObject& {
        return BuildCrate(s, kAmmoBox, 1, {0.6f, 0.35f, 0.4f}, kAmmoCrate, "RadarAmmo");
    });
    library.Register(std::string(kCoinsBox), [](Scene& s) -> GameObject& {
        return BuildCrate(s, kCoinsBox, 100, {0.35f, 0.3f, 0.35f}, kCoinCrate, "RadarCoins");
    });
    library.Register(std::string(kAmmoBoxOnline), [](Scene& s) -> GameObject& {
        return BuildCrate(s, kAmmoBoxOnline, 1, {0.6f, 0.35f, 0.4f}, kAmmoCrate, "RadarAmmo", true);
    });
    library.Register(std::string(kCoinsBoxOnline), [](Scene& s) -> GameObject& {
        return BuildCrate(s, kCoinsBoxOnline, 100, {0.35f, 0.3f, 0.35f}, kCoinCrate, "RadarCoins",
                          true);
    });
    library.Register(std::string(kAmmoPopup),
                     [](Scene& s) -> GameObject& { return BuildPopup(s, kAmmoPopup, kAmmoText); });
    library.Register(std::string(kCoinsPopup),
                     [](Scene& s) -> GameObject& { return BuildPopup(s, kCoinsPopup, kCoinText); });
}

}  // namespace drav
