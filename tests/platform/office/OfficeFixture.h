#pragma once
// An Excel application with one workbook and its command bars as a fresh
// Excel shows them, with a macro runner that records what it runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/office/BuiltIns.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/office/ExcelHost.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Faults.h"
#include "support/ErrorOf.h"

class OfficeTest : public ::testing::Test {
 protected:
  OfficeTest() : app(excel::Application::Create()) {
    book = app->Workbooks()->Add();
    sheet = book->ActiveSheet();
    bars = office::CommandBarsOf(app);
    bars->SetMacroRunner([this](const std::string& macro, const std::shared_ptr<office::CommandBarControl>& c) {
      ran.push_back(macro);
      actionControls.push_back(bars->ActionControl());
      EXPECT_EQ(c, bars->ActionControl());
    });
  }

  std::shared_ptr<office::CommandBar> MenuBar() const { return bars->Item(office::kWorksheetMenuBar); }

  std::shared_ptr<office::CommandBarPopup> Popup(const std::shared_ptr<office::CommandBarControls>& controls,
                                                 const std::string& caption) const {
    return std::dynamic_pointer_cast<office::CommandBarPopup>(controls->Item(caption));
  }
  std::shared_ptr<office::CommandBarPopup> FormatMenu() const { return Popup(MenuBar()->Controls(), "F&ormat"); }

  static std::shared_ptr<office::CommandBarButton> Button(const std::shared_ptr<office::CommandBarControl>& c) {
    return std::dynamic_pointer_cast<office::CommandBarButton>(c);
  }

  // The captions of a bar's controls, in order.
  static std::vector<std::string> Captions(const office::CommandBar& bar) {
    std::vector<std::string> captions;
    for (const auto& c : bar.List()) captions.push_back(c->CaptionText());
    return captions;
  }

  vba::faults::Scope faults;
  std::shared_ptr<excel::Application> app;
  std::shared_ptr<excel::Workbook> book;
  std::shared_ptr<excel::Worksheet> sheet;
  std::shared_ptr<office::CommandBars> bars;
  std::vector<std::string> ran;
  std::vector<std::shared_ptr<office::CommandBarControl>> actionControls;
};
