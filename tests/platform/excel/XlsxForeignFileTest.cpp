// Workbooks other programs wrote (tests/fixtures/xlsx/, made by
// make_fixtures.py): what openpyxl reads from each is in the stand-in, and
// again in the file the stand-in saves.

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>

#include "ExcelFixture.h"
#include "XlsxFixtures.h"
#include "platform/excel/detail/CellStore.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/Reference.h"
#include "platform/excel/Snapshot.h"
#include "platform/excel/detail/XlsxPackage.h"

namespace {

using nlohmann::json;

std::string Fixture(const std::string& name) { return std::string(VELOMARK_XLSX_FIXTURES) + "/" + name; }

json Expected(const std::string& name) {
  std::ifstream in(Fixture(name + ".json"));
  return json::parse(in);
}

testing::AssertionResult SameValue(const vba::Variant& actual, const json& expected) {
  if (expected.is_boolean()) return SameVariant(actual, expected.get<bool>());
  if (expected.is_string()) return SameVariant(actual, expected.get<std::string>());
  if (!actual.IsNumber()) return testing::AssertionFailure() << "not a number: " << vba::CStr(actual);
  if (std::abs(actual.AsDouble() - expected.get<double>()) > 1e-9)
    return testing::AssertionFailure() << "got " << actual.AsDouble() << ", expected " << expected.get<double>();
  return testing::AssertionSuccess();
}

// Every cell, line and name openpyxl reads from the fixture, in the book.
// Without results, an ordinary formula's result is not compared: a file the
// stand-in saved asks to be calculated when it opens. An array formula's
// results are never calculated and always compared.
void ExpectAsRead(const std::shared_ptr<excel::Workbook>& book, const json& expected, bool results) {
  const auto& sheets = book->SheetList();
  ASSERT_EQ(sheets.size(), expected["sheets"].size());
  EXPECT_EQ(book->CurrentSheet()->SheetName(), expected["active"].get<std::string>());
  for (size_t i = 0; i < sheets.size(); ++i) {
    const json& want = expected["sheets"][i];
    const auto& sheet = sheets[i];
    SCOPED_TRACE(sheet->SheetName());
    EXPECT_EQ(sheet->SheetName(), want["name"].get<std::string>());
    EXPECT_EQ(sheet->Visible(), want["state"] == "hidden" ? excel::xlSheetHidden : excel::xlSheetVisible);
    for (const auto& [address, cell] : want["cells"].items()) {
      SCOPED_TRACE(address);
      auto range = sheet->Range(address);
      if (cell.contains("formula")) {
        EXPECT_TRUE(SameVariant(range->Formula(), cell["formula"].get<std::string>()));
      }
      if (cell.contains("value") && (results || !cell.contains("formula") || cell.contains("array"))) {
        EXPECT_TRUE(SameValue(range->Value(), cell["value"]));
      }
      if (cell.contains("date")) {
        const vba::Variant v = range->Value();
        ASSERT_TRUE(v.IsDate()) << vba::CStr(v);
        EXPECT_DOUBLE_EQ(v.AsDate().serial, cell["date"].get<double>());
      }
      if (cell.contains("error")) {
        const vba::Variant v = range->Value();
        ASSERT_TRUE(v.IsError());
        EXPECT_EQ(excel::xlsx::ErrorText(v.AsError().code), cell["error"].get<std::string>());
      }
    }
    // One row and one column past what the sheet fills, as well.
    const double standard = want["defaultRowHeight"].get<double>();
    const auto hiddenRows = want["hiddenRows"].get<std::vector<int>>();
    for (int row = 1; row <= want["maxRow"].get<int>() + 1; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      auto line = sheet->Range(std::to_string(row) + ":" + std::to_string(row));
      const std::string key = std::to_string(row);
      const double height = want["heights"].contains(key) ? want["heights"][key].get<double>() : standard;
      const bool hidden = std::find(hiddenRows.begin(), hiddenRows.end(), row) != hiddenRows.end();
      EXPECT_TRUE(SameVariant(line->Hidden(), hidden));
      // A hidden row shows no height.
      if (!hidden) {
        EXPECT_TRUE(SameVariant(line->RowHeight(), height));
      }
    }
    const auto hiddenColumns = want["hiddenColumns"].get<std::vector<std::string>>();
    for (int column = 1; column <= want["maxColumn"].get<int>() + 1; ++column) {
      const std::string letters = excel::ColumnLetters(column);
      SCOPED_TRACE("column " + letters);
      const bool hidden = std::find(hiddenColumns.begin(), hiddenColumns.end(), letters) != hiddenColumns.end();
      EXPECT_TRUE(SameVariant(sheet->Range(letters + ":" + letters)->Hidden(), hidden));
    }
  }
  excel::Names names(book);
  ASSERT_EQ(size_t(names.Count()), expected["names"].size());
  for (const json& name : expected["names"]) {
    std::string full = name["name"].get<std::string>();
    if (!name["sheet"].is_null())
      full = excel::QualifierPrefix({}, sheets[name["sheet"].get<size_t>()]->SheetName()) + full;
    SCOPED_TRACE(full);
    auto found = names.Item(full);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->RefersTo(), name["refersTo"].get<std::string>());
  }
}

