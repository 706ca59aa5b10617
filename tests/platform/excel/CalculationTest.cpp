// Calculation: formulas and their Excel results (operators, coercions,
// errors, every function of the table), names at both levels, the
// calculation modes, circles, and values kept right through inserting,
// deleting, copying and pasting.

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "CalcModel.h"
#include "support/TempFolder.h"
#include "ExcelFixture.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/detail/CalcFunctions.h"
#include "platform/excel/Constants.h"
#include "platform/excel/DefinedNames.h"
#include "platform/vba/DateTime.h"

namespace {

using namespace excel;
using vba::Variant;

Variant E(int32_t code) { return Variant(vba::ErrorValue{code}); }
const Variant kDiv0 = E(vba::xlErr::Div0), kValue = E(vba::xlErr::Value), kRef = E(vba::xlErr::Ref),
              kName = E(vba::xlErr::Name), kNum = E(vba::xlErr::Num), kNA = E(vba::xlErr::NA),
              kNull = E(vba::xlErr::Null);

// Numbers match to 12 significant digits; everything else exactly.
testing::AssertionResult SameResult(const Variant& got, const Variant& want) {
  if (got.IsNumber() && want.IsNumber()) {
    const double g = got.AsDouble(), w = want.AsDouble();
    if (std::fabs(g - w) <= 1e-12 * std::max(1.0, std::fabs(w))) return testing::AssertionSuccess();
  }
  return SameVariant(got, want);
}

// Rows or columns inserted or deleted.
struct LinesEdit {
  const char* lines;
  bool insert;
  void On(Worksheet& sheet) const {
    if (insert) sheet.Range(lines)->Insert();
    else sheet.Range(lines)->Delete();
  }
  std::string Said() const { return std::string(lines) + (insert ? " inserted" : " deleted"); }
};

// Each value values() reads now is the one it reads once recalculate() has
// calculated every formula again.
template <class Values, class Recalculate>
void ExpectValuesKept(Values&& values, Recalculate&& recalculate) {
  const std::vector<Variant> kept = values();
  recalculate();
  const std::vector<Variant> full = values();
  ASSERT_EQ(kept.size(), full.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(SameResult(kept[i], full[i])) << "value " << i;
}

// Each cell's dependents as dependents() lists them now are those listed
// once the engine has read every formula afresh.
template <class Dependents>
void ExpectDependentsKept(Application& app, Dependents&& dependents) {
  const auto found = dependents();
  app.CalculateFullRebuild();
  const auto afresh = dependents();
  ASSERT_EQ(found.size(), afresh.size());
  for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], afresh[i]) << "dependents of cell " << i;
}

class CalculationTest : public ExcelTest {
 protected:
  CalculationTest() {
    vba::SetClock(vba::Date{45322.75});  // 31 January 2024, 6 pm
    const Variant column[] = {5.0, 10.0, "abc", true, Variant(), "'3", "=1/0", -2.5};
    for (int i = 0; i < 8; ++i)
      if (!column[i].IsEmpty()) R("A" + std::to_string(i + 1))->Value(column[i]);
    const char* letters[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
      R("B" + std::to_string(i + 1))->Value(double(i + 1));
      R("C" + std::to_string(i + 1))->Value(letters[i]);
    }
    const char* heads[] = {"w", "x", "y", "z"};
    for (int i = 0; i < 4; ++i) {
      R(std::string(1, char('E' + i)) + "1")->Value(10.0 * (i + 1));
      R(std::string(1, char('E' + i)) + "2")->Value(heads[i]);
    }
  }
  ~CalculationTest() override { vba::ResetClock(); }

  Variant Calc(const std::string& formula) {
    auto cell = R("Z100");
    cell->Formula(formula);
    return cell->Value();
  }
  Variant V(const std::string& a1) { return R(a1)->Value(); }
};

struct Case {
  const char* formula;
  Variant result;
};

// A1:A8: 5, 10, "abc", TRUE, empty, text "3", #DIV/0!, -2.5. B1:C4: 1..4
// beside "a".."d". E1:H2: 10..40 above "w".."z". The clock: 31 Jan 2024 6 pm.
TEST_F(CalculationTest, OperatorsCoercionsAndErrorsGiveExcelsResults) {
  const Case cases[] = {
      {"=1+2*3", 7.0},
      {"=(1+2)*3", 9.0},
      {"=2^3^2", 64.0},
      {"=-2^2", 4.0},
      {"=2^-1", 0.5},
      {"=50%", 0.5},
      {"=-A1", -5.0},
      {"=A1&A2", "510"},
      {"=\"a\"&TRUE", "aTRUE"},
      {"=1/3&\"\"", "0.333333333333333"},
      {"=0.1+0.2-0.3", 0.0},
      {"=A6+1", 4.0},
      {"=\"1,000\"+1", 1001.0},
      {"=\"10%\"*2", 0.2},
      {"=A3+1", kValue},
      {"=A4+1", 2.0},
      {"=A5+1", 1.0},
      {"=A5&\"x\"", "x"},
      {"=A5", 0.0},
      {"=\"abc\"=\"ABC\"", true},
      {"=1<\"a\"", true},
      {"=\"z\"<TRUE", true},
      {"=FALSE<TRUE", true},
      {"=A5=0", true},
      {"=A5=\"\"", true},
      {"=0.1+0.2=0.3", true},
      {"=1/0", kDiv0},
      {"=A7+1", kDiv0},
      {"=#N/A+A7", kNA},
      {"=A7&#N/A", kDiv0},
      {"=2^0.5*0^0", kNum},
      {"=#NULL!", kNull},
      {"=SUM(A1:A2 A2:A3)", 10.0},
      {"=SUM(A1:A2 C1:C2)", kNull},
      {"=SUM((A1,A2))", 15.0},
      {"=SUM(B1:B2:B4)", 10.0},
      {"=SUM(B:B)", 10.0},
      {"=SUM(2:2)", 12.0},
      {"=Sheet1!B2*2", 4.0},
      {"=NoSheet!B2", kRef},
      {"=[Book1]Sheet1!B3", 3.0},
      {"=[Closed.xls]Sheet1!B3", kRef},
      {"=NoSuchName", kName},
      {"=FOO(1)", kName},
      {"=SUM(1,FOO())", kName},
      {"=ROUND(1)", kValue},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameResult(Calc(c.formula), c.result)) << c.formula;
}

// Formulas differing only in their cells and numbers are compiled once and
// copied; each still reads its own cells and numbers, however its
// references coincide, and follows them.
TEST_F(CalculationTest, FormulasOfOneShapeEachReadTheirOwnCellsAndNumbers) {
  const std::vector<Case> runs[] = {
      {{"=B1+B1", 2.0}, {"=B1+B2", 3.0}, {"=B3+B3", 6.0}, {"=B4+B3", 7.0}},
      {{"=B1+$B$1", 2.0}, {"=B2+$B$1", 3.0}, {"=$B$1+B1", 2.0}},
      {{"=SUM(1,2)", 3.0}, {"=SUM(3,4)", 7.0}, {"=SUM(-5,4.5)", -0.5}, {"=SUM(1E3,0.25)", 1000.25}},
      {{"=SUM({1,2})", 3.0}, {"=SUM({3,4})", 7.0}, {"=SUM({3,4})+1", 8.0}},
      {{"=SUM(1:1)", 106.0}, {"=SUM(2:2)", 12.0}, {"=SUM(B:B)", 10.0}, {"=SUM(F:F)", 20.0}},
      {{"=Sheet1!B1+B2", 3.0}, {"=Sheet1!B2+B2", 4.0}, {"=Sheet1!B3+B4", 7.0}, {"=Sheet1!B3+NoSheet!B4", kRef}},
      {{"=SUM(B1:B2 B2:B3)", 2.0}, {"=SUM(B1:B3 B3:B4)", 3.0}, {"=SUM(B1:B2 B3:B4)", kNull}},
      {{"=SUM(B1:B2,B1:B2)", 6.0}, {"=SUM(B1:B2,B3:B4)", 10.0}, {"=SUM(B3:B4,B3:B4)", 14.0}},
      {{"=\"1\"&B1", "11"}, {"=\"2\"&B2", "22"}, {"=TRUE&B1", "TRUE1"}, {"=FALSE&B1", "FALSE1"}},
      {{"=B1:B2", kValue}, {"=B2:B1", kValue}, {"=INDEX(B1:B4,2)", 2.0}, {"=INDEX(B2:B4,2)", 3.0}},
  };
  for (const auto& run : runs)
    for (const Case& c : run) EXPECT_TRUE(SameResult(Calc(c.formula), c.result)) << c.formula;

  // Side by side, each follows its own cell.
  for (int row = 1; row <= 4; ++row) R("Y" + std::to_string(row))->Formula("=B" + std::to_string(row) + "*10+0.5");
  R("B2")->Value(7.0);
  const double want[] = {10.5, 70.5, 30.5, 40.5};
  for (int row = 1; row <= 4; ++row) EXPECT_TRUE(SameResult(V("Y" + std::to_string(row)), want[row - 1])) << row;
}

