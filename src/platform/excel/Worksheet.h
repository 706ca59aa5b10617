#pragma once
// One worksheet: its cells (formats, lines, sizes, values, merged areas), its
// protection and the selection its window shows while it is active.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/detail/CellStore.h"
#include "platform/excel/Reference.h"
#include "platform/excel/detail/TracerArrows.h"
#include "platform/vba/Variant.h"

namespace excel {

class Application;
class Workbook;
class Range;
class Snapshot;
class Hyperlinks;
class Names;
class Outline;

class Worksheet : public vba::Object, public std::enable_shared_from_this<Worksheet> {
 public:
  Worksheet(std::weak_ptr<Workbook> book, std::string name, std::shared_ptr<FormatTables> tables);
  std::string TypeName() const override { return "Worksheet"; }

  std::string Name() const;
  // At most 31 characters, none of / \ ? * : [ ], no apostrophe first or
  // last, not empty, unique in the workbook (any case).
  void Name(const std::string& name);
  int32_t Index() const;
  // An A1 text of this sheet, or a defined name standing for its cells, as
  // the sheet sees names (its own first).
  std::shared_ptr<excel::Range> Range(std::string_view reference) const;
  // The block from one cell or range to another.
  std::shared_ptr<excel::Range> Range(const std::shared_ptr<excel::Range>& cell1,
                                      const std::shared_ptr<excel::Range>& cell2) const;
  std::shared_ptr<excel::Range> Cells() const;
  std::shared_ptr<excel::Range> Cells(const vba::Variant& rowIndex, const vba::Variant& columnIndex = {}) const;
  // From the first to the last row and column holding a value, a formula
  // or a format of its own (a border alone counts; the formats of whole rows,
  // columns or the sheet do not); A1 on a sheet without such a cell.
  std::shared_ptr<excel::Range> UsedRange() const;
  std::shared_ptr<excel::Hyperlinks> Hyperlinks() const;
  // The sheet's own defined names ("Sheet2!Loc").
  std::shared_ptr<excel::Names> Names() const;
  std::shared_ptr<excel::Range> Rows() const;
  std::shared_ptr<excel::Range> Columns() const;
  std::shared_ptr<excel::Outline> Outline() const;
  void Activate();
  void Select();
  // Removes every tracer arrow drawn from the sheet's cells.
  void ClearArrows();
  // Protects the contents (every write to cells is then refused).
  void Protect(const vba::Variant& Password = {}, const vba::Variant& DrawingObjects = {},
               const vba::Variant& Contents = {});
  void Unprotect(const vba::Variant& Password = {});
  bool ProtectContents() const;
  std::shared_ptr<Workbook> Parent() const;
  std::shared_ptr<excel::Application> Application() const;
  double StandardWidth() const;
  void StandardWidth(double width);
  double StandardHeight() const;
  // xlSheetVisible, xlSheetHidden or xlSheetVeryHidden (True and False as -1
  // and 0); hiding the last visible sheet is refused.
  int32_t Visible() const;
  void Visible(const vba::Variant& value);

  // --- The stand-in's own.

  // What the blocks hold now (Snapshot.h), and putting it back on this
  // sheet. For the Excel library's undo; refused for another sheet's snapshot.
  Snapshot TakeSnapshot(const std::vector<Rect>& areas) const;
  Snapshot TakeSnapshot(const Rect& area) const;
  void RestoreSnapshot(const Snapshot& snapshot);

  const std::string& SheetName() const { return name_; }
  std::shared_ptr<Workbook> Book() const { return book_.lock(); }
  std::shared_ptr<excel::Application> App() const;

  TracerArrows& Arrows() { return arrows_; }
  const TracerArrows& Arrows() const { return arrows_; }
  // The cells for reading from outside Range: in automatic mode what is
  // dirty is calculated first, as for any read of a value.
  const CellStore& CalculatedCells() const;
  // The cells as they are stored, without calculating: for what calculation
  // does not change (links, formats) and undo's snapshots, which keep what
  // is stored. The calculation and the file reader use Store().
  const CellStore& StoredCells() const { return store_; }
  // The cells for writing.
  CellStore& Store() { return store_; }
  // Refuses a write while the contents are protected.
  void CheckWritable(const char* kind, const char* member) const;
  // Selection state shown while the sheet is active.
  const std::vector<Rect>& SelectedAreas() const { return selection_; }
  const vba::ObjectRef& SelectedObject() const { return selectedObject_; }
  bool ObjectSelected() const { return objectSelected_; }
  Rect ActiveCellRect() const { return activeCell_; }
  void SelectAreas(std::vector<Rect> areas, Rect activeCell);
  void SelectObject(vba::ObjectRef object);
  // Whether this is the active sheet of the active workbook.
  bool IsActive() const;
  int32_t StandardHeightPx() const { return standardHeightPx_; }
  // A line's own size, or the standard one where it has none (hidden or not).
  int32_t WidthPx(const ColumnInfo& info) const {
    return info.widthPx == kStandardSize ? standardWidthPx_ : info.widthPx;
  }
  int32_t HeightPx(const RowInfo& info) const {
    return info.heightPx == kStandardSize ? standardHeightPx_ : info.heightPx;
  }
  // A file's own default row height (the file reader).
  void SetStandardHeightPx(int32_t px) { standardHeightPx_ = px; }
  bool IsVisible() const { return visible_ == -1; }

 private:
  std::shared_ptr<Worksheet> Self() const { return std::const_pointer_cast<Worksheet>(shared_from_this()); }
  // Activate and Select: this sheet becomes the active one of the active workbook.
  void MakeCurrent(const char* member);

  // Arial 10 rows are 17 px, 12.75 pt.
  static constexpr int32_t kStandardHeightPx = 17;

  std::weak_ptr<Workbook> book_;
  std::string name_;
  CellStore store_;
  TracerArrows arrows_;
  bool protectContents_ = false;
  std::string password_;
  int32_t standardWidthPx_ = 64;  // 8.43 characters
  int32_t standardHeightPx_ = kStandardHeightPx;
  int32_t visible_ = -1;
  std::vector<Rect> selection_{Rect{}};
  Rect activeCell_{};
  vba::ObjectRef selectedObject_;
  bool objectSelected_ = false;
};

}  // namespace excel
