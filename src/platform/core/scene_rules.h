#pragma once
// The rules a component keeps in a scene as built, which its class declares
// in its registration (platform/core/class_builder.h): required references
// not null, required lists not empty, the components its object must carry,
// and the class's own scene rules. A scene file is held to
// them once it is built, with every template copy and override in place, so a
// template may leave a reference for its copies to fill (docs/scene-format.md,
// "Required wiring").

#include <string>

namespace sl {

class Component;

// Why `c` breaks a rule of its class or a base class, naming the class, its
// object and the field: `Soldier of "Level/Guard": the required reference
// "Player" is null`. Empty when it keeps them all.
std::string BrokenRule(const Component& c);

}  // namespace sl
