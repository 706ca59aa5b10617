#include "libs/excel/iDisplay.h"

#include <vector>

#include "libs/excel/Host.h"
#include "platform/excel/Application.h"
#include "platform/excel/Font.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

namespace {

constexpr int32_t kFirstTableRow = 3;

// The table as rows of values.
std::vector<std::vector<vba::Variant>> RowsOf(const vba::Variant& table) {
  if (!table.IsArray()) vba::Raise(vba::err::TypeMismatch);
  const vba::Array& a = table.AsArray();
  std::vector<std::vector<vba::Variant>> rows;
  if (a.Dimensions() == 2) {
    for (int32_t r = a.LBound(1); r <= a.UBound(1); ++r) {
      auto& row = rows.emplace_back();
      for (int32_t c = a.LBound(2); c <= a.UBound(2); ++c) row.push_back(a(r, c));
    }
  } else if (a.Dimensions() == 1) {
    for (int32_t r = a.LBound(); r <= a.UBound(); ++r) {
      const vba::Variant& item = a(r);
      auto& row = rows.emplace_back();
      if (!item.IsArray()) {
        row.push_back(item);
        continue;
      }
      const vba::Array& cells = item.AsArray();
      if (cells.Dimensions() != 1) vba::Raise(vba::err::TypeMismatch);
      for (int32_t c = cells.LBound(); c <= cells.UBound(); ++c) row.push_back(cells(c));
    }
  } else {
    vba::Raise(vba::err::TypeMismatch);
  }
  return rows;
}

void Show(const vba::Variant& table, const std::string& title, const char* sheetName) {
  const auto rows = RowsOf(table);
  auto app = HostApplication();
  auto book = vba::Ref(vba::Ref(app).Workbooks()).Add();
  auto sheet = vba::Ref(book).ActiveSheet();
  vba::Ref(sheet).Name(sheetName);
  auto heading = sheet->Range("A1");
  heading->Value(title);
  vba::Ref(heading->Font()).Bold(true);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      auto cell = sheet->Cells(int32_t(kFirstTableRow + r), int32_t(1 + c));
      cell->Value(rows[r][c]);
      if (r == 0) vba::Ref(cell->Font()).Bold(true);
    }
  }
}

}  // namespace

void iDisplay::DisplayKeyArray(vba::Variant& vKeyArray, const std::string& vTitle) {
  if (vba::faults::Enter(kKind, "DisplayKeyArray")) return;
  Show(vKeyArray, vTitle, "Keys");
}

void iDisplay::DisplayMacroArray(vba::Variant& vMacroArray, const std::string& vTitle) {
  if (vba::faults::Enter(kKind, "DisplayMacroArray")) return;
  Show(vMacroArray, vTitle, "Commands");
}

void iDisplay::DisplayHotKeyArray(vba::Variant& vHotKeyArray, const std::string& vTitle) {
  if (vba::faults::Enter(kKind, "DisplayHotKeyArray")) return;
  Show(vHotKeyArray, vTitle, "Hot Keys");
}

}  // namespace TWXLLib
