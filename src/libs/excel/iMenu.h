#pragma once
// Command-bar services of the Excel library: Excel's menus, pop-ups, buttons, toolbars.
//
// The service keeps a current parent: the bar that AddButton fills when no
// parent is given. A pop-up made by AddPopup becomes it (its own bar), and
// so does a parent named to AddButton. Optional arguments are Variants:
// Empty stands for an argument not passed; a parent passed as Nothing is
// refused (error 91), as is one that is neither a pop-up nor a bar (13).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace office {
class CommandBar;
class CommandBarButton;
class CommandBarPopup;
}  // namespace office

namespace TWXLLib {

class iMenu : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iMenu";
  std::string TypeName() const override { return "iMenu"; }

  // A pop-up in vParent (a pop-up or a bar) before position vBefore (0: at
  // the end), captioned, starting a group when vBeginGroup is True, with the
  // action vOnAction when given. Every control the service makes is
  // temporary, whatever vTemporary says; vExtra is not used.
  std::shared_ptr<office::CommandBarPopup> AddPopup(const vba::Variant& vParent, const std::string& vCaption,
                                                    const vba::Variant& vBeginGroup = {}, int32_t vBefore = 0,
                                                    const vba::Variant& vOnAction = {}, int32_t vTemporary = -1,
                                                    const vba::Variant& vExtra = {});
  // A button in vParent, or in the current parent when vParent is omitted,
  // before position vBefore (0: at the end). Caption, action, face and tag
  // as given; omitted ones leave the button without. vMenuItem is -1 for a
  // menu item and 0 for a toolbar button; the Long after it is not used.
  std::shared_ptr<office::CommandBarButton> AddButton(const vba::Variant& vCaption = {},
                                                      const vba::Variant& vOnAction = {},
                                                      const vba::Variant& vParent = {},
                                                      const vba::Variant& vBeginGroup = {}, int32_t vBefore = 0,
                                                      const vba::Variant& vFaceId = {}, int32_t vMenuItem = -1,
                                                      int32_t vReserved = 0, const vba::Variant& vTag = {});
  // A new empty bar (CommandBars.Add with the position and the two flags,
  // each True when not 0); refused (error 5) for a name that exists.
  std::shared_ptr<office::CommandBar> AddCommandBar(const std::string& vName, int32_t vPosition, int32_t vMenuBar,
                                                    int32_t vTemporary);
  // Excel's Format menu on the worksheet menu bar; vFlag 0 (another is
  // refused, 5). Nothing when Excel has none.
  std::shared_ptr<office::CommandBarPopup> GetFormatMenu(int32_t vFlag);
  // The menu of the worksheet menu bar that holds the Formula Auditing
  // control (Id 30028); vFlag 0. Nothing when no menu holds it.
  std::shared_ptr<office::CommandBarPopup> GetToolsMenu(int32_t vFlag);

  // --- Not a library member: the bar AddButton fills without a parent.
  std::shared_ptr<office::CommandBar> CurrentParent() const { return current_.lock(); }

 private:
  std::weak_ptr<office::CommandBar> current_;
};

}  // namespace TWXLLib
