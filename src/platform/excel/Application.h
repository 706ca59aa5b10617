#pragma once
// The Excel application: its workbooks, what is active and selected, and the
// application-wide switches (screen updating, calculation) with a log of
// every change that tests read.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel {

class Workbooks;
class Workbook;
class Worksheet;
class Range;
class Window;
class Windows;
struct FormatTables;

class Application : public vba::Object, public std::enable_shared_from_this<Application> {
 public:
  static std::shared_ptr<Application> Create();
  std::string TypeName() const override { return "Application"; }

  std::shared_ptr<excel::Workbooks> Workbooks() const;
  // Nothing when no workbook is open.
  std::shared_ptr<Workbook> ActiveWorkbook() const;
  std::shared_ptr<Worksheet> ActiveSheet() const;
  std::shared_ptr<excel::Range> ActiveCell() const;
  std::shared_ptr<Window> ActiveWindow() const;
  std::shared_ptr<excel::Windows> Windows() const;
  // The active window's selection: a Range, another object, or Nothing.
  vba::ObjectRef Selection() const;

  // Nothing when the ranges do not overlap; ranges of different sheets are
  // refused.
  std::shared_ptr<excel::Range> Intersect(const std::vector<std::shared_ptr<excel::Range>>& ranges) const;
  // At least two ranges of one sheet; areas kept in order, two consecutive
  // ones joined when together they are a rectangle.
  std::shared_ptr<excel::Range> Union(const std::vector<std::shared_ptr<excel::Range>>& ranges) const;
  // An A1 text in the active sheet, or qualified with a sheet or a book.
  std::shared_ptr<excel::Range> Range(std::string_view reference) const;

  bool ScreenUpdating() const;
  void ScreenUpdating(bool value);
  // xlCalculationAutomatic, xlCalculationManual or xlCalculationSemiautomatic;
  // refused with no workbook open.
  int32_t Calculation() const;
  void Calculation(int32_t value);
  std::string Version() const;

  // --- For tests and the stand-in's own objects, not Excel's.

  // Excel's version text ("11.0" by default).
  void SetVersion(std::string version);
  // Selects a non-range object (a chart, a drawing) on the active sheet, or
  // Nothing; a Range given here is selected as Range.Select would.
  void SetSelection(vba::ObjectRef object);
  // "ScreenUpdating=False", "Calculation=-4135": one entry per set, in order.
  const std::vector<std::string>& ChangeLog() const { return changeLog_; }
  void ClearChangeLog() { changeLog_.clear(); }
  // The highest indent level this version accepts: 15, or 250 from Excel 2007 on.
  int32_t MaxIndentLevel() const;
  const std::shared_ptr<FormatTables>& Tables() const { return tables_; }
  const std::shared_ptr<excel::Workbooks>& OpenBooks() const { return workbooks_; }
  // The workbook that is active, without the member's fault hook.
  std::shared_ptr<Workbook> CurrentWorkbook() const;
  std::shared_ptr<Worksheet> CurrentSheet() const;
  void SetCurrentWorkbook(const std::shared_ptr<Workbook>& book);

 private:
  Application() = default;

  std::shared_ptr<excel::Workbooks> workbooks_;
  std::shared_ptr<FormatTables> tables_;
  std::weak_ptr<Workbook> active_;
  bool screenUpdating_ = true;
  int32_t calculation_ = -4105;
  std::string version_ = "11.0";
  std::vector<std::string> changeLog_;
};

}  // namespace excel
