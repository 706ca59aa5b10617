#include "platform/excel/WorksheetFunction.h"

#include "platform/excel/detail/CellStore.h"
#include "platform/excel/Range.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

double WorksheetFunction::CountA(const std::vector<vba::Variant>& args) const {
  if (Enter("WorksheetFunction", "CountA", Access::Call)) return {};
  if (args.empty()) vba::Raise(vba::err::ArgumentNotOptional);
  int64_t count = 0;
  for (const auto& arg : args) {
    if (auto range = arg.As<Range>()) {
      for (const Rect& a : range->Rects())
        range->Sheet()->CalculatedCells().VisitCells(a, [&](int32_t, int32_t, const Cell&) { ++count; });
    } else if (arg.IsArray()) {
      for (const auto& item : arg.AsArray().Items()) count += !item.IsEmpty();
    } else if (!arg.IsEmpty()) {
      ++count;
    }
  }
  return static_cast<double>(count);
}

}  // namespace excel
