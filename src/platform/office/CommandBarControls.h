#pragma once
// The controls of one bar, in bar order.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace office {

class CommandBar;
class CommandBarControl;

class CommandBarControls : public vba::Object {
 public:
  explicit CommandBarControls(std::shared_ptr<CommandBar> bar) : bar_(std::move(bar)) {}
  std::string TypeName() const override { return "CommandBarControls"; }

  // Hidden controls included.
  int32_t Count() const;
  // By position (1-based) or by caption, "&" and case not counting; refused
  // (error 5) when there is none.
  std::shared_ptr<CommandBarControl> Item(const vba::Variant& index) const;
  std::shared_ptr<CommandBarControl> operator()(const vba::Variant& index) const { return Item(index); }
  // Type msoControlButton (default) or msoControlPopup; Id 1 (default) a
  // control of the program's own, another Id an instance of that built-in
  // control; Before a position 1 to Count + 1 (omitted: at the end).
  std::shared_ptr<CommandBarControl> Add(const vba::Variant& Type = {}, const vba::Variant& Id = {},
                                         const vba::Variant& Parameter = {}, const vba::Variant& Before = {},
                                         const vba::Variant& Temporary = {});
  std::shared_ptr<CommandBar> Parent() const;

 private:
  std::shared_ptr<CommandBar> bar_;
};

}  // namespace office
