#pragma once
// The default macro table the hot-key manager learns the component's 103
// commands from (module mTWX).

#include "platform/vba/Variant.h"

namespace mTWX {

// Appends one row for each macro index 0 to 102 to the 0-based array that
// rMacroArray holds, after the elements already there: the row for index i
// stands at the old upper bound + 1 + i. A row is an array 0 to 6 of the
// base library's texts 10 * (2000 + i) + 0 to 4 (column 4 as a Long) and
// the product key in column 5. A text that cannot be had leaves its column
// at its first value ("", or the Integer 0 in column 4).
void AddDefaultMacros(vba::Variant& rMacroArray);

}  // namespace mTWX
