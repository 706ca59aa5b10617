// Conditional formats: adding, reading back, and how they belong to the
// cells they apply to.

#include "ExcelFixture.h"
#include "platform/excel/FormatConditions.h"

namespace {

using namespace excel;
using vba::Variant;

class FormatConditionsTest : public ExcelTest {
 protected:
  std::shared_ptr<FormatConditions> Of(const std::string& text) const { return R(text)->FormatConditions(); }
};

TEST_F(FormatConditionsTest, AddReturnsTheConditionAndFormulasReadBackWithEquals) {
  auto conditions = Of("A1:B3");
  auto greater = conditions->Add(xlCellValue, xlGreater, "1");
  auto between = conditions->Add(xlCellValue, xlBetween, 0.00001, ".99999");
  auto expression = conditions->Add(xlExpression, Variant(), "=MOD(ROW(),2)=0");
  greater->Font()->Color(255);
  EXPECT_EQ(conditions->Count(), 3);
  EXPECT_EQ(greater->Type(), xlCellValue);
  EXPECT_EQ(greater->Operator(), xlGreater);
  EXPECT_EQ(greater->Formula1(), "=1");
  EXPECT_EQ(between->Formula1(), "=1E-05");  // a number is written as VBA writes it
  EXPECT_EQ(between->Formula2(), "=.99999");
  EXPECT_EQ(expression->Formula1(), "=MOD(ROW(),2)=0");
  // The collection's items are the same formats, in the order added.
  auto first = conditions->Item(1);
  EXPECT_TRUE(SameVariant(first->Font()->Color(), Variant(255)));
  EXPECT_TRUE(SameVariant(first->Font()->ColorIndex(), Variant(3)));
  EXPECT_TRUE(SameVariant(conditions->Item(2)->Font()->Color(), Variant(0)));
  EXPECT_EQ(conditions->Item(3)->Type(), xlExpression);
  EXPECT_EQ(ErrorOf([&] { conditions->Item(4); }), vba::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { conditions->Item(0); }), vba::err::InvalidProcedureCall);
  // No operator on an expression, no second formula but for the between pair.
  EXPECT_EQ(ErrorOf([&] { expression->Operator(); }), 1004);
  EXPECT_EQ(ErrorOf([&] { greater->Formula2(); }), 1004);
  EXPECT_EQ(first->AppliesTo()->Address(), "$A$1:$B$3");
}

TEST_F(FormatConditionsTest, AddRefusesWhatExcelRefusesAndChangesNothing) {
  struct Case {
    Variant type, op, f1, f2;
    int32_t error;
  } cases[] = {
      {Variant(), xlGreater, "1", {}, vba::err::ArgumentNotOptional},
      {7, xlGreater, "1", {}, vba::err::InvalidProcedureCall},
      {xlCellValue, 9, "1", {}, vba::err::InvalidProcedureCall},
      {xlCellValue, xlGreater, Variant(), {}, vba::err::InvalidProcedureCall},
      {xlCellValue, xlGreater, "=>", {}, vba::err::InvalidProcedureCall},
      {xlCellValue, xlBetween, "1", {}, vba::err::InvalidProcedureCall},  // between needs two
      {xlCellValue, Variant(), "1", {}, vba::err::InvalidProcedureCall},   // omitted operator is between
      {xlCellValue, "x", "1", {}, vba::err::InvalidProcedureCall},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf([&] { Of("A1")->Add(c.type, c.op, c.f1, c.f2); }), c.error) << vba::CStr(c.f1);
  EXPECT_EQ(Of("A1")->Count(), 0);
  sheet->Protect();
  EXPECT_EQ(ErrorOf([&] { Of("A1")->Add(xlCellValue, xlLess, "0"); }), 1004);
  EXPECT_EQ(Of("A1")->Count(), 0);
}

TEST_F(FormatConditionsTest, ARangeSeesTheFormatsThatMeetItsCells) {
  Of("A1:A10")->Add(xlCellValue, xlEqual, "1");
  Of("C1")->Add(xlCellValue, xlEqual, "2");
  Of("A5:C5")->Add(xlCellValue, xlEqual, "3");
  EXPECT_EQ(Of("A1")->Count(), 1);
  EXPECT_EQ(Of("A5")->Count(), 2);
  EXPECT_EQ(Of("A5")->Item(2)->Formula1(), "=3");
  EXPECT_EQ(Of("B1:B4")->Count(), 0);
  EXPECT_EQ(Of("A:C")->Count(), 3);
  EXPECT_EQ(Of("B2,C1")->Count(), 1);
  // Another sheet has its own.
  auto other = book->Sheets()->Add();
  EXPECT_EQ(other->Range("A1")->FormatConditions()->Count(), 0);
}

