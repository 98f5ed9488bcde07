#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template_library.h"
#include "platform/ui/ui_types.h"

#include <vector>

namespace drav {

class AnimationPlayer;
class AudioSource;
class ParticleSystem;
class ShotAim;

/// The mechanics of one gun: magazine and reserve, the minimum interval between shots,
/// the hit-scan rays of a shot and what they do to the body part or ground they hit, and
/// the crosshair picture. The level hub (or a squad mate) calls Fire and Reload; the
/// buttons, sounds and hand animations are the hub's.
class Weapon : public Component {
  public:
    /// Firing mode of the model; kept for the scene, not consulted.
    enum class ShootMode { Auto = 0, Semi = 1 };

    Ref<AnimationPlayer> anim;      ///< Own animation player, taken at start (DoReload).
    Ref<AudioSource> _soundSource;  ///< Own audio source, taken at start (PlayShootSound).
    float fireRate = 0.1f;          ///< Minimum seconds between shots of this weapon.
    int min_damage = 0;             ///< Lower bound of a damage roll, included.
    int max_damage = 20;            ///< Upper bound of a damage roll, excluded.
    float range = 100;              ///< Not consulted: the rays are unbounded.
    int bulletsPerMag = 30;         ///< Magazine size.
    int bulletsLeft = 75;           ///< Reserve rounds outside the magazine.
    int currentBullets = 0;         ///< Rounds in the magazine; a full magazine at start.
    float spreadFactor = 0.1f;      ///< Not consulted.
    ShootMode shootingMode = ShootMode::Auto;  ///< Not consulted.
    Ref<GameObject> shootPoint;                ///< Muzzle: origin and orientation of the rays.
    TemplateRef hitParticles;                  ///< Blood burst of any body-part hit (1 s).
    TemplateRef HitParticlesLand;              ///< Dust burst of a ground hit (2 s).
    TemplateRef hitParticlesHead;              ///< Severed head piece (10 s).
    TemplateRef hitParticlesHandR;             ///< Severed right-arm piece (10 s).
    TemplateRef hitParticlesHandL;             ///< Severed left-arm piece (10 s).
    TemplateRef bulletImpact;                  ///< Not used.
    Ref<ParticleSystem> muzzleFlash;           ///< Played once per shot.
    AudioClipPtr shootSound;                   ///< Played by PlayShootSound.
    float fireTimer = 0;          ///< Seconds since the last shot, counted up to fireRate.
    bool isReloading = false;     ///< Blocks firing; nothing in the game sets it.
    bool isAiming = false;        ///< Written by AimDownSights.
    bool shootInput = false;      ///< Not used.
    Vector3 originalPosition;     ///< The model's rest position, taken at start.
    Vector3 aimPosition;          ///< The model's aiming position.
    float aodSpeed = 8;           ///< Follow rate of AimDownSights.
    bool pistolet = true;         ///< Not consulted here.
    bool Shotgun = false;         ///< Each shot fires four more pellets.
    std::vector<Sprite> aim;      ///< Crosshair pictures: 1 at rest, 2 just fired.
    std::vector<Sprite> aim_hit;  ///< Crosshair pictures after a body-part hit: 2.
    Sprite aim_now;               ///< The crosshair picture chosen this frame.
    Ref<GameObject> aim_target;   ///< The crosshair image on the screen.
    float aim_timer = 0;          ///< Crosshair timer; every Fire call sets it to 0.7.
    bool aim_see = false;         ///< The last shot hit a body part.
    /// A squad mate's weapon: no per-frame step (no crosshair, no fire timer) and hits are
    /// not marked.
    bool AIAim = true;

    /// Takes the own animation player and audio source, fills the magazine and remembers
    /// the rest position.
    void Start() override;
    /// The crosshair timer and picture, then the fire timer; nothing for AIAim weapons.
    void Update() override;

    /// One shot attempt: `fight` is true for a squad mate's close-combat blow. Refused
    /// inside the interval, with an empty magazine or while reloading; the crosshair timer
    /// restarts either way. A shot casts the main ray (and the pellets) and spends a round.
    void Fire(bool fight);
    /// The effect of one ray hit, decided by the name of the body part or ground hit.
    void hitTarget(const RaycastHit& hit, bool fight);
    /// Moves rounds from the reserve into the magazine, as many as fit.
    void Reload();
    /// Adds `ammo` to the reserve for the pickup codes 1 to 4; other codes add nothing.
    void AddAmmo(int take, int ammo);

    /// Glides the model toward its aiming or rest position (bound to animation events).
    void AimDownSights();
    /// Cross-fades to the state "Reload" unless reloading (bound to animation events).
    void DoReload();
    /// Plays the shot sound once (bound to animation events).
    void PlayShootSound();
    /// Does nothing; the hub writes the ammunition counter.
    void UpdateAmmoText();

  private:
    /// Casts one ray from the muzzle along the local direction and applies its hit.
    void CastRay(Vector3 localDirection, bool fight);
    /// Head and arm hits: the part holds with 81 chances in 100, else it comes off.
    void SeverableHit(const RaycastHit& hit, void (ShotAim::*react)(int), const TemplateRef& piece,
                      const char* diagnostic);
    /// A fresh damage roll in [min_damage, max_damage).
    int DamageRoll() const;
    /// Marks the crosshair for a body-part hit, unless this is a squad mate's weapon.
    void MarkHit();
};

}  // namespace drav
