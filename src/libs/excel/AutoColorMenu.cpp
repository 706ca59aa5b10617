// The Excel library's own AutoColor entries in a product's menus.

#include <memory>

#include "libs/excel/iAutoColor.h"
#include "libs/excel/iMenu.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/Constants.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

void iAutoColor::AddMenuItems(const vba::Variant& vParent, const vba::Variant& vBeginGroup, int32_t vFlag,
                              const vba::Variant&) {
  if (vba::faults::Enter(kKind, "AddMenuItems")) return;
  if (vFlag != 0) vba::Raise(vba::err::InvalidProcedureCall, {}, kKind);
  iMenu menu;
  std::weak_ptr<bool> alive = alive_;

  auto& onOff = vba::Ref(menu.AddButton("AutoColor O&n", {}, vParent, vBeginGroup, 0, {}, -1, 0));
  onOff.State(GetAutoColorOn() ? office::msoButtonDown : office::msoButtonUp);
  onOff.OnClick([this, alive](office::CommandBarButton& button, bool&) {
    if (alive.expired()) return;
    button.State(Toggle() ? office::msoButtonDown : office::msoButtonUp);
  });

  auto& run = vba::Ref(menu.AddButton("Aut&oColor Selection", {}, vParent, {}, 0, {}, -1, 0));
  run.OnClick([this, alive](office::CommandBarButton&, bool&) {
    if (!alive.expired()) Run();
  });
}

}  // namespace TWXLLib