class ForeignFileTest : public ExcelTest, public testing::WithParamInterface<const char*> {
 protected:
  fixtures::TempFolder folder;
};

TEST_P(ForeignFileTest, OpensWholeAndSurvivesASave) {
  const json expected = Expected(GetParam());
  auto opened = app->Workbooks()->Open(Fixture(std::string(GetParam()) + ".xlsx"));
  {
    SCOPED_TRACE("as opened");
    ExpectAsRead(opened, expected, true);
  }
  const std::string saved = folder / "Saved.xlsx";
  opened->SaveAs(saved);
  auto other = excel::Application::Create();
  auto again = other->Workbooks()->Open(saved);
  SCOPED_TRACE("as saved");
  ExpectAsRead(again, expected, false);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ForeignFileTest, testing::Values("openpyxl", "libreoffice"));

// A package of one sheet as small as Excel reads one, part by part, for a
// test to change.
struct Package {
  std::string rootTarget = "xl/workbook.xml";
  std::string sheetTarget = "worksheets/sheet1.xml";
  std::string sheetPart = "xl/worksheets/sheet1.xml";
  std::string sheetData = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
  std::string sheetBefore;  // before sheetData
  std::string sheetExtra;   // after sheetData
  std::string strings = "<si><t>kept</t></si>";
  std::string workbookExtra;  // after sheets
  std::string styles;         // a styles part when given
  fixtures::Parts more;

  fixtures::Parts Parts() const {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    fixtures::Parts parts = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
         R"(<Override PartName="/)" + sheetPart +
             R"(" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
             R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
             R"(</Types>)"},
        {"_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                        R"(<Relationship Id="rId1" Type=")" + rel + R"(officeDocument" Target=")" + rootTarget +
                            R"("/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
         R"(<sheet name="Data" sheetId="1" r:id="rId1"/></sheets>)" + workbookExtra + "</workbook>"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type=")" + rel + R"(worksheet" Target=")" + sheetTarget + R"("/>)"
         R"(<Relationship Id="rId2" Type=")" + rel + R"(sharedStrings" Target="sharedStrings.xml"/>)"
         R"(<Relationship Id="rId9" Type=")" + rel + R"(pivotCacheDefinition" Target="pivotCache/pivotCacheDefinition1.xml"/>)"
         R"(</Relationships>)"},
        {sheetPart, R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
                        sheetBefore + "<sheetData>" + sheetData + "</sheetData>" + sheetExtra + "</worksheet>"},
        {"xl/sharedStrings.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
             strings + "</sst>"},
    };
    parts.insert(parts.end(), more.begin(), more.end());
    if (!styles.empty()) {
      fixtures::Replace(parts, "xl/styles.xml",
                        R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                            styles + "</styleSheet>");
      std::string& links = parts[3].second;
      links.insert(links.rfind("</Relationships>"),
                   R"(<Relationship Id="rS" Type=")" + rel + R"(styles" Target="styles.xml"/>)");
    }
    return parts;
  }
  std::string Bytes() const { return fixtures::Zip(Parts()); }
};

class PackageTest : public ExcelTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder / name;
    fixtures::WriteFile(path, bytes);
    return path;
  }
  fixtures::TempFolder folder;
};

