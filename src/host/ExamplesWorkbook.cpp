#include "host/ExamplesWorkbook.h"

#include "platform/excel/Application.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/Font.h"
#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/shell/ComponentFolder.h"

namespace host {

namespace {

constexpr const char* kFileName = "Velomark Examples.xls";

struct Sample {
  const char* name;
  const char* sheet;
  const char* range;
  const char* caption;
};

// Each sample is a block of cells to try a command on.
constexpr Sample kSamples[] = {
    {"Currency", "DozodIdiduz", "$B$4:$D$6", "Press the Currency VedudAvuva's hot key on these numbers."},
    {"Percent", "DozodIdiduz", "$B$9:$D$11", "Press the Percent VedudAvuva's hot key on these rates."},
    {"Date", "DozodIdiduz", "$B$14:$D$14", "Press the Date VedudAvuva's hot key on these dates."},
    {"Borders", "Formatting", "$B$4:$E$8", "Press the Border VedudAvuva's hot key on this block."},
    {"Indent", "Formatting", "$B$11:$B$15", "Press the Indent VedudAvuva's hot key on these labels."},
};

}  // namespace

const std::vector<std::string>& ExampleSamples() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& s : kSamples) n.push_back(s.name);
    return n;
  }();
  return names;
}

std::string ExamplesFileName() { return shell::ComponentFolder() + "/Files/" + kFileName; }

void InstallExamplesWorkbook(excel::Application& app) { app.Workbooks()->AddFile(ExamplesFileName(), FillExamplesWorkbook); }

void FillExamplesWorkbook(const std::shared_ptr<excel::Workbook>& book) {
  auto contents = book->SheetList().front();
  contents->Name("Contents");
  contents->Range("A1")->Value("Velomark Examples");
  contents->Range("A1")->Font()->Bold(true);
  contents->Range("A3")->Value("Sample");
  contents->Range("B3")->Value("Where");
  contents->Range("A3:B3")->Font()->Bold(true);

  std::shared_ptr<excel::Worksheet> last = contents;
  int row = 4;
  for (const auto& sample : kSamples) {
    std::shared_ptr<excel::Worksheet> sheet;
    for (const auto& s : book->SheetList())
      if (s->SheetName() == sample.sheet) sheet = s;
    if (!sheet) {
      sheet = book->Sheets()->Add(vba::Variant(), vba::Variant(last));
      sheet->Name(sample.sheet);
      sheet->Range("A1")->Value(std::string(sample.sheet) + " samples");
      sheet->Range("A1")->Font()->Bold(true);
      last = sheet;
    }
    auto block = sheet->Range(sample.range);
    block->Cells(1, 1)->Offset(-1, -1)->Value(sample.caption);
    // Dates a month apart from January 2024 for the date sample, amounts for the others.
    const bool dates = std::string(sample.name) == "Date";
    double n = 1;
    for (auto cell : *block) {
      cell->Value(dates ? vba::Variant(vba::Date{45291 + 31 * n}) : vba::Variant(1234.5 * n));
      ++n;
    }
    book->Names()->Add(std::string("btw.velomark.") + sample.name + ".start.etw",
                       "='" + std::string(sample.sheet) + "'!" + sample.range);
    contents->Range("A" + std::to_string(row))->Value(sample.name);
    contents->Range("B" + std::to_string(row))->Value(std::string(sample.sheet) + "!" + sample.range);
    ++row;
  }
  // The workbook's own code: Init greets a first run, UpdateWorkbook notes
  // when the settings changed (with whether the hot keys did too).
  std::weak_ptr<excel::Worksheet> notes = contents;
  book->AddMacro("mPublic.Init", [notes](const std::vector<vba::Variant>&) {
    if (auto sheet = notes.lock()) sheet->Range("A2")->Value("Welcome to the Velomark examples.");
    return vba::Variant();
  });
  book->AddMacro("mPublic.UpdateWorkbook", [notes](const std::vector<vba::Variant>& args) {
    if (auto sheet = notes.lock())
      sheet->Range("D1")->Value(args.empty() ? "Settings updated" : "Settings and hot keys updated");
    return vba::Variant();
  });
  book->SetCurrentSheet(contents);
}

}  // namespace host
