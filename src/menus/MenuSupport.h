#pragma once
// What the menu procedures share: the library objects fetched anew for each
// call, the application's command bars, and reading a control as a button
// or a pop-up as late-bound code does.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace office {
class CommandBar;
class CommandBarButton;
class CommandBarControl;
class CommandBarPopup;
class CommandBars;
}  // namespace office
namespace TWBaseLib {
class iHotKeys;
}
namespace TWXLLib {
class iMenu;
class iProduct;
}  // namespace TWXLLib

namespace mMenus {

// Each raises Object variable not set (91) when the wrapper or the object is
// missing, so that the statement using it is skipped.
TWXLLib::iMenu& Menu();
TWXLLib::iProduct& XLProduct();
TWBaseLib::iHotKeys& HotKeys();
// gXLApp's command bars.
office::CommandBars& Bars();

// The text with every "&" doubled, through the base library's string service.
std::string DoubleAmpersands(const std::string& text);

// The number of controls of a pop-up or bar, and the control at a 1-based
// position or with a caption (Controls(index)); a missing pop-up, bar or
// control raises, so that the statement is skipped.
int32_t CountOf(const std::shared_ptr<office::CommandBarPopup>& popup);
int32_t CountOf(const std::shared_ptr<office::CommandBar>& bar);
std::shared_ptr<office::CommandBarControl> ControlOf(const std::shared_ptr<office::CommandBarPopup>& popup,
                                                     const vba::Variant& index);
std::shared_ptr<office::CommandBarControl> ControlOf(const std::shared_ptr<office::CommandBar>& bar,
                                                     const vba::Variant& index);
// The toolbar "Tallwick Velomark" of gXLApp's command bars.
std::shared_ptr<office::CommandBar> TheToolbar();

// The control as a button or a pop-up; a control of the other kind has not
// the member asked for (438).
std::shared_ptr<office::CommandBarButton> AsButton(const std::shared_ptr<office::CommandBarControl>& control);
std::shared_ptr<office::CommandBarPopup> AsPopup(const std::shared_ptr<office::CommandBarControl>& control);

inline constexpr const char* kRunMacro = "mTWX.RunMacro";
inline constexpr const char* kUpdateMenuPopup = "mTWX.UpdateMenuPopup";

// beginGroup True, or the argument omitted.
inline vba::Variant Group(bool beginGroup) { return beginGroup ? vba::Variant(true) : vba::Variant(); }

// The action of a cycle's pop-up: "mTWX." and the cycle's refresher.
std::string CyclePopupAction(int32_t macroIndex);

// Steps of CreateMenus.
void BuildToolsTree(const std::shared_ptr<office::CommandBarPopup>& tools);
void AddFormatMenuItems();
void CheckToolbar();

}  // namespace mMenus
