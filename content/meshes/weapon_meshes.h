#pragma once

#include "content/meshes/scenery_meshes.h"

namespace drav::content::meshes {

// The weapons in hand, in metres, the muzzle along +Z and the top along +Y, built once.

/// The four pistol families of the shop, in the order of their slide lists.
enum class PistolKind { Beretta, MK23, M1911, Deagle };
/// A pistol's frame: dust cover, trigger and guard, the raked grip with its panels, the
/// hammer and the magazine's base. The gun's origin is the middle of the frame.
const MeshPtr& PistolFrameMesh(PistolKind kind);
/// A pistol's slide about its own centre (it moves on its clips): sights, the rear
/// serrations, the ejection port and the barrel's mouth.
const MeshPtr& PistolSlideMesh(PistolKind kind);

/// The long guns and the sub-machine guns, each its own silhouette.
enum class LongGunKind { MP5K, M4A1, P90, ACWR, MP44, AK47, G36C, Remington, M1014 };
/// A whole long gun: receiver, barrel, handguard, magazine, grip, stock and sights.
const MeshPtr& LongGunMesh(LongGunKind kind);
/// Where the muzzle of a long gun is, in the same frame.
Vector3 LongGunMuzzle(LongGunKind kind);

/// A gloved hand round a grip, with the cuff of the winter sleeve, palm facing +X.
const MeshPtr& GloveMesh();
/// The star of a muzzle flash, pointing along +Z, glowing.
const MeshPtr& MuzzleFlashMesh();

}  // namespace drav::content::meshes
