#include "platform/excel/Workbook.h"

#include <algorithm>

#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/NumberFormat.h"
#include "platform/excel/Refusals.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Window.h"
#include "platform/excel/Windows.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

Workbook::Workbook(std::weak_ptr<excel::Application> application, std::string name)
    : application_(std::move(application)), name_(std::move(name)) {}

std::string Workbook::Name() const {
  if (Enter("Workbook", "Name", Access::Get)) return {};
  return name_;
}

std::shared_ptr<Sheets> Workbook::Sheets() const {
  if (Enter("Workbook", "Sheets", Access::Get)) return nullptr;
  return std::make_shared<excel::Sheets>(std::const_pointer_cast<Workbook>(shared_from_this()));
}

std::shared_ptr<Sheets> Workbook::Worksheets() const {
  if (Enter("Workbook", "Worksheets", Access::Get)) return nullptr;
  return std::make_shared<excel::Sheets>(std::const_pointer_cast<Workbook>(shared_from_this()));
}

int32_t Workbook::Colors(int32_t index) const {
  if (Enter("Workbook", "Colors", Access::Get)) return {};
  if (index < 1 || index > Palette::kSize) UnableToGet("Workbook", "Colors");
  return palette_.Color(index);
}

void Workbook::Colors(int32_t index, int32_t rgb) {
  if (Enter("Workbook", "Colors", Access::Set)) return;
  if (index < 1 || index > Palette::kSize || rgb < 0 || rgb > 0xFFFFFF) UnableToSet("Workbook", "Colors");
  palette_.SetColor(index, rgb);
}

void Workbook::ResetColors() {
  if (Enter("Workbook", "ResetColors", Access::Call)) return;
  palette_.Reset();
}

void Workbook::Activate() {
  if (Enter("Workbook", "Activate", Access::Call)) return;
  if (auto app = application_.lock()) app->SetCurrentWorkbook(shared_from_this());
}

const std::shared_ptr<Window>& Workbook::TheWindow() const {
  if (!window_) window_ = std::make_shared<Window>(std::const_pointer_cast<Workbook>(shared_from_this()));
  return window_;
}

std::shared_ptr<Windows> Workbook::Windows() const {
  if (Enter("Workbook", "Windows", Access::Get)) return nullptr;
  return std::make_shared<excel::Windows>(std::vector<std::shared_ptr<Window>>{TheWindow()});
}

std::shared_ptr<Worksheet> Workbook::ActiveSheet() const {
  if (Enter("Workbook", "ActiveSheet", Access::Get)) return nullptr;
  return CurrentSheet();
}

std::shared_ptr<Application> Workbook::Application() const {
  if (Enter("Workbook", "Application", Access::Get)) return nullptr;
  return application_.lock();
}

std::shared_ptr<Application> Workbook::Parent() const {
  if (Enter("Workbook", "Parent", Access::Get)) return nullptr;
  return application_.lock();
}

void Workbook::RegisterNumberFormat(const std::string& code) {
  if (BuiltInNumberFormatId(code)) return;
  if (std::find(customFormats_.begin(), customFormats_.end(), code) == customFormats_.end())
    customFormats_.push_back(code);
}

void Workbook::DeleteNumberFormat(std::string_view code) {
  if (Enter("Workbook", "DeleteNumberFormat", Access::Call)) return;
  auto found = std::find(customFormats_.begin(), customFormats_.end(), code);
  if (found == customFormats_.end()) MethodFailed("_Workbook", "DeleteNumberFormat");
  customFormats_.erase(found);
  const std::string deleted(code);
  for (const auto& sheet : sheets_)
    sheet->Store().EditAllFormats([&](CellFormat& f) {
      if (f.numberFormat == deleted) f.numberFormat = "General";
    });
}

void Workbook::Close() {
  if (Enter("Workbook", "Close", Access::Call)) return;
  auto app = application_.lock();
  if (!app) return;
  auto self = shared_from_this();
  auto books = app->OpenBooks();  // keeps the list alive while it changes
  const auto& list = books->List();
  auto at = std::find(list.begin(), list.end(), self);
  if (at == list.end()) return;
  std::shared_ptr<Workbook> next;
  if (app->CurrentWorkbook() == self) {
    if (at != list.begin())
      next = *std::prev(at);
    else if (std::next(at) != list.end())
      next = *std::next(at);
  } else {
    next = app->CurrentWorkbook();
  }
  books->Remove(self);
  app->SetCurrentWorkbook(next);
}

std::string Workbook::NextSheetName() const {
  for (int32_t n = 1;; ++n) {
    std::string name = "Sheet" + std::to_string(n);
    bool taken = std::any_of(sheets_.begin(), sheets_.end(),
                             [&](const auto& s) { return SameName(s->SheetName(), name); });
    if (!taken) return name;
  }
}

std::shared_ptr<Worksheet> Workbook::InsertSheet(size_t position, std::string name) {
  auto app = application_.lock();
  if (name.empty()) name = NextSheetName();
  auto sheet = std::make_shared<Worksheet>(weak_from_this(), std::move(name),
                                           app ? app->Tables() : std::make_shared<FormatTables>());
  position = std::clamp<size_t>(position, 1, sheets_.size() + 1);
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(position - 1), sheet);
  activeSheet_ = sheet;
  return sheet;
}

}  // namespace excel
