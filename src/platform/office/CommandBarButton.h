#pragma once
// A button: a control with a state, a face and a shortcut text.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/office/CommandBarControl.h"

namespace office {

class CommandBarButton : public CommandBarControl {
 public:
  explicit CommandBarButton(const ControlDef* def = nullptr);

  // msoButtonUp, msoButtonDown or msoButtonMixed; read-only on built-in buttons.
  int32_t State() const;
  void State(int32_t value);
  // The Office face the button shows; 0 for none. Setting it drops a pasted face.
  int32_t FaceId() const;
  void FaceId(int32_t value);
  std::string ShortcutText() const;
  void ShortcutText(const std::string& value);
  // The picture on the clipboard becomes the face; refused when the
  // clipboard holds no picture.
  void PasteFace();

  // --- The stand-in's own.

  // The properties without the members' fault hooks.
  int32_t StateValue() const { return state_; }
  int32_t FaceIdValue() const { return faceId_; }
  const std::string& ShortcutTextValue() const { return shortcutText_; }
  // The colour of a face pasted from a picture of cells, or none.
  std::optional<int32_t> PastedFaceColor() const { return pastedColor_; }

  // Office's Click event: handlers run when the button is executed, before
  // its action; one that sets cancelDefault stops the action.
  using ClickHandler = std::function<void(CommandBarButton& ctrl, bool& cancelDefault)>;
  void OnClick(ClickHandler handler) { clickHandlers_.push_back(std::move(handler)); }
  const std::vector<ClickHandler>& ClickHandlers() const { return clickHandlers_; }

 protected:
  const char* Kind() const override { return "CommandBarButton"; }
  void Restore() override;

 private:
  int32_t state_ = 0;
  int32_t faceId_ = 0;
  std::string shortcutText_;
  std::optional<int32_t> pastedColor_;
  std::vector<ClickHandler> clickHandlers_;
};

}  // namespace office
