#include "platform/excel/Workbooks.h"

#include <algorithm>

#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Refusals.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Faults.h"

namespace excel {

using vba::faults::Access;
using vba::faults::Enter;

int32_t Workbooks::Count() const {
  if (Enter("Workbooks", "Count", Access::Get)) return {};
  return static_cast<int32_t>(books_.size());
}

std::shared_ptr<Workbook> Workbooks::Item(const vba::Variant& index) const {
  if (Enter("Workbooks", "Item", Access::Get)) return nullptr;
  if (index.IsString()) {
    for (const auto& book : books_)
      if (SameName(book->BookName(), index.AsString())) return book;
    SubscriptOutOfRange();
  }
  if (!vba::IsNumeric(index)) SubscriptOutOfRange();
  int32_t i = vba::CLng(index);
  if (i < 1 || i > static_cast<int32_t>(books_.size())) SubscriptOutOfRange();
  return books_[i - 1];
}

std::shared_ptr<Workbook> Workbooks::Add() {
  if (Enter("Workbooks", "Add", Access::Call)) return nullptr;
  auto app = application_.lock();
  auto book = std::make_shared<Workbook>(app, "Book" + std::to_string(++created_));
  book->InsertSheet(1, "Sheet1");
  books_.push_back(book);
  if (app) app->SetCurrentWorkbook(book);
  return book;
}

std::shared_ptr<Application> Workbooks::Application() const {
  if (Enter("Workbooks", "Application", Access::Get)) return nullptr;
  return application_.lock();
}

std::vector<std::shared_ptr<Workbook>>::const_iterator Workbooks::begin() const {
  if (Enter("Workbooks", "_NewEnum", Access::Call)) return books_.end();
  return books_.begin();
}

void Workbooks::Remove(const std::shared_ptr<Workbook>& book) {
  books_.erase(std::remove(books_.begin(), books_.end(), book), books_.end());
}

}  // namespace excel
