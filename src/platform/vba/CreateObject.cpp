#include "platform/vba/CreateObject.h"

#include <map>
#include <utility>

#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace vba {

namespace {
std::map<std::string, ClassFactory>& registry() {
  static std::map<std::string, ClassFactory> r;
  return r;
}
}  // namespace

void RegisterClass(const std::string& classId, ClassFactory factory) {
  registry()[classId] = std::move(factory);
}

ObjectRef CreateObject(const std::string& classId) {
  if (faults::Enter("CreateObject", classId.c_str())) return nullptr;
  auto it = registry().find(classId);
  if (it == registry().end() || !it->second) {
    Raise(err::CantCreateObject, "ActiveX component can't create object", classId);
  }
  return it->second();
}

}  // namespace vba