// Each function's main case and its error case, with the argument rules
// that matter in models.
TEST_F(CalculationTest, EveryFunctionOfTheTableGivesExcelsResults) {
  const Case cases[] = {
      {"=SUM(A1:A6)", 15.0},
      {"=SUM(\"3\",TRUE,1)", 5.0},
      {"=SUM(\"x\")", kValue},
      {"=SUM(A1:A7)", kDiv0},
      {"=SUMPRODUCT(B1:B4,B1:B4)", 30.0},
      {"=SUMPRODUCT((B1:B4>2)*B1:B4)", 7.0},
      {"=SUMPRODUCT(B1:B4,B1:B3)", kValue},
      {"=SUMIF(B1:B4,\">2\")", 7.0},
      {"=SUMIF(C1:C4,\"b\",B1:B4)", 2.0},
      {"=SUMIF(C1:C4,\"?\",B1:B4)", 10.0},
      {"=SUMIF(B1:B4,\">0\",A6:A9)", kDiv0},
      {"=COUNT(A1:A8)", 3.0},
      {"=COUNT(1,\"2\",\"x\",TRUE)", 3.0},
      {"=COUNT(A7,1/0)", 0.0},
      {"=COUNTA(A1:A8)", 7.0},
      {"=COUNTA(A5)", 0.0},
      {"=COUNTIF(B1:B4,\">=2\")", 3.0},
      {"=COUNTIF(C1:C4,\"<>b\")", 3.0},
      {"=COUNTIF(A1:A5,\"\")", 1.0},
      {"=COUNTIF(A1:A8,#DIV/0!)", 1.0},
      {"=AVERAGE(B1:B4)", 2.5},
      {"=AVERAGE(A3)", kDiv0},
      {"=MIN(B1:B4,A8)", -2.5},
      {"=MAX(A3:A4)", 0.0},
      {"=MAX(A1:A7)", kDiv0},
      {"=ABS(A8)", 2.5},
      {"=ABS(\"x\")", kValue},
      {"=INT(-2.5)", -3.0},
      {"=INT(A3)", kValue},
      {"=MOD(-3,2)", 1.0},
      {"=MOD(3,-2)", -1.0},
      {"=MOD(1,0)", kDiv0},
      {"=ROUND(2.675,2)", 2.68},
      {"=ROUND(-2.5,0)", -3.0},
      {"=ROUND(1234,-2)", 1200.0},
      {"=ROUND(\"x\",1)", kValue},
      {"=ROUNDUP(-3.2,0)", -4.0},
      {"=ROUNDUP(A3,0)", kValue},
      {"=ROUNDDOWN(3.14159,3)", 3.141},
      {"=ROUNDDOWN(A7,0)", kDiv0},
      {"=POWER(2,10)", 1024.0},
      {"=POWER(-8,1/3)", kNum},
      {"=SQRT(16)", 4.0},
      {"=SQRT(-1)", kNum},
      {"=EXP(0)", 1.0},
      {"=EXP(1000)", kNum},
      {"=LN(1)", 0.0},
      {"=LN(0)", kNum},
      {"=LOG(100)", 2.0},
      {"=LOG(8,2)", 3.0},
      {"=LOG(10,1)", kDiv0},
      {"=IF(A1>3,\"big\",\"small\")", "big"},
      {"=IF(FALSE,1)", false},
      {"=IF(TRUE,,2)", 0.0},
      {"=IF(FALSE,1/0,2)", 2.0},
      {"=IF(A3,1,2)", kValue},
      {"=IFERROR(1/0,\"x\")", "x"},
      {"=IFERROR(5,\"x\")", 5.0},
      {"=ISERROR(A7)", true},
      {"=ISERROR(A1)", false},
      {"=ISNUMBER(A1)", true},
      {"=ISNUMBER(A6)", false},
      {"=ISTEXT(A3)", true},
      {"=ISTEXT(A1)", false},
      {"=ISBLANK(A5)", true},
      {"=ISBLANK(\"\")", false},
      {"=AND(TRUE,A1>1)", true},
      {"=AND(A3)", kValue},
      {"=OR(FALSE,0)", false},
      {"=OR(A7)", kDiv0},
      {"=NOT(0)", true},
      {"=NOT(\"x\")", kValue},
      {"=TRUE()", true},
      {"=FALSE()", false},
      {"=NA()", kNA},
      {"=CHOOSE(2,\"a\",\"b\",\"c\")", "b"},
      {"=SUM(CHOOSE(1,B1:B4,C1))", 10.0},
      {"=CHOOSE(4,\"a\",\"b\")", kValue},
      {"=INDEX(B1:C4,2,2)", "b"},
      {"=INDEX(B1:B4,3)", 3.0},
      {"=SUM(INDEX(B1:C4,0,1))", 10.0},
      {"=INDEX({1,2;3,4},2,1)", 3.0},
      {"=INDEX(B1:C4,5,1)", kRef},
      {"=MATCH(3,B1:B4,0)", 3.0},
      {"=MATCH(2.5,B1:B4)", 2.0},
      {"=MATCH(\"B*\",C1:C4,0)", 2.0},
      {"=MATCH(3,{4,3,2,1},-1)", 2.0},
      {"=MATCH(\"z\",C1:C4,0)", kNA},
      {"=VLOOKUP(3,B1:C4,2,FALSE)", "c"},
      {"=VLOOKUP(2.5,B1:C4,2)", "b"},
      {"=VLOOKUP(9,B1:C4,2,FALSE)", kNA},
      {"=VLOOKUP(1,B1:C4,3)", kRef},
      {"=VLOOKUP(1,B1:C4,0)", kValue},
      {"=HLOOKUP(30,E1:H2,2,FALSE)", "y"},
      {"=HLOOKUP(5,E1:H2,2)", kNA},
      {"=LEFT(\"abc\",2)", "ab"},
      {"=LEFT(\"abc\")", "a"},
      {"=LEFT(\"\xC3\xA9\xE2\x80\xA6x\",2)", "\xC3\xA9\xE2\x80\xA6"},
      {"=LEFT(\"abc\",-1)", kValue},
      {"=RIGHT(\"abc\",2)", "bc"},
      {"=RIGHT(\"abc\",5)", "abc"},
      {"=RIGHT(\"abc\",-1)", kValue},
      {"=MID(\"abcdef\",2,3)", "bcd"},
      {"=MID(\"abc\",5,2)", ""},
      {"=MID(\"abc\",0,1)", kValue},
      {"=LEN(\"a\xE2\x80\xA6\")", 2.0},
      {"=LEN(A1)", 1.0},
      {"=LEN(A7)", kDiv0},
      {"=CONCATENATE(\"a\",1,TRUE)", "a1TRUE"},
      {"=CONCATENATE(\"a\",A7)", kDiv0},
      {"=TEXT(1234.567,\"#,##0.00\")", "1,234.57"},
      {"=TEXT(0.25,\"0%\")", "25%"},
      {"=TEXT(2.675,\"0.00\")", "2.68"},
      {"=TEXT(-A5,\"0\")", "0"},
      {"=TEXT(-5,\"0.0\")", "-5.0"},
      {"=TEXT(-5,\"0;(0)\")", "(5)"},
      {"=TEXT(DATE(2024,3,5),\"yyyy-mm-dd\")", "2024-03-05"},
      {"=TEXT(45000,\"mmm d, yyyy\")", "Mar 15, 2023"},
      {"=TEXT(0.75,\"h:mm AM/PM\")", "6:00 PM"},
      {"=TEXT(\"abc\",\"0\")", "abc"},
      {"=TEXT(1/0,\"0\")", kDiv0},
      {"=DATE(2024,1,31)", 45322.0},
      {"=DATE(2024,14,1)", 45689.0},
      {"=DATE(1900,1,1)", 1.0},
      {"=DATE(-1,1,1)", kNum},
      {"=YEAR(45322)", 2024.0},
      {"=MONTH(45322)", 1.0},
      {"=DAY(45322)", 31.0},
      {"=DAY(60)", 29.0},
      {"=YEAR(-1)", kNum},
      {"=MONTH(\"x\")", kValue},
      {"=DAY(\"1/31/2024\")", 31.0},
      {"=EOMONTH(DATE(2024,1,15),1)", 45351.0},
      {"=EOMONTH(DATE(2024,1,15),-1)", 45291.0},
      {"=EOMONTH(-1,0)", kNum},
      {"=EDATE(DATE(2024,1,31),1)", 45351.0},
      {"=EDATE(\"x\",1)", kValue},
      {"=TODAY()", 45322.0},
      {"=NOW()", 45322.75},
      {"=NPV(0.1,100,100)", 173.55371900826447},
      {"=NPV(\"x\",1)", kValue},
      {"=IRR({-100,110})", 0.1},
      {"=IRR({100,100})", kNum},
      {"=PMT(0.01,12,1000)", -88.84878867834166},
      {"=PMT(0,10,1000)", -100.0},
      {"=PMT(0.01,0,1000)", kNum},
      {"=PV(0.05,10,-100)", 772.1734929184817},
      {"=PV(\"x\",1,1)", kValue},
      {"=FV(0.05,10,-100)", 1257.789253554884},
      {"=FV(0,10,-100)", 1000.0},
      {"=FV(0.05,\"x\",-100)", kValue},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameResult(Calc(c.formula), c.result)) << c.formula;
}

