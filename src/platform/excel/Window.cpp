#include "platform/excel/Window.h"

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

std::string Window::Caption() const {
  if (Enter("Window", "Caption", Access::Get)) return {};
  auto book = book_.lock();
  return book ? book->BookName() : std::string();
}

void Window::Activate() {
  if (Enter("Window", "Activate", Access::Call)) return;
  auto book = book_.lock();
  if (!book) return;
  if (auto app = book->App()) app->SetCurrentWorkbook(book);
}

std::shared_ptr<Worksheet> Window::ActiveSheet() const {
  if (Enter("Window", "ActiveSheet", Access::Get)) return nullptr;
  auto book = book_.lock();
  return book ? book->CurrentSheet() : nullptr;
}

std::shared_ptr<Range> Window::ActiveCell() const {
  if (Enter("Window", "ActiveCell", Access::Get)) return nullptr;
  auto book = book_.lock();
  auto sheet = book ? book->CurrentSheet() : nullptr;
  if (!sheet) return nullptr;
  return std::make_shared<Range>(sheet, std::vector<Rect>{sheet->ActiveCellRect()});
}

vba::ObjectRef Window::Selection() const {
  if (Enter("Window", "Selection", Access::Get)) return nullptr;
  auto book = book_.lock();
  auto sheet = book ? book->CurrentSheet() : nullptr;
  if (!sheet) return nullptr;
  if (sheet->ObjectSelected()) return sheet->SelectedObject();
  return std::make_shared<Range>(sheet, sheet->SelectedAreas());
}

std::shared_ptr<Workbook> Window::Parent() const {
  if (Enter("Window", "Parent", Access::Get)) return nullptr;
  return book_.lock();
}

}  // namespace excel
