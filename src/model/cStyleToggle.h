#pragma once
// A style cycle: a named, ordered list of library styles one command steps through.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {
class Range;
}

class cStyles;

class cStyleToggle : public vba::Object {
 public:
  cStyleToggle();
  std::string TypeName() const override { return "cStyleToggle"; }

  std::string Name;
  std::shared_ptr<cStyles> Styles;
  int32_t AccessLevel = 0;

  // Members re-resolved by name in vStyles; empty reference when vStyles is.
  std::shared_ptr<cStyleToggle> Copy(const std::shared_ptr<cStyles>& vStyles) const;
  // vToggleIndex > 0 applies that member; otherwise the next one.
  void Apply(const std::shared_ptr<excel::Range>& vToRange, int32_t vToggleIndex);
};