// Every form of a relationship's target the packaging conventions allow
// reaches the same part, for liborcus and the second pass alike.
TEST_F(PackageTest, EveryFormOfATargetReachesThePart) {
  struct Case {
    const char* name;
    const char* root;
    const char* sheet;
  };
  const Case cases[] = {
      {"relative", "xl/workbook.xml", "worksheets/sheet1.xml"},
      {"up and down", "xl/workbook.xml", "../xl/worksheets/sheet1.xml"},
      {"dot", "./xl/workbook.xml", "./worksheets/./sheet1.xml"},
      {"absolute", "/xl/workbook.xml", "/xl/worksheets/sheet1.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Package p;
    p.rootTarget = c.root;
    p.sheetTarget = c.sheet;
    p.sheetData = R"(<row r="1" ht="21" customHeight="1" hidden="true"><c r="A1" t="s"><v>0</v></c>)"
                  R"(<c r="B1"><f>_xlfn.IFNA(A1,0)</f><v>1</v></c></row>)";
    auto opened = app->Workbooks()->Open(Write(std::string(c.name) + ".xlsx", p.Bytes()));
    auto s = opened->SheetList().at(0);
    EXPECT_TRUE(SameVariant(s->Range("A1")->Value(), std::string("kept")));
    EXPECT_TRUE(SameVariant(s->Range("B1")->Formula(), std::string("=IFNA(A1,0)")));
    EXPECT_TRUE(SameVariant(s->Range("1:1")->Hidden(), true));
    opened->Close();
  }
}

// Every kind of cell a file may hold arrives; none is dropped unsaid.
TEST_F(PackageTest, EveryKindOfCellArrives) {
  Package p;
  p.sheetData = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r>)"
                R"(<rPh sb="0" eb="1"><t>x</t></rPh></is></c><c r="C1" t="str"><v>plain</v></c><c r="D1" t="n"><v>2.5</v></c>)"
                R"(<c r="E1" t="b"><v>1</v></c><c r="F1" t="e"><v>#REF!</v></c><c r="G1"><v>7</v></c>)"
                R"(<c r="H1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="I1" t="d"><v>2024-01-02T12:00:00</v></c></row>)";
  auto opened = app->Workbooks()->Open(Write("Kinds.xlsx", p.Bytes()));
  auto s = opened->SheetList().at(0);
  const std::pair<const char*, vba::Variant> cases[] = {
      {"A1", std::string("kept")}, {"B1", std::string("inline")}, {"C1", std::string("plain")}, {"D1", 2.5},
      {"E1", true}, {"F1", vba::ErrorValue{vba::xlErr::Ref}}, {"G1", 7.0}, {"H1", std::string("ab")},
      {"I1", vba::Date{45293.5}},
  };
  for (const auto& [cell, value] : cases) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(SameVariant(s->Range(cell)->Value(), value));
  }
}

// XML Schema's booleans, "true" and "false" as "1" and "0", in every place
// a file gives one.
TEST_F(PackageTest, EveryBooleanReadsInBothSpellings) {
  for (const auto& [yes, no] : {std::pair{"1", "0"}, std::pair{"true", "false"}}) {
    SCOPED_TRACE(yes);
    const std::string y = yes, n = no;
    Package p;
    p.styles = R"(<fonts count="3"><font><sz val="11"/><name val="Calibri"/></font>)"
               R"(<font><b val=")" + y + R"("/><i val=")" + n + R"("/><strike val=")" + y + R"("/><sz val="11"/><name val="Calibri"/></font>)"
               R"(<font><b val=")" + n + R"("/><i val=")" + y + R"("/><sz val="11"/><name val="Calibri"/></font></fonts>)"
               R"(<fills count="1"><fill><patternFill patternType="none"/></fill></fills>)"
               R"(<borders count="1"><border/></borders><cellStyleXfs count="1"><xf/></cellStyleXfs>)"
               R"(<cellXfs count="3"><xf fontId="0"/><xf fontId="1" applyProtection=")" + y + R"("><protection locked=")" + n +
               R"(" hidden=")" + y + R"("/></xf><xf fontId="2"><alignment wrapText=")" + y + R"(" shrinkToFit=")" + n +
               R"("/></xf></cellXfs>)";
    p.sheetData = R"(<row r="1" hidden=")" + y + R"("><c r="A1" s="1"><v>1</v></c><c r="B1" s="2"><v>2</v></c></row>)"
                  R"(<row r="2" hidden=")" + n + R"("><c r="A2"><v>3</v></c></row>)";
    p.sheetBefore = R"(<cols><col min="3" max="4" width="9" hidden=")" + y + R"("/>)"
                    R"(<col min="5" max="5" width="9" hidden=")" + n + R"("/></cols>)";
    auto opened = app->Workbooks()->Open(Write("Booleans" + y + ".xlsx", p.Bytes()));
    auto s = opened->SheetList().at(0);
    EXPECT_TRUE(SameVariant(s->Range("A1")->Font()->Bold(), true));
    EXPECT_TRUE(SameVariant(s->Range("A1")->Font()->Italic(), false));
    EXPECT_TRUE(SameVariant(s->Range("A1")->Font()->Strikethrough(), true));
    EXPECT_TRUE(SameVariant(s->Range("A1")->Locked(), false));
    EXPECT_TRUE(SameVariant(s->Range("A1")->FormulaHidden(), true));
    EXPECT_TRUE(SameVariant(s->Range("B1")->Font()->Bold(), false));
    EXPECT_TRUE(SameVariant(s->Range("B1")->Font()->Italic(), true));
    EXPECT_TRUE(SameVariant(s->Range("B1")->WrapText(), true));
    EXPECT_TRUE(SameVariant(s->Range("B1")->ShrinkToFit(), false));
    EXPECT_TRUE(SameVariant(s->Range("B1")->Locked(), true));
    EXPECT_TRUE(SameVariant(s->Range("1:1")->Hidden(), true));
    EXPECT_TRUE(SameVariant(s->Range("2:2")->Hidden(), false));
    EXPECT_TRUE(SameVariant(s->Range("C:D")->Hidden(), true));
    EXPECT_TRUE(SameVariant(s->Range("E:E")->Hidden(), false));
    opened->Close();
  }
}

