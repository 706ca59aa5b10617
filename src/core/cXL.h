#pragma once
// Holder of the Excel application, kept by start-up in gCXL.

#include <memory>
#include <string>

#include "platform/vba/Variant.h"

namespace excel {
class Application;
}

class cXL : public vba::Object {
 public:
  std::string TypeName() const override { return "cXL"; }

  // Keeps the application (a reference, released with the holder).
  void Init(const std::shared_ptr<excel::Application>& vApplication);

  const std::shared_ptr<excel::Application>& Application() const { return application_; }

 private:
  std::shared_ptr<excel::Application> application_;
};
