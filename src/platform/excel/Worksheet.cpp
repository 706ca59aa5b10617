#include "platform/excel/Worksheet.h"

#include <algorithm>

#include "platform/excel/Application.h"
#include "platform/excel/detail/CalcEngine.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/detail/Refusals.h"
#include "platform/excel/detail/Sizes.h"
#include "platform/excel/Workbook.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

namespace {

constexpr size_t kMaxSheetName = 31;

bool ValidSheetName(std::string_view name) {
  if (name.empty() || name.size() > kMaxSheetName) return false;
  if (name.front() == '\'' || name.back() == '\'') return false;
  return name.find_first_of("/\\?*:[]") == std::string_view::npos;
}

}  // namespace

Worksheet::Worksheet(std::weak_ptr<Workbook> book, std::string name, std::shared_ptr<FormatTables> tables)
    : book_(std::move(book)), name_(std::move(name)), store_(std::move(tables)) {}

std::string Worksheet::Name() const {
  if (Enter("Worksheet", "Name", Access::Get)) return {};
  return name_;
}

void Worksheet::Name(const std::string& name) {
  if (Enter("Worksheet", "Name", Access::Set)) return;
  if (!ValidSheetName(name)) UnableToSet("Worksheet", "Name");
  if (auto book = book_.lock())
    for (const auto& other : book->SheetList())
      if (other.get() != this && SameName(other->SheetName(), name)) UnableToSet("Worksheet", "Name");
  name_ = name;
}

int32_t Worksheet::Index() const {
  if (Enter("Worksheet", "Index", Access::Get)) return {};
  auto book = book_.lock();
  if (!book) return 0;
  const auto& sheets = book->SheetList();
  auto at = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) { return s.get() == this; });
  return static_cast<int32_t>(at - sheets.begin()) + 1;
}

std::shared_ptr<Range> Worksheet::Range(std::string_view reference) const {
  if (Enter("Worksheet", "Range", Access::Get)) return nullptr;
  auto ref = ParseRangeRef(reference);
  if (!ref) {
    // A defined name, when it stands for cells of this sheet.
    auto book = book_.lock();
    auto app = book ? book->App() : nullptr;
    auto named = app ? app->Resolve(reference, book, this) : nullptr;
    if (!named || named->Sheet().get() != this) MethodFailed("_Worksheet", "Range");
    return named;
  }
  if (!ref->sheet.empty() && !SameName(ref->sheet, name_)) MethodFailed("_Worksheet", "Range");
  if (!ref->book.empty()) {
    auto book = book_.lock();
    if (!book || !SameName(ref->book, book->BookName())) MethodFailed("_Worksheet", "Range");
  }
  std::vector<Rect> areas;
  for (const auto& a : ref->areas) areas.push_back(a.rect);
  return std::make_shared<excel::Range>(Self(), std::move(areas));
}

std::shared_ptr<Range> Worksheet::Range(const std::shared_ptr<excel::Range>& cell1,
                                        const std::shared_ptr<excel::Range>& cell2) const {
  if (Enter("Worksheet", "Range", Access::Get)) return nullptr;
  if (!cell1 || !cell2 || cell1->Sheet().get() != this || cell2->Sheet().get() != this)
    MethodFailed("_Worksheet", "Range");
  Rect box = cell1->Rects().front();
  for (const auto* r : {&cell1->Rects(), &cell2->Rects()})
    for (const Rect& a : *r) {
      box.top = std::min(box.top, a.top);
      box.left = std::min(box.left, a.left);
      box.bottom = std::max(box.bottom, a.bottom);
      box.right = std::max(box.right, a.right);
    }
  return std::make_shared<excel::Range>(Self(), std::vector<Rect>{box});
}

namespace {
constexpr Rect kWholeSheet{1, 1, kMaxRows, kMaxColumns};
}

std::shared_ptr<Range> Worksheet::Cells() const {
  if (Enter("Worksheet", "Cells", Access::Get)) return nullptr;
  return std::make_shared<excel::Range>(Self(), std::vector<Rect>{kWholeSheet});
}

std::shared_ptr<Range> Worksheet::Cells(const vba::Variant& rowIndex, const vba::Variant& columnIndex) const {
  if (Enter("Worksheet", "Cells", Access::Get)) return nullptr;
  excel::Range all(Self(), std::vector<Rect>{kWholeSheet});
  return all.CellAt(rowIndex, columnIndex);
}

std::shared_ptr<Range> Worksheet::UsedRange() const {
  if (Enter("Worksheet", "UsedRange", Access::Get)) return nullptr;
  return std::make_shared<excel::Range>(Self(), std::vector<Rect>{store_.UsedBlock().value_or(Rect{})});
}

std::shared_ptr<Names> Worksheet::Names() const {
  if (Enter("Worksheet", "Names", Access::Get)) return nullptr;
  auto book = book_.lock();
  if (!book) UnableToGet("Worksheet", "Names");
  return std::make_shared<excel::Names>(std::move(book), Self());
}

std::shared_ptr<Hyperlinks> Worksheet::Hyperlinks() const {
  if (Enter("Worksheet", "Hyperlinks", Access::Get)) return nullptr;
  return std::make_shared<excel::Hyperlinks>(Self(), std::vector<Rect>{kWholeSheet});
}

std::shared_ptr<Range> Worksheet::Rows() const {
  if (Enter("Worksheet", "Rows", Access::Get)) return nullptr;
  return std::make_shared<excel::Range>(Self(), std::vector<Rect>{kWholeSheet}, excel::Range::Unit::Rows);
}

