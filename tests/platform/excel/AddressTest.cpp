// Range.Address as the object model writes it: areas, whole rows and
// columns, R1C1, and the external form with Excel's quoting.

#include "ExcelFixture.h"

namespace {

class AddressTest : public ExcelTest {};

TEST_F(AddressTest, FlagsAreasAndReferenceStyles) {
  EXPECT_EQ(R("A1:B2,D4")->Address(), "$A$1:$B$2,$D$4");
  EXPECT_EQ(R("B3")->Address(false, true), "$B3");
  EXPECT_EQ(R("B3")->Address(true, false), "B$3");
  EXPECT_EQ(R("B3:C4")->Address(false, false), "B3:C4");
  EXPECT_EQ(R("A:C")->Address(), "$A:$C");
  EXPECT_EQ(R("1:3")->Address(), "$1:$3");
  EXPECT_EQ(R("A1")->Address(true, true, excel::xlR1C1), "R1C1");
  EXPECT_EQ(R("A1")->Address(false, false, excel::xlR1C1, false, R("C3")), "R[-2]C[-2]");
  EXPECT_EQ(R("C3")->Address(false, false, excel::xlR1C1, false, R("C3")), "RC");
  EXPECT_EQ(ErrorOf([&] { R("A1")->Address(true, true, 7); }), 1004);
}

TEST_F(AddressTest, ExternalQuotesBookAndSheetTogether) {
  struct Case {
    const char* book;
    const char* sheet;
    const char* address;
  } cases[] = {
      {"Book1", "Sheet1", "[Book1]Sheet1!$B$3"},
      {"Book1.xls", "Sheet1", "[Book1.xls]Sheet1!$B$3"},
      {"Book1.xls", "My Sheet", "'[Book1.xls]My Sheet'!$B$3"},
      {"My Book.xlsx", "Data", "'[My Book.xlsx]Data'!$B$3"},
      {"Book1", "Bob's", "'[Book1]Bob''s'!$B$3"},
      {"Book1", "A1", "'[Book1]A1'!$B$3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    book->SetName(c.book);
    sheet->Name(c.sheet);
    EXPECT_EQ(R("B3")->Address(true, true, excel::xlA1, true), c.address);
  }
}

}  // namespace
