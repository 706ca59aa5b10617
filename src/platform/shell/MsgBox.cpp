#include "platform/shell/MsgBox.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <utility>

#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace shell {

namespace {

struct State {
  std::deque<int32_t> queue;
  MsgBoxHandler handler;
  std::vector<MsgBoxRecord> log;
};

State& state() {
  static State s;
  return s;
}

constexpr int32_t kGroupMask = 0x0F;
constexpr int32_t kDefaultMask = 0xF00;

int32_t Checked(int32_t answer, const std::vector<int32_t>& offered, const char* source) {
  if (std::find(offered.begin(), offered.end(), answer) == offered.end()) {
    throw std::logic_error(std::string("MsgBox: the ") + source + " answered " + std::to_string(answer) +
                           ", which is not a button of this box");
  }
  return answer;
}

}  // namespace

std::vector<int32_t> ButtonsOf(int32_t buttons) {
  switch (buttons & kGroupMask) {
    case vbOKOnly: return {vbOK};
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: vba::Raise(vba::err::InvalidProcedureCall);
  }
}

int32_t DefaultAnswer(int32_t buttons) {
  std::vector<int32_t> offered = ButtonsOf(buttons);
  size_t index = size_t((buttons & kDefaultMask) >> 8);
  return index < offered.size() ? offered[index] : offered.front();
}

int32_t MsgBox(const std::string& prompt, int32_t buttons, const std::string& title) {
  if (vba::faults::Enter("Shell", "MsgBox")) return 0;
  std::vector<int32_t> offered = ButtonsOf(buttons);
  auto& s = state();
  int32_t answer;
  if (!s.queue.empty()) {
    int32_t queued = s.queue.front();
    s.queue.pop_front();
    answer = Checked(queued, offered, "queue");
  } else if (s.handler) {
    answer = Checked(s.handler(prompt, buttons, title), offered, "handler");
  } else {
    answer = DefaultAnswer(buttons);
  }
  s.log.push_back({prompt, buttons, title, answer});
  return answer;
}

void QueueAnswer(int32_t answer) { state().queue.push_back(answer); }

size_t QueuedAnswers() { return state().queue.size(); }

void SetMsgBoxHandler(MsgBoxHandler handler) { state().handler = std::move(handler); }

const std::vector<MsgBoxRecord>& MsgBoxLog() { return state().log; }

void ResetMsgBoxes() {
  auto& s = state();
  s.queue.clear();
  s.handler = nullptr;
  s.log.clear();
}

}  // namespace shell
