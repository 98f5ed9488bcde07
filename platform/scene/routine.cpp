/*
 * Drives coroutines that suspend after recording a wait in their promise. Start runs one to its
 * first wait and stores its handle with the owner's id; Tick checks the stored waits and resumes
 * the routines whose wait is over. Stopping a routine only marks its entry, and Compact destroys
 * the coroutine later, so a routine can stop itself while it is running.
 */
#include "platform/scene/routine.h"

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

#include <exception>

namespace drav {

// Frame times summed in floats miss exact totals by a few ulps (5 × 0.1 < 0.5); a wait
// that is short by less than this is over.
constexpr float kTimeEpsilon = 1e-5f;

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return;
    h.resume();
    // A routine that finished without waiting rests at its final suspend point, which does not
    // free it, so it is destroyed here.
    if (h.done()) {
        h.destroy();
        return;
    }
    entries_.push_back({h, owner.id()});
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
}

bool RoutineScheduler::OwnerRuns(const Entry& e) const {
    auto* c = static_cast<Component*>(CurrentRegistry().Resolve(e.owner));
    return c && c->gameObject().activeInHierarchy();
}

void RoutineScheduler::Tick(float deltaTime) {
    Compact();
    // Routines started during this pass lie beyond n and are first checked by the next Tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        // An owner that is gone or inactive ends the routine for good; activating the object again
        // does not resume it.
        if (!OwnerRuns(entries_[i])) {
            entries_[i].stopped = true;
            continue;
        }
        auto h = entries_[i].handle;
        auto& p = h.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::promise_type::Wait::Seconds:
                p.remaining -= deltaTime;
                ready = p.remaining <= kTimeEpsilon;
                break;
            case Routine::promise_type::Wait::Until:
                ready = !p.until || p.until();
                break;
            default:
                ready = true;
        }
        if (!ready) continue;
        // Cleared before resuming, because the next co_await writes its wait into these same
        // fields.
        p.wait = Routine::promise_type::Wait::None;
        p.until = nullptr;
        h.resume();  // may start new routines: entries_ can grow, so index again below
        if (h.done()) entries_[i].stopped = true;
    }
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](Entry& e) {
        if (!e.stopped) return false;
        e.handle.destroy();
        return true;
    });
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.stopped ? 0 : 1;
    return n;
}

}  // namespace drav
