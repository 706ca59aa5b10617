#pragma once
// The script `velomark --demo` runs on the sample workbook.

#include <string>

namespace host {

const std::string& DemoScript();

}  // namespace host