TEST_F(FormatConditionsTest, DeleteOverARangeTakesOnlyItsCellsOut) {
  Of("A1:A10")->Add(xlCellValue, xlEqual, "1");
  Of("B1")->Add(xlCellValue, xlEqual, "2");
  Of("A4:A5,B1")->Delete();
  EXPECT_EQ(Of("A4:A5")->Count(), 0);
  EXPECT_EQ(Of("B1")->Count(), 0);
  auto kept = Of("A1:A10");
  ASSERT_EQ(kept->Count(), 1);
  EXPECT_EQ(kept->Item(1)->AppliesTo()->Address(), "$A$1:$A$3,$A$6:$A$10");
  // Deleting with none there is no error.
  Of("Z9")->Delete();
  // FormatCondition.Delete removes the whole format, also outside the range.
  Of("A2")->Item(1)->Delete();
  EXPECT_EQ(Of("A1:A10")->Count(), 0);
  EXPECT_TRUE(sheet->Store().Conditions().empty());
}

TEST_F(FormatConditionsTest, ADeletedFormatRefusesItsMembers) {
  auto c = Of("A1")->Add(xlCellValue, xlEqual, "1");
  auto font = c->Font();
  Of("A1")->Delete();
  EXPECT_EQ(ErrorOf([&] { c->Formula1(); }), 1004);
  EXPECT_EQ(ErrorOf([&] { font->Color(255); }), 1004);
}

TEST_F(FormatConditionsTest, ConditionFontAndInteriorKeepWhatIsSet) {
  auto c = Of("A1")->Add(xlCellValue, xlEqual, "1");
  EXPECT_TRUE(SameVariant(c->Font()->ColorIndex(), Variant(xlColorIndexAutomatic)));
  EXPECT_TRUE(SameVariant(c->Interior()->ColorIndex(), Variant(xlColorIndexNone)));
  c->Font()->ColorIndex(5);
  c->Font()->Bold(true);
  c->Interior()->Color(RGB(255, 255, 0));
  EXPECT_TRUE(SameVariant(c->Font()->Color(), Variant(RGB(0, 0, 255))));
  EXPECT_TRUE(SameVariant(c->Font()->Bold(), Variant(true)));
  EXPECT_TRUE(SameVariant(c->Font()->Italic(), Variant(false)));
  EXPECT_TRUE(SameVariant(c->Interior()->ColorIndex(), Variant(6)));
  EXPECT_EQ(ErrorOf([&] { c->Font()->Color(-5); }), 1004);
  EXPECT_EQ(ErrorOf([&] { c->Font()->ColorIndex(57); }), 1004);
  // Cell formats are not touched.
  EXPECT_TRUE(SameVariant(R("A1")->Font()->ColorIndex(), Variant(xlColorIndexAutomatic)));
}

TEST_F(FormatConditionsTest, ClearFormatsTakesTheConditionalFormatsToo) {
  Of("A1:B2")->Add(xlCellValue, xlEqual, "1");
  R("A1:A2")->ClearFormats();
  EXPECT_EQ(Of("A1:A2")->Count(), 0);
  EXPECT_EQ(Of("B1")->Count(), 1);
}

TEST_F(FormatConditionsTest, EveryMemberPassesTheFaultHook) {
  auto c = Of("A1")->Add(xlCellValue, xlEqual, "1");
  vba::faults::FailOnce("FormatConditions", "Add");
  EXPECT_EQ(ErrorOf([&] { Of("A1")->Add(xlCellValue, xlEqual, "2"); }), 1004);
  vba::faults::FailOnce("Range", "FormatConditions");
  EXPECT_EQ(ErrorOf([&] { Of("A1"); }), 1004);
  vba::faults::FailOnce("Font", "Color", vba::faults::Access::Set);
  EXPECT_EQ(ErrorOf([&] { c->Font()->Color(255); }), 1004);
  EXPECT_EQ(Of("A1")->Count(), 1);
}

}  // namespace
