#pragma once
// A range: one or more blocks (areas) of one worksheet. It holds no cells of
// its own; every read and write goes to the sheet's store, so two ranges over
// the same cells see each other's changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/excel/Constants.h"
#include "platform/excel/Reference.h"
#include "platform/vba/Variant.h"

namespace excel {

class Worksheet;
class Areas;
class Font;
class Interior;
class Borders;
class Border;
class FormatConditions;
class Hyperlinks;
struct CellFormat;
struct EdgeFormat;

class Range : public vba::Object, public std::enable_shared_from_this<Range> {
 public:
  // What Count, Item and iteration step through: cells, whole rows of the
  // range (Rows, EntireRow) or its columns (Columns, EntireColumn).
  enum class Unit { Cells, Rows, Columns };

  Range(std::shared_ptr<excel::Worksheet> sheet, std::vector<Rect> areas, Unit unit = Unit::Cells);
  std::string TypeName() const override { return "Range"; }

  // --- Cells and shape.

  std::shared_ptr<Range> Cells() const;
  // Cells(i) counts across, then down, in the first area and runs on past
  // it as if the area went on downward; Cells(r, c) is offset from the first
  // area's top-left cell and may leave the range. The column may be given as
  // letters. Off the sheet is refused.
  std::shared_ptr<Range> Cells(const vba::Variant& rowIndex, const vba::Variant& columnIndex = {}) const;
  // Item steps by the range's unit: Rows(2) is the second row.
  std::shared_ptr<Range> Item(const vba::Variant& rowIndex, const vba::Variant& columnIndex = {}) const;
  std::shared_ptr<Range> operator()(const vba::Variant& rowIndex, const vba::Variant& columnIndex = {}) const {
    return Item(rowIndex, columnIndex);
  }
  // Cells of all areas (overlaps counted per area), or rows / columns of the
  // first area; overflows past 2,147,483,647 (error 6).
  int32_t Count() const;
  int64_t CountLarge() const;
  std::shared_ptr<excel::Areas> Areas() const;
  int32_t Row() const;
  int32_t Column() const;
  // Without an index, the range stepping by rows (columns); with one, that
  // row (column) of the first area.
  std::shared_ptr<Range> Rows(const vba::Variant& index = {}) const;
  std::shared_ptr<Range> Columns(const vba::Variant& index = {}) const;
  std::shared_ptr<Range> EntireRow() const;
  std::shared_ptr<Range> EntireColumn() const;
  std::shared_ptr<Range> Offset(const vba::Variant& RowOffset = {}, const vba::Variant& ColumnOffset = {}) const;
  // The first area resized; an omitted size stays.
  std::shared_ptr<Range> Resize(const vba::Variant& RowSize = {}, const vba::Variant& ColumnSize = {}) const;
  // The merged area holding the first cell, or that cell.
  std::shared_ptr<Range> MergeArea() const;
  // "$A$1:$B$2,$D$4"; ReferenceStyle xlA1 or xlR1C1 (relative to RelativeTo's
  // first cell, A1 when omitted); External puts "[Book]Sheet!" in front.
  std::string Address(bool RowAbsolute = true, bool ColumnAbsolute = true, int32_t ReferenceStyle = xlA1,
                      bool External = false, const std::shared_ptr<Range>& RelativeTo = nullptr) const;
  std::shared_ptr<excel::Worksheet> Worksheet() const;
  std::shared_ptr<excel::Worksheet> Parent() const;
  // Refused unless the range's sheet is the active sheet.
  void Select();
  // A cell inside the selection becomes the active cell; any other range is
  // selected.
  void Activate();

  // Iteration in Excel's order: area by area, row by row (by rows or columns
  // for a range stepping by them). The range must outlive the loop: iterate
  // a range held in a variable, not one a call in the loop header returns.
  class Iterator {
   public:
    using value_type = std::shared_ptr<Range>;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    std::shared_ptr<Range> operator*() const;
    Iterator& operator++();
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a.area_ == b.area_ && a.row_ == b.row_ && a.column_ == b.column_;
    }

   private:
    friend class Range;
    const Range* range_ = nullptr;
    size_t area_ = 0;
    int32_t row_ = 0, column_ = 0;
  };
  Iterator begin() const;
  Iterator end() const;

  // --- Contents.

