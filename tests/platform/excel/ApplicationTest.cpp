// The application's switches and their log, workbooks and sheets.

#include "ExcelFixture.h"
#include "platform/excel/Window.h"
#include "platform/excel/Windows.h"

namespace {

using namespace excel;

class ApplicationTest : public ExcelTest {};

TEST_F(ApplicationTest, ScreenUpdatingAndCalculationChangesAreLogged) {
  EXPECT_TRUE(app->ScreenUpdating());
  EXPECT_EQ(app->Calculation(), xlCalculationAutomatic);
  app->ScreenUpdating(false);
  app->Calculation(xlCalculationManual);
  app->Calculation(xlCalculationSemiautomatic);
  app->ScreenUpdating(true);
  EXPECT_EQ(app->ChangeLog(), (std::vector<std::string>{"ScreenUpdating=False", "Calculation=-4135",
                                                        "Calculation=2", "ScreenUpdating=True"}));
  EXPECT_EQ(ErrorOf([&] { app->Calculation(5); }), 1004);
  EXPECT_EQ(app->Calculation(), xlCalculationSemiautomatic);
  EXPECT_EQ(app->ChangeLog().size(), 4u);
}

TEST_F(ApplicationTest, CalculationNeedsAnOpenWorkbook) {
  book->Close();
  EXPECT_EQ(ErrorOf([&] { app->Calculation(); }), 1004);
  EXPECT_EQ(ErrorOf([&] { app->Calculation(xlCalculationManual); }), 1004);
  EXPECT_TRUE(app->ChangeLog().empty());
  app->ScreenUpdating(false);  // needs none
  EXPECT_FALSE(app->ScreenUpdating());
}

TEST_F(ApplicationTest, VersionIsATextTestsCanSet) {
  EXPECT_EQ(app->Version(), "11.0");
  app->SetVersion("12.0");
  EXPECT_EQ(app->Version(), "12.0");
}

TEST_F(ApplicationTest, WorkbooksAndSheetsAreNamedAndFoundAsInExcel) {
  auto second = app->Workbooks()->Add();
  EXPECT_EQ(second->Name(), "Book2");
  EXPECT_EQ(app->Workbooks()->Count(), 2);
  EXPECT_EQ(app->Workbooks()->Item("book1"), book);
  EXPECT_EQ(ErrorOf([&] { app->Workbooks()->Item("Book9"); }), vba::err::SubscriptOutOfRange);
  EXPECT_EQ(second->Sheets()->Count(), 1);
  EXPECT_EQ(second->Sheets()->Item(1)->Name(), "Sheet1");
  auto added = book->Sheets()->Add(vba::Variant(), sheet);
  EXPECT_EQ(added->Name(), "Sheet2");
  EXPECT_EQ(added->Index(), 2);
  EXPECT_EQ(book->Worksheets()->Item("SHEET2"), added);
  EXPECT_EQ(ErrorOf([&] { book->Sheets()->Item(3); }), vba::err::SubscriptOutOfRange);
  for (const char* bad : {"", "a/b", "x[1]", "'quoted'", "sheet1", "1234567890123456789012345678901x"})
    EXPECT_EQ(ErrorOf([&] { added->Name(bad); }), 1004) << bad;
  added->Name("Data 2024");
  EXPECT_EQ(added->Name(), "Data 2024");
  EXPECT_EQ(app->Windows()->Count(), 2);
  EXPECT_EQ(app->Windows()->Item(1)->Caption(), "Book2");  // the active one first
}

}  // namespace