TEST_F(CalculationTest, EveryFunctionOfTheTableHasACase) {
  // The table's names, so that a function added to it gets a case above.
  std::vector<std::string> names;
  for (size_t i = 0; i < calc::FunctionCount(); ++i) names.emplace_back(calc::FunctionAt(int(i)).name);
  EXPECT_EQ(names.size(), 71u);
  EXPECT_EQ(calc::FindFunction("VLOOKUP") >= 0, true);
  EXPECT_EQ(calc::FindFunction("MEDIAN"), -1);
}

TEST_F(CalculationTest, AFormulaReadsTheCellsOfItsRowOrColumnOfABlock) {
  R("J1:J3")->Value("=B1:B3*10");  // each row reads its own B cell
  EXPECT_TRUE(SameResult(V("J2"), 20.0));
  R("B8")->Formula("=B1:B4");
  EXPECT_TRUE(SameResult(V("B8"), kValue));
  R("G5")->Formula("=E1:H1");
  EXPECT_TRUE(SameResult(V("G5"), 30.0));
}

TEST_F(CalculationTest, NamesAtBothLevelsAreFoundFromTheSheetTheyAreUsedOn) {
  auto sheet2 = book->Sheets()->Add(Variant(), Variant(sheet));
  sheet2->Name("Sheet2");
  sheet2->Range("A1")->Value(200.0);
  book->Names()->Add("Rate", "=0.05");
  book->Names()->Add("Loc", "=Sheet1!$A$1");
  book->Names()->Add("Sheet2!Loc", "=Sheet2!$A$1");
  book->Names()->Add("Data", "=Sheet1!$B$1:$B$4");
  R("K1")->Formula("=loc*2");
  R("K2")->Formula("=SUM(Data)*RATE");
  R("K3")->Formula("=Sheet2!Loc");
  sheet2->Range("B1")->Formula("=Loc+1");
  sheet2->Range("B2")->Formula("=Sheet1!K1");
  EXPECT_TRUE(SameResult(V("K1"), 10.0));
  EXPECT_TRUE(SameResult(V("K2"), 0.5));
  EXPECT_TRUE(SameResult(V("K3"), 200.0));
  EXPECT_TRUE(SameResult(sheet2->Range("B1")->Value(), 201.0));
  EXPECT_TRUE(SameResult(sheet2->Range("B2")->Value(), 10.0));

  // A name changed, a cell it stands for changed, a name deleted.
  book->Names()->Item("Rate")->RefersTo("=0.1");
  EXPECT_TRUE(SameResult(V("K2"), 1.0));
  R("A1")->Value(7.0);
  EXPECT_TRUE(SameResult(V("K1"), 14.0));
  EXPECT_TRUE(SameResult(sheet2->Range("B2")->Value(), 14.0));
  sheet2->Range("A1")->Value(300.0);
  EXPECT_TRUE(SameResult(sheet2->Range("B1")->Value(), 301.0));
  book->Names()->Item("Sheet2!Loc")->Delete();
  EXPECT_TRUE(SameResult(sheet2->Range("B1")->Value(), 8.0));  // the workbook's Loc now
  book->Names()->Item("Data")->Delete();
  EXPECT_TRUE(SameResult(V("K2"), kName));
}

TEST_F(CalculationTest, AnotherOpenWorkbookIsReadUntilItCloses) {
  R("K1")->Formula("=[Book2]Sheet1!B1*2");
  EXPECT_TRUE(SameResult(V("K1"), kRef));
  auto other = app->Workbooks()->Add();
  other->Sheets()->Item(1)->Range("B1")->Value(5.0);
  EXPECT_TRUE(SameResult(V("K1"), 10.0));
  other->Sheets()->Item(1)->Range("B1")->Value(6.0);
  EXPECT_TRUE(SameResult(V("K1"), 12.0));
  other->Close();
  EXPECT_TRUE(SameResult(V("K1"), kRef));
}

TEST_F(CalculationTest, ManualCalculationLeavesValuesStaleUntilCalculate) {
  R("K1")->Formula("=A1*2");
  R("K2")->Formula("=K1+1");
  EXPECT_TRUE(SameResult(V("K2"), 11.0));
  app->Calculation(xlCalculationManual);
  R("A1")->Value(7.0);
  EXPECT_TRUE(SameResult(V("K1"), 10.0));
  EXPECT_TRUE(SameResult(V("K2"), 11.0));
  // A formula entered is calculated from the values as they are.
  R("K3")->Formula("=K1+A1");
  EXPECT_TRUE(SameResult(V("K3"), 17.0));
  app->Calculate();
  EXPECT_TRUE(SameResult(V("K1"), 14.0));
  EXPECT_TRUE(SameResult(V("K2"), 15.0));
  EXPECT_TRUE(SameResult(V("K3"), 21.0));
  R("A1")->Value(1.0);
  EXPECT_TRUE(SameResult(V("K2"), 15.0));
  app->Calculation(xlCalculationSemiautomatic);  // back to (semi-)automatic calculates
  EXPECT_TRUE(SameResult(V("K2"), 3.0));
}

TEST_F(CalculationTest, AutomaticCalculationCalculatesOnlyWhatAWriteMadeDirty) {
  for (int r = 1; r <= 50; ++r) R("K" + std::to_string(r))->Formula("=B1+" + std::to_string(r));
  R("L1")->Formula("=B2*2");
  V("K1");
  const uint64_t before = app->Calc().Evaluations();
  R("B2")->Value(5.0);
  EXPECT_TRUE(SameResult(V("L1"), 10.0));
  EXPECT_EQ(app->Calc().Evaluations() - before, 1u);
  R("B1")->Value(2.0);
  EXPECT_TRUE(SameResult(V("K50"), 52.0));
  EXPECT_EQ(app->Calc().Evaluations() - before, 51u);
  V("K50");
  EXPECT_EQ(app->Calc().Evaluations() - before, 51u);  // reading alone calculates nothing
}

TEST_F(CalculationTest, ACircularReferenceGivesZeroAndFinishes) {
  R("K1")->Formula("=K2+1");
  R("K2")->Formula("=K1+1");
  R("K3")->Formula("=K1+5");
  R("K4")->Formula("=K4*2+1");
  EXPECT_TRUE(SameResult(V("K1"), 0.0));
  EXPECT_TRUE(SameResult(V("K2"), 0.0));
  EXPECT_TRUE(SameResult(V("K3"), 5.0));
  EXPECT_TRUE(SameResult(V("K4"), 0.0));
  R("K2")->Value(1.0);  // the circle broken
  EXPECT_TRUE(SameResult(V("K3"), 7.0));
}

