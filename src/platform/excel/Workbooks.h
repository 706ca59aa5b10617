#pragma once
// The application's open workbooks, in the order they were opened.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vba/Variant.h"

namespace excel {

class Application;
class Workbook;

class Workbooks : public vba::Object {
 public:
  explicit Workbooks(std::weak_ptr<excel::Application> application) : application_(std::move(application)) {}
  std::string TypeName() const override { return "Workbooks"; }

  int32_t Count() const;
  // By position (1-based) or by name (any case); error 9 when there is none.
  std::shared_ptr<Workbook> Item(const vba::Variant& index) const;
  std::shared_ptr<Workbook> operator()(const vba::Variant& index) const { return Item(index); }
  // A new workbook "BookN" with one sheet "Sheet1"; it becomes the active one.
  std::shared_ptr<Workbook> Add();
  std::shared_ptr<excel::Application> Application() const;

  std::vector<std::shared_ptr<Workbook>>::const_iterator begin() const;
  std::vector<std::shared_ptr<Workbook>>::const_iterator end() const { return books_.end(); }

  // --- The stand-in's own.
  const std::vector<std::shared_ptr<Workbook>>& List() const { return books_; }
  void Remove(const std::shared_ptr<Workbook>& book);

 private:
  std::weak_ptr<excel::Application> application_;
  std::vector<std::shared_ptr<Workbook>> books_;
  int32_t created_ = 0;
};

}  // namespace excel
