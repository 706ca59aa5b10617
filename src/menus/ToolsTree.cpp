// The Tools tree: ten submenus through which every worksheet command can be
// reached, built row by row in menu order.

#include <array>
#include <cstdint>
#include <string>

#include "libs/base/iHotKeys.h"
#include "libs/excel/iMenu.h"
#include "menus/MenuSupport.h"
#include "menus/mMenus.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/vba/Error.h"

namespace mMenus {

using vba::ResumeNext;

namespace {

enum class Kind {
  Menu,         // a submenu with a caption and action of its own
  Cycle,        // a cycle's pop-up, filled when it opens
  Arrange,      // the window-arrangement pop-up (no action)
  Command,      // a command item
  Info,         // an item showing an information text
  Arrangement,  // an item of the window-arrangement pop-up
};

// How a button's parent is passed: omitted (the library's current parent),
// the pop-up, or the bar that holds the pop-up before (the item after the
// window-arrangement pop-up goes back to the menu that holds it).
enum class Parent { Omitted, Named, BarOfPrevious };

struct Row {
  int level;
  Kind kind;
  int32_t macro;        // Cycle, Arrange, Command
  const char* caption;  // Menu, Info, Arrangement
  const char* action;   // Menu, Info
  bool group;
  Parent parent;
  const char* tag;  // Arrangement
};

constexpr const char* U = "mTWX.UpdateMenuPopup";
constexpr const char* T = "mTWX.UpdateTogglesPopup";

constexpr Row M(int level, const char* caption, const char* action, bool group = false) {
  return {level, Kind::Menu, 0, caption, action, group, Parent::Named, nullptr};
}
constexpr Row C(int level, int32_t macro) {
  return {level, Kind::Cycle, macro, nullptr, nullptr, false, Parent::Named, nullptr};
}
constexpr Row I(int level, int32_t macro, bool group = false, Parent parent = Parent::Omitted) {
  return {level, Kind::Command, macro, nullptr, nullptr, group, parent, nullptr};
}
constexpr Row N(int level, const char* caption, const char* action, Parent parent = Parent::Omitted) {
  return {level, Kind::Info, 0, caption, action, true, parent, nullptr};
}
constexpr Row A(const char* caption, const char* tag, bool group = false) {
  return {3, Kind::Arrangement, 0, caption, nullptr, group, Parent::Named, tag};
}
constexpr Parent P = Parent::Named;

constexpr std::array<Row, 146> kTree = {{
    M(1, "&Getting Started", U),
    I(2, 7),
    I(2, 8),
    I(2, 0),
    I(2, 1),
    C(2, 20),
    C(2, 21),
    C(2, 22),
    C(2, 23),
    C(2, 47),
    I(2, 51, false, P),
    I(2, 52, false, P),
    C(2, 97),
    M(1, "A&utoColor", U),
    I(2, 102),
    I(2, 15),
    I(2, 93),
    M(1, "&Smart Tools", U),
    I(2, 0),
    I(2, 1),
    I(2, 5, true),
    I(2, 6),
    I(2, 2, true),
    I(2, 3),
    I(2, 4),
    I(2, 79, true),
    M(1, "&Formatting", U, true),
    N(2, "About DozodIdiduz...", "mTWX.AboutVedudAvuvas"),
    M(2, "&Number Format DozodIdiduz", U),
    C(3, 20),
    C(3, 21),
    C(3, 22),
    C(3, 23),
    C(3, 24),
    C(3, 19),
    M(2, "&Alignment DozodIdiduz", U),
    C(3, 26),
    C(3, 58),
    C(3, 97),
    C(3, 27),
    C(3, 28),
    I(3, 96, true, P),
    M(2, "Custom &Style DozodIdiduz", T),
    C(3, 31),
    C(3, 32),
    C(3, 33),
    C(3, 34),
    C(3, 35),
    C(3, 36),
    C(3, 37),
    C(3, 38),
    C(3, 39),
    C(3, 40),
    C(3, 41),
    C(3, 42),
    C(3, 43),
    C(3, 44),
    C(3, 45),
    M(2, "Custom &Color DozodIdiduz", T),
    C(3, 46),
    C(3, 47),
    C(3, 48),
    C(3, 49),
    C(3, 50),
    C(2, 25),
    C(2, 30),
    M(2, "Sheet &Formatting", U, true),
    I(3, 15),
    I(3, 16),
    I(3, 98, true),
    I(3, 79),
    N(2, "About TW Paintbrush...", "mTWX.AboutTWPaintbrush", P),
    I(2, 17),
    I(2, 18),
    M(2, "&Decimal Adjustment", U, true),
    I(3, 51),
    I(3, 52),
    I(3, 94, true),
    I(3, 95),
    M(2, "&Borders", U),
    C(3, 29),
    I(3, 80, true, P),
    I(3, 81),
    I(3, 82),
    I(3, 83),
    I(3, 84),
    I(3, 85),
    I(3, 86),
    I(2, 53, true, P),
    I(2, 54),
    M(1, "&Rows", U, true),
    C(2, 59),
    I(2, 61, false, P),
    I(2, 63, true),
    I(2, 65),
    N(2, "About Hiding and Unhiding...", "mTWX.AboutHidingAndUnhiding"),
    I(2, 67),
    I(2, 69),
    I(2, 71),
    I(2, 73),
    I(2, 75, true),
    I(2, 77),
    M(1, "&Columns", U),
    C(2, 60),
    I(2, 62, false, P),
    I(2, 64, true),
    I(2, 66),
    N(2, "About Hiding and Unhiding...", "mTWX.AboutHidingAndUnhiding"),
    I(2, 68),
    I(2, 70),
    I(2, 72),
    I(2, 74),
    I(2, 76, true),
    I(2, 78),
    M(1, "Formu&las", U, true),
    I(2, 7),
    I(2, 8),
    I(2, 55, true),
    I(2, 56),
    I(2, 57),
    M(1, "&Navigation", U, true),
    I(2, 9),
    I(2, 10),
    I(2, 11),
    I(2, 12),
    I(2, 91, true),
    I(2, 92),
    I(2, 13, true),
    I(2, 14),
    M(1, "&View", U),
    I(2, 87),
    I(2, 88),
    {2, Kind::Arrange, 99, nullptr, nullptr, false, Parent::Named, nullptr},
    I(3, 99),
    A("Maximize", "99.1", true),
    A("Top Half", "99.2"),
    A("Bottom Half", "99.3"),
    A("Left Half", "99.4"),
    A("Right Half", "99.5"),
    A("Center", "99.6"),
    I(2, 89, false, Parent::BarOfPrevious),
    I(2, 90),
    I(2, 98, true),
    M(1, "Cleanu&p Tools", U),
    I(2, 101),
    I(2, 100),
}};

// Every row of the table is given (a row left out would read level 0).
constexpr bool Complete() {
  for (const Row& row : kTree)
    if (row.level < 1 || row.level > 3) return false;
  return true;
}
static_assert(Complete());

}  // namespace

void BuildToolsTree(const Popup& tools) {
  // The menu that holds the controls of each level; level 1 is "&Tools".
  std::array<Popup, 4> menus{tools, nullptr, nullptr, nullptr};
  Popup previous;  // the pop-up made last
  for (const Row& row : kTree) {
    const Popup& menu = menus[size_t(row.level - 1)];
    vba::Variant parent;
    if (row.parent == Parent::Named) parent = menu;
    ResumeNext([&] {
      if (row.parent == Parent::BarOfPrevious) parent = vba::Ref(previous).Parent();
    });
    switch (row.kind) {
      case Kind::Menu:
      case Kind::Arrange: {
        Popup made;
        ResumeNext([&] {
          made =
              Menu().AddPopup(menu, row.kind == Kind::Menu ? std::string(row.caption) : HotKeys().MacroName(row.macro),
                              Group(row.group), 0, row.action ? vba::Variant(row.action) : vba::Variant(), -1);
        });
        menus[size_t(row.level)] = made;
        previous = made;
        break;
      }
      case Kind::Cycle:
        ResumeNext([&] {
          previous = Menu().AddPopup(menu, HotKeys().MacroName(row.macro), {}, 0, CyclePopupAction(row.macro), -1);
        });
        break;
      case Kind::Command:
        // Adding the item and making it a command item are one step.
        ResumeNext([&] {
          SetMacroButton(Menu().AddButton({}, {}, parent, Group(row.group), 0, {}, -1, 0), row.macro, "", true);
        });
        break;
      case Kind::Info:
        ResumeNext([&] { Menu().AddButton(row.caption, row.action, parent, true, 0, {}, -1, 0); });
        break;
      case Kind::Arrangement:
        ResumeNext([&] { Menu().AddButton(row.caption, kRunMacro, parent, Group(row.group), 0, {}, -1, 0, row.tag); });
        break;
    }
  }
}

}  // namespace mMenus