// Parts liborcus asks the factory about (array formulas, tables, filters,
// data tables, pivot caches): the file opens, and an array formula keeps its
// text, area and results through a save.
TEST_F(PackageTest, PartsLiborcusAsksForNeverCrash) {
  Package p;
  p.sheetData =
      R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><f t="array" ref="B1:B2">A1:A2*2</f><v>2</v></c>)"
      R"(<c r="C1"><f t="dataTable" ref="C1:C2" dt2D="0" dtr="0" r1="A1"/><v>5</v></c></row>)"
      R"(<row r="2"><c r="A2"><v>3</v></c><c r="B2"><v>6</v></c></row>)";
  p.sheetExtra = R"(<autoFilter ref="A1:A2"/><tableParts count="1"><tablePart r:id="rT"/></tableParts>)";
  p.workbookExtra = R"(<pivotCaches><pivotCache cacheId="1" r:id="rId9"/></pivotCaches>)";
  p.more = {
      {"xl/worksheets/_rels/sheet1.xml.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rT" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/table" Target="/xl/tables/table1.xml"/>)"
       R"(</Relationships>)"},
      {"xl/tables/table1.xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
       R"(id="1" name="T" displayName="T" ref="A1:A2"><autoFilter ref="A1:A2"/><tableColumns count="1">)"
       R"(<tableColumn id="1" name="N" totalsRowFunction="sum"/></tableColumns><tableStyleInfo name="TableStyleMedium2" showFirstColumn="0"/></table>)"},
      {"xl/pivotCache/pivotCacheDefinition1.xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><pivotCacheDefinition xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
       R"(recordCount="1"><cacheSource type="worksheet"><worksheetSource ref="A1:A2" sheet="Data"/></cacheSource>)"
       R"(<cacheFields count="1"><cacheField name="N" numFmtId="0"><sharedItems containsNumber="1" minValue="1" maxValue="3"/>)"
       R"(</cacheField></cacheFields></pivotCacheDefinition>)"},
  };
  const std::string path = Write("Parts.xlsx", p.Bytes());
  auto opened = app->Workbooks()->Open(path);
  auto s = opened->SheetList().at(0);
  EXPECT_TRUE(SameVariant(s->Range("B1")->Formula(), std::string("=A1:A2*2")));
  EXPECT_TRUE(SameVariant(s->Range("B1")->Value(), 2.0));
  EXPECT_TRUE(SameVariant(s->Range("B2")->Value(), 6.0));
  // A change to what the array reads leaves its results as the file gave them.
  s->Range("A1")->Value(10);
  EXPECT_TRUE(SameVariant(s->Range("B1")->Value(), 2.0));
  const std::string saved = folder / "Saved.xlsx";
  opened->SaveAs(saved);
  std::string sheet;
  for (const auto& [name, data] : fixtures::Unzip(saved))
    if (name == "xl/worksheets/sheet1.xml") sheet = data;
  EXPECT_NE(sheet.find(R"(<f t="array" ref="B1:B2">A1:A2*2</f><v>2</v>)"), std::string::npos) << sheet;
  auto again = excel::Application::Create()->Workbooks()->Open(saved);
  auto t = again->SheetList().at(0);
  EXPECT_TRUE(SameVariant(t->Range("B1")->Formula(), std::string("=A1:A2*2")));
  EXPECT_TRUE(SameVariant(t->Range("B1")->Value(), 2.0));
  EXPECT_TRUE(SameVariant(t->Range("B2")->Value(), 6.0));
}

