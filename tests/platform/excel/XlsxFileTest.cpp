// Workbooks from and to .xlsx files: Workbooks.Open reads them, SaveAs and
// Save write them.

#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include <cstring>
#include <regex>

#include "ExcelFixture.h"
#include "XlsxFixtures.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/FormatConditions.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/Outline.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/detail/XlsxPackage.h"
#include "platform/shell/SafeFile.h"
#include "support/WorkbookCompare.h"

namespace {

using excel::RGB;

class XlsxTest : public ExcelTest {
 protected:
  // The book as a person would make it with every property the file keeps.
  void MakeModel() {
    sheet->Name("Inputs");
    R("A1")->Value("Widget Co.");
    R("A1")->Font()->Bold(true);
    R("A1")->Font()->Size(14);
    R("A1")->Font()->Name("Times New Roman");
    R("A1")->Font()->Underline(excel::xlUnderlineStyleDouble);
    R("A2")->Value("Rate");
    R("A2")->Font()->Italic(true);
    R("A2")->Font()->Strikethrough(true);
    R("A3")->Value("Start");
    R("A3")->Font()->Color(RGB(0, 0, 255));
    R("A4")->Value(true);
    R("A5")->Font()->Underline(excel::xlUnderlineStyleSingle);
    R("A5")->Value("under");
    R("A6")->Font()->Underline(excel::xlUnderlineStyleSingleAccounting);
    R("B2")->Value(0.05);
    R("B2")->NumberFormat("0.00%");
    R("B2")->Locked(false);
    R("B3")->Value(vba::Date{45292});
    R("B4")->Value(-1234.5);
    R("B4")->NumberFormat("#,##0.0\"x\";(#,##0.0\"x\")");
    R("B5")->Value("=B2*2");
    R("B6")->Value("=A1&\"!\"");
    R("B7")->Value("=SUM(B2:B5)");
    R("C1:C3")->Interior()->Color(RGB(255, 255, 0));
    R("C4")->Interior()->Color(RGB(200, 220, 240));
    R("C4")->Interior()->Pattern(excel::xlPatternGray25);
    R("C5")->Interior()->Pattern(excel::xlPatternCrissCross);
    auto d2 = R("D2");
    d2->Borders(excel::xlEdgeLeft)->LineStyle(excel::xlContinuous);
    d2->Borders(excel::xlEdgeLeft)->Color(RGB(255, 0, 0));
    d2->Borders(excel::xlEdgeTop)->LineStyle(excel::xlDash);
    d2->Borders(excel::xlEdgeTop)->Weight(excel::xlMedium);
    d2->Borders(excel::xlEdgeBottom)->LineStyle(excel::xlDouble);
    d2->Borders(excel::xlEdgeRight)->LineStyle(excel::xlDashDotDot);
    d2->Borders(excel::xlEdgeRight)->Color(RGB(0, 128, 0));
    R("D4")->Borders(excel::xlEdgeTop)->Weight(excel::xlHairline);
    R("D5")->Borders(excel::xlDiagonalDown)->LineStyle(excel::xlContinuous);
    const int32_t horizontal[] = {excel::xlGeneral, excel::xlLeft,    excel::xlCenter,
                                  excel::xlRight,   excel::xlFill,    excel::xlJustify,
                                  excel::xlCenterAcrossSelection,     excel::xlDistributed};
    for (int i = 0; i < 8; ++i) sheet->Cells(i + 1, 5)->HorizontalAlignment(horizontal[i]);
    const int32_t vertical[] = {excel::xlTop, excel::xlCenter, excel::xlBottom, excel::xlJustify, excel::xlDistributed};
    for (int i = 0; i < 5; ++i) sheet->Cells(i + 1, 6)->VerticalAlignment(vertical[i]);
    R("G1")->IndentLevel(3);
    R("G2")->HorizontalAlignment(excel::xlRight);
    R("G2")->IndentLevel(2);
    R("G3")->WrapText(true);
    R("G4")->Orientation(45);
    R("G5")->Orientation(-30);
    R("G6")->Orientation(excel::xlUpward);
    R("G7")->Orientation(excel::xlVertical);
    R("G8")->ShrinkToFit(true);
    R("3:3")->RowHeight(30);
    R("B:B")->ColumnWidth(15.5);
    R("7:7")->Hidden(true);
    R("H:H")->Hidden(true);
    R("9:11")->Group();
    R("10:10")->Group();
    R("J:K")->Group();
    R("I:I")->Font()->Italic(true);
    R("13:13")->Interior()->Color(RGB(230, 230, 230));
    R("L2")->Value("#N/A text");
    R("K14:L14")->Merge();

    auto other = book->Sheets()->Add(vba::Variant(), vba::Variant(sheet));
    other->Name("My Sheet");
    other->Range("A1")->Value("=Inputs!B2*100");
    other->Range("A1")->SetFormulaResult(5.0);
    other->Range("A2")->Value("x");
    other->Range("B2:C3")->Borders()->LineStyle(excel::xlContinuous);
    auto hidden = book->Sheets()->Add(vba::Variant(), vba::Variant(other));
    hidden->Name("Hidden");
    hidden->Range("A1")->Value(42);
    hidden->Visible(excel::xlSheetHidden);
    auto names = book->Names();
    names->Add("Rate", "=Inputs!$B$2");
    names->Add("'My Sheet'!Local", "='My Sheet'!$A$1");
    names->Add("_btw.VelomarkBookmark.x.etw", "=Inputs!$A$1", false);
    other->Activate();
  }

