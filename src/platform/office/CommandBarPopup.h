#pragma once
// A pop-up: a control that opens a bar of its own controls.

#include <memory>

#include "platform/office/CommandBarControl.h"

namespace office {

class CommandBarControls;

class CommandBarPopup : public CommandBarControl {
 public:
  explicit CommandBarPopup(const ControlDef* def = nullptr);

  // Made by CommandBar::NewPopup, which gives it its bar.
  std::shared_ptr<CommandBarControls> Controls() const;
  // The pop-up's own bar.
  std::shared_ptr<office::CommandBar> CommandBar() const;

  // --- The stand-in's own: the bar without the member's fault hook.
  const std::shared_ptr<office::CommandBar>& Bar() const { return bar_; }

 protected:
  const char* Kind() const override { return "CommandBarPopup"; }
  void Restore() override;
  void MarkDeleted() override;

 private:
  friend class office::CommandBar;
  std::shared_ptr<office::CommandBar> bar_;
};

}  // namespace office
