// A model of sums, conditions, chains, VLOOKUP and INDEX/MATCH over a
// 1,000-row table (tests/platform/excel/CalcModel.h), 1,000 x S rows of 100
// formulas. Measured: entering it, a full calculation against the same-sized
// model of plain arithmetic (ratio target: within 1.5), the same with all but
// the first two columns of one kind (BM_ModelCalculateKind/kind, no target:
// it tells where the time goes), and the heap it takes
// a formula cell and a number cell (targets: 512 and 64 bytes). After the
// timing every formula's value is checked against the model's own.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/excel/Application.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/vba/Convert.h"
#include "platform/excel/CalcModel.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Blocks from the heap and those mapped apart (large arrays).
size_t HeapInUse() {
  const auto info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

excel::model::CalcModel ModelOf(int64_t scale, bool arithmetic, int only = -1) {
  excel::model::CalcModel m;
  m.rows = int(1000 * scale);
  m.arithmetic = arithmetic;
  m.only = only;
  return m;
}

struct Built {
  std::shared_ptr<excel::Application> app = excel::Application::Create();
  std::shared_ptr<excel::Workbook> book = app->Workbooks()->Add();
  std::shared_ptr<excel::Worksheet> calc;
  explicit Built(const excel::model::CalcModel& m) : calc(m.Build(*book)) {}
};

// Whether every formula has the model's value.
bool AllRight(const Built& b, const excel::model::CalcModel& m) {
  const std::vector<double> want = m.Expected();
  for (int row = 1; row <= m.rows; ++row)
    for (int column = 1; column <= m.columns; ++column) {
      const double got = vba::CDbl(b.calc->Cells(row, column)->Value());
      const double w = want[size_t(row - 1) * size_t(m.columns) + size_t(column - 1)];
      if (std::fabs(got - w) > 1e-9 * std::max(1.0, std::fabs(w))) return false;
    }
  return true;
}

// Bytes of heap a number cell takes, from a sheet of numbers alone.
double BytesPerNumber() {
  auto app = excel::Application::Create();
  auto book = app->Workbooks()->Add();
  auto sheet = book->Sheets()->Item(1);
  constexpr int kRows = 20000;
  const size_t before = HeapInUse();
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= 10; ++column) sheet->Cells(row, column)->Value(double(row + column));
  return double(HeapInUse() - before) / (kRows * 10.0);
}

void BM_ModelEnter(benchmark::State& state) {
  const auto m = ModelOf(state.range(0), state.range(1) != 0);
  const double perNumber = BytesPerNumber();
  double perFormula = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    Built b(m);
    perFormula = (double(HeapInUse() - before) - perNumber * double(m.Numbers())) / double(m.Formulas());
    benchmark::DoNotOptimize(b.calc);
    state.PauseTiming();
    if (!AllRight(b, m)) state.SkipWithError("a formula has the wrong value");
    state.ResumeTiming();
  }
  state.counters["bytes_a_formula"] = perFormula;
  state.counters["bytes_a_number"] = perNumber;
}

// The model m against plain arithmetic of its size.
void CalculateAgainstPlain(benchmark::State& state, const excel::model::CalcModel& m) {
  excel::model::CalcModel plain = m;
  plain.arithmetic = true;
  Built ours(m), arithmetic(plain);
  double oursTotal = 0, plainTotal = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    ours.app->CalculateFull();
    const double took = Seconds(start);
    state.SetIterationTime(took);
    oursTotal += took;
    start = Clock::now();
    arithmetic.app->CalculateFull();
    plainTotal += Seconds(start);
  }
  if (!AllRight(ours, m) || !AllRight(arithmetic, plain)) state.SkipWithError("a formula has the wrong value");
  state.counters["plain_ms"] = benchmark::Counter(plainTotal * 1e3 / double(state.iterations()));
  state.counters["ratio"] = oursTotal / plainTotal;
  state.counters["formulas"] = double(ours.app->Calc().FormulaCount());
}

void BM_ModelCalculateFull(benchmark::State& state) { CalculateAgainstPlain(state, ModelOf(state.range(0), false)); }

void BM_ModelCalculateKind(benchmark::State& state) {
  CalculateAgainstPlain(state, ModelOf(1, false, int(state.range(0))));
}

BENCHMARK(BM_ModelEnter)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ModelCalculateFull)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelCalculateKind)->DenseRange(0, 7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
