// The Excel library's workbook and worksheet services.

#include "XlLibFixture.h"
#include "libs/excel/iWorkbook.h"
#include "libs/excel/iWorksheet.h"
#include "platform/excel/DefinedNames.h"

namespace {

using vba::Variant;

class iWorkbookTest : public XlLibTest {
 protected:
  TWXLLib::iWorkbook lib;

  std::vector<std::string> NameTexts() const {
    std::vector<std::string> out;
    for (const auto& n : book->Names()->List()) out.push_back(n->Name());
    return out;
  }
};

TEST_F(iWorkbookTest, IsReadyWantsAnActiveWorkbookAndNoCellBeingEdited) {
  EXPECT_TRUE(lib.IsReady());
  app->SetReady(false);  // the user is typing in a cell
  EXPECT_FALSE(lib.IsReady());
  app->SetReady(true);
  book->Close();
  EXPECT_FALSE(lib.IsReady());  // no workbook open
  app->Workbooks()->Add();
  EXPECT_TRUE(lib.IsReady());
  vba::faults::FailOnce("Application", "Ready");
  EXPECT_EQ(ErrorOf([&] { lib.IsReady(); }), 1004);
  // The application named to the library wins over the running one.
  auto other = excel::Application::Create();
  EXPECT_FALSE(lib.IsReady());
  TWXLLib::SetHostApplication(app);
  EXPECT_TRUE(lib.IsReady());
  TWXLLib::SetHostApplication(nullptr);
  other.reset();
  app.reset();  // no Excel running
  EXPECT_FALSE(lib.IsReady());
}

TEST_F(iWorkbookTest, IsOpenKnowsClosedBooks) {
  auto second = app->Workbooks()->Add();
  EXPECT_TRUE(lib.IsOpen(book, false));
  EXPECT_FALSE(lib.IsOpen(book, true));  // Book2 is the active one
  EXPECT_TRUE(lib.IsOpen(second, true));
  second->Close();
  EXPECT_FALSE(lib.IsOpen(second, false));
  EXPECT_FALSE(lib.IsOpen(nullptr, false));
}

TEST_F(iWorkbookTest, DeleteNamesByPrefixOrWholeText) {
  auto names = book->Names();
  for (const char* n : {"_btw.VelomarkBookmark.1", "_BTW.velomarkbookmark.2", "_btw.Other", "Rate"})
    names->Add(n, "=Sheet1!$A$1");
  lib.DeleteNames(book, true, "_btw.VelomarkBookmark.");
  EXPECT_EQ(NameTexts(), (std::vector<std::string>{"_btw.Other", "Rate"}));
  lib.DeleteNames(nullptr, false, "RATE");  // the active workbook, the whole text
  EXPECT_EQ(NameTexts(), (std::vector<std::string>{"_btw.Other"}));
}

TEST_F(iWorkbookTest, DeleteInvalidNamesKeepsTheValidOnes) {
  auto names = book->Names();
  names->Add("Broken", "=Sheet1!#REF!");
  names->Add("AlsoBroken", "=SUM(#REF!,Sheet1!$A$1)");
  names->Add("Hidden", "=#REF!", false);
  names->Add("Quoted", "=\"#REF!\"");
  names->Add("Fine", "=Sheet1!$A$1");
  names->Add("Closed", "='C:\\x\\[Gone.xls]S'!$A$1");
  lib.DeleteInvalidNames(nullptr);
  EXPECT_EQ(NameTexts(), (std::vector<std::string>{"Closed", "Fine", "Quoted"}));
}

TEST_F(iWorkbookTest, CustomNumberFormatsAreListedAndDeletable) {
  EXPECT_TRUE(lib.GetCustomNumberFormats(book).IsEmpty());
  R("A1:A3")->NumberFormat("0.0\"x\"");
  R("B1")->NumberFormat("#,##0.000");
  R("B1")->NumberFormat("0.00");  // built in: never custom
  R("C1")->NumberFormat("0.0\"X\"");
  auto list = lib.GetCustomNumberFormats(book);
  ASSERT_TRUE(list.IsArray());
  const auto& a = list.AsArray();
  EXPECT_EQ(a.LBound(), 1);
  ASSERT_EQ(a.UBound(), 3);
  EXPECT_TRUE(vba::Equal(a(1), Variant("0.0\"x\"")));
  EXPECT_TRUE(vba::Equal(a(2), Variant("#,##0.000")));
  EXPECT_TRUE(vba::Equal(a(3), Variant("0.0\"X\"")));
  // Each entry is what the workbook's deletion takes.
  book->DeleteNumberFormat(vba::CStr(a(2)));
  EXPECT_EQ(lib.GetCustomNumberFormats(book).AsArray().UBound(), 2);
  EXPECT_EQ(ErrorOf([&] { book->DeleteNumberFormat("#,##0.000"); }), 1004);
  EXPECT_EQ(ErrorOf([&] { book->DeleteNumberFormat("0.00"); }), 1004);
}

TEST_F(iWorkbookTest, GetUsedRangeIsTheOccupiedBlock) {
  TWXLLib::iWorksheet sheets;
  EXPECT_EQ(sheets.GetUsedRange(nullptr)->Address(), "$A$1");
  R("C3")->Value(1);
  R("E7")->Formula("=C3");
  EXPECT_EQ(sheets.GetUsedRange(nullptr)->Address(), "$C$3:$E$7");
  auto other = book->Sheets()->Add();
  other->Range("B2")->Value("x");
  EXPECT_EQ(sheets.GetUsedRange(sheet)->Address(), "$C$3:$E$7");
  EXPECT_EQ(sheets.GetUsedRange(nullptr)->Worksheet(), other);  // the active sheet
}

}  // namespace
