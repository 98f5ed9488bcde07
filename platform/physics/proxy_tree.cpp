#include "platform/physics/proxy_tree.h"

#include <algorithm>

namespace drav {

namespace {

// How much larger than its proxy a leaf is kept: moves within it leave the tree alone.
constexpr float kLeafMargin = 0.05f;
// How many moves like the last one a moved leaf is stretched to hold.
constexpr float kMovesAhead = 1;

bool Touch(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && b.m_aabbMin.x() <= a.m_aabbMax.x() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && b.m_aabbMin.y() <= a.m_aabbMax.y() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && b.m_aabbMin.z() <= a.m_aabbMax.z();
}

}  // namespace

ProxyTree::~ProxyTree() {
    for (Proxy* p : proxies_) delete p;
}

btBroadphaseProxy* ProxyTree::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                          int /*shapeType*/, void* userPtr, int group, int mask,
                                          btDispatcher* /*dispatcher*/) {
    auto* p = new Proxy;
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = group;
    p->m_collisionFilterMask = mask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->m_uniqueId = ++ids_;
    // Exact until it first moves: most colliders never do.
    p->leaf = tree_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), p);
    p->index = static_cast<int>(proxies_.size());
    proxies_.push_back(p);
    return p;
}

void ProxyTree::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    if (listener_) listener_->ProxyGone(p, dispatcher);
    tree_.remove(p->leaf);
    Proxy* last = proxies_.back();
    proxies_[static_cast<std::size_t>(p->index)] = last;
    last->index = p->index;
    proxies_.pop_back();
    delete p;
}

void ProxyTree::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                        const btVector3& aabbMax, btDispatcher* /*dispatcher*/) {
    auto* p = static_cast<Proxy*>(proxy);
    // A collider walking with its monster moves a little every frame: its leaf reaches a
    // few moves ahead, so the tree is only reshaped every few frames.
    const btVector3 ahead = (aabbMin - p->m_aabbMin) * kMovesAhead;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    tree_.update(p->leaf, box, ahead, kLeafMargin);
}

void ProxyTree::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void ProxyTree::rayTest(const btVector3& rayFrom, const btVector3& /*rayTo*/,
                        btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                        const btVector3& aabbMax) {
    if (!tree_.m_root) return;
    stack_.clear();
    stack_.push_back(tree_.m_root);
    btVector3 bounds[2];
    while (!stack_.empty()) {
        const btDbvtNode* n = stack_.back();
        stack_.pop_back();
        // A swept shape meets a box when its centre's ray meets the box grown by the shape.
        bounds[0] = n->volume.Mins() - aabbMax;
        bounds[1] = n->volume.Maxs() - aabbMin;
        btScalar tmin = 1;
        if (!btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, tmin, 0,
                        callback.m_lambda_max))
            continue;
        if (n->isinternal()) {
            stack_.push_back(n->childs[0]);
            stack_.push_back(n->childs[1]);
        } else if (!callback.process(static_cast<Proxy*>(n->data))) {
            return;
        }
    }
}

void ProxyTree::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                         btBroadphaseAabbCallback& callback) {
    // The callback may end the test early; gather first so that it cannot disturb the walk.
    std::vector<Proxy*> found;
    ForEachTouching(aabbMin, aabbMax, [&](Proxy* p) { found.push_back(p); });
    for (Proxy* p : found)
        if (!callback.process(p)) return;
}

void ProxyTree::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    if (!tree_.m_root) {
        aabbMin = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        aabbMax = -aabbMin;
        return;
    }
    aabbMin = tree_.m_root->volume.Mins();
    aabbMax = tree_.m_root->volume.Maxs();
}

void ProxyTree::Tidy() { tree_.optimizeIncremental(1 + tree_.m_leaves / 100); }

// ---------------------------------------------------------------------------------------

BodyBroadphase::BodyBroadphase(int& ids, ProxyTree& colliders)
    : ProxyTree(ids), colliders_(colliders) {
    colliders_.SetListener(this);
}

BodyBroadphase::~BodyBroadphase() { colliders_.SetListener(nullptr); }

void BodyBroadphase::ProxyGone(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

void BodyBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    ProxyGone(proxy, dispatcher);
    ProxyTree::destroyProxy(proxy, dispatcher);
}

void BodyBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Pairs whose boxes parted go first (from the end: a removal moves the last pair in).
    btBroadphasePairArray& all = pairs_.getOverlappingPairArray();
    for (int i = all.size() - 1; i >= 0; --i) {
        if (i >= all.size()) continue;
        btBroadphasePair& p = all[i];
        if (!Touch(*p.m_pProxy0, *p.m_pProxy1))
            pairs_.removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, dispatcher);
    }
    // Then every body that meets something takes up what its box touches. Adding a pair
    // that exists already finds it.
    for (Proxy* body : proxies_) {
        if (body->m_collisionFilterMask == 0) continue;
        auto take = [&](Proxy* other) {
            if (other == body || !Touch(*body, *other)) return;
            if (pairs_.needsBroadphaseCollision(body, other))
                pairs_.addOverlappingPair(body, other);
        };
        ForEachTouching(body->m_aabbMin, body->m_aabbMax, take);
        colliders_.ForEachTouching(body->m_aabbMin, body->m_aabbMax, take);
    }
}

}  // namespace drav
