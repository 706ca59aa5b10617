#pragma once
// Excel properties of a range by their path, as scripts name them:
// "NumberFormat", "Font.Bold", "Interior.ColorIndex", "Borders.LineStyle",
// "Borders(9).Weight". Names are matched in any case.

#include <functional>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {
class Range;
}

namespace host {

struct CellProperty {
  std::function<vba::Variant(excel::Range&)> get;
  std::function<void(excel::Range&, const vba::Variant&)> set;
};

// Throws std::invalid_argument for a path that names no property.
CellProperty FindProperty(const std::string& path);

}  // namespace host
