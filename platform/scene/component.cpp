/*
 * Passes a component's switches and routines on to its scene and the current engine, and works out
 * its class name at run time.
 */
#include "platform/scene/component.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace drav {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool on) {
    // Setting the same value again stops here, so the scene refreshes only on a real change.
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->scene().Refresh(*this);
}

void Component::StartCoroutine(Routine routine) {
    Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(id()); }

std::string Component::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; on failure the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : mangled;
    std::size_t colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace drav
