#pragma once
// VBA's MsgBox as a scripted stand-in. Nobody sits in front of a test, so the
// answer comes from, in this order: a queue of answers pushed beforehand, the
// handler the program may install to ask a person, and last the box's default
// button. Every box shown is logged.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shell {

// Buttons and icons, combined by adding.
enum VbMsgBoxStyle : int32_t {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

// The answers.
enum VbMsgBoxResult : int32_t {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

struct MsgBoxRecord {
  std::string prompt;
  int32_t buttons = 0;
  std::string title;  // as passed
  int32_t answer = 0;
};

// Shows a box and returns the button that closed it. A button group other
// than 0 to 5 raises Invalid procedure call (5), as VBA does. A queued or
// handler answer that is not one of the box's buttons is a fault of the
// script, not of the system, and throws std::logic_error. Passes
// faults::Enter("Shell", "MsgBox") first; a Nothing fault shows no box and
// answers 0.
int32_t MsgBox(const std::string& prompt, int32_t buttons = vbOKOnly, const std::string& title = "");

// The buttons of a box in screen order, and the one its default-button flag
// selects (the first when the flag names a button the box lacks).
std::vector<int32_t> ButtonsOf(int32_t buttons);
int32_t DefaultAnswer(int32_t buttons);

// Answers for the next boxes, first in first out.
void QueueAnswer(int32_t answer);
size_t QueuedAnswers();

// Asked when no answer is queued; an empty function removes it.
using MsgBoxHandler = std::function<int32_t(const std::string& prompt, int32_t buttons, const std::string& title)>;
void SetMsgBoxHandler(MsgBoxHandler handler);

const std::vector<MsgBoxRecord>& MsgBoxLog();

// Forgets queue, log and handler.
void ResetMsgBoxes();

}  // namespace shell
