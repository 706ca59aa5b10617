#pragma once
// A control on a command bar or in a pop-up: what buttons and pop-ups share.
// Every member starts with faults::Enter(kind, member); a control that has
// been deleted refuses every member as Office does.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace office {

class CommandBar;
class CommandBars;
struct ControlDef;

class CommandBarControl : public vba::Object, public std::enable_shared_from_this<CommandBarControl> {
 public:
  std::string TypeName() const override { return Kind(); }

  int32_t Type() const;
  // kCustomControlId for a control of the program's own.
  int32_t Id() const;
  bool BuiltIn() const;
  // Kept as given: "&" marks the accelerator, "&&" a literal ampersand.
  std::string Caption() const;
  void Caption(const std::string& value);
  std::string Tag() const;
  void Tag(const std::string& value);
  // The macro Execute runs (for a pop-up: when it opens).
  std::string OnAction() const;
  void OnAction(const std::string& value);
  std::string Parameter() const;
  void Parameter(const std::string& value);
  // A separator line above the control.
  bool BeginGroup() const;
  void BeginGroup(bool value);
  bool Visible() const;
  void Visible(bool value);
  bool Enabled() const;
  void Enabled(bool value);
  std::string TooltipText() const;
  void TooltipText(const std::string& value);
  // 1-based position in its bar.
  int32_t Index() const;
  // The bar holding the control; for a control in a pop-up, the pop-up's own bar.
  std::shared_ptr<CommandBar> Parent() const;
  // To the bar (Nothing: the bar it is on) before the control at position
  // Before (omitted: at the end).
  void Move(const std::shared_ptr<CommandBar>& Bar = nullptr, const vba::Variant& Before = {});
  void Delete(const vba::Variant& Temporary = {});
  // Runs OnAction through the macro runner, or else the built-in command.
  // A disabled control refuses.
  void Execute();
  // A built-in control gets back its caption, action and properties, a
  // built-in pop-up its own controls in their places; additions go.
  void Reset();

  // --- The stand-in's own.

  bool IsDeleted() const { return deleted_; }
  const ControlDef* Definition() const { return def_; }
  // The properties without the members' fault hooks, for the stand-in's
  // lookups and dumps.
  int32_t ControlType() const { return type_; }
  int32_t ControlId() const;
  const std::string& CaptionText() const { return caption_; }
  const std::string& TagText() const { return tag_; }
  const std::string& ActionText() const { return onAction_; }
  const std::string& TooltipTextValue() const { return tooltip_; }
  bool IsBeginGroup() const { return beginGroup_; }
  bool IsVisible() const { return visible_; }
  bool IsEnabled() const { return enabled_; }
  // Parent without the member's fault hook; Nothing once deleted.
  std::shared_ptr<CommandBar> ParentBar() const { return parent_.lock(); }
  // The command bars the control lives in; Nothing once deleted.
  std::shared_ptr<CommandBars> Owner() const;

 protected:
  CommandBarControl(int32_t type, const ControlDef* def);
  virtual const char* Kind() const = 0;
  // Raises Office's error for a deleted control.
  void CheckAlive() const;
  // Back to the definition (built-in controls only).
  virtual void Restore();
  virtual void MarkDeleted();

 private:
  friend class CommandBar;
  friend class CommandBars;

  int32_t type_;
  const ControlDef* def_;  // nullptr for a custom control
  std::string caption_, tag_, onAction_, parameter_, tooltip_;
  bool beginGroup_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  bool deleted_ = false;
  std::weak_ptr<CommandBar> parent_;
};

}  // namespace office
