#pragma once
// An application with one workbook ("Book1") whose sheet "Sheet1" is active,
// and short ways to reach ranges of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/excel/Application.h"
#include "platform/excel/Border.h"
#include "platform/excel/Borders.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Font.h"
#include "platform/excel/Interior.h"
#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"
#include "platform/vba/Variant.h"
#include "support/ErrorOf.h"

class ExcelTest : public ::testing::Test {
 protected:
  ExcelTest() : app(excel::Application::Create()) {
    book = app->Workbooks()->Add();
    sheet = book->Sheets()->Item(1);
  }

  std::shared_ptr<excel::Range> R(const std::string& text) const { return sheet->Range(text); }

  vba::faults::Scope faults;
  std::shared_ptr<excel::Application> app;
  std::shared_ptr<excel::Workbook> book;
  std::shared_ptr<excel::Worksheet> sheet;
};

// Variant comparisons that print well.
inline testing::AssertionResult SameVariant(const vba::Variant& actual, const vba::Variant& expected) {
  if (actual.Same(expected)) return testing::AssertionSuccess();
  auto show = [](const vba::Variant& v) -> std::string {
    if (v.IsNull()) return "Null";
    if (v.IsEmpty()) return "Empty";
    if (v.IsString()) return "\"" + v.AsString() + "\"";
    if (v.IsBoolean()) return v.AsBool() ? "True" : "False";
    if (v.Type() == vba::VarType::Long) return std::to_string(v.AsLong()) + " (Long)";
    if (v.Type() == vba::VarType::Double) return std::to_string(v.AsDouble()) + " (Double)";
    return "kind " + std::to_string(static_cast<int>(v.Type()));
  };
  return testing::AssertionFailure() << "got " << show(actual) << ", expected " << show(expected);
}
