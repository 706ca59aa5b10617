#include "platform/office/Dump.h"

#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarPopup.h"

namespace office {

namespace {

nlohmann::ordered_json Controls(const CommandBar& bar) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& c : bar.List()) list.push_back(ControlJson(*c));
  return list;
}

}  // namespace

nlohmann::ordered_json ControlJson(const CommandBarControl& control) {
  nlohmann::ordered_json j;
  j["caption"] = control.CaptionText();
  j["type"] = control.ControlType();
  j["id"] = control.ControlId();
  j["tag"] = control.TagText();
  j["action"] = control.ActionText();
  j["beginGroup"] = control.IsBeginGroup();
  j["visible"] = control.IsVisible();
  j["enabled"] = control.IsEnabled();
  if (auto* button = dynamic_cast<const CommandBarButton*>(&control)) {
    j["state"] = button->StateValue();
    j["faceId"] = button->FaceIdValue();
    if (button->PastedFaceColor()) j["faceColor"] = *button->PastedFaceColor();
    j["shortcutText"] = button->ShortcutTextValue();
    j["tooltipText"] = control.TooltipTextValue();
  }
  if (auto* popup = dynamic_cast<const CommandBarPopup*>(&control)) j["controls"] = Controls(*popup->Bar());
  return j;
}

nlohmann::ordered_json BarJson(const CommandBar& bar) {
  nlohmann::ordered_json j;
  j["name"] = bar.BarName();
  j["type"] = bar.BarType();
  j["position"] = bar.BarPosition();
  j["visible"] = bar.IsVisible();
  j["protection"] = bar.BarProtection();
  j["controls"] = Controls(bar);
  return j;
}

}  // namespace office
