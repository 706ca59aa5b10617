#include "libs/base/iSort.h"

#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWBaseLib {

namespace {

const vba::Array& ArrayOf(const vba::Variant& v) {
  if (!v.IsArray()) vba::Raise(vba::err::TypeMismatch);
  return v.AsArray();
}

}  // namespace

int32_t iSort::LowerBound(vba::Variant& vArray, int32_t dimension) {
  if (vba::faults::Enter(kKind, "LowerBound")) return {};
  return ArrayOf(vArray).LBound(dimension);
}

int32_t iSort::UpperBound(vba::Variant& vArray, int32_t dimension) {
  if (vba::faults::Enter(kKind, "UpperBound")) return {};
  return ArrayOf(vArray).UBound(dimension);
}

}  // namespace TWBaseLib
