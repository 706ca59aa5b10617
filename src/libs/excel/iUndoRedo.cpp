#include "libs/excel/iUndoRedo.h"

#include <utility>

#include "platform/excel/Range.h"
#include "platform/excel/Worksheet.h"
#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWXLLib {

void iUndoRedo::Register(const std::string& vProductKey, const vba::ObjectRef& vCallBack) {
  if (vba::faults::Enter(kKind, "Register")) return;
  callBacks_[vProductKey] = vCallBack;
}

void iUndoRedo::BeginUndoRecord(const std::shared_ptr<excel::Range>& vRange, const std::string& vLabel) {
  if (vba::faults::Enter(kKind, "BeginUndoRecord")) return;
  const excel::Range& range = vba::Ref(vRange);
  Step step;
  step.label = vLabel;
  step.sheet = range.Sheet();
  step.areas = range.Rects();
  step.cells = vba::Ref(step.sheet).TakeSnapshot(step.areas);
  Close();
  open_ = std::move(step);
}

void iUndoRedo::EndUndoRecord() {
  if (vba::faults::Enter(kKind, "EndUndoRecord")) return;
  Close();
}

void iUndoRedo::Close() {
  if (!open_) return;
  Step step = std::move(*open_);
  open_.reset();
  Push(std::move(step));
}

void iUndoRedo::Push(Step step) {
  undo_.push_back(std::move(step));
  if (undo_.size() > kMaxSteps) undo_.pop_front();
  redo_.clear();
  offer_.clear();
}

void iUndoRedo::Undo() {
  if (vba::faults::Enter(kKind, "Undo")) return;
  if (undo_.empty()) return;
  // A refused restore leaves the step where it was.
  Swap(undo_.back());
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  offer_.clear();
}

void iUndoRedo::Redo() {
  if (vba::faults::Enter(kKind, "Redo")) return;
  if (redo_.empty()) return;
  Swap(redo_.back());
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  offer_.clear();
}

void iUndoRedo::Swap(Step& step) {
  excel::Snapshot now = step.sheet->TakeSnapshot(step.areas);
  step.sheet->RestoreSnapshot(step.cells);
  step.cells = std::move(now);
}

void iUndoRedo::SetUndo() {
  if (vba::faults::Enter(kKind, "SetUndo")) return;
  offer_ = undo_.empty() ? std::string() : "Undo " + undo_.back().label;
}

const vba::ObjectRef& iUndoRedo::CallBack(const std::string& productKey) const {
  static const vba::ObjectRef none;
  auto it = callBacks_.find(productKey);
  return it == callBacks_.end() ? none : it->second;
}

std::vector<std::string> iUndoRedo::UndoLabels() const {
  std::vector<std::string> labels;
  for (const Step& s : undo_) labels.push_back(s.label);
  return labels;
}

std::vector<std::string> iUndoRedo::RedoLabels() const {
  std::vector<std::string> labels;
  for (const Step& s : redo_) labels.push_back(s.label);
  return labels;
}

}  // namespace TWXLLib
