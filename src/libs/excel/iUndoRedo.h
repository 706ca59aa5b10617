#pragma once
// Undo service of the Excel library: a product brackets each change in an
// undo record; the service takes what the range holds when the record opens,
// and Undo puts that back. Undo keeps what it replaced, for Redo to put back
// in turn, so a step holds one copy of its cells at any time. Steps are
// undone newest first; a new step drops the steps undone.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/excel/Snapshot.h"
#include "platform/vba/Variant.h"

namespace excel {
class Range;
class Worksheet;
}  // namespace excel

namespace TWXLLib {

class iUndoRedo : public vba::Object {
 public:
  static constexpr const char* kKind = "TWXLLib.iUndoRedo";
  std::string TypeName() const override { return "iUndoRedo"; }

  // The undo levels of the Excel the library serves (2003: 16); older steps
  // are forgotten.
  static constexpr size_t kMaxSteps = 16;

  // Keeps the product's call-back object under its key (again: replaced).
  void Register(const std::string& vProductKey, const vba::ObjectRef& vCallBack);
  // Opens a step over the range's cells: their formats, contents, merges,
  // conditional formats and row and column sizes as they are now. A record
  // still open is closed first.
  void BeginUndoRecord(const std::shared_ptr<excel::Range>& vRange, const std::string& vLabel);
  // Closes the open record as one step; without one, nothing happens.
  void EndUndoRecord();
  // Puts the cells of the newest step back as they were before it.
  void Undo();
  // Puts the cells of the newest step undone back as they were when it was
  // undone.
  void Redo();
  // Offers the newest step to Excel's own Undo command, which then reads
  // "Undo " and the step's label; nothing is offered without a step.
  void SetUndo();

  // --- Not library members: what tests and the program read.
  const vba::ObjectRef& CallBack(const std::string& productKey) const;
  int32_t UndoCount() const { return int32_t(undo_.size()); }
  int32_t RedoCount() const { return int32_t(redo_.size()); }
  // Oldest first.
  std::vector<std::string> UndoLabels() const;
  // The next to redo last.
  std::vector<std::string> RedoLabels() const;
  bool IsRecording() const { return open_.has_value(); }
  // The text Excel's Undo command shows; "" when nothing is offered.
  const std::string& UndoOffer() const { return offer_; }

 private:
  struct Step {
    std::string label;
    std::shared_ptr<excel::Worksheet> sheet;  // keeps the sheet the snapshots belong to
    std::vector<excel::Rect> areas;
    excel::Snapshot cells;  // before the step while it can be undone, after it while it can be redone
  };
  // Puts the step's cells back and keeps what they held instead.
  static void Swap(Step& step);
  // Ends the open record as a step.
  void Close();
  void Push(Step step);

  std::map<std::string, vba::ObjectRef> callBacks_;
  std::optional<Step> open_;
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  std::string offer_;
};

}  // namespace TWXLLib