std::shared_ptr<Range> Worksheet::Columns() const {
  if (Enter("Worksheet", "Columns", Access::Get)) return nullptr;
  return std::make_shared<excel::Range>(Self(), std::vector<Rect>{kWholeSheet}, excel::Range::Unit::Columns);
}

void Worksheet::Activate() {
  if (Enter("Worksheet", "Activate", Access::Call)) return;
  MakeCurrent("Activate");
}

void Worksheet::Select() {
  if (Enter("Worksheet", "Select", Access::Call)) return;
  MakeCurrent("Select");
}

void Worksheet::MakeCurrent(const char* member) {
  auto book = book_.lock();
  if (!book || !IsVisible()) MethodFailed("_Worksheet", member);
  book->SetCurrentSheet(shared_from_this());
  if (auto app = book->App()) app->SetCurrentWorkbook(book);
}

void Worksheet::Protect(const vba::Variant& Password, const vba::Variant& DrawingObjects,
                        const vba::Variant& Contents) {
  if (Enter("Worksheet", "Protect", Access::Call)) return;
  (void)DrawingObjects;  // drawing objects are not modelled
  bool contents = Contents.IsEmpty() ? true : BoolArgument(Contents, "_Worksheet", "Protect");
  if (!contents) return;
  password_ = Password.IsEmpty() ? std::string() : vba::CStr(Password);
  protectContents_ = true;
}

void Worksheet::Unprotect(const vba::Variant& Password) {
  if (Enter("Worksheet", "Unprotect", Access::Call)) return;
  if (!protectContents_) return;
  std::string given = Password.IsEmpty() ? std::string() : vba::CStr(Password);
  if (given != password_)
    vba::Raise(vba::err::ApplicationDefined, "The password you supplied is not correct.", "Worksheet");
  protectContents_ = false;
  password_.clear();
}

bool Worksheet::ProtectContents() const {
  if (Enter("Worksheet", "ProtectContents", Access::Get)) return {};
  return protectContents_;
}

std::shared_ptr<Workbook> Worksheet::Parent() const {
  if (Enter("Worksheet", "Parent", Access::Get)) return nullptr;
  return book_.lock();
}

std::shared_ptr<Application> Worksheet::Application() const {
  if (Enter("Worksheet", "Application", Access::Get)) return nullptr;
  return App();
}

std::shared_ptr<Application> Worksheet::App() const {
  auto book = book_.lock();
  return book ? book->App() : nullptr;
}

double Worksheet::StandardWidth() const {
  if (Enter("Worksheet", "StandardWidth", Access::Get)) return {};
  return PxToColumnWidth(standardWidthPx_);
}

void Worksheet::StandardWidth(double width) {
  if (Enter("Worksheet", "StandardWidth", Access::Set)) return;
  CheckWritable("Worksheet", "StandardWidth");
  if (!(width >= 0 && width <= kMaxColumnWidth)) UnableToSet("Worksheet", "StandardWidth");
  standardWidthPx_ = ColumnWidthToPx(width);
}

double Worksheet::StandardHeight() const {
  if (Enter("Worksheet", "StandardHeight", Access::Get)) return {};
  return PxToRowHeight(standardHeightPx_);
}

int32_t Worksheet::Visible() const {
  if (Enter("Worksheet", "Visible", Access::Get)) return {};
  return visible_;
}

void Worksheet::Visible(const vba::Variant& value) {
  if (Enter("Worksheet", "Visible", Access::Set)) return;
  int32_t v = value.IsBoolean() ? (value.AsBool() ? -1 : 0) : LongArgument(value, "_Worksheet", "Visible");
  if (v != -1 && v != 0 && v != 2) UnableToSet("_Worksheet", "Visible");
  if (v != -1 && IsVisible()) {
    auto book = book_.lock();
    if (!book || book->VisibleSheetCount() <= 1) UnableToSet("_Worksheet", "Visible");
    visible_ = v;
    // The sheet after it (or before it) takes over as active sheet.
    if (book && book->CurrentSheet().get() == this) {
      const auto& sheets = book->SheetList();
      auto at = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) { return s.get() == this; });
      std::shared_ptr<Worksheet> next;
      for (auto it = std::next(at); it != sheets.end() && !next; ++it)
        if ((*it)->IsVisible()) next = *it;
      for (auto it = at; it != sheets.begin() && !next;)
        if ((*--it)->IsVisible()) next = *it;
      book->SetCurrentSheet(next);
    }
    return;
  }
  visible_ = v;
}

const CellStore& Worksheet::CalculatedCells() const {
  CalculateBeforeRead(*this);
  return store_;
}

void Worksheet::CheckWritable(const char* kind, const char* member) const {
  if (protectContents_) UnableToSet(kind, member);
}

void Worksheet::SelectAreas(std::vector<Rect> areas, Rect activeCell) {
  selection_ = std::move(areas);
  activeCell_ = activeCell;
  selectedObject_ = nullptr;
  objectSelected_ = false;
}

void Worksheet::SelectObject(vba::ObjectRef object) {
  selectedObject_ = std::move(object);
  objectSelected_ = true;
}

bool Worksheet::IsActive() const {
  auto book = book_.lock();
  if (!book || book->CurrentSheet().get() != this) return false;
  auto app = book->App();
  return app && app->CurrentWorkbook() == book;
}

}  // namespace excel