// An array formula moves whole with inserted rows and keeps its results; a
// write into its area makes its formula an ordinary, calculated one.
TEST_F(PackageTest, AnArrayFormulaMovesWholeAndEndsOnAWrite) {
  Package p;
  p.sheetData = R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><f t="array" ref="B1:B2">SUM(A1:A2*2)</f><v>99</v></c></row>)"
                R"(<row r="2"><c r="A2"><v>3</v></c><c r="B2"><v>98</v></c></row>)";
  auto opened = app->Workbooks()->Open(Write("Array.xlsx", p.Bytes()));
  auto s = opened->SheetList().at(0);
  s->Range("1:1")->Insert();
  EXPECT_TRUE(SameVariant(s->Range("B2")->Formula(), std::string("=SUM(A2:A3*2)")));
  EXPECT_TRUE(SameVariant(s->Range("B2")->Value(), 99.0));
  EXPECT_TRUE(SameVariant(s->Range("B3")->Value(), 98.0));
  EXPECT_EQ(s->Store().ArrayFormulas().count({2, 2}), 1u);
  // Undone, the write leaves the array formula as it was.
  const excel::Snapshot before = s->TakeSnapshot(excel::Rect{3, 2, 3, 2});
  s->Range("B3")->Value(5);
  EXPECT_TRUE(s->Store().ArrayFormulas().empty());
  s->RestoreSnapshot(before);
  EXPECT_EQ(s->Store().ArrayFormulas().count({2, 2}), 1u);
  EXPECT_TRUE(SameVariant(s->Range("B3")->Value(), 98.0));
  s->Range("B3")->Value(5);
  EXPECT_TRUE(s->Store().ArrayFormulas().empty());
  // SUM of A2:A3*2 as the stand-in calculates a formula: A2*2 element by element.
  s->Range("A2")->Value(4);
  EXPECT_FALSE(SameVariant(s->Range("B2")->Value(), 99.0));
}

// A row of 15 pt on a sheet of 12.75 pt rows keeps its height in the file.
TEST_F(PackageTest, EveryRowHeightIsWritten) {
  const double heights[] = {6, 12.75, 15, 30, 409.5};
  for (int i = 0; i < 5; ++i) R(std::to_string(i + 1) + ":" + std::to_string(i + 1))->RowHeight(heights[i]);
  const std::string path = folder / "Rows.xlsx";
  book->SaveAs(path);
  auto again = excel::Application::Create()->Workbooks()->Open(path);
  auto s = again->SheetList().at(0);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(heights[i]);
    EXPECT_TRUE(SameVariant(s->Range(std::to_string(i + 1) + ":" + std::to_string(i + 1))->RowHeight(), heights[i]));
  }
  EXPECT_TRUE(SameVariant(s->Range("6:6")->RowHeight(), 12.75));
}

// A shared string is held once, however many cells use it.
TEST_F(PackageTest, ASharedStringIsHeldOnce) {
  Package p;
  p.strings = "<si><t>" + std::string(excel::xlsx::kMaxTextLength, 'x') + "</t></si>";
  p.sheetData.clear();
  for (int r = 1; r <= 1000; ++r)
    p.sheetData += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c></row>";
  auto opened = app->Workbooks()->Open(Write("Shared.xlsx", p.Bytes()));
  const excel::CellStore& store = opened->SheetList().at(0)->Store();
  const excel::Cell* first = store.CellAt(1, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value.AsString().size(), excel::xlsx::kMaxTextLength);
  for (auto [row, column] : {std::pair{1, 2}, std::pair{500, 1}, std::pair{1000, 2}}) {
    const excel::Cell* cell = store.CellAt(row, column);
    ASSERT_TRUE(cell);
    EXPECT_EQ(&cell->value.AsString(), &first->value.AsString());
  }
}

