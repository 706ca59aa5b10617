// Formula cost: parsing and converting 100,000 formulas of every form to
// R1C1, and AutoColor over a sheet of 100,000 formulas and constants.
//
// Targets: each under 200 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/excel/Host.h"
#include "libs/excel/iAutoColor.h"
#include "platform/excel/Application.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"

namespace {

using namespace excel;

// 100,000 formulas cycling through the forms a model holds.
std::vector<std::string> Formulas() {
  const char* shapes[] = {
      "=B{r}*1.05",
      "=SUM(C{r}:F{r})+$A$1",
      "=IF(D{r}>0, D{r}/E{r}, \"n/a\")",
      "=Sheet2!A{r}+'Cost Data'!$B{r}",
      "=[Plan.xls]Costs!C{r}-G{r}",
      "=SUM(A:A)-SUM({r}:{r})",
      "=ROUND(H{r}*Rate, 2)&\" A1 R1C1\"",
      "='C:\\Models\\[Plan.xls]Costs'!$B$2*K{r}",
  };
  std::vector<std::string> out;
  out.reserve(100000);
  for (int i = 0; out.size() < 100000; ++i) {
    std::string f = shapes[i % 8];
    const std::string row = std::to_string(2 + i % 5000);
    for (size_t at; (at = f.find("{r}")) != std::string::npos;) f.replace(at, 3, row);
    out.push_back(std::move(f));
  }
  return out;
}

void BM_ConvertFormulasToR1C1(benchmark::State& state) {
  const auto formulas = Formulas();
  for (auto _ : state) {
    size_t length = 0;
    for (size_t i = 0; i < formulas.size(); ++i) {
      auto r1c1 = formula::ToR1C1(formulas[i], 5001 - int32_t(i % 5000), 20 + int32_t(i % 7));
      if (!r1c1) state.SkipWithError("a formula did not convert");
      length += r1c1->size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.counters["formulas"] = static_cast<double>(formulas.size());
}

// A model of 1000 rows by 100 columns: inputs, formulas, partial inputs and
// links to another sheet and another book, cell by cell.
struct Model {
  std::shared_ptr<Application> app = Application::Create();
  std::shared_ptr<Workbook> book = app->Workbooks()->Add();
  std::shared_ptr<Worksheet> sheet = book->Sheets()->Item(1);
  std::unique_ptr<TWXLLib::iAutoColor> autoColor;

  Model() {
    TWXLLib::SetHostApplication(app);
    book->Sheets()->Add(vba::Variant(), sheet);
    sheet->Activate();
    const char* shapes[] = {"=B{r}*1.05", "=SUM(A{r}:C{r})", "=Sheet2!A{r}", "=[Plan.xls]S!A{r}+D{r}"};
    auto cells = sheet->Range("A1:CV1000");
    int i = 0;
    for (const auto& cell : *cells) {
      if (i % 2 == 0) {
        cell->Value(i);
      } else {
        std::string f = shapes[(i / 2) % 4];
        for (size_t at; (at = f.find("{r}")) != std::string::npos;) f.replace(at, 3, std::to_string(cell->Row()));
        cell->Formula(f);
      }
      ++i;
    }
    autoColor = std::make_unique<TWXLLib::iAutoColor>();
  }
  ~Model() { TWXLLib::SetHostApplication(nullptr); }
};

void BM_AutoColorSheet100k(benchmark::State& state) {
  Model model;
  for (auto _ : state) {
    state.PauseTiming();
    model.sheet->Range("A1:CV1000")->ClearFormats();  // every cell to be coloured again
    state.ResumeTiming();
    model.autoColor->AutoColorSheet(model.sheet, true);
  }
}

// The same sheet once coloured: every colour is read, none changes.
void BM_AutoColorSheet100kAgain(benchmark::State& state) {
  Model model;
  model.autoColor->AutoColorSheet(model.sheet, true);
  for (auto _ : state) model.autoColor->AutoColorSheet(model.sheet, true);
}

BENCHMARK(BM_ConvertFormulasToR1C1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoColorSheet100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoColorSheet100kAgain)->Unit(benchmark::kMillisecond);

}  // namespace
