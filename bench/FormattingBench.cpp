// Formatting cost of the Excel stand-in: a whole style (every attribute a
// style writes, then each read back) on a 1000 x 100 block, a whole column
// and the whole sheet, and reads over a block whose cells differ.
//
// Targets: the whole sheet formatted and read back in under 1 ms with under
// 1 MiB of memory growth; the 1000 x 100 block in under 20 ms. The counters
// give the heap the formatted sheet holds (heap_KiB, from malloc's own
// count), the growth of the peak resident size while the case ran
// (maxrss_growth_KiB, from before the case's first run) and the peak
// resident size of the process (maxrss_MiB).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "platform/excel/Application.h"
#include "platform/excel/Border.h"
#include "platform/excel/Borders.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Font.h"
#include "platform/excel/Interior.h"
#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Convert.h"

namespace {

using namespace excel;
using vba::Variant;

int64_t MaxRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

int64_t HeapInUse() { return static_cast<int64_t>(mallinfo2().uordblks); }

struct Book {
  std::shared_ptr<Application> app = Application::Create();
  std::shared_ptr<Workbook> book = app->Workbooks()->Add();
  std::shared_ptr<Worksheet> sheet = book->Sheets()->Item(1);
};

// Every attribute group a style writes, in the order it writes them, with
// borders drawn on the outline of the range.
void ApplyStyle(const std::shared_ptr<Range>& r, int variant) {
  r->NumberFormat(variant ? "#,##0.00_);[Red](#,##0.00)" : "0.0%");
  auto font = r->Font();
  font->Name(variant ? "Times New Roman" : "Verdana");
  font->Bold(true);
  font->Italic(variant != 0);
  font->Size(variant ? 12 : 9);
  font->Underline(xlUnderlineStyleSingle);
  font->Color(RGB(228, 234, 244));
  benchmark::DoNotOptimize(r->Worksheet()->Parent()->Colors(vba::CLng(font->ColorIndex())));
  r->Interior()->ColorIndex(variant ? 36 : 20);
  benchmark::DoNotOptimize(r->Interior()->ColorIndex());
  r->IndentLevel(variant ? 2 : 1);
  r->HorizontalAlignment(xlRight);
  r->VerticalAlignment(xlCenter);
  r->Orientation(xlHorizontal);
  r->ShrinkToFit(false);
  r->WrapText(variant != 0);
  font->Strikethrough(false);
  for (int32_t index : {xlDiagonalDown, xlDiagonalUp, xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
    r->Borders(index)->LineStyle(xlLineStyleNone);
  for (int32_t index : {xlEdgeTop, xlEdgeBottom, xlEdgeLeft, xlEdgeRight}) {
    auto border = r->Borders(index);
    border->Weight(xlThin);
    border->LineStyle(xlContinuous);
    border->ColorIndex(variant ? 5 : 1);
  }
}

// Reads every attribute back over the whole range.
void ReadBack(const std::shared_ptr<Range>& r) {
  benchmark::DoNotOptimize(r->NumberFormat());
  auto font = r->Font();
  benchmark::DoNotOptimize(font->Name());
  benchmark::DoNotOptimize(font->Bold());
  benchmark::DoNotOptimize(font->Italic());
  benchmark::DoNotOptimize(font->Size());
  benchmark::DoNotOptimize(font->Underline());
  benchmark::DoNotOptimize(font->ColorIndex());
  benchmark::DoNotOptimize(font->Strikethrough());
  benchmark::DoNotOptimize(r->Interior()->ColorIndex());
  benchmark::DoNotOptimize(r->IndentLevel());
  benchmark::DoNotOptimize(r->HorizontalAlignment());
  benchmark::DoNotOptimize(r->VerticalAlignment());
  benchmark::DoNotOptimize(r->Orientation());
  benchmark::DoNotOptimize(r->ShrinkToFit());
  benchmark::DoNotOptimize(r->WrapText());
  for (int32_t index : {xlEdgeTop, xlEdgeBottom, xlEdgeLeft, xlEdgeRight}) {
    auto border = r->Borders(index);
    benchmark::DoNotOptimize(border->LineStyle());
    benchmark::DoNotOptimize(border->Weight());
    benchmark::DoNotOptimize(border->ColorIndex());
  }
}

// Runs one case: each iteration formats a fresh sheet (made outside the
// timing) twice with different styles, so that the second write replaces
// the first, and reads everything back.
template <class MakeRange>
void StyleCase(benchmark::State& state, MakeRange makeRange) {
  // Taken before the case's first run (each case is its own instantiation).
  static const int64_t rssBefore = MaxRssKiB();
  int64_t heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto book = std::make_unique<Book>();
    auto range = makeRange(*book->sheet);
    const int64_t heapBefore = HeapInUse();
    state.ResumeTiming();
    ApplyStyle(range, 0);
    ApplyStyle(range, 1);
    ReadBack(range);
    state.PauseTiming();
    heap = HeapInUse() - heapBefore;
    range.reset();
    book.reset();
    state.ResumeTiming();
  }
  state.counters["heap_KiB"] = static_cast<double>(heap) / 1024;
  state.counters["maxrss_growth_KiB"] = static_cast<double>(MaxRssKiB() - rssBefore);
  state.counters["maxrss_MiB"] = static_cast<double>(MaxRssKiB()) / 1024;
}

void BM_StyleWholeSheet(benchmark::State& state) {
  StyleCase(state, [](Worksheet& s) { return s.Cells(); });  // every cell of the sheet
}

void BM_StyleWholeColumn(benchmark::State& state) {
  StyleCase(state, [](Worksheet& s) { return s.Range("C:C"); });
}

void BM_StyleBlock1000x100(benchmark::State& state) {
  StyleCase(state, [](Worksheet& s) { return s.Range("B2:CW1001"); });
}

// The same style with its sides drawn on every cell, one cell at a time, as
// a style with inside borders applies them.
void BM_StyleBlock1000x100PerCellBorders(benchmark::State& state) {
  static const int64_t rssBefore = MaxRssKiB();
  int64_t heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto book = std::make_unique<Book>();
    auto range = book->sheet->Range("B2:CW1001");
    const int64_t heapBefore = HeapInUse();
    state.ResumeTiming();
    ApplyStyle(range, 0);
    for (const auto& cell : *range)
      for (int32_t index : {xlEdgeTop, xlEdgeBottom, xlEdgeLeft, xlEdgeRight}) {
        auto border = cell->Borders(index);
        border->Weight(xlHairline);
        border->LineStyle(xlContinuous);
        border->ColorIndex(3);
      }
    ReadBack(range);
    state.PauseTiming();
    heap = HeapInUse() - heapBefore;
    range.reset();
    book.reset();
    state.ResumeTiming();
  }
  state.counters["heap_KiB"] = static_cast<double>(heap) / 1024;
  state.counters["maxrss_growth_KiB"] = static_cast<double>(MaxRssKiB() - rssBefore);
  state.counters["maxrss_MiB"] = static_cast<double>(MaxRssKiB()) / 1024;
}

// A 1000 x 100 block whose fill alternates cell by cell, made by per-cell
// writes.
std::unique_ptr<Book> Checkerboard() {
  auto book = std::make_unique<Book>();
  auto block = book->sheet->Range("A1:CV1000");
  for (const auto& cell : *block) {
    int32_t r = cell->Row(), c = cell->Column();
    cell->Interior()->ColorIndex((r + c) % 2 ? 6 : 8);
  }
  return book;
}

void BM_CheckerboardPerCellWrites(benchmark::State& state) {
  static const int64_t rssBefore = MaxRssKiB();
  int64_t heap = 0;
  for (auto _ : state) {
    const int64_t heapBefore = HeapInUse();
    auto book = Checkerboard();
    state.PauseTiming();
    heap = HeapInUse() - heapBefore;
    book.reset();
    state.ResumeTiming();
  }
  state.counters["heap_KiB"] = static_cast<double>(heap) / 1024;
  state.counters["maxrss_growth_KiB"] = static_cast<double>(MaxRssKiB() - rssBefore);
  state.counters["maxrss_MiB"] = static_cast<double>(MaxRssKiB()) / 1024;
}

// Reading the fill over the checkerboard: Null as soon as two cells differ.
void BM_ReadMixedBlock(benchmark::State& state) {
  auto book = Checkerboard();
  auto block = book->sheet->Range("A1:CV1000");
  for (auto _ : state) {
    Variant v = block->Interior()->ColorIndex();
    if (!v.IsNull()) state.SkipWithError("the checkerboard should read Null");
    benchmark::DoNotOptimize(v);
  }
  state.counters["maxrss_MiB"] = static_cast<double>(MaxRssKiB()) / 1024;
}

// Reading the font over the same block: every cell agrees, so every one of
// its 100,000 different format blocks is visited.
void BM_ReadUniformPropertyOverMixedBlock(benchmark::State& state) {
  auto book = Checkerboard();
  auto block = book->sheet->Range("A1:CV1000");
  for (auto _ : state) {
    Variant v = block->Font()->Name();
    if (v.IsNull()) state.SkipWithError("the font should agree");
    benchmark::DoNotOptimize(v);
  }
  state.counters["maxrss_MiB"] = static_cast<double>(MaxRssKiB()) / 1024;
}

// The whole-sheet case comes first so that its resident-size growth is not
// hidden by a peak an earlier case set.
BENCHMARK(BM_StyleWholeSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StyleWholeColumn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StyleBlock1000x100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleBlock1000x100PerCellBorders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckerboardPerCellWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMixedBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadUniformPropertyOverMixedBlock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