  // One cell: its constant, or a formula's result (calculated first in
  // automatic mode, CalcEngine.h), Empty when the cell is empty; a number in a
  // cell whose format shows a date reads as a Date. Several: a 1-based 2-D
  // array of the first area.
  // Writing reads a text as typed (Entry.h): "=" enters a formula, refused
  // (error 1004, nothing changed) when it does not parse; "" empties the
  // cell; "'" makes the rest text. A scalar fills every cell, a formula's
  // relative references moving from the range's first cell as a fill moves
  // them; an array fills the first area from its top-left cell, each item
  // as written (cells the array does not reach get #N/A). A date, or a
  // number typed with "%", "$" or ",", brings its format to cells that show
  // none (a date: no date format; the others: General).
  vba::Variant Value() const;
  void Value(const vba::Variant& value);
  // A formula's A1 text as Excel spells it (FormulaText.h Normalize), a
  // constant as the formula bar shows it ("1.5", "TRUE", "#N/A"), "" for an
  // empty cell; several cells give an array. Writes as Value does.
  vba::Variant Formula() const;
  void Formula(const vba::Variant& value);
  // The same in R1C1 notation relative to each cell; written, every cell
  // takes the same R1C1 text, and a reference that falls off the sheet from
  // any of them refuses the whole write.
  vba::Variant FormulaR1C1() const;
  void FormulaR1C1(const vba::Variant& value);
  // True, False, or Null over a mix.
  vba::Variant HasFormula() const;
  // "'" for a text entered after an apostrophe, else "" (first cell).
  std::string PrefixCharacter() const;
  void ClearContents();
  // Formats and conditional formats.
  void ClearFormats();
  // Contents, formats and conditional formats.
  void Clear();
  // Ctrl+arrow from the first cell (xlToRight, xlDown, xlToLeft, xlUp):
  // along a run of filled cells to its last one, else to the next filled
  // cell, else to the sheet's edge. Formatting does not count as filled.
  std::shared_ptr<Range> End(int32_t Direction) const;
  // The range's cells holding constants (xlCellTypeConstants) or formulas
  // (xlCellTypeFormulas), optionally only those whose value is of the kinds
  // summed in Value (xlNumbers, xlTextValues, xlLogical, xlErrors; a
  // formula's by its result); runs of them make the areas. As in Excel, a
  // one-cell range stands for the sheet's used range. xlCellTypeLastCell is
  // the used range's last cell. Error 1004 ("No cells were found.") when
  // there are none.
  std::shared_ptr<Range> SpecialCells(int32_t Type, const vba::Variant& Value = {}) const;
  // Without a destination the range goes to the clipboard (CutCopyMode
  // xlCopy; one area only); with one, contents and formats are pasted there.
  void Copy(const std::shared_ptr<Range>& Destination = nullptr) const;
  // Pastes the clipboard's cells: xlPasteAll, xlPasteFormulas,
  // xlPasteFormulasAndNumberFormats, xlPasteValues or xlPasteFormats. A
  // target whose rows and columns are whole multiples of the source's is
  // tiled, each copy's relative references moved to its place (a reference
  // pushed off the sheet becomes #REF!); any other target takes one copy at
  // its top-left cell. An empty source cell empties its target unless
  // SkipBlanks. Only the operation xlPasteSpecialOperationNone and no
  // Transpose are modelled; the rest is refused.
  void PasteSpecial(int32_t Paste = xlPasteAll, int32_t Operation = xlPasteSpecialOperationNone,
                    bool SkipBlanks = false, bool Transpose = false) const;
  // Puts a picture of the range on the clipboard, in place of what it held.
  void CopyPicture(int32_t Appearance = xlScreen, int32_t Format = xlPicture) const;
  // The hyperlinks of the range's cells.
  std::shared_ptr<excel::Hyperlinks> Hyperlinks() const;

  // --- Tracer arrows (TracerArrows.h has the rules; the members are in
  // TracerArrows.cpp), drawn and walked from the range's first cell.

  // One level of arrows more, or with Remove one less.
  void ShowPrecedents(bool Remove = false);
  void ShowDependents(bool Remove = false);
  // Activates the sheet at the arrow's far end, selects the cells there and
  // returns them; LinkNumber picks a cell of the arrow to other sheets. An
  // ArrowNumber past the last comes back to the first cell. Refused (1004)
  // when nothing was drawn from the cell in that direction since the sheet's
  // arrows were cleared, and for a link the arrow lacks.
  std::shared_ptr<Range> NavigateArrow(bool TowardPrecedent, int32_t ArrowNumber, int32_t LinkNumber = 1);

  // --- Formats. Over cells that differ each reads Null.

