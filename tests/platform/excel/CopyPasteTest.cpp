// The clipboard: copying cells and pasting formulas, values and formats,
// tiling, CutCopyMode and pictures; End, hyperlinks and typed entries.

#include "ExcelFixture.h"
#include "platform/excel/Hyperlinks.h"

namespace {

using namespace excel;
using vba::Variant;

class CopyPasteTest : public ExcelTest {
 protected:
  std::string F(const std::string& a1) const { return vba::CStr(R(a1)->Formula()); }
};

TEST_F(CopyPasteTest, PastedFormulasMoveTheirRelativeReferences) {
  R("B2")->Formula("=A2*$A$1+A$1");
  R("B3")->Value(5);
  R("B2:B3")->Copy();
  EXPECT_TRUE(SameVariant(app->CutCopyMode(), Variant(xlCopy)));
  R("D5")->PasteSpecial(xlPasteFormulas);
  EXPECT_EQ(F("D5"), "=C5*$A$1+C$1");
  EXPECT_EQ(F("D6"), "5");
  // Pushed off the sheet, a reference becomes #REF!.
  R("A1")->PasteSpecial(xlPasteFormulas);
  EXPECT_EQ(F("A1"), "=#REF!*$A$1+#REF!");
  app->CutCopyMode(false);
  EXPECT_TRUE(SameVariant(app->CutCopyMode(), Variant(false)));
  EXPECT_EQ(ErrorOf([&] { R("F1")->PasteSpecial(xlPasteFormulas); }), 1004);
}

TEST_F(CopyPasteTest, ATargetOfWholeMultiplesIsTiledAndEmptyCellsAreCarried) {
  R("A1")->Formula("=C1");
  // A2 is empty in the source.
  R("E1:F4")->Value("old");
  R("E1:F4")->Font()->Bold(true);
  R("A1:A2")->Copy();
  R("E1:F4")->PasteSpecial(xlPasteFormulas);
  EXPECT_EQ(F("E1"), "=G1");
  EXPECT_EQ(F("F3"), "=H3");
  EXPECT_TRUE(R("E2")->Value().IsEmpty());  // carried over from A2
  EXPECT_TRUE(R("F4")->Value().IsEmpty());
  EXPECT_TRUE(SameVariant(R("E1:F4")->Font()->Bold(), Variant(true)));  // formats stay
  // Not a whole multiple: one copy at the top-left, running past the target.
  R("H1:H3")->Value("old");
  R("H1:H3")->PasteSpecial(xlPasteFormulas);
  EXPECT_EQ(F("H1"), "=J1");
  EXPECT_TRUE(R("H2")->Value().IsEmpty());
  EXPECT_EQ(F("H3"), "old");
  // SkipBlanks leaves the targets of empty source cells alone.
  R("J1:J2")->Value("keep");
  R("J1")->PasteSpecial(xlPasteFormulas, xlPasteSpecialOperationNone, true);
  EXPECT_EQ(F("J1"), "=L1");
  EXPECT_EQ(F("J2"), "keep");
}

TEST_F(CopyPasteTest, ValuesFormatsAndNumberFormats) {
  R("A1")->Formula("=1+1");
  R("A1")->SetFormulaResult(2);
  R("A1")->NumberFormat("0.0%");
  R("A1")->Font()->Italic(true);
  R("A1")->Copy();
  R("B1")->PasteSpecial(xlPasteValues);
  EXPECT_EQ(F("B1"), "2");
  EXPECT_TRUE(SameVariant(R("B1")->NumberFormat(), Variant("General")));
  R("C1")->PasteSpecial(xlPasteFormulasAndNumberFormats);
  EXPECT_EQ(F("C1"), "=1+1");
  EXPECT_TRUE(SameVariant(R("C1")->NumberFormat(), Variant("0.0%")));
  EXPECT_TRUE(SameVariant(R("C1")->Font()->Italic(), Variant(false)));
  R("D1")->Value("stays");
  R("D1")->PasteSpecial(xlPasteFormats);
  EXPECT_EQ(F("D1"), "stays");
  EXPECT_TRUE(SameVariant(R("D1")->Font()->Italic(), Variant(true)));
  // Copy with a destination pastes everything at once, clipboard untouched.
  app->CutCopyMode(false);
  R("A1")->Copy(R("E5"));
  EXPECT_EQ(F("E5"), "=1+1");
  EXPECT_TRUE(SameVariant(R("E5")->NumberFormat(), Variant("0.0%")));
  EXPECT_TRUE(SameVariant(app->CutCopyMode(), Variant(false)));
  for (int32_t bad : {xlPasteAll + 1, 0})
    EXPECT_EQ(ErrorOf([&] { R("A1")->Copy(), R("F1")->PasteSpecial(bad); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("F1")->PasteSpecial(xlPasteFormulas, xlPasteSpecialOperationNone, false, true); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("A1,C1")->Copy(); }), 1004);
}

// Pasted values are the results a read shows: formulas a change left
// waiting are calculated first.
TEST_F(CopyPasteTest, PastedValuesAreCalculatedFirst) {
  R("A1")->Value(2);
  R("A2")->Value("=A1*3");
  R("A3")->Value("=A2+1");
  R("A1")->Value(5);
  R("A2:A3")->Copy();
  R("B2")->PasteSpecial(xlPasteValues);
  EXPECT_EQ(F("B2"), "15");
  EXPECT_EQ(F("B3"), "16");
}

TEST_F(CopyPasteTest, ThePictureTakesTheClipboardsPlace) {
  R("A1")->Copy();
  R("A1:B2")->CopyPicture();
  EXPECT_EQ(app->ClipboardContent().kind, Application::Clipboard::Kind::Picture);
  EXPECT_EQ(app->ClipboardContent().area, (Rect{1, 1, 2, 2}));
  EXPECT_TRUE(SameVariant(app->CutCopyMode(), Variant(false)));
  EXPECT_EQ(ErrorOf([&] { R("C1")->PasteSpecial(xlPasteFormulas); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("A1")->CopyPicture(7); }), 1004);
}

TEST_F(CopyPasteTest, EndStopsWhereCtrlArrowStops) {
  // Column B: 2..4 filled, 8 filled, formatting on 10 only.
  R("B2:B4")->Value(1);
  R("B8")->Formula("=\"\"");
  R("B10")->Font()->Bold(true);
  R("D2")->Value(1);
  struct Case {
    const char* from;
    int32_t direction;
    const char* to;
  } cases[] = {
      {"B2", xlDown, "$B$4"},        {"B4", xlDown, "$B$8"},  {"B8", xlDown, "$B$1048576"},
      {"B1", xlDown, "$B$2"},        {"B6", xlUp, "$B$4"},    {"B3", xlUp, "$B$2"},
      {"B2", xlUp, "$B$1"},          {"B1", xlUp, "$B$1"},    {"B2", xlToRight, "$D$2"},
      {"D2", xlToRight, "$XFD$2"},   {"D2", xlToLeft, "$B$2"}, {"A2", xlToLeft, "$A$2"},
      {"B2:C9", xlDown, "$B$4"},
  };
  for (const auto& c : cases) EXPECT_EQ(R(c.from)->End(c.direction)->Address(), c.to) << c.from;
  EXPECT_EQ(ErrorOf([&] { R("A1")->End(5); }), 1004);
}

TEST_F(CopyPasteTest, SpecialCellsFindsRunsOfFilledCells) {
  R("A1:A3")->Value(1);
  R("B1:B3")->Formula("=A1");
  R("C2")->Value("text");
  R("A5:B5")->Value(true);
  R("D9")->Font()->Bold(true);  // in the used range, not filled
  EXPECT_EQ(R("A1:D9")->SpecialCells(xlCellTypeConstants)->Address(), "$A$1:$A$3,$C$2,$A$5:$B$5");
  EXPECT_EQ(R("A1:D9")->SpecialCells(xlCellTypeFormulas)->Address(), "$B$1:$B$3");
  EXPECT_EQ(R("A:C")->SpecialCells(xlCellTypeConstants, xlTextValues | xlLogical)->Address(), "$C$2,$A$5:$B$5");
  // One cell stands for the used range, as in Excel.
  EXPECT_EQ(R("Z100")->SpecialCells(xlCellTypeFormulas)->Address(), "$B$1:$B$3");
  EXPECT_EQ(R("A1")->SpecialCells(xlCellTypeLastCell)->Address(), "$D$9");
  EXPECT_EQ(ErrorOf([&] { R("E1:F9")->SpecialCells(xlCellTypeFormulas); }), 1004);
  EXPECT_EQ(ErrorOf([&] { R("A1:B2")->SpecialCells(xlCellTypeFormulas, xlErrors); }), 1004);
}

TEST_F(CopyPasteTest, HyperlinksSitOnTheirCells) {
  auto links = sheet->Hyperlinks();
  links->Add(R("A1"), "http://example.com");
  links->Add(R("B2"), "", "Sheet1!C3", "tip", "Go");
  EXPECT_TRUE(SameVariant(R("A1")->Value(), Variant("http://example.com")));
  EXPECT_TRUE(SameVariant(R("B2")->Value(), Variant("Go")));
  EXPECT_EQ(links->Count(), 2);
  EXPECT_EQ(R("B2")->Hyperlinks()->Count(), 1);
  EXPECT_EQ(R("B2")->Hyperlinks()->Item(1)->SubAddress(), "Sheet1!C3");
  EXPECT_EQ(R("C1:C9")->Hyperlinks()->Count(), 0);
  links->Add(R("A1"), "http://other.example");  // replaces the one there
  EXPECT_EQ(links->Count(), 2);
  R("A1:B1")->Hyperlinks()->Delete();
  EXPECT_EQ(links->Count(), 1);
  EXPECT_TRUE(SameVariant(R("A1")->Value(), Variant("http://example.com")));
}

TEST_F(CopyPasteTest, TypedEntriesReachTheHooks) {
  std::vector<std::string> heard;
  int32_t id = app->AddEntryHook([&](const std::shared_ptr<Range>& r) { heard.push_back(r->Address()); });
  app->TypeIn(R("A1:A2"), "=b1");
  EXPECT_EQ(F("A2"), "=B2");
  app->RemoveEntryHook(id);
  app->TypeIn(R("C1"), "5");
  EXPECT_EQ(heard, std::vector<std::string>{"$A$1:$A$2"});
  // A refused entry reaches no hook.
  app->AddEntryHook([&](const std::shared_ptr<Range>& r) { heard.push_back(r->Address()); });
  EXPECT_EQ(ErrorOf([&] { app->TypeIn(R("D1"), "=1+"); }), 1004);
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