TEST_F(CalculationTest, AChainOfAHundredThousandFormulasNeedsNoDeepStack) {
  const int n = 100000;
  vba::Array formulas(1, n, 1, 1);
  formulas(1, 1) = 1.0;
  for (int r = 2; r <= n; ++r) formulas(r, 1) = "=M" + std::to_string(r - 1) + "+1";
  R("M1:M" + std::to_string(n))->Formula(Variant(std::move(formulas)));
  EXPECT_TRUE(SameResult(V("M" + std::to_string(n)), double(n)));
  R("M1")->Value(0.0);
  EXPECT_TRUE(SameResult(V("M" + std::to_string(n)), double(n - 1)));
}

TEST_F(CalculationTest, InsertingAndDeletingKeepValuesRight) {
  R("K1")->Value(1.0);
  R("K2")->Value(2.0);
  R("K3")->Formula("=SUM(K1:K2)");
  R("L1")->Formula("=K3*10");
  R("L2")->Formula("=INDEX(K1:K3,3)");
  book->Names()->Add("Top", "=Sheet1!$K$1");
  R("L3")->Formula("=Top+100");
  EXPECT_TRUE(SameResult(V("L1"), 30.0));

  R("2:2")->Insert();  // K1, then an empty row, then 2 and the sum
  EXPECT_EQ(vba::CStr(R("K4")->Formula()), "=SUM(K1:K3)");
  R("K2")->Value(5.0);
  EXPECT_TRUE(SameResult(V("K4"), 8.0));
  EXPECT_TRUE(SameResult(V("L1"), 80.0));
  EXPECT_TRUE(SameResult(V("L3"), 2.0));  // INDEX reads the grown block
  EXPECT_TRUE(SameResult(V("L4"), 101.0));

  R("1:1")->Delete();  // K1, L1 and the name's cell go
  EXPECT_EQ(vba::CStr(R("K3")->Formula()), "=SUM(K1:K2)");
  EXPECT_TRUE(SameResult(V("K3"), 7.0));
  EXPECT_TRUE(SameResult(V("L2"), 7.0));
  EXPECT_TRUE(SameResult(V("L3"), kRef));
  R("K1")->Value(10.0);
  EXPECT_TRUE(SameResult(V("K3"), 12.0));
  EXPECT_TRUE(SameResult(V("L2"), 12.0));

  R("K:K")->Delete();  // the block INDEX reads goes
  R("A:A")->Insert();
  EXPECT_TRUE(SameResult(V("L2"), kRef));
}

TEST_F(CalculationTest, CopyAndPasteSpecialKeepValuesRight) {
  R("K1")->Formula("=B1*2");
  R("K1")->Copy(R("K2:K4"));
  EXPECT_TRUE(SameResult(V("K4"), 8.0));
  R("B4")->Value(10.0);
  EXPECT_TRUE(SameResult(V("K4"), 20.0));
  R("K1:K4")->Copy();
  R("M1")->PasteSpecial(xlPasteValues);
  R("B1")->Value(100.0);
  EXPECT_TRUE(SameResult(V("M1"), 2.0));  // a value, no longer a formula
  R("R1")->PasteSpecial(xlPasteFormulas);
  EXPECT_EQ(vba::CStr(R("R1")->Formula()), "=I1*2");
  EXPECT_TRUE(SameResult(V("R1"), 0.0));
  R("I1")->Value(4.0);
  EXPECT_TRUE(SameResult(V("R1"), 8.0));
}

TEST_F(CalculationTest, ALoadedResultStaysUntilSomethingItReadsChanges) {
  R("K1")->Formula("=FUTUREFUNCTION(B1)");
  R("K1")->SetFormulaResult(42.0);
  R("K2")->Formula("=K1+1");
  EXPECT_TRUE(SameResult(V("K1"), 42.0));
  EXPECT_TRUE(SameResult(V("K2"), 43.0));
  R("B1")->Value(2.0);
  EXPECT_TRUE(SameResult(V("K1"), kName));

  R("K3")->Formula("=B2*3");
  R("K3")->SetFormulaResult(1.0);
  app->Calc().CalculateWorkbook(*book);  // a file asking to be calculated on opening
  EXPECT_TRUE(SameResult(V("K3"), 6.0));
}

// Many formulas reading the same whole row or column are marked as one; each
// write after a calculation marks them again, and one entered later is
// marked with them.
TEST_F(CalculationTest, FormulasReadingWholeLinesFollowEveryWrite) {
  R("K20:M20")->Value("=SUM(30:30)");
  R("K21")->Formula("=K20+1");
  R("N20")->Formula("=COUNT(Q:Q)");
  R("B30")->Value(2.0);
  R("C30")->Value(3.0);  // a second write before any read
  EXPECT_TRUE(SameResult(V("M20"), 5.0));
  EXPECT_TRUE(SameResult(V("K21"), 6.0));
  R("D30")->Value(4.0);
  EXPECT_TRUE(SameResult(V("K20"), 9.0));
  R("P20")->Formula("=SUM(30:30)*2");
  R("E30")->Value(1.0);
  EXPECT_TRUE(SameResult(V("P20"), 20.0));
  EXPECT_TRUE(SameResult(V("K21"), 11.0));
  app->Calculation(xlCalculationManual);
  R("Q5")->Value(1.0);
  R("Q6")->Value(1.0);
  app->Calculate();
  EXPECT_TRUE(SameResult(V("N20"), 2.0));
  R("Q7")->Value(1.0);
  app->Calculate();
  EXPECT_TRUE(SameResult(V("N20"), 3.0));
}

// Inserting and deleting read again only the formulas the edit reaches; after
// each edit, and a write after it, every value of three sheets in two books
// is what a calculation from scratch gives.
TEST_F(CalculationTest, AfterInsertAndDeleteEveryValueEqualsAFullCalculation) {
  auto other = book->Sheets()->Add(Variant(), Variant(sheet));
  other->Name("Other");
  auto second = app->Workbooks()->Add();
  auto far = second->SheetList().front();
  book->Names()->Add("Block", "=Sheet1!$B$2:$D$6");
  for (int r = 2; r <= 12; ++r)
    for (int c = 2; c <= 6; ++c) R(ColumnLetters(c) + std::to_string(r))->Value(double(r * 10 + c));
  const char* formulas[] = {"=B2+C3",       "=SUM(B2:D6)",         "=SUM(B:B)",          "=SUM(3:3)",
                            "=Other!$A:$A*2", "=$B:$B*2",           "=SUM(Block)",        "=Other!A1+B4",
                            "=INDEX(B2:F12,3,2)", "=COUNT(B5:F5)",  "=IFERROR(B7*2,-1)",  "=H14+H15",
                            "=SUM(H14:H17)",      "=SUM(B1:B1048576)",   "=SUM(A2:XFD2)",      "=SUM(B3:INDEX(B:B,6))"};
  int row = 14;
  for (const char* f : formulas) R("H" + std::to_string(row++))->Formula(f);
  for (int r = 1; r <= 40; ++r) other->Range("A" + std::to_string(r))->Value(double(r));
  other->Range("B1")->Formula("=Sheet1!B3*10");
  other->Range("B2")->Formula("=SUM(Sheet1!C:C)");
  other->Range("B3")->Formula("=Sheet1!F12+Sheet1!H15");
  far->Range("A1")->Formula("=[Book1]Sheet1!D4+1");
  far->Range("A2")->Formula("=SUM([Book1]Sheet1!B2:B12)");
  far->Range("A3")->Formula("=[Book1]Other!B2");

  auto values = [&] {
    std::vector<Variant> out;
    for (int r = 1; r <= 32; ++r)
      for (int c = 1; c <= 12; ++c) out.push_back(R(ColumnLetters(c) + std::to_string(r))->Value());
    for (const auto& s : {other, far})
      for (int r = 1; r <= 4; ++r) out.push_back(s->Range("B" + std::to_string(r))->Value());
    out.push_back(far->Range("A1")->Value());
    out.push_back(far->Range("A2")->Value());
    out.push_back(far->Range("A3")->Value());
    return out;
  };
  const LinesEdit steps[] = {{"3:3", true},   {"5:6", false}, {"C:C", true},  {"B:B", false},
                        {"1:1", true},   {"2:2", false}, {"H:H", false}, {"20:21", true},
                        {"1048576:1048576", false}, {"XFD:XFD", true}, {"A:A", true}, {"4:4", false}};
  double written = 1;
  for (const LinesEdit& step : steps) {
    SCOPED_TRACE(step.Said());
    step.On(*sheet);
    for (int pass = 0; pass < 2; ++pass) {
      ExpectValuesKept(values, [&] { app->CalculateFullRebuild(); });
      R("D5")->Value(written += 7);  // what the edit moved still marks its readers
    }
  }
}

