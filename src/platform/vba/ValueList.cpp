#include "platform/vba/ValueList.h"

#include <algorithm>

#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace vba {

using faults::Access;

void ValueList::Add(const Variant& value) {
  if (faults::Enter("ValueList", "Add", Access::Call)) return;
  items_.push_back(value);
}

void ValueList::Move(int32_t fromIndex, int32_t toIndex) {
  if (faults::Enter("ValueList", "Move", Access::Call)) return;
  const size_t from = Slot(fromIndex);
  const int32_t count = int32_t(items_.size());
  if (toIndex < 0 || toIndex > count + 1) Raise(err::SubscriptOutOfRange);
  const size_t to = size_t(std::clamp(toIndex, int32_t(1), count) - 1);
  if (from < to)
    std::rotate(items_.begin() + std::ptrdiff_t(from), items_.begin() + std::ptrdiff_t(from) + 1,
                items_.begin() + std::ptrdiff_t(to) + 1);
  else if (to < from)
    std::rotate(items_.begin() + std::ptrdiff_t(to), items_.begin() + std::ptrdiff_t(from),
                items_.begin() + std::ptrdiff_t(from) + 1);
}

void ValueList::Remove(int32_t index) {
  if (faults::Enter("ValueList", "Remove", Access::Call)) return;
  items_.erase(items_.begin() + std::ptrdiff_t(Slot(index)));
}

Variant ValueList::Item(int32_t index) const {
  if (faults::Enter("ValueList", "Item", Access::Get)) return {};
  return items_[Slot(index)];
}

int32_t ValueList::Count() const {
  if (faults::Enter("ValueList", "Count", Access::Get)) return 0;
  return int32_t(items_.size());
}

size_t ValueList::Slot(int32_t index) const {
  if (index < 1 || size_t(index) > items_.size()) Raise(err::SubscriptOutOfRange);
  return size_t(index - 1);
}

}  // namespace vba
