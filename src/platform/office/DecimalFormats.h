#pragma once
// What Excel's Increase Decimal and Decrease Decimal commands make of a
// number format.

#include <string>
#include <string_view>

namespace office {

// The format with one decimal place more (delta +1) or less (-1) in each
// section that shows a number; sections of dates, times and text stay. A
// General format steps from decimalsShown, the decimals the cell shows now.
// At most 30 decimals; a format with nothing to step comes back unchanged.
std::string StepDecimals(std::string_view format, int delta, int decimalsShown);

// The decimals a value shows in a General cell (none for a text or a whole
// number).
int DecimalsShown(std::string_view generalText);

}  // namespace office
