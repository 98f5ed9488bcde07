/*
 * Owns the scene's objects and takes their components through Awake, OnEnable, Start, the updates,
 * OnDisable and OnDestroy. Attaching a component or changing an active flag leads to Refresh,
 * which compares the state a component should have with the one it has and calls the handlers for
 * the difference. Destruction has two stages: DestroyNow runs the handlers, marks the target dead
 * and unregisters its id, and Compact later frees the memory. Lookups by type use lists that are
 * built on first use and then kept up to date by Attached and Compact.
 */
#include "platform/scene/scene.h"

#include "platform/scene/engine.h"
#include "platform/scene/sliced_build.h"

#include <algorithm>

namespace drav {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Set first, so that Refresh ignores whatever the handlers change during teardown.
    tearingDown_ = true;
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(*r);
    Compact();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    if (slicedBuild_) slicedBuild_->Pause();
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    // Serials rise in the order of objects_, which lets ScanOrderLess compare two objects without
    // searching for them.
    obj.serial_ = ++nextObjectSerial_;
    CurrentRegistry().Register(obj);
    if (parent) {
        obj.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&obj.transform_);
        // A new object's own flag is true, so the parent's flag alone decides.
        obj.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return obj;
}

// Compares names from the last part backwards while climbing the parents: for "UI/Time" the object
// must be named Time and its parent UI. A rooted path also needs the climb to have passed a root,
// which leaves t null.
static bool MatchesPath(const GameObject& obj, const std::vector<std::string_view>& parts,
                        bool rooted) {
    const Transform* t = &obj.transform();
    for (std::size_t i = parts.size(); i-- > 0;) {
        if (!t || t->gameObject().name != parts[i]) return false;
        t = t->parent();
    }
    return !rooted || t == nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    std::vector<std::string_view> parts;
    // "/A/B" has lost its slash by now and yields A and B; a plain name yields one part. At least
    // one part is pushed, even for empty input, so parts.back() is valid below.
    while (true) {
        std::size_t slash = nameOrPath.find('/');
        parts.push_back(nameOrPath.substr(0, slash));
        if (slash == std::string_view::npos) break;
        nameOrPath.remove_prefix(slash + 1);
    }
    for (const auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy() && o->name == parts.back() &&
            MatchesPath(*o, parts, rooted))
            return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->dead_) out.push_back(o.get());
    return out;
}

void Scene::Destroy(GameObject& obj, float delay) {
    if (obj.dead_) return;
    // Without a delay, lookups by type skip the object from now on, though its id resolves until
    // DestroyNow. With a delay it stays visible until then.
    if (delay <= 0) obj.destroyRequested_ = true;
    pendingDestroy_.push_back({obj.id(), Engine::Current().time().time + std::max(delay, 0.0f)});
}

void Scene::Destroy(Component& c, float delay) {
    if (c.dead_) return;
    if (delay <= 0) c.destroyRequested_ = true;
    pendingDestroy_.push_back({c.id(), Engine::Current().time().time + std::max(delay, 0.0f)});
}

Scene::BuildScope::~BuildScope() {
    // Inner scopes only lower the depth; the one that brings it to 0 awakens the components.
    if (--scene_.buildDepth_ > 0) return;
    scene_.AwakenDeferred();
}

void Scene::AwakenDeferred() {
    std::vector<Component*> deferred;
    // Swapped out first, since an Awake may open another build scope and fill deferred_ again.
    deferred.swap(deferred_);
    for (Component* c : deferred)
        if (!c->dead_) Refresh(*c);
}

bool Scene::Found(const Component& c, bool includeInactive) {
    const GameObject& o = *c.owner_;
    return !c.destroyRequested() && !o.destroyRequested() &&
           (includeInactive || o.activeInHierarchy());
}

// Orders by object, then by component: component 9 on object 2 comes before component 5 on object
// 3, as in a walk over the objects.
bool Scene::ScanOrderLess(const Component* a, const Component* b) {
    if (a->owner_->serial_ != b->owner_->serial_) return a->owner_->serial_ < b->owner_->serial_;
    return a->serial_ < b->serial_;
}

const std::vector<Component*>& Scene::ComponentsOf(std::type_index type,
                                                   bool (*matches)(const Component&)) const {
    auto [it, added] = typeLists_.try_emplace(type);
    TypeList& list = it->second;
    if (added) {
        // The first lookup of a type scans once; attachments keep the list after that.
        list.matches = matches;
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (!c->dead_ && matches(*c)) list.items.push_back(c.get());
    }
    return list.items;
}

void Scene::Attached(Component& c) {
    c.serial_ = ++nextComponentSerial_;
    components_.push_back(&c);
    if (c.ticks_) tickers_.push_back(&c);
    for (auto& [type, list] : typeLists_) {
        if (!list.matches(c)) continue;
        // Usually the newest object: the end. A component added to an older object goes
        // where a scan of the objects would meet it.
        auto& v = list.items;
        if (v.empty() || ScanOrderLess(v.back(), &c))
            v.push_back(&c);
        else
            v.insert(std::upper_bound(v.begin(), v.end(), &c, ScanOrderLess), &c);
    }
    if (buildDepth_ > 0)
        deferred_.push_back(&c);
    else
        Refresh(c);
}