// Files the stand-in could never hold or save are refused on opening, with
// the file named and the reason.
TEST_F(PackageTest, HostileFilesAreRefused) {
  auto many = [](int cells) {
    std::string rows;
    for (int done = 0, r = 1; done < cells; ++r) {
      rows += "<row r=\"" + std::to_string(r) + "\">";
      for (int c = 0; c < excel::kMaxColumns && done < cells; ++c, ++done) rows += "<c><v>1</v></c>";
      rows += "</row>";
    }
    return rows;
  };
  const std::string longText(excel::xlsx::kMaxTextLength + 1, 'y');
  const char* invalid = "file format or file extension is not valid";
  // The package with one byte of every record of its directory changed.
  auto directoryByte = [](size_t at, char value) {
    std::string bytes = Package().Bytes();
    const std::string signature = "PK\x01\x02";
    for (size_t record = bytes.find(signature); record != std::string::npos; record = bytes.find(signature, record + 1))
      bytes[record + at] = value;
    return bytes;
  };
  struct Case {
    const char* name;
    std::function<std::string()> bytes;
    const char* says;
  };
  const Case cases[] = {
      {"LongShared.xlsx", [&] { Package p; p.strings = "<si><t>" + longText + "</t></si>"; return p.Bytes(); },
       "longer than 32767 characters"},
      {"LongRich.xlsx",
       [&] {
         Package p;
         p.strings = "<si><r><t>" + longText.substr(0, 20000) + "</t></r><r><t>" + longText.substr(20000) + "</t></r></si>";
         return p.Bytes();
       },
       "longer than 32767 characters"},
      {"LongInline.xlsx",
       [&] {
         Package p;
         p.sheetData = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + longText + "</t></is></c></row>";
         return p.Bytes();
       },
       "longer than 32767 characters"},
      {"TooMuchText.xlsx",
       [&] {
         // 40,000 uses of one text of 32,767 characters: 1.3 GB in the cells.
         Package p;
         p.strings = "<si><t>" + std::string(excel::xlsx::kMaxTextLength, 'z') + "</t></si>";
         p.sheetData.clear();
         for (int r = 1; r <= 4000; ++r) {
           p.sheetData += "<row r=\"" + std::to_string(r) + "\">";
           for (int c = 0; c < 10; ++c) p.sheetData += R"(<c t="s"><v>0</v></c>)";
           p.sheetData += "</row>";
         }
         return p.Bytes();
       },
       "more than 1024 MiB of text"},
      {"BadUtf8.xlsx", [] { Package p; p.strings = "<si><t>caf\xC3(</t></si>"; return p.Bytes(); }, invalid},
      {"NulReference.xlsx", [] { Package p; p.strings = "<si><t>a&#0;b</t></si>"; return p.Bytes(); }, invalid},
      {"NulByte.xlsx", [] { Package p; p.strings = std::string("<si><t>a\0b</t></si>", 16); return p.Bytes(); }, invalid},
      {"Control.xlsx", [] { Package p; p.strings = "<si><t>a\x01b</t></si>"; return p.Bytes(); }, invalid},
      {"BadCrc.xlsx",
       [] {
         std::string bytes = Package().Bytes();
         // One byte of the shared strings' text, changed after its checksum was taken.
         bytes[bytes.find("kept")] = 'K';
         return bytes;
       },
       "file format or file extension is not valid"},
      {"Encrypted.xlsx", [&] { return directoryByte(8, 1); }, invalid},
      {"Bzip2.xlsx", [&] { return directoryByte(10, 12); }, invalid},
      {"ForgedSize.xlsx", [&] { return directoryByte(20, 1); }, invalid},
      {"PastTheEnd.xlsx", [&] { return directoryByte(45, 0x7F); }, invalid},
      {"MissingSheet.xlsx",
       [] {
         Package p;
         p.sheetPart = "xl/worksheets/other.xml";
         return p.Bytes();
       },
       invalid},
      {"AbsentSheet.xlsx",
       [] {
         Package p;
         p.sheetTarget = "/xl/worksheets/missing.xml";
         return p.Bytes();
       },
       invalid},
      {"HugeArray.xlsx",
       [] {
         Package p;
         p.sheetData = R"(<row r="1"><c r="A1"><f t="array" ref="A1:C700000">1</f><v>1</v></c></row>)";
         return p.Bytes();
       },
       "array formulas cover more than 2097152 cells"},
      {"TooManyCells.xlsx",
       [&] {
         Package p;
         p.sheetData = many(int(excel::CellStore::kMaxFilledCells) + 1);
         return p.Bytes();
       },
       "holds more than 2097152 filled cells"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = MessageOf([&] { app->Workbooks()->Open(Write(c.name, c.bytes())); });
    EXPECT_EQ(message.substr(0, 5), "1004 ");
    EXPECT_NE(message.find(c.name), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(app->Workbooks()->Count(), 1);
  }
}

}  // namespace