// Each cell's direct dependents as the engine finds them, in order.
std::vector<std::vector<std::tuple<const Worksheet*, int32_t, int32_t>>> DependentsOf(
    Application& app, const Worksheet& sheet, const std::vector<std::pair<int32_t, int32_t>>& cells) {
  std::vector<std::vector<std::tuple<const Worksheet*, int32_t, int32_t>>> out;
  for (const auto& [row, column] : cells) {
    std::vector<std::tuple<const Worksheet*, int32_t, int32_t>> list;
    for (const auto& p : app.Calc().DirectDependents(sheet, row, column)) list.emplace_back(p.sheet, p.row, p.column);
    std::sort(list.begin(), list.end());
    out.push_back(std::move(list));
  }
  return out;
}

// Edits near the top move nearly every formula, so that the engine moves its
// index of what each formula reads in one pass. After each group of edits,
// a write to any cell reaches exactly the formulas that read it now: every
// value equals a full calculation, and each cell's dependents are those the
// engine finds once it read every formula afresh.
TEST_F(CalculationTest, AfterEditsMovingEveryFormulaEachWriteReachesItsReaders) {
  auto other = book->Sheets()->Add(Variant(), Variant(sheet));
  other->Name("Other");
  book->Names()->Add("Block", "=Sheet1!$B$3:$D$9");
  book->Names()->Add("Spread", "=Sheet1:Other!$C$4");
  for (int r = 2; r <= 12; ++r)
    for (int c = 2; c <= 6; ++c) R(ColumnLetters(c) + std::to_string(r))->Value(double(r * 10 + c));
  struct Case {
    const char* formula;  // what the formula reads: across the edited lines, or past them
  } cases[] = {
      {"=B3+C4"},                  // single cells
      {"=SUM(B2:D6)"},             // a block of few parts
      {"=SUM(B2:Z100)"},           // a block of many parts, followed as a group
      {"=SUM(B:B)"},               // a whole column
      {"=SUM(3:3)"},               // a whole row
      {"=SUM(B1:B1048576)"},       // a column written as a block
      {"=SUM(Sheet1:Other!B5)"},   // a span of sheets
      {"=SUM(Block)"},             // a name
      {"=Spread*2"},               // a name over a span of sheets
      {"=SUM(B3:INDEX(B:B,6))"},   // the range operator
      {"=INDEX(B2:F12,3,2)"},
      {"=Other!B2+B6"},            // another sheet
      {"=B4*3"},                   // lost when row 4 goes
      {"=SUM(B2:B4)"},             // shrinks when row 3 goes
      {"=$B$7*2+F12"},
      {"=L3+1"},                   // a formula
      {"=SUM(B40:C41)+B100"},      // past the blocks filled
  };
  int row = 3;
  for (const Case& c : cases) R("L" + std::to_string(row++))->Formula(c.formula);
  other->Range("B1")->Formula("=Sheet1!B3*10");
  other->Range("B2")->Formula("=SUM(Sheet1!B2:B12)");
  other->Range("B3")->Formula("=Sheet1!C5+Sheet1!L4");
  other->Range("B4")->Formula("=SUM(Sheet1!3:4)");
  other->Range("B5")->Value(7.0);

  const char* inputs[] = {"B2", "B3", "B4", "B5", "C3", "C4", "C5", "D6", "D9", "F12", "B40", "C41", "B100", "Z100",
                          "E3", "B7", "L3", "L4", "M3"};
  const Rect all{1, 1, 30, 14};
  auto values = [&] {
    std::vector<Variant> out;
    for (int r = all.top; r <= all.bottom; ++r)
      for (int c = all.left; c <= all.right; ++c) out.push_back(R(ColumnLetters(c) + std::to_string(r))->Value());
    for (int r = 1; r <= 5; ++r) out.push_back(other->Range("B" + std::to_string(r))->Value());
    return out;
  };
  auto dependents = [&] {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const char* input : inputs) {
      const auto cell = R(input);
      cells.emplace_back(vba::CLng(cell->Row()), vba::CLng(cell->Column()));
    }
    return DependentsOf(*app, *sheet, cells);
  };
  const std::vector<std::vector<LinesEdit>> groups = {
      {{"2:2", true}},
      {{"4:4", false}},
      {{"2:2", true}, {"2:2", false}, {"2:2", true}, {"2:2", false}},  // again and again
      {{"1:3", true}},
      {{"2:3", false}},
      {{"3:3", false}},
      {{"A:A", true}},
      {{"C:C", false}},
      {{"2:2", true}, {"A:A", true}, {"3:3", false}, {"B:B", false}},
  };
  double written = 1;
  for (size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    for (const LinesEdit& e : groups[g]) e.On(*sheet);
    for (const char* input : inputs) {
      SCOPED_TRACE(std::string("written to ") + input);
      if (vba::CBool(R(input)->HasFormula())) continue;
      R(input)->Value(written += 3);
      ExpectValuesKept(values, [&] { app->CalculateFull(); });
    }
    ExpectDependentsKept(*app, dependents);  // in the order of inputs
  }
}

// Enough formulas that the edit shares its work out over threads. Each cell
// of A has two readers on its sheet (B and C), some a third on another sheet;
// some readers are removed and others take their places before the edits.
// After each edit a write to any input reaches exactly its readers now: the
// values equal a full calculation and the dependents those found afresh.
TEST_F(CalculationTest, AfterLargeEditsEachCellsReadersFollowIt) {
  constexpr int kRows = 8200;
  auto other = book->Sheets()->Add(Variant(), Variant(sheet));
  other->Name("Other");
  const std::string last = std::to_string(kRows);
  R("A1:A" + last)->Value(2.0);
  R("B1:B" + last)->Formula("=A1*2");
  R("C1:C" + last)->Formula("=A1*3+1");
  other->Range("A1:A" + last)->Formula("=Sheet1!A1*10");
  // A first reader gone and a second gone, each place taken by a new one.
  R("B7")->ClearContents();
  R("D7")->Formula("=A7-1");
  R("C9")->ClearContents();
  R("D9")->Formula("=A9-2");
  R("E9")->Formula("=A9-3");
  const int watched[] = {1, 2, 7, 8, 9, 10, 99, 100, 999, 1000, kRows};
  auto values = [&] {
    std::vector<Variant> out;
    for (int r : watched)
      for (int c = 1; c <= 5; ++c) out.push_back(R(ColumnLetters(c) + std::to_string(r))->Value());
    for (int r : watched) out.push_back(other->Range("A" + std::to_string(r))->Value());
    return out;
  };
  auto dependents = [&] {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int r : watched)
      for (int c = 1; c <= 2; ++c) cells.emplace_back(r, c);
    return DependentsOf(*app, *sheet, cells);
  };
  const LinesEdit edits[] = {{"2:2", true}, {"8:9", false}, {"1:1", true}, {"2:3", false}, {"A:A", true}, {"B:B", false}};
  double written = 1;
  for (const LinesEdit& e : edits) {
    SCOPED_TRACE(e.Said());
    e.On(*sheet);
    for (int r : watched) {
      const auto cell = sheet->Cells()->Item(r, 1);
      if (!vba::CBool(cell->HasFormula())) cell->Value(written += 3);
    }
    ExpectValuesKept(values, [&] { app->CalculateFull(); });
    ExpectDependentsKept(*app, dependents);
  }
  // Row 8 went with the second edit: the other sheet's reader of it is #REF!.
  EXPECT_EQ(vba::CStr(other->Range("A8")->Formula()), "=Sheet1!#REF!*10");
}

