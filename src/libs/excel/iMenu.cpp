#include "libs/excel/iMenu.h"

#include "libs/excel/Host.h"
#include "platform/office/BuiltIns.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/office/ExcelHost.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

namespace {

vba::Variant Position(int32_t before) { return before == 0 ? vba::Variant() : vba::Variant(before); }

// What a call handed back, refused (91) when it is Nothing.
template <class T>
std::shared_ptr<T> Got(std::shared_ptr<T> object) {
  if (!object) vba::Raise(vba::err::ObjectNotSet, {}, iMenu::kKind);
  return object;
}

std::shared_ptr<office::CommandBars> Bars() { return Got(office::CommandBarsOf(HostApplication())); }

template <class T>
std::shared_ptr<T> Added(const std::shared_ptr<office::CommandBar>& bar, int32_t type, int32_t before) {
  return Got(std::dynamic_pointer_cast<T>(Got(bar->Controls())->Add(type, {}, {}, Position(before), true)));
}

// The bar a parent argument stands for: a pop-up's own bar, or the bar.
std::shared_ptr<office::CommandBar> BarOf(const vba::Variant& parent) {
  if (!parent.IsObject()) vba::Raise(vba::err::TypeMismatch, {}, iMenu::kKind);
  if (!parent.AsObject()) vba::Raise(vba::err::ObjectNotSet, {}, iMenu::kKind);
  if (auto popup = parent.As<office::CommandBarPopup>()) return Got(popup->CommandBar());
  if (auto bar = parent.As<office::CommandBar>()) return bar;
  vba::Raise(vba::err::TypeMismatch, {}, iMenu::kKind);
}

bool IsTrue(const vba::Variant& v) { return !v.IsEmpty() && vba::CBool(v); }

std::shared_ptr<office::CommandBarPopup> WorksheetMenu(int32_t flag, int32_t id, bool holding) {
  if (flag != 0) vba::Raise(vba::err::InvalidProcedureCall, {}, iMenu::kKind);
  auto controls = Got(Got(Bars()->Item(office::kWorksheetMenuBar))->Controls());
  for (int32_t i = 1; i <= controls->Count(); ++i) {
    auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(controls->Item(i));
    if (!popup) continue;
    if (holding ? Got(popup->CommandBar())->FindControl({}, id) != nullptr : popup->Id() == id) return popup;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<office::CommandBarPopup> iMenu::AddPopup(const vba::Variant& vParent, const std::string& vCaption,
                                                         const vba::Variant& vBeginGroup, int32_t vBefore,
                                                         const vba::Variant& vOnAction, int32_t, const vba::Variant&) {
  if (vba::faults::Enter(kKind, "AddPopup")) return {};
  auto bar = BarOf(vParent);
  auto popup = Added<office::CommandBarPopup>(bar, office::msoControlPopup, vBefore);
  popup->Caption(vCaption);
  if (IsTrue(vBeginGroup)) popup->BeginGroup(true);
  if (!vOnAction.IsEmpty()) popup->OnAction(vba::CStr(vOnAction));
  current_ = Got(popup->CommandBar());
  return popup;
}

std::shared_ptr<office::CommandBarButton> iMenu::AddButton(const vba::Variant& vCaption, const vba::Variant& vOnAction,
                                                           const vba::Variant& vParent, const vba::Variant& vBeginGroup,
                                                           int32_t vBefore, const vba::Variant& vFaceId, int32_t,
                                                           int32_t, const vba::Variant& vTag) {
  if (vba::faults::Enter(kKind, "AddButton")) return {};
  std::shared_ptr<office::CommandBar> bar;
  if (vParent.IsEmpty()) {
    bar = current_.lock();
    if (!bar) vba::Raise(vba::err::ObjectNotSet, {}, kKind);
  } else {
    bar = BarOf(vParent);
    current_ = bar;
  }
  auto button = Added<office::CommandBarButton>(bar, office::msoControlButton, vBefore);
  if (!vCaption.IsEmpty()) button->Caption(vba::CStr(vCaption));
  if (!vOnAction.IsEmpty()) button->OnAction(vba::CStr(vOnAction));
  if (IsTrue(vBeginGroup)) button->BeginGroup(true);
  if (!vFaceId.IsEmpty()) button->FaceId(vba::CLng(vFaceId));
  if (!vTag.IsEmpty()) button->Tag(vba::CStr(vTag));
  return button;
}

std::shared_ptr<office::CommandBar> iMenu::AddCommandBar(const std::string& vName, int32_t vPosition, int32_t vMenuBar,
                                                         int32_t vTemporary) {
  if (vba::faults::Enter(kKind, "AddCommandBar")) return {};
  return Got(Bars()->Add(vName, vPosition, vMenuBar != 0, vTemporary != 0));
}

std::shared_ptr<office::CommandBarPopup> iMenu::GetFormatMenu(int32_t vFlag) {
  if (vba::faults::Enter(kKind, "GetFormatMenu")) return {};
  return WorksheetMenu(vFlag, office::kFormatMenuId, false);
}

std::shared_ptr<office::CommandBarPopup> iMenu::GetToolsMenu(int32_t vFlag) {
  if (vba::faults::Enter(kKind, "GetToolsMenu")) return {};
  return WorksheetMenu(vFlag, office::kFormulaAuditingId, true);
}

}  // namespace TWXLLib
