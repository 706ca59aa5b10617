#pragma once
// The component's public class, the one outside code creates: the companion
// workbook starts the component through NewPublic and shuts it down by
// letting the object go.

#include <memory>
#include <string>

#include "platform/vba/Variant.h"

class iGlobal;

class iPublic : public vba::Object, public std::enable_shared_from_this<iPublic> {
 public:
  iPublic() = default;
  // Releases the component's global state (mTWX::ReleaseGlobals).
  ~iPublic() override;
  iPublic(const iPublic&) = delete;
  iPublic& operator=(const iPublic&) = delete;
  std::string TypeName() const override { return "iPublic"; }

  // Starts the component on the application vTest, with vTest2 as the
  // companion workbook. vName is left as it is when start-up succeeds and
  // set to "" when it fails. Returns the object itself.
  std::shared_ptr<iPublic> NewPublic(std::string& vName, const vba::ObjectRef& vTest = nullptr,
                                     const vba::ObjectRef& vTest2 = nullptr);
  // Leaves vName alone and returns the object itself.
  std::shared_ptr<iPublic> NewTallwick(std::string& vName);
  // A new iGlobal once NewPublic has run on this object (also after a
  // failed start-up); Nothing before.
  std::shared_ptr<iGlobal> NewGlobal();

 private:
  bool started_ = false;
};
