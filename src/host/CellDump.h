#pragma once
// A cell as the program prints it: one JSON object with its address, value,
// formula and formats, Excel's constants as numbers and Null as null.

#include <nlohmann/json.hpp>

#include "platform/vba/Variant.h"

namespace excel {
class Range;
}

namespace host {

// Empty and Null as null, numbers as numbers (whole ones without a
// fraction), texts and Booleans as themselves, dates as their text, error
// values as Excel shows them ("#N/A").
nlohmann::ordered_json ToJson(const vba::Variant& value);

// {"cell": "[Book]Sheet!$B$2", "value", "formula", "numberFormat", "font",
// "interior", alignment, sizes, "borders", "formatConditions"}.
nlohmann::ordered_json DumpCell(excel::Range& cell);

}  // namespace host