// A formula that reads the line it stands on elsewhere gives another value
// once moved, though nothing it reads moved.
TEST_F(CalculationTest, AMovedFormulaReadingItsOwnRowIsCalculatedAgain) {
  auto other = book->Sheets()->Add(Variant(), Variant(sheet));
  other->Name("Other");
  for (int r = 1; r <= 40; ++r) other->Range("A" + std::to_string(r))->Value(double(r));
  R("H18")->Formula("=Other!$A:$A*2");
  EXPECT_TRUE(SameResult(V("H18"), 36.0));
  R("3:4")->Insert();
  EXPECT_TRUE(SameResult(V("H20"), 40.0));
  R("1:1")->Delete();
  EXPECT_TRUE(SameResult(V("H19"), 38.0));
}

// A book opened from its file: its formulas are calculated from what it
// holds and what other open books hold, formulas of other books reading it
// find it, and writes on either side reach the readers on the other.
TEST_F(CalculationTest, ABookOpenedFromItsFileAndTheBooksReadingItFollowEachOther) {
  TempFolder folder;
  const std::string path = folder.File("Source.xlsx");
  {
    auto source = app->Workbooks()->Add();
    auto s = source->SheetList().front();
    s->Range("A1")->Value(21.0);
    s->Range("A2")->Formula("=A1*2");
    s->Range("A3")->Formula("=[Book1]Sheet1!B1+A2");
    source->SaveAs(path);
    source->Close();
  }
  R("D1")->Formula("=[Source.xlsx]Sheet1!A2+1");
  R("D2")->Formula("=[Source.xlsx]Sheet1!A3+1");
  EXPECT_TRUE(SameResult(V("D1"), kRef));  // not open yet
  R("B1")->Value(2.0);  // the file's result of A3 (43) is stale
  auto opened = app->Workbooks()->Open(path);
  ASSERT_NE(opened, nullptr);
  auto s = opened->SheetList().front();
  EXPECT_TRUE(SameResult(s->Range("A3")->Value(), Variant(44.0)));
  EXPECT_TRUE(SameResult(V("D1"), Variant(43.0)));
  EXPECT_TRUE(SameResult(V("D2"), Variant(45.0)));
  s->Range("A1")->Value(5.0);
  EXPECT_TRUE(SameResult(V("D1"), Variant(11.0)));
  R("B1")->Value(100.0);
  EXPECT_TRUE(SameResult(s->Range("A3")->Value(), Variant(110.0)));
  EXPECT_TRUE(SameResult(V("D2"), Variant(111.0)));
}

// The engine's index of formula cells against a map, through growth and
// erases among keys crowded into few places (as a block's cells are).
TEST(NodeIndexTest, FindsWhatWasSetAndNothingErased) {
  std::mt19937 random(7);
  calc::NodeIndex index;
  std::map<uint64_t, uint32_t> want;
  for (int step = 0; step < 20000; ++step) {
    const uint64_t key = uint64_t(random() % 64) << 16 | uint64_t(random() % 64);
    if (random() % 3 == 0) {
      index.Erase(key);
      want.erase(key);
    } else {
      index.Set(key, uint32_t(step));
      want[key] = uint32_t(step);
    }
    if (step % 997 == 0) {
      ASSERT_EQ(index.Size(), want.size());
      std::map<uint64_t, uint32_t> seen;
      for (const auto& [k, id] : index) seen[k] = id;
      ASSERT_EQ(seen, want);
    }
    const uint32_t* found = index.Find(key);
    const auto expected = want.find(key);
    ASSERT_EQ(found != nullptr, expected != want.end()) << "step " << step;
    if (found) {
      ASSERT_EQ(*found, expected->second);
    }
  }
  for (const auto& [k, id] : want) index.Erase(k);
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.begin() != index.end(), false);
}

// Random writes, inserts, deletes and pastes; now and then every value is
// compared with what a full calculation from scratch gives.
TEST_F(CalculationTest, AfterRandomEditsEveryValueEqualsAFullCalculation) {
  auto other = book->Sheets()->Add(Variant(), Variant(sheet));
  other->Name("Other");
  std::mt19937 random(20240131);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto cell = [&](int row, int column) { return ColumnLetters(column) + std::to_string(row); };
  const int rows = 30, columns = 8;
  auto formulaFor = [&](int row, int column) -> std::string {
    // References to rows above only, so that no circle can form.
    const int r = pick(1, row - 1), c = pick(1, columns);
    switch (pick(0, 7)) {
      case 0: return "=" + cell(r, c) + "+" + std::to_string(pick(1, 9));
      case 1: return "=SUM(" + cell(pick(1, r), 1) + ":" + cell(r, c) + ")";
      case 2: return "=IF(" + cell(r, c) + ">5," + cell(pick(1, row - 1), column) + ",\"low\")";
      case 3: return "=Other!" + cell(pick(1, rows), pick(1, columns)) + "*2";
      case 4: return "=IFERROR(" + cell(r, c) + "/" + cell(pick(1, row - 1), pick(1, columns)) + ",0)";
      case 5: return "=INDEX(" + cell(1, c) + ":" + cell(r, c) + "," + std::to_string(pick(1, r)) + ")";
      case 6: return "=SUM(Other!" + ColumnLetters(c) + ":" + ColumnLetters(c) + ")+COUNT(" + std::to_string(r) + ":" +
                     std::to_string(r) + ")";
      default: return "=COUNTIF(" + cell(1, c) + ":" + cell(r, c) + ",\"\")+LEN(" + cell(r, c) + ")";
    }
  };
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) other->Range(cell(r, c))->Value(double(pick(0, 9)));
  const Rect all{1, 1, rows + 10, columns + 10};
  auto values = [&] {
    std::vector<Variant> out;
    for (int r = all.top; r <= all.bottom; ++r)
      for (int c = all.left; c <= all.right; ++c) out.push_back(R(cell(r, c))->Value());
    return out;
  };
  int checked = 0;
  auto check = [&](int step) {
    const std::vector<Variant> kept = values();
    app->CalculateFullRebuild();
    const std::vector<Variant> full = values();
    for (size_t i = 0; i < kept.size(); ++i) {
      const int r = int(i) / all.Columns() + 1, c = int(i) % all.Columns() + 1;
      checked += vba::CBool(R(cell(r, c))->HasFormula());
      EXPECT_TRUE(SameResult(kept[i], full[i]))
          << "step " << step << " " << cell(r, c) << " " << vba::CStr(R(cell(r, c))->Formula());
    }
  };
  for (int step = 1; step <= 650; ++step) {
    const int row = pick(2, rows), column = pick(1, columns);
    const int op = pick(0, 99);
    if (op < 7) {
      R(std::to_string(pick(2, rows)) + ":" + std::to_string(pick(2, rows)))->Insert();
    } else if (op < 14) {
      const int first = pick(2, rows);
      R(std::to_string(first) + ":" + std::to_string(first + pick(0, 1)))->Delete();
    } else if (op < 19) {
      R(ColumnLetters(pick(1, columns)) + ":" + ColumnLetters(pick(1, columns)))->Insert();
    } else if (op < 22) {
      R(cell(1, column))->EntireColumn()->Delete();
    } else if (op < 30) {
      R(cell(row, column) + ":" + cell(std::min(rows, row + 2), column))->Copy();
      R(cell(pick(row, rows), pick(1, columns)))->PasteSpecial(pick(0, 1) ? xlPasteAll : xlPasteFormulas);
    } else if (op < 40) {
      other->Range(cell(pick(1, rows), pick(1, columns)))->Value(double(pick(0, 9)));
    } else if (op < 45) {
      R(cell(row, column))->ClearContents();
    } else if (op < 56) {
      R(cell(pick(1, rows), column))->Value(double(pick(0, 9)));
    } else if (op < 60) {
      // Edits reaching the sheet's last row or column.
      const char* edges[] = {"1048576:1048576", "XFD:XFD", "1048570:1048576", "XFA:XFD"};
      auto lines = R(edges[pick(0, 3)]);
      if (pick(0, 1)) lines->Insert();
      else lines->Delete();
      if (pick(0, 1)) R(std::to_string(pick(rows + 1, rows + 9)) + ":1048576")->Delete();
    } else {
      R(cell(row, column))->Formula(formulaFor(row, column));
    }
    if (step % 7 == 0) V("A1");  // read now and then, as commands do
    if (step % 50 == 0) check(step);
  }
  EXPECT_GT(checked, 200) << "the edits should leave formulas to compare";
}

