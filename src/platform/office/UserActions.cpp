#include "platform/office/UserActions.h"

#include <string>
#include <vector>

#include "platform/office/Caption.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/vba/Error.h"

namespace office {

namespace {

std::vector<std::string> Segments(std::string_view path) {
  std::vector<std::string> segments(1);
  for (char c : path) {
    if (c == '/')
      segments.emplace_back();
    else
      segments.back() += c;
  }
  return segments;
}

[[noreturn]] void Refuse(const std::string& what, const std::string& segment) {
  vba::Raise(vba::err::InvalidProcedureCall, what + " \"" + segment + "\"", "CommandBars");
}

std::shared_ptr<CommandBarControl> Child(const CommandBar& bar, const std::string& segment) {
  for (const auto& c : bar.List())
    if (CaptionMatches(c->CaptionText(), segment)) return c;
  Refuse("No control", segment);
}

}  // namespace

bool UserOpen(CommandBarControl& popup) {
  if (!popup.IsVisible() || !popup.IsEnabled()) return false;
  popup.Execute();
  return true;
}

bool UserClick(CommandBarControl& control) { return UserOpen(control); }

std::shared_ptr<CommandBarControl> OpenPath(CommandBar& bar, std::string_view path, bool openLast) {
  auto segments = Segments(path);
  const CommandBar* current = &bar;
  std::shared_ptr<CommandBarControl> control;
  for (size_t i = 0; i < segments.size(); ++i) {
    control = Child(*current, segments[i]);
    const bool last = i + 1 == segments.size();
    if (last && !openLast) break;
    auto popup = std::dynamic_pointer_cast<CommandBarPopup>(control);
    if (!popup) {
      if (last) break;
      Refuse("Not a menu:", segments[i]);
    }
    if (!UserOpen(*popup)) Refuse("Cannot open", segments[i]);
    current = popup->Bar().get();
  }
  return control;
}

std::shared_ptr<CommandBarControl> ClickPath(CommandBar& bar, std::string_view path) {
  auto control = OpenPath(bar, path, false);
  if (!UserClick(*control)) Refuse("Cannot click", std::string(path));
  return control;
}

}  // namespace office
