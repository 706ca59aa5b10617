#pragma once
// A value cycle: indent levels, right indents, row heights, column widths or
// font colours that one command steps a selection through. Members are
// recognised by the values Excel read back the last time each was applied
// (LookFors), not by the values applied (Settings).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {
class Range;
}
namespace vba {
class ValueList;
}

class cLongToggle : public vba::Object {
 public:
  cLongToggle();
  std::string TypeName() const override { return "cLongToggle"; }

  std::string Name;
  std::shared_ptr<vba::ValueList> Settings;
  std::shared_ptr<vba::ValueList> LookFors;
  int32_t AccessLevel = 0;

  // A cycle with lists of its own; LookFors entries beyond Settings are not copied.
  std::shared_ptr<cLongToggle> Copy() const;
  // Looks vSetting up among the values read back (vAsApplied) or the values chosen.
  bool IncludesSetting(int32_t vSetting, bool vAsApplied) const;

  // vToggleIndex > 0 applies that member; otherwise the member after the one
  // the first cell shows, or member 1.
  void ApplyAsIndents(const std::shared_ptr<excel::Range>& vToRange, int32_t vToggleIndex);
  void ApplyAsRightIndents(const std::shared_ptr<excel::Range>& vToRange, int32_t vToggleIndex);
  void ApplyAsRowHeight(const std::shared_ptr<excel::Range>& vToRange, int32_t vToggleIndex);
  void ApplyAsColWidth(const std::shared_ptr<excel::Range>& vToRange, int32_t vToggleIndex);
  void ApplyAsColors(const std::shared_ptr<excel::Range>& vToRange, int32_t vToggleIndex);

 private:
  // How one kind of cycle reads the first cell, matches an entry, applies a
  // member and reads the range back. A read that fails gives no value.
  struct StepKind {
    std::function<std::optional<double>()> current;
    std::function<bool(double entry, double current)> equal;
    std::function<void(const vba::Variant& setting)> apply;
    std::function<std::optional<vba::Variant>()> readBack;
  };
  void Step(const std::shared_ptr<excel::Range>& vToRange, int32_t vToggleIndex, const StepKind& kind);
  void Relearn(int32_t j, const vba::Variant& value);

  // The first cell's right indent; 0 for an empty reference, no value when
  // the cell or the text services cannot be read.
  std::optional<int16_t> GetRightIndent(const std::shared_ptr<excel::Range>& vCell) const;
  void SetRightIndent(const std::shared_ptr<excel::Range>& range, int32_t n);
};

namespace mTWX {

// With a list, the cycle shares that very list; with an empty reference it
// keeps its own new empty one.
std::shared_ptr<cLongToggle> NewLongToggle(const std::string& name, int32_t accessLevel,
                                           const std::shared_ptr<vba::ValueList>& settings,
                                           const std::shared_ptr<vba::ValueList>& lookFors);

}  // namespace mTWX
