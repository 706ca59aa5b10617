#include "platform/office/CommandBarControl.h"

#include "platform/office/BuiltIns.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vba/Convert.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace office {

using vba::faults::Access;
using vba::faults::Enter;

CommandBarControl::CommandBarControl(int32_t type, const ControlDef* def) : type_(type), def_(def) {
  if (def_) {
    caption_ = def_->caption;
    beginGroup_ = def_->beginGroup;
  }
}

void CommandBarControl::CheckAlive() const {
  if (deleted_) vba::Raise(kDeletedObjectError, "Automation error", Kind());
}

int32_t CommandBarControl::ControlId() const { return def_ ? def_->id : kCustomControlId; }

std::shared_ptr<CommandBars> CommandBarControl::Owner() const {
  auto bar = parent_.lock();
  return bar ? bar->Owner() : nullptr;
}

int32_t CommandBarControl::Type() const {
  if (Enter(Kind(), "Type", Access::Get)) return {};
  CheckAlive();
  return type_;
}

int32_t CommandBarControl::Id() const {
  if (Enter(Kind(), "Id", Access::Get)) return {};
  CheckAlive();
  return ControlId();
}

bool CommandBarControl::BuiltIn() const {
  if (Enter(Kind(), "BuiltIn", Access::Get)) return {};
  CheckAlive();
  return def_ != nullptr;
}

std::string CommandBarControl::Caption() const {
  if (Enter(Kind(), "Caption", Access::Get)) return {};
  CheckAlive();
  return caption_;
}

void CommandBarControl::Caption(const std::string& value) {
  if (Enter(Kind(), "Caption", Access::Set)) return;
  CheckAlive();
  caption_ = value;
}

std::string CommandBarControl::Tag() const {
  if (Enter(Kind(), "Tag", Access::Get)) return {};
  CheckAlive();
  return tag_;
}

void CommandBarControl::Tag(const std::string& value) {
  if (Enter(Kind(), "Tag", Access::Set)) return;
  CheckAlive();
  tag_ = value;
}

std::string CommandBarControl::OnAction() const {
  if (Enter(Kind(), "OnAction", Access::Get)) return {};
  CheckAlive();
  return onAction_;
}

void CommandBarControl::OnAction(const std::string& value) {
  if (Enter(Kind(), "OnAction", Access::Set)) return;
  CheckAlive();
  onAction_ = value;
}

std::string CommandBarControl::Parameter() const {
  if (Enter(Kind(), "Parameter", Access::Get)) return {};
  CheckAlive();
  return parameter_;
}

void CommandBarControl::Parameter(const std::string& value) {
  if (Enter(Kind(), "Parameter", Access::Set)) return;
  CheckAlive();
  parameter_ = value;
}

bool CommandBarControl::BeginGroup() const {
  if (Enter(Kind(), "BeginGroup", Access::Get)) return {};
  CheckAlive();
  return beginGroup_;
}

void CommandBarControl::BeginGroup(bool value) {
  if (Enter(Kind(), "BeginGroup", Access::Set)) return;
  CheckAlive();
  beginGroup_ = value;
}

bool CommandBarControl::Visible() const {
  if (Enter(Kind(), "Visible", Access::Get)) return {};
  CheckAlive();
  return visible_;
}

void CommandBarControl::Visible(bool value) {
  if (Enter(Kind(), "Visible", Access::Set)) return;
  CheckAlive();
  visible_ = value;
}

bool CommandBarControl::Enabled() const {
  if (Enter(Kind(), "Enabled", Access::Get)) return {};
  CheckAlive();
  return enabled_;
}

void CommandBarControl::Enabled(bool value) {
  if (Enter(Kind(), "Enabled", Access::Set)) return;
  CheckAlive();
  enabled_ = value;
}

std::string CommandBarControl::TooltipText() const {
  if (Enter(Kind(), "TooltipText", Access::Get)) return {};
  CheckAlive();
  return tooltip_;
}

void CommandBarControl::TooltipText(const std::string& value) {
  if (Enter(Kind(), "TooltipText", Access::Set)) return;
  CheckAlive();
  tooltip_ = value;
}

int32_t CommandBarControl::Index() const {
  if (Enter(Kind(), "Index", Access::Get)) return {};
  CheckAlive();
  auto bar = parent_.lock();
  return bar ? int32_t(bar->SlotOf(*this) + 1) : 0;
}

std::shared_ptr<CommandBar> CommandBarControl::Parent() const {
  if (Enter(Kind(), "Parent", Access::Get)) return {};
  CheckAlive();
  return parent_.lock();
}

void CommandBarControl::Move(const std::shared_ptr<CommandBar>& Bar, const vba::Variant& Before) {
  if (Enter(Kind(), "Move")) return;
  CheckAlive();
  auto from = parent_.lock();
  auto to = Bar ? Bar : from;
  vba::Ref(to).CheckAlive();
  // A pop-up cannot go into its own bar or one below it.
  for (auto bar = to; bar; bar = bar->Popup() ? bar->Popup()->ParentBar() : nullptr)
    if (bar->Popup().get() == this) vba::Raise(vba::err::InvalidProcedureCall, {}, Kind());
  // Before names the control the moved one goes in front of, counted as
  // the target bar stands now.
  std::shared_ptr<CommandBarControl> next;
  if (!Before.IsEmpty()) {
    int32_t before = vba::CLng(Before);
    if (before < 1 || size_t(before) > to->List().size() + 1) vba::Raise(vba::err::InvalidProcedureCall, {}, Kind());
    if (size_t(before) <= to->List().size()) next = to->List()[size_t(before - 1)];
  }
  auto self = shared_from_this();
  if (next == self) return;
  if (from) from->Detach(*this);
  to->Insert(self, next ? to->SlotOf(*next) : to->List().size());
}

void CommandBarControl::Delete(const vba::Variant&) {
  if (Enter(Kind(), "Delete")) return;
  CheckAlive();
  auto self = shared_from_this();  // the bar may hold the last reference
  if (auto bar = parent_.lock()) bar->Detach(*this);
  MarkDeleted();
}

void CommandBarControl::Execute() {
  if (Enter(Kind(), "Execute")) return;
  CheckAlive();
  if (!enabled_)
    vba::Raise(kDeletedObjectError, "Method 'Execute' of object '" + std::string(Kind()) + "' failed", Kind());
  auto self = shared_from_this();
  vba::Ref(Owner()).Run(*this);
}

void CommandBarControl::Reset() {
  if (Enter(Kind(), "Reset")) return;
  CheckAlive();
  if (def_) Restore();
}

void CommandBarControl::Restore() {
  caption_ = def_->caption;
  beginGroup_ = def_->beginGroup;
  tag_.clear();
  onAction_.clear();
  parameter_.clear();
  tooltip_.clear();
  visible_ = true;
  enabled_ = true;
}

void CommandBarControl::MarkDeleted() {
  deleted_ = true;
  parent_.reset();
}

}  // namespace office
