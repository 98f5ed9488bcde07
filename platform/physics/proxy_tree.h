#pragma once

// The broadphases of the physics world. Colliders live in a tree that answers rays, sweeps
// and box tests and never looks for pairs; rigid bodies live in a second tree whose pair
// pass asks, for each body that meets anything, which colliders and bodies its box touches.
// A crowd of moving hit zones therefore costs one tree update each when it moves, and
// nothing in the pair pass, however tightly it is bunched.

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <utility>
#include <vector>

namespace drav {

/// Broadphase over one bounding-volume tree: proxies keep their exact box, the tree keeps
/// a slightly larger one so that small moves cost nothing. It finds no pairs.
class ProxyTree : public btBroadphaseInterface {
  public:
    struct Proxy : btBroadphaseProxy {
        btDbvtNode* leaf = nullptr;
        int index = -1;  // in `proxies_`
    };

    /// `ids` hands out proxy ids; broadphases whose proxies pair share one counter.
    explicit ProxyTree(int& ids) : ids_(ids) {}
    ~ProxyTree() override;
    ProxyTree(const ProxyTree&) = delete;
    ProxyTree& operator=(const ProxyTree&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    /// Every proxy whose box the ray (widened by the box `aabbMin`..`aabbMax` of a swept
    /// shape) meets within the callback's length.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& callback, const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher*) override {}
    btOverlappingPairCache* getOverlappingPairCache() override { return &noPairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &noPairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    /// Nearest box first: `visit(proxy)` is called for each proxy whose box the ray from
    /// `from` along the unit `dir` enters within `length`, and returns the length the ray
    /// still needs (a hit shortens it, so boxes beyond the nearest hit are never visited).
    template <class Visit>
    void RayWalk(const btVector3& from, const btVector3& dir, float length, Visit&& visit) const;

    /// Improves a little of the tree's shape; run once a frame.
    void Tidy();
    int size() const { return static_cast<int>(proxies_.size()); }

    /// Told before a proxy goes, so a pair finder can forget the pairs it is in.
    struct Listener {
        virtual ~Listener() = default;
        virtual void ProxyGone(btBroadphaseProxy* proxy, btDispatcher* dispatcher) = 0;
    };
    void SetListener(Listener* l) { listener_ = l; }

  protected:
    friend class BodyBroadphase;
    template <class Each>
    void ForEachTouching(const btVector3& lo, const btVector3& hi, Each&& each) const;

    btDbvt tree_;
    std::vector<Proxy*> proxies_;

  private:
    int& ids_;
    btNullPairCache noPairs_;
    Listener* listener_ = nullptr;
    mutable std::vector<std::pair<const btDbvtNode*, float>> rayStack_;
    mutable std::vector<const btDbvtNode*> stack_;
};

/// The dynamics world's broadphase: its own proxies are the rigid bodies; each pair pass
/// pairs every body that meets anything with the bodies and the colliders (from
/// `colliders`) whose boxes touch its own, under the proxies' group and mask filters, and
/// drops the pairs whose boxes parted.
class BodyBroadphase final : public ProxyTree, ProxyTree::Listener {
  public:
    BodyBroadphase(int& ids, ProxyTree& colliders);
    ~BodyBroadphase() override;

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }

  private:
    void ProxyGone(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    ProxyTree& colliders_;
    btHashedOverlappingPairCache pairs_;
};

// ---------------------------------------------------------------------------------------

template <class Each>
void ProxyTree::ForEachTouching(const btVector3& lo, const btVector3& hi, Each&& each) const {
    if (!tree_.m_root) return;
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    stack_.clear();
    stack_.push_back(tree_.m_root);
    while (!stack_.empty()) {
        const btDbvtNode* n = stack_.back();
        stack_.pop_back();
        if (!Intersect(n->volume, box)) continue;
        if (n->isinternal()) {
            stack_.push_back(n->childs[0]);
            stack_.push_back(n->childs[1]);
        } else {
            each(static_cast<Proxy*>(n->data));
        }
    }
}

namespace proxy_tree_detail {
/// Distance along the ray at which it enters `box`, or a negative value when it misses it
/// within `length`.
inline float Entry(const btDbvtVolume& box, const btVector3& from, const btVector3& inv,
                   float length) {
    float t0 = 0, t1 = length;
    for (int a = 0; a < 3; ++a) {
        float n = (box.Mins()[a] - from[a]) * inv[a];
        float f = (box.Maxs()[a] - from[a]) * inv[a];
        if (n > f) std::swap(n, f);
        t0 = n > t0 ? n : t0;
        t1 = f < t1 ? f : t1;
        if (t0 > t1) return -1;
    }
    return t0;
}
}  // namespace proxy_tree_detail

template <class Visit>
void ProxyTree::RayWalk(const btVector3& from, const btVector3& dir, float length,
                        Visit&& visit) const {
    if (!tree_.m_root) return;
    btVector3 inv;
    // Along an axis the ray (nearly) does not move, a large finite inverse lets the slab
    // products alone say whether the start lies inside.
    for (int a = 0; a < 3; ++a) inv[a] = std::fabs(dir[a]) < 1e-20f ? btScalar(1e18f) : 1 / dir[a];
    using proxy_tree_detail::Entry;
    rayStack_.clear();
    float t = Entry(tree_.m_root->volume, from, inv, length);
    if (t < 0) return;
    rayStack_.emplace_back(tree_.m_root, t);
    while (!rayStack_.empty()) {
        auto [n, entry] = rayStack_.back();
        rayStack_.pop_back();
        if (entry > length) continue;  // beyond the nearest hit so far
        if (n->isleaf()) {
            length = visit(static_cast<Proxy*>(n->data));
            continue;
        }
        float ta = Entry(n->childs[0]->volume, from, inv, length);
        float tb = Entry(n->childs[1]->volume, from, inv, length);
        // The nearer child goes on top, so it is opened first.
        if (ta >= 0 && tb >= 0) {
            if (ta <= tb) {
                rayStack_.emplace_back(n->childs[1], tb);
                rayStack_.emplace_back(n->childs[0], ta);
            } else {
                rayStack_.emplace_back(n->childs[0], ta);
                rayStack_.emplace_back(n->childs[1], tb);
            }
        } else if (ta >= 0) {
            rayStack_.emplace_back(n->childs[0], ta);
        } else if (tb >= 0) {
            rayStack_.emplace_back(n->childs[1], tb);
        }
    }
}

}  // namespace drav