// The benchmark's model, smaller: every formula's value as calculated
// without the engine, on entry, after a full calculation, after the engine
// forgot what it knew, and after an input the lookups and chains read moved.
TEST_F(CalculationTest, ModelOfLookupsAndChainsGivesEveryCellItsValue) {
  model::CalcModel m;
  m.rows = 60;
  m.columns = 100;
  m.tableRows = 40;
  auto calc = m.Build(*book);
  auto check = [&](const model::CalcModel& model, const char* when) {
    const std::vector<double> want = model.Expected();
    int wrong = 0;
    for (int row = 1; row <= model.rows; ++row)
      for (int column = 1; column <= model.columns; ++column) {
        const Variant got = calc->Cells(row, column)->Value();
        const double w = want[size_t(row - 1) * size_t(model.columns) + size_t(column - 1)];
        if (!SameResult(got, Variant(w)) && ++wrong <= 5)
          ADD_FAILURE() << when << ": " << ColumnLetters(column) << row << " "
                        << calc->Cells(row, column)->Formula().AsString();
      }
    EXPECT_EQ(wrong, 0) << when;
  };
  check(m, "entered");
  app->CalculateFull();
  check(m, "full");
  app->CalculateFullRebuild();
  check(m, "rebuilt");
  // The table's value for key 7 and the input every chain starts from change.
  auto inputs = book->Sheets()->Item("Inputs");
  inputs->Cells(7, 13)->Value(1234.25);
  inputs->Cells(1, 1)->Value(999.0);
  const std::vector<double> before = m.Expected();
  int changedLookups = 0;
  for (int row = 1; row <= m.rows; ++row)
    for (int column = 1; column <= m.columns; ++column)
      if ((m.KindAt(column) == model::CalcModel::Kind::VLookup ||
           m.KindAt(column) == model::CalcModel::Kind::IndexMatch) && m.LookedUp(row, column) == 7) {
        ++changedLookups;
        EXPECT_TRUE(SameResult(calc->Cells(row, column)->Value(), Variant(1234.25))) << ColumnLetters(column) << row;
      }
  EXPECT_GT(changedLookups, 0);
  const double chainStart = before[5];  // F1
  EXPECT_TRUE(SameResult(calc->Range("F1")->Value(), Variant(1000.0))) << chainStart;
  EXPECT_TRUE(SameResult(calc->Range("F2")->Value(), Variant(501.0)));
}

// The model saved and opened again: its file asks to be calculated when it
// opens, and every formula is calculated once, to its value.
TEST_F(CalculationTest, AModelOpenedFromItsFileCalculatesEachFormulaOnceToItsValue) {
  model::CalcModel m;
  m.rows = 60;
  m.tableRows = 40;
  TempFolder folder;
  const std::string path = folder.File("Model.xlsx");
  {
    auto made = app->Workbooks()->Add();
    m.Build(*made);
    made->SaveAs(path);
    made->Close();
  }
  auto reader = Application::Create();
  auto opened = reader->Workbooks()->Open(path);
  EXPECT_EQ(reader->Calc().FormulaCount(), m.Formulas());
  EXPECT_EQ(reader->Calc().Evaluations(), m.Formulas());
  auto calc = opened->Sheets()->Item("Calc");
  const std::vector<double> want = m.Expected();
  int wrong = 0;
  for (int row = 1; row <= m.rows; ++row)
    for (int column = 1; column <= m.columns; ++column)
      if (!SameResult(calc->Cells(row, column)->Value(), Variant(want[size_t(row - 1) * 100 + size_t(column - 1)])) &&
          ++wrong <= 5)
        ADD_FAILURE() << ColumnLetters(column) << row << " " << calc->Cells(row, column)->Formula().AsString();
  EXPECT_EQ(wrong, 0);
}

// Reads made without values: a row of cells walked column by column, where
// the columns hold different rows (the place a row had in one column is not
// its place in the next), with gaps, texts and errors; a cell read twice in
// one formula, empty or not, between reads of others; each read again once
// the cell changes.
TEST_F(CalculationTest, CellsReadInPlaceGiveWhatTheirValuesWould) {
  // J: rows 20-22; K: 21-22; L: 20 and 22 (a text); M: 22 (an error); I empty.
  R("J20")->Value(1.0);
  R("J21")->Value(2.0);
  R("J22")->Value(3.0);
  R("K21")->Value(20.0);
  R("K22")->Value(30.0);
  R("L20")->Value(100.0);
  R("L22")->Value("x");
  R("M22")->Formula("=NA()");
  const Case cases[] = {
      {"=SUM(J20:L20)", 101.0},
      {"=SUM(J21:L21)", 22.0},
      {"=SUM(J22:L22)", 33.0},
      {"=SUM(J22:M22)", kNA},
      {"=SUM(I22:K22)", 33.0},
      {"=SUM(I21:I21,K20:L20)", 100.0},
      {"=SUM(K20:L20)/2", 50.0},
      {"=COUNT(J22:M22)", 2.0},
      {"=COUNTA(I22:M22)", 4.0},
      {"=SUM(J20:L20)+SUM(J21:L21)", 123.0},
      {"=IF(J20>0,J20,-J20)", 1.0},
      {"=IF(K20>0,K20,K20+1)", 1.0},
      {"=IF(L22=\"x\",L22&L22,0)", "xx"},
      {"=IF(J21>1,J22,J21)", 3.0},
      {"=IF(J21>1,J21+J22+J21,0)", 7.0},
      {"=IF(1,\"a\",\"b\")", "a"},
      {"=IF(0,1,2)", 2.0},
      {"=IF(FALSE,1)", false},
      {"=IF(I20,1,2)", 2.0},
      {"=IF(\"TRUE\",1,2)", 1.0},
      {"=IF(L22,1,2)", kValue},
      {"=IF(J20<K20,,2)", 2.0},
      {"=IF(J20>K20,,2)", 0.0},
      {"=IF(M22>1,1,2)", kNA},
      {"=J20+K21*J20+L20", 121.0},
      // INDEX of a written reference, of several areas and of a row.
      {"=INDEX(E1:H1,3)", 30.0},
      {"=INDEX((B1:B4,E1:H2),2,3,2)", "y"},
      {"=INDEX((B1:B4,E1:H2),1,1,3)", kRef},
      {"=INDEX(B1:B4,MATCH(99,B1:B4,0))", kNA},
      {"=INDEX(B1:C4,-1)", kValue},
      {"=INDEX(B1:C4,1,3)", kRef},
      {"=SUM(INDEX(B1:C4,0,1),INDEX(E1:H1,1,0))", 110.0},
      {"=INDEX(B1:B4,MATCH(3,B1:B4,0))+INDEX(B1:B4,MATCH(B4,B1:B4,0))", 7.0},
      // A formula's value a single cell: a number, nothing, a text, an error.
      {"=INDEX(J20:L22,2,2)", 20.0},
      {"=INDEX(J20:L22,1,2)", 0.0},
      {"=INDEX(J20:L22,3,3)", "x"},
      {"=INDEX(J20:M22,3,4)", kNA},
      {"=J21", 2.0},
      {"=K20", 0.0},
      {"=L22", "x"},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameResult(Calc(c.formula), c.result)) << c.formula;

  R("Y20")->Formula("=IF(J20>0,J20*2,J20)");
  R("Y21")->Formula("=SUM(J20:L20)");
  EXPECT_TRUE(SameResult(V("Y20"), 2.0));
  R("J20")->Value("t");  // a text is greater than any number
  EXPECT_TRUE(SameResult(V("Y20"), kValue));
  EXPECT_TRUE(SameResult(V("Y21"), 100.0));
  R("K20")->Value(5.0);
  R("J20")->ClearContents();
  EXPECT_TRUE(SameResult(V("Y20"), 0.0));
  EXPECT_TRUE(SameResult(V("Y21"), 105.0));

  // An error of any code stops a sum, one whose code is 0 too.
  R("J30")->Value(E(0));
  R("K30")->Value(1.0);
  EXPECT_TRUE(SameResult(Calc("=SUM(J30:K30)"), E(0)));
  EXPECT_TRUE(SameResult(Calc("=SUM(K30,J30)"), E(0)));

  // A formula whose value is a formula's cell waits for it when it comes
  // first among the dirty ones.
  R("M21")->Formula("=Z50*3");
  R("Y22")->Formula("=INDEX(J20:M22,2,4)");
  EXPECT_TRUE(SameResult(V("Y22"), 0.0));
  app->Calculation(xlCalculationManual);
  R("J20")->Value(4.0);  // Y22 dirty first
  R("Z50")->Value(2.0);  // then M21
  app->Calculate();
  EXPECT_TRUE(SameResult(V("Y22"), 6.0));
}

