#include "libs/excel/iProduct.h"

#include "libs/excel/Host.h"
#include "platform/office/BuiltIns.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/office/ExcelHost.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

namespace {
constexpr int32_t kHelpMenuId = 30010;
}

std::shared_ptr<office::CommandBarPopup> iProduct::AddProductMenu(const std::string& vCaption, int32_t vTemporary,
                                                                  int32_t vFlag) {
  if (vba::faults::Enter(kKind, "AddProductMenu")) return {};
  if (vFlag != 0) vba::Raise(vba::err::InvalidProcedureCall, {}, kKind);
  auto& menuBar = vba::Ref(vba::Ref(office::CommandBarsOf(HostApplication())).Item(office::kWorksheetMenuBar));
  vba::Variant before;
  if (auto help = menuBar.FindControl(office::msoControlPopup, kHelpMenuId)) before = help->Index();
  auto menu = std::dynamic_pointer_cast<office::CommandBarPopup>(
      vba::Ref(menuBar.Controls()).Add(office::msoControlPopup, {}, {}, before, vTemporary != 0));
  vba::Ref(menu).Caption(vCaption);
  menu_ = menu;
  return menu;
}

std::shared_ptr<office::CommandBarPopup> iProduct::GetProductMenu(int32_t vFlag) {
  if (vba::faults::Enter(kKind, "GetProductMenu")) return {};
  if (vFlag != 0) vba::Raise(vba::err::InvalidProcedureCall, {}, kKind);
  auto menu = menu_.lock();
  if (!menu || menu->IsDeleted()) return nullptr;
  return menu;
}

}  // namespace TWXLLib
