// The Excel library's formula services on cells and texts.

#include "XlLibFixture.h"
#include "libs/excel/iFormula.h"

namespace {

class iFormulaTest : public XlLibTest {
 protected:
  TWXLLib::iFormula lib;
};

TEST_F(iFormulaTest, ShiftReferencesMovesRelativeOffsetsOnly) {
  struct Case {
    const char* text;
    int32_t rows, columns;
    const char* shifted;
  } cases[] = {
      {"=R[8]C", 1, -1, "=R[9]C[-1]"},
      {"=R", -2, 0, "=R[-2]"},
      {"=C", 0, 3, "=C[3]"},
      {"=R5C3+R[1]C5", 2, 2, "=R5C3+R[3]C5"},
      {"='Bob''s'!RC[-1]&\"RC[-1]\"", 1, 1, "='Bob''s'!R[1]C&\"RC[-1]\""},
      {"=SUM(R[-3]C:R[-1]C)", -1, 0, "=SUM(R[-4]C:R[-2]C)"},
      {"=[Book.xls]Sheet1!R1C[2]", 0, -2, "=[Book.xls]Sheet1!R1C"},
      {"text", 1, 1, "text"},
  };
  for (const auto& c : cases) EXPECT_EQ(lib.ShiftReferences(c.text, c.rows, c.columns), c.shifted) << c.text;
}

// The transposed copy: the target k columns right of the first cell gets the
// row shift n and the column shift -n, n = its column offset - its row offset.
TEST_F(iFormulaTest, ShiftReferencesGivesTheTransposedCopiesOnCells) {
  struct Case {
    const char* selection;
    const char* first;
    const char* formula;
    std::vector<std::pair<const char*, const char*>> expected;
  } cases[] = {
      {"B2:E2", "B2", "=B10", {{"C2", "=B11"}, {"D2", "=B12"}, {"E2", "=B13"}}},
      {"B2:B5", "B2", "=E2", {{"B3", "=F2"}, {"B4", "=G2"}, {"B5", "=H2"}}},
      {"A1:B2", "A1", "=D5", {{"B1", "=D6"}, {"A2", "=E5"}, {"B2", "=E6"}}},
  };
  for (const auto& c : cases) {
    R(c.selection)->ClearContents();
    auto first = R(c.first);
    first->Formula(c.formula);
    for (const auto& [target, expected] : c.expected) {
      auto t = R(target);
      int32_t n = (t->Column() - first->Column()) - (t->Row() - first->Row());
      t->FormulaR1C1(lib.ShiftReferences(vba::CStr(first->FormulaR1C1()), n, -n));
      EXPECT_EQ(vba::CStr(t->Formula()), expected) << c.formula << " to " << target;
    }
  }
}

TEST_F(iFormulaTest, ListReferencesReportsTextAndWhetherToList) {
  struct Expected {
    const char* text;
    bool include, external;
    int32_t row, column;
  };
  struct Case {
    const char* formula;
    bool names, external;
    std::vector<Expected> refs;
  } cases[] = {
      {"=A1+Sheet2!B2:C3", true, true, {{"A1", true, false, 1, 1}, {"Sheet2!B2:C3", true, false, 2, 2}}},
      // The precedents of a formula on a closed workbook: its folder stays.
      {"='C:\\Models\\[Plan.xls]Costs'!$B$2*Rate",
       true,
       true,
       {{"'C:\\Models\\[Plan.xls]Costs'!$B$2", true, true, 2, 2}, {"Rate", true, false, 0, 0}}},
      {"='C:\\Models\\[Plan.xls]Costs'!$B$2*Rate",
       false,
       false,
       {{"'C:\\Models\\[Plan.xls]Costs'!$B$2", false, true, 2, 2}, {"Rate", false, false, 0, 0}}},
      {"=Sheet1!#REF!+A1+A1", true, true, {{"Sheet1!#REF!", false, false, 0, 0}, {"A1", true, false, 1, 1},
                                           {"A1", true, false, 1, 1}}},
      {"=SUM(1,2)&\"A1\"", true, true, {}},
      {"42", true, true, {}},
      {"=SUM(", true, true, {}},
  };
  for (const auto& c : cases) {
    std::vector<TWXLLib::FormulaReference> refs{{"stale", 1, 1, true, false}};
    lib.ListReferences(c.formula, refs, c.names, c.external);
    ASSERT_EQ(refs.size(), c.refs.size()) << c.formula;
    for (size_t i = 0; i < refs.size(); ++i) {
      EXPECT_EQ(refs[i].Text, c.refs[i].text) << c.formula;
      EXPECT_EQ(refs[i].Include, c.refs[i].include) << c.formula << " " << refs[i].Text;
      EXPECT_EQ(refs[i].External, c.refs[i].external) << c.formula << " " << refs[i].Text;
      EXPECT_EQ(refs[i].Row, c.refs[i].row) << c.formula << " " << refs[i].Text;
      EXPECT_EQ(refs[i].Column, c.refs[i].column) << c.formula << " " << refs[i].Text;
    }
  }
}

TEST_F(iFormulaTest, ListedReferencesResolveOnceTheirBookIsOpen) {
  app->Workbooks()->AddFile("C:\\Models\\Plan.xls", [](const std::shared_ptr<excel::Workbook>& b) {
    b->SheetList().front()->Name("Costs");
  });
  std::vector<TWXLLib::FormulaReference> refs;
  lib.ListReferences("='C:\\Models\\[Plan.xls]Costs'!$B$2", refs, true, true);
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(ErrorOf([&] { app->Range(refs[0].Text); }), 1004);
  auto plan = app->Workbooks()->Open("C:\\Models\\Plan.xls");
  EXPECT_EQ(app->Range(refs[0].Text)->Worksheet()->Parent(), plan);
}

TEST_F(iFormulaTest, FaultsReachBothServices) {
  vba::faults::FailOnce(TWXLLib::iFormula::kKind, "ShiftReferences");
  EXPECT_EQ(ErrorOf([&] { lib.ShiftReferences("=RC", 1, 1); }), 1004);
  std::vector<TWXLLib::FormulaReference> refs;
  vba::faults::ReturnNothing(TWXLLib::iFormula::kKind, "ListReferences", 1);
  lib.ListReferences("=A1", refs, true, true);
  EXPECT_TRUE(refs.empty());
}

}  // namespace