  std::shared_ptr<excel::Workbook> OpenElsewhere(const std::string& path) {
    otherApp = excel::Application::Create();
    return otherApp->Workbooks()->Open(path);
  }

  fixtures::TempFolder folder;
  std::shared_ptr<excel::Application> otherApp;
};

TEST_F(XlsxTest, ScriptedWorkbookComesBackTheSame) {
  MakeModel();
  const std::string path = folder / "Model.xlsx";
  book->SaveAs(path);
  EXPECT_EQ(book->Name(), "Model.xlsx");
  EXPECT_EQ(book->FullName(), path);
  auto opened = OpenElsewhere(path);
  EXPECT_TRUE(compare::SameWorkbook(*book, *opened, 14, 12));
  EXPECT_EQ(opened->FullName(), path);
  // Outline levels read through the grouping they make.
  EXPECT_TRUE(SameVariant(opened->SheetList()[0]->Range("10:10")->OutlineLevel(), 3));
  EXPECT_EQ(folder.Others({"Model.xlsx"}), std::vector<std::string>{});
}

// A file another program wrote: libxlsxwriter directly, with built-in
// number formats by id, and its first sheet rewritten as Excel writes
// one, with shared formulas, cached errors and Booleans, error constants,
// row and column formats.
TEST_F(XlsxTest, FileOfAnotherProgramReadsRight) {
  const std::string made = folder / "made.xlsx";
  lxw_workbook* wb = workbook_new(made.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Data");
  lxw_worksheet* second = workbook_add_worksheet(wb, "Hidden");
  auto format = [&](uint8_t id) {
    lxw_format* f = workbook_add_format(wb);
    format_set_num_format_index(f, id);
    return f;
  };
  lxw_format* thousands = format(3);    // xf 1
  lxw_format* percent = format(10);     // xf 2
  lxw_format* date = format(14);        // xf 3
  lxw_format* negative = format(38);    // xf 4
  lxw_format* look = workbook_add_format(wb);  // xf 5
  format_set_underline(look, LXW_UNDERLINE_SINGLE);
  format_set_text_wrap(look);
  format_set_rotation(look, -45);
  format_set_align(look, LXW_ALIGN_CENTER_ACROSS);
  format_set_bottom(look, LXW_BORDER_MEDIUM_DASHED);
  format_set_bottom_color(look, 0x0000FF);
  worksheet_write_number(ws, 0, 0, 1234.5, thousands);
  worksheet_write_number(ws, 1, 0, 0.25, percent);
  worksheet_write_number(ws, 2, 0, 45000, date);
  worksheet_write_number(ws, 3, 0, -7, negative);
  lxw_format* indented = workbook_add_format(wb);  // xf 6
  format_set_indent(indented, 2);
  worksheet_write_string(ws, 4, 0, "styled", look);
  worksheet_write_string(ws, 6, 0, "styled", indented);
  worksheet_write_number(ws, 0, 1, 1, nullptr);
  workbook_define_name(wb, "Total", "=Data!$C$4");
  workbook_define_name(wb, "Hidden!Local", "=Hidden!$A$1");
  worksheet_hide(second);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  // The sheet part as Excel writes it (styles stay libxlsxwriter's: s="1"
  // is #,##0, s="5" the underlined, indented one).
  const std::string data =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
      R"(<cols><col min="4" max="4" width="20.7109375" style="2" customWidth="1" outlineLevel="1"/></cols>)"
      R"(<sheetData>)"
      R"(<row r="1"><c r="A1" s="1"><v>1234.5</v></c><c r="B1"><v>1</v></c><c r="C1"><f>B1*2</f><v>2</v></c></row>)"
      R"(<row r="2"><c r="A2" s="2"><v>0.25</v></c><c r="B2"><v>2</v></c>)"
      R"(<c r="C2"><f t="shared" ref="C2:C4" si="0">B2*$A$1+SUM(B$1:B2)</f><v>2472</v></c></row>)"
      R"(<row r="3" outlineLevel="2"><c r="A3" s="3"><v>45000</v></c><c r="B3"><v>3</v></c>)"
      R"(<c r="C3"><f t="shared" si="0"/><v>3709.5</v></c></row>)"
      R"(<row r="4"><c r="A4" s="4"><v>-7</v></c><c r="B4"><v>4</v></c><c r="C4"><f t="shared" si="0"/><v>4948</v></c></row>)"
      R"(<row r="5"><c r="A5" s="5" t="s"><v>0</v></c><c r="B5" t="e"><v>#N/A</v></c>)"
      R"(<c r="C5" t="b"><f>B1=1</f><v>1</v></c><c r="D5" t="e"><f>1/0</f><v>#DIV/0!</v></c>)"
      R"(<c r="E5" t="b"><v>0</v></c></row>)"
      R"(<row r="6" s="3" customFormat="1" hidden="1"/>)"
      R"(<row r="7"><c r="A7" s="6" t="s"><v>0</v></c></row>)"
      R"(</sheetData></worksheet>)";
  fixtures::Parts parts = fixtures::Unzip(made);
  fixtures::Replace(parts, "xl/worksheets/sheet1.xml", data);
  const std::string path = folder / "Excel.xlsx";
  fixtures::WriteFile(path, fixtures::Zip(parts));

  auto opened = app->Workbooks()->Open(path);
  ASSERT_EQ(opened->SheetList().size(), 2u);
  auto s = opened->SheetList()[0];
  EXPECT_EQ(s->SheetName(), "Data");
  EXPECT_EQ(opened->SheetList()[1]->Visible(), excel::xlSheetHidden);
  EXPECT_EQ(opened->CurrentSheet(), s);
  struct Case {
    const char* cell;
    vba::Variant value;
    const char* formula;
    const char* numberFormat;
  };
  const Case cases[] = {
      {"A1", 1234.5, "1234.5", "#,##0"},
      {"A2", 0.25, "0.25", "0.00%"},
      {"A3", vba::Date{45000}, "3/15/2023", "m/d/yyyy"},
      {"A4", -7.0, "-7", "#,##0_);[Red](#,##0)"},
      {"C1", 2.0, "=B1*2", "General"},
      {"C2", 2472.0, "=B2*$A$1+SUM(B$1:B2)", "General"},
      {"C3", 3709.5, "=B3*$A$1+SUM(B$1:B3)", "General"},
      {"C4", 4948.0, "=B4*$A$1+SUM(B$1:B4)", "General"},
      {"B5", vba::ErrorValue{vba::xlErr::NA}, "#N/A", "General"},
      {"C5", true, "=B1=1", "General"},
      {"D5", vba::ErrorValue{vba::xlErr::Div0}, "=1/0", "0.00%"},
      {"E5", false, "FALSE", "General"},
      {"D9", vba::Variant(), "", "0.00%"},
      {"Z6", vba::Variant(), "", "m/d/yyyy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    auto cell = s->Range(c.cell);
    EXPECT_TRUE(SameVariant(cell->Value(), c.value));
    EXPECT_TRUE(SameVariant(cell->Formula(), std::string(c.formula)));
    EXPECT_TRUE(SameVariant(cell->NumberFormat(), std::string(c.numberFormat)));
  }
  auto styled = s->Range("A5");
  EXPECT_TRUE(SameVariant(styled->Value(), std::string("styled")));
  EXPECT_TRUE(SameVariant(styled->Font()->Underline(), excel::xlUnderlineStyleSingle));
  EXPECT_TRUE(SameVariant(s->Range("A7")->IndentLevel(), 2));
  EXPECT_TRUE(SameVariant(s->Range("A7")->HorizontalAlignment(), excel::xlLeft));
  EXPECT_TRUE(SameVariant(styled->WrapText(), true));
  EXPECT_TRUE(SameVariant(styled->Orientation(), -45));
  EXPECT_TRUE(SameVariant(styled->HorizontalAlignment(), excel::xlCenterAcrossSelection));
  EXPECT_TRUE(SameVariant(styled->Borders(excel::xlEdgeBottom)->LineStyle(), excel::xlDash));
  EXPECT_TRUE(SameVariant(styled->Borders(excel::xlEdgeBottom)->Weight(), excel::xlMedium));
  EXPECT_TRUE(SameVariant(styled->Borders(excel::xlEdgeBottom)->Color(), RGB(0, 0, 255)));
  // libxlsxwriter's default font and its untinted theme text colour.
  EXPECT_TRUE(SameVariant(s->Range("A1")->Font()->Name(), std::string("Calibri")));
  EXPECT_TRUE(SameVariant(s->Range("A1")->Font()->Size(), 11.0));
  EXPECT_TRUE(SameVariant(s->Range("A1")->Font()->ColorIndex(), excel::xlColorIndexAutomatic));
  EXPECT_TRUE(SameVariant(s->Range("3:3")->OutlineLevel(), 3));
  EXPECT_TRUE(SameVariant(s->Range("6:6")->Hidden(), true));
  EXPECT_TRUE(SameVariant(s->Range("D:D")->OutlineLevel(), 2));
  EXPECT_TRUE(SameVariant(s->Range("D:D")->ColumnWidth(), 20.0));
  excel::Names names(opened);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names.Item(1)->Name(), "Hidden!Local");
  EXPECT_EQ(names.Item(2)->Name(), "Total");
  EXPECT_EQ(names.Item(2)->RefersTo(), "=Data!$C$4");
}

// Many formulas, as a model has them: plain ones, shared ones whose first
// cell lies far from the others, and ones spelled otherwise than Excel
// spells them; each keeps its text and is calculated from its own cells.
TEST_F(XlsxTest, ManyFormulasOpenWithTheirTextsAndResults) {
  const std::string made = folder / "made.xlsx";
  lxw_workbook* wb = workbook_new(made.c_str());
  workbook_add_worksheet(wb, "Data");
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  constexpr int kRows = 20000;
  std::string data = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                     R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
  for (int r = 1; r <= kRows; ++r) {
    const std::string n = std::to_string(r);
    data += R"(<row r=")" + n + R"("><c r="A)" + n + R"("><v>)" + n + "</v></c>";
    data += R"(<c r="B)" + n + R"(">)" +
            (r == 1 ? std::string(R"(<f t="shared" ref="B1:B20000" si="0">A1*2+$A$1</f>)") : R"(<f t="shared" si="0"/>)") +
            "<v>0</v></c>";
    data += R"(<c r="C)" + n + R"("><f>sum(a)" + n + ":b" + n + R"()+0.5</f><v>0</v></c>)";
    data += R"(<c r="D)" + n + R"("><f>IF(A)" + n + ">" + std::to_string(kRows / 2) + ",C" + n + ",-A" + n +
            R"()</f><v>0</v></c></row>)";
  }
  data += "</sheetData></worksheet>";
  fixtures::Parts parts = fixtures::Unzip(made);
  fixtures::Replace(parts, "xl/worksheets/sheet1.xml", data);
  const std::string path = folder / "Many.xlsx";
  fixtures::WriteFile(path, fixtures::Zip(parts));

  auto opened = app->Workbooks()->Open(path);
  auto s = opened->SheetList().front();
  EXPECT_EQ(app->Calc().FormulaCount(), size_t(3 * kRows));
  for (int r : {1, 2, 8191, 8192, 8193, 10000, 10001, 16384, 16385, kRows}) {
    SCOPED_TRACE(r);
    const std::string n = std::to_string(r);
    const double b = 2.0 * r + 1, c = r + b + 0.5;
    EXPECT_TRUE(SameVariant(s->Range("B" + n)->Formula(), "=A" + n + "*2+$A$1"));
    EXPECT_TRUE(SameVariant(s->Range("B" + n)->Value(), b));
    EXPECT_TRUE(SameVariant(s->Range("C" + n)->Formula(), "=SUM(A" + n + ":B" + n + ")+0.5"));
    EXPECT_TRUE(SameVariant(s->Range("C" + n)->Value(), c));
    EXPECT_TRUE(SameVariant(s->Range("D" + n)->Value(), r > kRows / 2 ? c : -double(r)));
  }
  s->Range("A8193")->Value(1.0);
  EXPECT_TRUE(SameVariant(s->Range("B8193")->Value(), 3.0));
  EXPECT_TRUE(SameVariant(s->Range("C8193")->Value(), 4.5));
  EXPECT_TRUE(SameVariant(s->Range("D8193")->Value(), -1.0));
}

// Cell formats of a file whose rows come in no order: each cell shows its
// own.
TEST_F(XlsxTest, FormatsOfRowsOutOfOrderReachTheirCells) {
  const std::string made = folder / "made.xlsx";
  lxw_workbook* wb = workbook_new(made.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Data");
  lxw_format* thousands = workbook_add_format(wb);  // xf 1
  format_set_num_format_index(thousands, 3);
  lxw_format* percent = workbook_add_format(wb);  // xf 2
  format_set_num_format_index(percent, 10);
  worksheet_write_number(ws, 0, 0, 1, thousands);
  worksheet_write_number(ws, 1, 0, 1, percent);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  const std::string data =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
      R"(<row r="4"><c r="A4" s="2"><v>4</v></c><c r="B4" s="1"><v>4</v></c></row>)"
      R"(<row r="2"><c r="A2" s="1"><v>2</v></c><c r="B2" s="2"><v>2</v></c></row>)"
      R"(<row r="3"><c r="A3" s="1"><v>3</v></c><c r="B3" s="1"><v>3</v></c></row>)"
      R"(<row r="1"><c r="A1" s="2"><v>1</v></c><c r="B1" s="2"><v>1</v></c></row>)"
      R"(</sheetData></worksheet>)";
  fixtures::Parts parts = fixtures::Unzip(made);
  fixtures::Replace(parts, "xl/worksheets/sheet1.xml", data);
  const std::string path = folder / "Rows.xlsx";
  fixtures::WriteFile(path, fixtures::Zip(parts));
  auto s = app->Workbooks()->Open(path)->SheetList().front();
  struct Case {
    const char* cell;
    const char* numberFormat;
  };
  const Case cases[] = {{"A1", "0.00%"}, {"A2", "#,##0"}, {"A3", "#,##0"}, {"A4", "0.00%"},
                        {"B1", "0.00%"}, {"B2", "0.00%"}, {"B3", "#,##0"}, {"B4", "#,##0"}};
  for (const auto& c : cases)
    EXPECT_TRUE(SameVariant(s->Range(c.cell)->NumberFormat(), std::string(c.numberFormat))) << c.cell;
}

TEST_F(XlsxTest, UnreadableFilesAreRefusedAndChangeNothing) {
  R("A1")->Value("kept");
  MakeModel();
  const std::string good = folder / "Good.xlsx";
  book->SaveAs(good);
  const std::string bytes = fixtures::ReadFile(good);

  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;  // writes the file at the path
    const char* says;
  };
  const Case cases[] = {
      {"Truncated.xlsx", [&](const std::string& p) { fixtures::WriteFile(p, bytes.substr(0, bytes.size() / 2)); },
       "file format or file extension is not valid"},
      {"Text.xlsx", [](const std::string& p) { fixtures::WriteFile(p, "Name,Value\nRate,0.05\n"); },
       "file format or file extension is not valid"},
      {"Empty.xlsx", [](const std::string& p) { fixtures::WriteFile(p, ""); },
       "file format or file extension is not valid"},
      {"Missing.xlsx", [](const std::string&) {}, "could not be found"},
      {"Folder.xlsx", [](const std::string& p) { std::filesystem::create_directory(p); },
       "file format or file extension is not valid"},
      {"Pipe.xlsx", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "file format or file extension is not valid"},
      {"Huge.xlsx",
       [](const std::string& p) {
         fixtures::WriteFile(p, "PK");
         std::filesystem::resize_file(p, excel::xlsx::kMaxFileBytes + 1);
       },
       "too large to open"},
      {"Bomb.xlsx",
       [](const std::string& p) {
         fixtures::WriteFile(p, fixtures::Zip({{"xl/workbook.xml", std::string(4096, ' ')}},
                                              uint32_t(excel::xlsx::kMaxPartBytes + 1)));
       },
       "too large to open"},
      {"NoWorkbook.xlsx", [](const std::string& p) { fixtures::WriteFile(p, fixtures::Zip({{"a.txt", "hello"}})); },
       "file format or file extension is not valid"},
      {"Links.xlsx",
       [&](const std::string& p) {
         fixtures::Parts parts = fixtures::Unzip(good);
         for (auto& [name, data] : parts) {
           if (name != "xl/worksheets/sheet1.xml") continue;
           std::string links = "<hyperlinks>";
           for (size_t i = 0; i <= excel::xlsx::kMaxHyperlinks; ++i) links += "<hyperlink ref=\"A1\"/>";
           data.insert(data.rfind("<pageMargins"), links + "</hyperlinks>");
         }
         fixtures::WriteFile(p, fixtures::Zip(parts));
       },
       "more than 66530 hyperlinks"},
  };
  auto books = app->Workbooks();
  const int32_t count = books->Count();
  const auto active = app->ActiveWorkbook();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.name;
    c.make(path);
    const std::string message = MessageOf([&] { books->Open(path); });
    EXPECT_EQ(message.substr(0, 5), "1004 ");
    EXPECT_NE(message.find(c.name), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(books->Count(), count);
    EXPECT_EQ(app->ActiveWorkbook(), active);
    EXPECT_TRUE(SameVariant(book->SheetList()[0]->Range("A1")->Value(), std::string("Widget Co.")));
  }
}

TEST_F(XlsxTest, OpenAgainActivatesTheOpenBookAndRefusesItsName) {
  const std::string path = folder / "Once.xlsx";
  R("A1")->Value(1);
  book->SaveAs(path);
  auto first = app->Workbooks()->Add();
  EXPECT_EQ(app->Workbooks()->Open(path), book);
  EXPECT_EQ(app->ActiveWorkbook(), book);

  // Names on disk keep their case.
  EXPECT_NE(MessageOf([&] { app->Workbooks()->Open(folder / "once.xlsx"); }).find("could not be found"),
            std::string::npos);

  std::filesystem::create_directory(folder.path / "other");
  const std::string same = (folder.path / "other" / "Once.xlsx").string();
  std::filesystem::copy_file(path, same);
  EXPECT_NE(MessageOf([&] { app->Workbooks()->Open(same); }).find("is already open"), std::string::npos);
  EXPECT_EQ(app->Workbooks()->Count(), 2);
  EXPECT_NE(MessageOf([&] { first->SaveAs(same); }).find("same name as another open workbook"), std::string::npos);
  EXPECT_EQ(first->Name(), "Book2");
}

TEST_F(XlsxTest, SaveWritesToTheBooksOwnFile) {
  EXPECT_EQ(ErrorOf([&] { book->Save(); }), 1004);
  const std::string path = folder / "Saved.xlsx";
  book->SaveAs(path);
  R("A1")->Value("changed");
  book->Save();
  EXPECT_TRUE(SameVariant(OpenElsewhere(path)->SheetList()[0]->Range("A1")->Value(), std::string("changed")));
}

// Each way a save can fail leaves the old file as it was, the book as it
// was named, and nothing of the private folder behind.
TEST_F(XlsxTest, FailedSaveLeavesTheOldFile) {
  const std::string path = folder / "Old.xlsx";
  R("A1")->Value("old");
  book->SaveAs(path);
  const std::string old = fixtures::ReadFile(path);
  // Texts that do not compress, so that the new file is large.
  uint64_t noise = 88172645463325252ull;
  for (int r = 1; r <= 200; ++r)
    for (int c = 1; c <= 26; ++c) {
      std::string text;
      for (int i = 0; i < 40; ++i) {
        noise ^= noise << 13, noise ^= noise >> 7, noise ^= noise << 17;
        text += char('a' + noise % 26);
      }
      sheet->Cells(r, c)->Value(text);
    }

  // The file grows past what the process may write while it is written:
  // the writer's close fails, for the system's reason, and libxlsxwriter's
  // own report stays off standard error.
  {
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    auto ignored = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    const std::string message = MessageOf([&] { book->Save(); });
    const std::string said = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, ignored);
    EXPECT_EQ(message.substr(0, 5), "1004 ");
    EXPECT_NE(message.find("Old.xlsx"), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_EQ(said, "");
  }
  EXPECT_TRUE(fixtures::ReadFile(path) == old) << "the old file changed";
  EXPECT_EQ(folder.Others({"Old.xlsx"}), std::vector<std::string>{});

  std::filesystem::create_directory(folder.path / "Taken.xlsx");
  const std::string cases[] = {folder / "missing/New.xlsx", folder / "Taken.xlsx"};
  for (const auto& target : cases) {
    SCOPED_TRACE(target);
    EXPECT_EQ(ErrorOf([&] { book->SaveAs(target); }), 1004);
    EXPECT_EQ(book->FullName(), path);
  }
  EXPECT_TRUE(fixtures::ReadFile(path) == old) << "the old file changed";
  EXPECT_EQ(folder.Others({"Old.xlsx", "Taken.xlsx"}), std::vector<std::string>{});
}

// The cached result of a cell in the saved sheet part, as written.
std::string CachedResult(const std::string& path, const std::string& cell, int sheetNumber = 1) {
  const std::string part = "xl/worksheets/sheet" + std::to_string(sheetNumber) + ".xml";
  for (const auto& [name, data] : fixtures::Unzip(path)) {
    if (name != part) continue;
    std::smatch m;
    const std::regex result("<c r=\"" + cell + "\"[^>]*>(?:<f>[^<]*</f>)?<v>([^<]*)</v>");
    return std::regex_search(data, m, result) ? m[1].str() : "(none)";
  }
  return "(no part)";
}

// What a save writes is what a read shows: the formulas that changes left
// waiting are calculated first.
TEST_F(XlsxTest, SavedResultsAreCalculatedFirst) {
  auto other = book->Sheets()->Add(vba::Variant(), vba::Variant(sheet));
  R("A2")->Value("=A1*2");
  R("A3")->Value("=A2+1");
  R("A4")->Value("=Sheet2!A1*3");
  R("A5")->Value("=A1&\"x\"");
  R("A1")->Value(21);
  other->Range("A1")->Value(5);
  const std::string path = folder / "Results.xlsx";
  book->SaveAs(path);
  struct Case {
    const char* cell;
    const char* cached;
  };
  const Case cases[] = {{"A2", "42"}, {"A3", "43"}, {"A4", "15"}, {"A5", "21x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(CachedResult(path, c.cell), c.cached);
  }
}

// A patterned fill with its pattern colour (made by another program, as
// the stand-in sets no pattern colour), conditional formats and hyperlinks
// survive an open and a save, twice.
TEST_F(XlsxTest, FillsConditionalFormatsAndLinksComeBack) {
  const std::string made = folder / "made.xlsx";
  lxw_workbook* wb = workbook_new(made.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Data");
  lxw_format* patterned = workbook_add_format(wb);
  format_set_pattern(patterned, LXW_PATTERN_LIGHT_TRELLIS);
  format_set_fg_color(patterned, 0xFF0000);
  format_set_bg_color(patterned, 0xFFFF00);
  worksheet_write_number(ws, 0, 0, 1, patterned);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  auto first = app->Workbooks()->Open(made);
  auto data = first->SheetList()[0];
  auto conditions = data->Range("B1:B5,D1:D2")->FormatConditions();
  auto between = conditions->Add(excel::xlCellValue, excel::xlBetween, "=$A$1", "10");
  between->Font()->Color(RGB(255, 0, 0));
  between->Font()->Bold(true);
  auto above = data->Range("C1:C5")->FormatConditions()->Add(excel::xlCellValue, excel::xlGreater, "=\"b\"");
  above->Interior()->Color(RGB(0, 255, 0));
  auto formula = data->Range("E1")->FormatConditions()->Add(excel::xlExpression, vba::Variant(), "=MOD(ROW(),2)=0");
  formula->Font()->Italic(true);
  auto links = data->Hyperlinks();
  links->Add(data->Range("F1"), "https://example.com/a b?x=1&y=\"2\"", vba::Variant(), "Look <here>");
  links->Add(data->Range("G:G"), "", "'My Data'!A1");
  links->Add(data->Range("H2:I3"), "report.xlsx", "Sheet1!B2", vba::Variant(), "Report");

  auto saved = [&](const std::shared_ptr<excel::Workbook>& book, const std::string& name) {
    const std::string path = folder / name;
    book->SaveAs(path);
    return excel::Application::Create()->Workbooks()->Open(path);
  };
  auto second = saved(first, "Once.xlsx");
  auto third = saved(second, "Twice.xlsx");
  const excel::CellStore& before = data->Store();
  for (const auto& opened : {second, third}) {
    SCOPED_TRACE(opened->Name());
    const excel::CellStore& after = opened->SheetList()[0]->Store();
    const excel::CellFormat& fill = after.FormatAt(1, 1);
    EXPECT_EQ(fill.pattern, excel::xlPatternCrissCross);
    EXPECT_EQ(fill.patternColor, RGB(255, 0, 0));
    EXPECT_EQ(fill.interiorColor, RGB(255, 255, 0));
    EXPECT_TRUE(fill == before.FormatAt(1, 1));
    ASSERT_EQ(after.Conditions().size(), before.Conditions().size());
    for (size_t i = 0; i < after.Conditions().size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(*after.Conditions()[i] == *before.Conditions()[i]);
    }
    ASSERT_EQ(after.Hyperlinks().size(), before.Hyperlinks().size());
    for (size_t i = 0; i < after.Hyperlinks().size(); ++i) {
      SCOPED_TRACE(i);
      const auto& a = *after.Hyperlinks()[i];
      const auto& b = *before.Hyperlinks()[i];
      EXPECT_EQ(a.anchor, b.anchor);
      EXPECT_EQ(a.address, b.address);
      EXPECT_EQ(a.subAddress, b.subAddress);
      EXPECT_EQ(a.screenTip, b.screenTip);
    }
    EXPECT_TRUE(SameVariant(opened->SheetList()[0]->Range("H2")->Value(), std::string("Report")));
  }
}

// A merge over the whole sheet is written as its range and its top-left
// cell, nothing for the other cells of the area (its save time is in the
// benchmark).
TEST_F(XlsxTest, WholeSheetMergeIsItsRangeAndItsCorner) {
  R("A1")->Value("Title");
  R("A1:XFD1048576")->Merge();
  const std::string path = folder / "Merged.xlsx";
  book->SaveAs(path);
  std::string part;
  for (const auto& [name, data] : fixtures::Unzip(path))
    if (name == "xl/worksheets/sheet1.xml") part = data;
  EXPECT_NE(part.find("<mergeCell ref=\"A1:XFD1048576\"/>"), std::string::npos);
  const std::regex cell("<c ");
  EXPECT_EQ(std::distance(std::sregex_iterator(part.begin(), part.end(), cell), std::sregex_iterator()), 1);
  EXPECT_NE(part.find("<c r=\"A1\""), std::string::npos);
  auto opened = OpenElsewhere(path);
  EXPECT_TRUE(SameVariant(opened->SheetList()[0]->Range("A1")->MergeArea()->Address(), std::string("$1:$1048576")));
  EXPECT_TRUE(SameVariant(opened->SheetList()[0]->Range("A1")->Value(), std::string("Title")));
}

// A save killed midway leaves its private folder; the next save beside it
// removes it, and leaves alone the folder of a save still running (locked),
// what is not a save's folder, and a link of a save folder's name (never
// followed).
TEST_F(XlsxTest, KilledSavesLeftoversGoAtTheNextSave) {
  const std::string path = folder / "Book.xlsx";
  R("A1")->Value(1);
  book->SaveAs(path);
  const std::string killed = folder / ".velomark-save-Ab12Cd";
  const std::string running = folder / ".velomark-save-Zz9900";
  const std::string mine = folder / ".velomark-save-notes";
  for (const auto& made : {killed, running, mine}) {
    std::filesystem::create_directory(made);
    fixtures::WriteFile(made + "/book.xlsx", "PK partial");
  }
  const std::string elsewhere = folder / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  fixtures::WriteFile(elsewhere + "/kept.txt", "kept");
  const std::string link = folder / ".velomark-save-Link00";
  std::filesystem::create_directory_symlink(elsewhere, link);
  const int lock = shell::LockedFolder(running);
  ASSERT_GE(lock, 0);
  R("A1")->Value(2);
  book->Save();
  ::close(lock);
  EXPECT_FALSE(std::filesystem::exists(killed));
  EXPECT_TRUE(std::filesystem::exists(running + "/book.xlsx"));
  EXPECT_TRUE(std::filesystem::exists(mine + "/book.xlsx"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "/kept.txt"));
  EXPECT_TRUE(SameVariant(OpenElsewhere(path)->SheetList()[0]->Range("A1")->Value(), 2.0));
}

// A save into a folder whose disk is full names the system's cause. The
// full disk is a small tmpfs mounted in a child of its own mount namespace,
// which needs the right to mount; elsewhere the test is skipped.
TEST_F(XlsxTest, SaveOnAFullDiskNamesTheCause) {
  const std::string disk = folder / "disk";
  std::filesystem::create_directory(disk);
  const std::string said = folder / "said.txt", message = folder / "message.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("velomark-full", disk.c_str(), "tmpfs", 0, "size=128k") != 0)
      _exit(77);
    const int err = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, 2);
    uint64_t noise = 88172645463325252ull;
    for (int r = 1; r <= 100; ++r) {
      std::string text;
      for (int i = 0; i < 2000; ++i) {
        noise ^= noise << 13, noise ^= noise >> 7, noise ^= noise << 17;
        text += char('a' + noise % 26);
      }
      sheet->Cells(r, 1)->Value(text);
    }
    fixtures::WriteFile(message, MessageOf([&] { book->SaveAs(disk + "/Full.xlsx"); }));
    const bool clean = std::filesystem::is_empty(disk);
    _exit(clean ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save left something on the disk";
  const std::string text = fixtures::ReadFile(message);
  EXPECT_EQ(text.substr(0, 5), "1004 ");
  EXPECT_NE(text.find(std::strerror(ENOSPC)), std::string::npos) << text;
  EXPECT_EQ(fixtures::ReadFile(said), "");
}

}  // namespace
