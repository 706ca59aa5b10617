#include "host/Companion.h"

#include "core/iGlobal.h"
#include "core/iPublic.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

namespace host {

Companion::Companion(std::shared_ptr<excel::Application> app) : app_(std::move(app)) {
  book_ = std::make_shared<excel::Workbook>(app_, kName);
  book_->InsertSheet(1, "Scratch");
}

Companion::~Companion() { Close(); }

bool Companion::Open() {
  public_ = std::make_shared<iPublic>();
  std::string name = "Velomark";
  public_->NewPublic(name, app_, book_);
  global_ = public_->NewGlobal();
  return !name.empty();
}

void Companion::Close() {
  global_ = nullptr;
  public_ = nullptr;
}

std::shared_ptr<excel::Worksheet> Companion::ScratchSheet() const { return book_->SheetList().front(); }

}  // namespace host