// Safe to repeat: when nothing has changed, no handler runs. Awake needs an active object outside
// a build scope but not an enabled component, so a disabled one is awoken without OnEnable.
void Scene::Refresh(Component& c) {
    if (c.dead_ || tearingDown_) return;
    bool active = c.owner_->activeInHierarchy();
    if (!c.awoken_) {
        if (!active || buildDepth_ > 0) return;
        // Set before the call, so that a Refresh caused by Awake itself does not awaken the
        // component twice.
        c.awoken_ = true;
        c.Awake();
        if (c.dead_) return;
        // Awake may have switched the object on or off, so the earlier value can be stale.
        active = c.owner_->activeInHierarchy();
    }
    bool shouldLive = active && c.enabled_;
    if (shouldLive && !c.live_) {
        c.live_ = true;
        c.SyncUpdating();
        c.OnEnable();
        // Start is queued until it has run once; startQueued_ keeps a component that is switched
        // off and on before RunStarts from being queued twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        c.SyncUpdating();
        c.OnDisable();
    }
}

void Scene::RefreshTree(GameObject& root) {
    // Components first, then children, each child recomputing its own flag.
    std::vector<Component*> comps;
    // Works on copies, because handlers may attach components or create children and so reallocate
    // the vectors.
    for (const auto& c : root.components_) comps.push_back(c.get());
    for (Component* c : comps) Refresh(*c);
    std::vector<Transform*> children = root.transform_.children_;
    for (Transform* t : children) {
        GameObject& child = t->gameObject();
        // Stored before the recursion, because Refresh reads this flag for the child's components.
        child.activeInHierarchy_ = child.activeSelf_ && root.activeInHierarchy_;
        RefreshTree(child);
    }
}

void Scene::RunStarts() {
    std::vector<Component*> batch;
    // Components enabled by a Start in this batch enter the emptied queue and wait for the next
    // RunStarts.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        c->startQueued_ = false;
        // One that is disabled at this point is skipped with started_ still false, so enabling it
        // later queues it again.
        if (!c->dead_ && c->live_ && !c->started_) {
            c->started_ = true;
            c->SyncUpdating();
            c->Start();
        }
    }
}

void Scene::RunUpdates() {
    // The count is fixed up front, so tickers added by an Update wait for the next pass. Indexing
    // stays valid when the vector grows.
    const std::size_t n = tickers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = tickers_[i];
        if (c->updating_) c->Update();
    }
}

void Scene::RunLateUpdates() {
    const std::size_t n = tickers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = tickers_[i];
        if (c->updating_) c->LateUpdate();
    }
}

void Scene::ProcessDestroys(float now) {
    // Handlers may ask for more destruction; that too happens in this frame.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        // Requests still pending after 16 rounds are left for the next call, so handlers that keep
        // asking cannot hold the frame forever.
        std::vector<ObjectId> due;
        std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
            if (p.deadline > now + 1e-5f) return false;  // float sums of frame times
            due.push_back(p.id);
            return true;
        });
        if (due.empty()) break;
        for (ObjectId id : due) {
            // An id queued twice, or already destroyed along with its parent, resolves to null;
            // both casts then fail and nothing runs.
            Object* o = CurrentRegistry().Resolve(id);
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyNow(*g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(*c);
        }
    }
    if (needsCompact_) Compact();
}

void Scene::DestroyNow(Component& c) {
    if (c.dead_) return;
    c.destroyRequested_ = true;
    if (c.live_) {
        c.live_ = false;
        c.SyncUpdating();
        c.OnDisable();
    }
    // Set before OnDestroy, so a nested DestroyNow on this component returns at once.
    c.dead_ = true;
    c.SyncUpdating();
    // A component that was never awoken gets no OnDestroy either.
    if (c.awoken_) c.OnDestroy();
    // Unregistered after the handler, so handles to this component still resolve inside OnDestroy.
    CurrentRegistry().Unregister(c);
    needsCompact_ = true;
}

void Scene::DestroyNow(GameObject& obj) {
    if (obj.dead_) return;
    obj.destroyRequested_ = true;
    // Copied, because each child calls DetachFromParent while this loop runs. Children are
    // destroyed before the object's own components.
    std::vector<Transform*> children = obj.transform_.children_;
    for (Transform* t : children) DestroyNow(t->gameObject());
    std::vector<Component*> comps;
    for (const auto& c : obj.components_) comps.push_back(c.get());
    // Disables all live components before destroying the first, so each OnDisable can still reach
    // its siblings on this object.
    for (Component* c : comps)
        if (c->live_ && !c->dead_) {
            c->live_ = false;
            c->SyncUpdating();
            c->OnDisable();
        }
    for (Component* c : comps) DestroyNow(*c);
    obj.transform_.DetachFromParent();
    obj.dead_ = true;
    CurrentRegistry().Unregister(obj);
    needsCompact_ = true;
}

void Scene::Compact() {
    needsCompact_ = false;
    auto deadComponent = [](Component* c) { return c->dead_; };
    // The lists of raw pointers are cleaned first: the test reads dead_ through each pointer, so
    // the components must not be freed until the loop over objects_ below.
    std::erase_if(components_, deadComponent);
    std::erase_if(tickers_, deadComponent);
    for (auto& [type, list] : typeLists_) std::erase_if(list.items, deadComponent);
    std::erase_if(pendingStart_, deadComponent);
    std::erase_if(deferred_, deadComponent);
    for (auto& o : objects_)
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->dead_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

}  // namespace drav
