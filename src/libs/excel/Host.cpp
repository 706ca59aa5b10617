#include "libs/excel/Host.h"

#include "platform/excel/Application.h"

namespace TWXLLib {

namespace {
std::weak_ptr<excel::Application> named;
}

std::shared_ptr<excel::Application> HostApplication() {
  if (auto app = named.lock()) return app;
  return excel::Application::Running();
}

void SetHostApplication(const std::shared_ptr<excel::Application>& application) { named = application; }

}  // namespace TWXLLib
