#pragma once
// The Excel library's test world: a running Excel with one workbook (Book1,
// Sheet1 active) that the library finds as its host, and no fault armed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/excel/Host.h"
#include "platform/excel/Application.h"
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
#include "support/ErrorOf.h"

class XlLibTest : public ::testing::Test {
 protected:
  XlLibTest() : app(excel::Application::Create()) {
    TWXLLib::SetHostApplication(nullptr);
    book = app->Workbooks()->Add();
    sheet = book->Sheets()->Item(1);
  }

  std::shared_ptr<excel::Range> R(const std::string& text) const { return sheet->Range(text); }
  int32_t FontColor(const std::string& text) const { return vba::CLng(R(text)->Font()->Color()); }

  vba::faults::Scope faults;
  std::shared_ptr<excel::Application> app;
  std::shared_ptr<excel::Workbook> book;
  std::shared_ptr<excel::Worksheet> sheet;
};