  vba::Variant NumberFormat() const;
  void NumberFormat(const vba::Variant& value);
  std::shared_ptr<excel::Font> Font() const;
  std::shared_ptr<excel::Interior> Interior() const;
  std::shared_ptr<excel::Borders> Borders() const;
  // Borders(index), xlDiagonalDown .. xlInsideHorizontal.
  std::shared_ptr<Border> Borders(int32_t index) const;
  vba::Variant HorizontalAlignment() const;
  void HorizontalAlignment(const vba::Variant& value);
  vba::Variant VerticalAlignment() const;
  void VerticalAlignment(const vba::Variant& value);
  // xlHorizontal, xlVertical, xlUpward, xlDownward or -90..90 degrees.
  vba::Variant Orientation() const;
  void Orientation(const vba::Variant& value);
  // 0..15 (250 from Excel 2007 on). Above 0 on a cell aligned General,
  // Center, Fill, Justify or CenterAcrossSelection makes it left-aligned.
  vba::Variant IndentLevel() const;
  void IndentLevel(const vba::Variant& value);
  vba::Variant ShrinkToFit() const;
  void ShrinkToFit(const vba::Variant& value);
  vba::Variant WrapText() const;
  void WrapText(const vba::Variant& value);
  vba::Variant Locked() const;
  void Locked(const vba::Variant& value);
  vba::Variant FormulaHidden() const;
  void FormulaHidden(const vba::Variant& value);
  // The conditional formats that meet the range's cells.
  std::shared_ptr<excel::FormatConditions> FormatConditions() const;
  // True when every cell is in a merged area, False when none is.
  vba::Variant MergeCells() const;
  void MergeCells(const vba::Variant& value);
  // Merges each area (each row of each area with Across); the top-left value
  // stays, the others are cleared.
  void Merge(const vba::Variant& Across = {});
  void UnMerge();
  // Points, set to the nearest 0.75; 0..409.5; 0 hides the rows. A hidden
  // row reads 0.
  vba::Variant RowHeight() const;
  void RowHeight(const vba::Variant& value);
  // Characters of the standard font, read back as Excel rounds them; 0..255;
  // 0 hides the columns.
  vba::Variant ColumnWidth() const;
  void ColumnWidth(const vba::Variant& value);
  // Totals of the first area in points, hidden lines counting 0 (read-only).
  double Width() const;
  double Height() const;
  // Whole rows or whole columns only.
  vba::Variant Hidden() const;
  void Hidden(const vba::Variant& value);
  // Whole rows or whole columns only (RowColumnEdit.h): every area, from the
  // last up, inserted before or deleted; Shift changes nothing for them.
  // Other blocks are refused (shifting part of a row is not modelled).
  void Insert(const vba::Variant& Shift = {}, const vba::Variant& CopyOrigin = {});
  void Delete(const vba::Variant& Shift = {});
  // The outline: the rows of a range stepping by rows (or of whole rows),
  // the columns of one stepping by columns (or of whole columns); any other
  // range is refused. Group refuses rows already at level 8 and Ungroup
  // rows none of which is grouped. OutlineLevel is 1 (not grouped) to 8,
  // Null over a mix. Neither shows nor hides anything.
  void Group();
  void Ungroup();
  vba::Variant OutlineLevel() const;
  void OutlineLevel(const vba::Variant& value);
  // Fits the heights of the rows (widths of the columns) of the same ranges
  // to their cells, those of the range only when it steps by rows or columns
  // (AutoFit.cpp has the rule); an empty one gets the standard size.
  void AutoFit();

  // --- The stand-in's own.

  const std::vector<Rect>& Rects() const { return areas_; }
  const std::shared_ptr<excel::Worksheet>& Sheet() const { return sheet_; }
  // The last result of every formula of the range, as a file holds it: it
  // stays until something the formula reads changes; constants are not
  // touched.
  void SetFormulaResult(const vba::Variant& result) const;
  // Cells and Item without the members' fault hooks.
  std::shared_ptr<Range> CellAt(const vba::Variant& rowIndex, const vba::Variant& columnIndex = {}) const;
  std::shared_ptr<Range> ItemAt(const vba::Variant& rowIndex, const vba::Variant& columnIndex = {}) const;

 private:
  friend class excel::Font;
  friend class excel::Interior;
  friend class excel::Borders;
  friend class Border;

  // The shared value of get over every cell of every area, else Null.
  vba::Variant ReadFormat(const std::function<vba::Variant(const CellFormat&)>& get) const;
  // Refuses on a protected sheet, then edits every cell's format.
  void WriteFormat(const char* kind, const char* member, const std::function<void(CellFormat&)>& edit) const;
  // The same for border lines: index 7..12 or 0 for every line around and
  // between the cells (the Borders collection).
  vba::Variant ReadEdges(int32_t index, const std::function<vba::Variant(const EdgeFormat&)>& get,
                         const vba::Variant& whenMixed) const;
  void WriteEdges(int32_t index, const char* kind, const char* member,
                  const std::function<void(EdgeFormat&)>& edit) const;
  void SetMerged(const std::vector<Rect>& blocks, bool merge) const;
  int32_t NearestColorIndex(int32_t rgb) const;
  int32_t PaletteColor(int32_t index) const;

  std::shared_ptr<Range> Make(std::vector<Rect> areas, Unit unit = Unit::Cells) const;
  // The objects of a range refer back to it.
  std::shared_ptr<Range> Self() const { return std::const_pointer_cast<Range>(shared_from_this()); }
  Rect First() const { return areas_.front(); }

  std::shared_ptr<excel::Worksheet> sheet_;
  std::vector<Rect> areas_;
  Unit unit_;
};

}  // namespace excel
