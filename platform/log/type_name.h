#pragma once

#include <string>
#include <typeinfo>

namespace drav {

/// The readable name of a type ("drav::Weapon"), for diagnostic lines.
std::string DemangledName(const std::type_info& type);

/// The readable name of T.
template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace drav
