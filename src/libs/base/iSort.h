#pragma once
// Array services of the base library: sorting and bounds.

#include <cstdint>
#include <string>

#include "platform/vba/Variant.h"

namespace TWBaseLib {

class iSort : public vba::Object {
 public:
  static constexpr const char* kKind = "TWBaseLib.iSort";
  std::string TypeName() const override { return "iSort"; }

  // The first and the last index of the array's dimension (1-based), as
  // VBA's LBound and UBound: a value that is no array is refused (13), a
  // dimension it does not have too (9).
  int32_t LowerBound(vba::Variant& vArray, int32_t dimension);
  int32_t UpperBound(vba::Variant& vArray, int32_t dimension);
};

}  // namespace TWBaseLib
