#pragma once
// ValueList: the outside list class that holds a value cycle's members and
// the values read back for them. Ordered, numbered from 1. Its entries are
// kept as their writers added them (numbers, or texts that read as numbers);
// callers compare them by numeric value through vba::NumberOf.
//
// Every member passes through faults::Enter("ValueList", ...) so tests can
// make any call fail; a position outside 1 to Count raises 9.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace vba {

class ValueList : public Object {
 public:
  std::string TypeName() const override { return "ValueList"; }

  // Appends the value as the last entry.
  void Add(const Variant& value);
  // Takes the entry at fromIndex out and puts it in at toIndex; the entries
  // between shift one place. A target of 0 or Count + 1 is taken as the
  // nearest end, so no value is lost.
  void Move(int32_t fromIndex, int32_t toIndex);
  // Later entries move up one place.
  void Remove(int32_t index);
  Variant Item(int32_t index) const;
  int32_t Count() const;

 private:
  size_t Slot(int32_t index) const;

  std::vector<Variant> items_;
};

}  // namespace vba
