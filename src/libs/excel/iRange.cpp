#include "libs/excel/iRange.h"

#include <cctype>

#include "platform/excel/Constants.h"
#include "platform/excel/Font.h"
#include "platform/excel/Range.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

using vba::faults::Enter;

int32_t DateKindOfFormat(const std::string& code) {
  bool date = false, time = false;
  char previous = 0;  // the last date or time letter, for telling minutes from months
  for (size_t i = 0; i < code.size(); ++i) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    switch (c) {
      case '"': {
        size_t close = code.find('"', i + 1);
        i = close == std::string::npos ? code.size() : close;
        continue;
      }
      case '\\':
      case '_':
      case '*':
        ++i;
        continue;
      case '[': {
        // [h], [mm], [ss] are elapsed times; colours and conditions are not.
        size_t close = code.find(']', i + 1);
        if (close == std::string::npos) return date ? (time ? kCellDateTime : kCellDate) : (time ? kCellTime : 0);
        char first = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i + 1])));
        if (first == 'h' || first == 'm' || first == 's') {
          time = true;
          previous = 'h';  // minutes may follow
        }
        i = close;
        continue;
      }
      case ';':
        i = code.size();  // the first section decides
        continue;
      case 'y':
      case 'd':
        date = true;
        previous = c;
        continue;
      case 'h':
      case 's':
        time = true;
        previous = c;
        continue;
      case 'm': {
        // Minutes follow hours or come before seconds.
        size_t j = i;
        while (j < code.size() && std::tolower(static_cast<unsigned char>(code[j])) == 'm') ++j;
        size_t k = j;
        while (k < code.size() && !std::isalpha(static_cast<unsigned char>(code[k]))) ++k;
        bool minutes = previous == 'h' || (k < code.size() && std::tolower(static_cast<unsigned char>(code[k])) == 's');
        (minutes ? time : date) = true;
        previous = 'm';
        i = j - 1;
        continue;
      }
      case 'a':
        if (code.compare(i, 5, "AM/PM") == 0 || code.compare(i, 5, "am/pm") == 0) {
          time = true;
          i += 4;
        } else if (code.compare(i, 3, "A/P") == 0 || code.compare(i, 3, "a/p") == 0) {
          time = true;
          i += 2;
        }
        continue;
      default:
        continue;
    }
  }
  if (date && time) return kCellDateTime;
  if (date) return kCellDate;
  if (time) return kCellTime;
  return 0;
}

namespace {

excel::Range& FirstCellOf(const std::shared_ptr<excel::Range>& r, std::shared_ptr<excel::Range>& holder) {
  holder = vba::Ref(r).Cells(1, 1);
  return vba::Ref(holder);
}

int32_t TypeOf(excel::Range& cell) {
  vba::Variant value = cell.Value();
  if (value.IsEmpty()) return kCellEmpty;
  if (value.IsString()) return kCellText;
  if (value.IsBoolean()) return kCellLogical;
  if (value.IsError()) return kCellError;
  vba::Variant format = cell.NumberFormat();
  int32_t kind = format.IsString() ? DateKindOfFormat(format.AsString()) : 0;
  if (kind != 0) return kind;
  if (value.IsDate()) {
    double serial = value.AsDate().serial;
    if (serial < 1) return kCellTime;
    return serial == static_cast<double>(static_cast<int64_t>(serial)) ? kCellDate : kCellDateTime;
  }
  return kCellNumber;
}

bool IsTextConstant(excel::Range& cell) {
  return cell.Value().IsString() && vba::Equal(cell.HasFormula(), vba::Variant(false));
}

bool IsFilled(excel::Range& cell) { return !vba::CStr(cell.Formula()).empty(); }

// The nearest cell from vCell towards the sheet's edge (rows up or columns
// left) that passes the test, stepping from one filled cell to the next.
template <class Test>
std::shared_ptr<excel::Range> Nearest(const std::shared_ptr<excel::Range>& vCell, bool up, Test&& test) {
  std::shared_ptr<excel::Range> at = vba::Ref(vCell).Cells(1, 1);
  const int32_t direction = up ? excel::xlUp : excel::xlToLeft;
  while ((up ? at->Row() : at->Column()) > 1) {
    auto next = up ? at->Offset(-1, 0) : at->Offset(0, -1);
    if (!IsFilled(*next)) {
      next = next->End(direction);
      if (!IsFilled(*next)) return nullptr;  // nothing before the edge
    }
    if (test(*next)) return next;
    at = std::move(next);
  }
  return nullptr;
}

}  // namespace

int32_t iRange::GetCellType(const std::shared_ptr<excel::Range>& vCell) {
  if (Enter(kKind, "GetCellType")) return {};
  std::shared_ptr<excel::Range> holder;
  return TypeOf(FirstCellOf(vCell, holder));
}

bool iRange::IsNumericConstant(const std::shared_ptr<excel::Range>& vCell) {
  if (Enter(kKind, "IsNumericConstant")) return {};
  std::shared_ptr<excel::Range> holder;
  excel::Range& cell = FirstCellOf(vCell, holder);
  return vba::Equal(cell.HasFormula(), vba::Variant(false)) && TypeOf(cell) == kCellNumber;
}

void iRange::CopyFormats(const std::shared_ptr<excel::Range>& vTarget, const std::shared_ptr<excel::Range>& vSource) {
  if (Enter(kKind, "CopyFormats")) return;
  std::shared_ptr<excel::Range> holder;
  excel::Range& source = FirstCellOf(vSource, holder);
  excel::Range& target = vba::Ref(vTarget);
  auto from = source.Font();
  auto to = target.Font();
  to->Name(from->Name());
  to->Size(from->Size());
  to->Bold(from->Bold());
  to->Italic(from->Italic());
  to->Underline(from->Underline());
  to->Strikethrough(from->Strikethrough());
  // An automatic colour stays automatic.
  vba::Variant index = from->ColorIndex();
  if (vba::Equal(index, vba::Variant(excel::xlColorIndexAutomatic)))
    to->ColorIndex(index);
  else
    to->Color(from->Color());
  target.NumberFormat(source.NumberFormat());
  target.HorizontalAlignment(source.HorizontalAlignment());
}

std::shared_ptr<excel::Range> iRange::GetColumnHeading(const std::shared_ptr<excel::Range>& vCell) {
  if (Enter(kKind, "GetColumnHeading")) return nullptr;
  return Nearest(vCell, true, IsTextConstant);
}

std::shared_ptr<excel::Range> iRange::GetColumnHeadingFallback(const std::shared_ptr<excel::Range>& vCell) {
  if (Enter(kKind, "GetColumnHeadingFallback")) return nullptr;
  return Nearest(vCell, true, [](excel::Range&) { return true; });
}

std::shared_ptr<excel::Range> iRange::GetRowLabel(const std::shared_ptr<excel::Range>& vCell) {
  if (Enter(kKind, "GetRowLabel")) return nullptr;
  return Nearest(vCell, false, IsTextConstant);
}

std::shared_ptr<excel::Range> iRange::GetRowLabelFallback(const std::shared_ptr<excel::Range>& vCell) {
  if (Enter(kKind, "GetRowLabelFallback")) return nullptr;
  return Nearest(vCell, false, [](excel::Range&) { return true; });
}

}  // namespace TWXLLib
