#pragma once
// VBA's CreateObject by class id. Libraries register their creatable classes
// explicitly (each offers RegisterClasses()), since a static library drops
// self-registering globals at link time.

#include <functional>
#include <string>

#include "platform/vba/Variant.h"

namespace vba {

namespace err {
inline constexpr int32_t CantCreateObject = 429;
}

using ClassFactory = std::function<ObjectRef()>;

// Registering an id again replaces its factory.
void RegisterClass(const std::string& classId, ClassFactory factory);

// A new object of the class. Raises 429 "ActiveX component can't create
// object" for an id nobody registered. Passes faults::Enter("CreateObject",
// classId) first, so a test can make creation fail or hand back Nothing.
ObjectRef CreateObject(const std::string& classId);

}  // namespace vba