// Lookups walking the table's cells where they are stored: the first exact
// match, texts in any case, the approximate ones stopping at the first item
// past the value.
TEST_F(CalculationTest, ExactLookupsFindTheFirstMatchInPlace) {
  struct Case {
    const char* formula;
    Variant want;
  };
  R("H1")->Value(3.0);
  R("H2")->Value("x");
  R("H3")->Value(3.0);
  R("H4")->Value(7.0);
  R("I1")->Value(1.0);
  R("I2")->Value(2.0);
  R("I3")->Value(3.0);
  R("I4")->Value(4.0);
  // Numbers equal within 15 digits: the first row among them.
  const double near[] = {7.0, 0.3, 0.1 + 0.2, -0.0, 1e300};
  for (int i = 0; i < 5; ++i) R("M" + std::to_string(i + 1))->Value(near[i]);
  const Case cases[] = {
      {"=MATCH(3,H1:H4,0)", 1.0},          {"=MATCH(\"X\",H1:H4,0)", 2.0},
      {"=VLOOKUP(3,H1:I4,2,FALSE)", 1.0},  {"=VLOOKUP(7,H1:I4,2,FALSE)", 4.0},
      {"=VLOOKUP(8,H1:I4,2,FALSE)", kNA},  {"=MATCH(5,H1:H4,1)", 3.0},
      {"=HLOOKUP(2,I2:I4,2,FALSE)", 3.0},  {"=MATCH(4,I1:I4,-1)", kNA},
      {"=INDEX(I1:I4,MATCH(7,H1:H4,0))", 4.0},
      {"=MATCH(0.3,M1:M5,0)", 2.0},        {"=MATCH(0.1+0.2,M1:M5,0)", 2.0},
      {"=MATCH(0,M1:M5,0)", 4.0},          {"=MATCH(7.000000000000001,M1:M5,0)", 1.0},
      {"=MATCH(7,M1:M5,0)", 1.0},          {"=MATCH(8,M1:M5,0)", kNA},
      {"=MATCH(1E+300,M1:M5,0)", 5.0},
      // Lookup values, column numbers and modes read from cells and comparisons.
      {"=VLOOKUP(H4,H1:I4,2,FALSE)", 4.0}, {"=VLOOKUP(Z1,H1:I4,2,FALSE)", kNA},
      {"=VLOOKUP(3,H1:I4,0,FALSE)", kValue}, {"=VLOOKUP(3,H1:I4,3,FALSE)", kRef},
      {"=VLOOKUP(3,H1:I4,I2,0)", 1.0},     {"=VLOOKUP(4,H1:I4,2,I5)", kNA},
      {"=VLOOKUP(3,H1:I4,2,1>2)", 1.0},    {"=VLOOKUP(\"x\",H1:I4,2,FALSE)", 2.0},
      {"=VLOOKUP(H2,H1:I4,2,FALSE)", 2.0}, {"=VLOOKUP(3,(H1:I4,H1:I4),2,FALSE)", kRef},
      {"=MATCH(Z1,H1:H4,0)", kNA},         {"=MATCH(I3,H1:H4,0)", 1.0},
      {"=MATCH(7,H1:H4,I5)", 4.0},         {"=MATCH(3,H1:H1,0)", 1.0},
      {"=MATCH(3,H1:I4,0)", kNA},          {"=INDEX(H1:I4,MATCH(7,H1:H4,0),2)", 4.0},
      {"=INDEX(H1:I4,MATCH(2,I1:I4,0),1)", "x"},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameResult(Calc(c.formula), c.want)) << c.formula;
}

// Exact lookups into a column of constants are answered from what the
// column held when last looked up: each change to the column, its cells
// cleared, moved or given a formula, is followed.
TEST_F(CalculationTest, ExactLookupsFollowEveryChangeToTheirColumn) {
  for (int row = 1; row <= 6; ++row) {
    R("K" + std::to_string(row))->Value(double(row * 10));
    R("L" + std::to_string(row))->Value(double(row));
  }
  R("K7")->Value("Key");
  R("N1")->Formula("=VLOOKUP(30,K1:L7,2,FALSE)");
  R("N2")->Formula("=MATCH(60,K:K,0)");
  R("N3")->Formula("=MATCH(\"KEY\",K1:K7,0)");
  R("N4")->Formula("=MATCH(0.3,K1:K7,0)");
  int shift = 0;  // rows inserted above the formulas
  auto expect = [&](Variant wantV, Variant wantM, Variant wantT, Variant wantNear, const char* when) {
    const Variant want[] = {wantV, wantM, wantT, wantNear};
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(SameResult(R("N" + std::to_string(1 + i + shift))->Value(), want[i])) << when << " N" << 1 + i;
  };
  expect(3.0, 6.0, 7.0, kNA, "as entered");
  R("K2")->Value(30.0);  // an earlier row now holds the key
  expect(2.0, 6.0, 7.0, kNA, "an earlier match");
  R("K2:K3")->ClearContents();
  expect(kNA, 6.0, 7.0, kNA, "cleared");
  R("K3")->Formula("=0.1+0.2");  // a formula in the column, equal to 15 digits
  expect(kNA, 6.0, 7.0, 3.0, "a formula");
  R("K3")->Value(30.0);
  R("K6")->Value("key");
  expect(3.0, kNA, 6.0, kNA, "texts in any case");
  R("1:1")->Insert();
  shift = 1;
  expect(3.0, kNA, 6.0, kNA, "a row inserted above");
  R("K5")->Value(60.0);
  expect(3.0, 5.0, 6.0, kNA, "after the insertion");
  app->CalculateFullRebuild();
  expect(3.0, 5.0, 6.0, kNA, "rebuilt");
}


// A formula read before it is calculated is waited for, wherever the edit
// between the two put it: its readers, made dirty first and so calculated
// first, see its new value. They read it once before, alone and through a
// block, so that each knows where its cell is.
TEST_F(CalculationTest, ADirtyFormulaMovedByAnEditIsCalculatedBeforeItsReaders) {
  struct Case {
    const char* lines;  // inserted or deleted; nothing: the formula typed again
    bool insert;
    const char* readers;  // the two readers after the edit
  };
  const Case cases[] = {
      {"15:15", true, "R21:R22"}, {"5:6", true, "R22:R23"}, {"5:5", false, "R19:R20"}, {"12:12", true, "R21:R22"},
      {"B:B", true, "S20:S21"},   {"A:A", false, "Q20:Q21"}, {nullptr, false, "R20:R21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines ? std::string(c.lines) + (c.insert ? " inserted" : " deleted") : "typed again");
    app->Calculation(xlCalculationAutomatic);
    sheet->Cells()->ClearContents();
    R("P10")->Value(1.0);
    R("Q10")->Formula("=P10*2");
    R("S10")->Value(0.0);
    R("R20")->Formula("=Q10+S10");
    R("R21")->Formula("=SUM(P10:Q10)+S10");
    ASSERT_TRUE(SameResult(V("R20"), 2.0));
    ASSERT_TRUE(SameResult(V("R21"), 3.0));
    app->Calculation(xlCalculationManual);
    R("S10")->Value(100.0);
    R("P10")->Value(5.0);
    if (!c.lines) R("Q10")->ClearContents(), R("Q10")->Formula("=P10*2");
    else if (c.insert) R(c.lines)->Insert();
    else R(c.lines)->Delete();
    app->Calculate();
    auto readers = R(c.readers);
    EXPECT_TRUE(SameResult(readers->Cells(1, 1)->Value(), 110.0)) << readers->Cells(1, 1)->Formula().AsString();
    EXPECT_TRUE(SameResult(readers->Cells(2, 1)->Value(), 115.0)) << readers->Cells(2, 1)->Formula().AsString();
  }
}

}  // namespace
