#pragma once
// The Excel the library runs in: the application named to it, else the
// process's running application, as an add-in loaded by Excel reaches its
// host.

#include <memory>

namespace excel {
class Application;
}

namespace TWXLLib {

// Nothing when no Excel is running.
std::shared_ptr<excel::Application> HostApplication();
// Names the application the library works on (held weakly); Nothing goes
// back to the running one.
void SetHostApplication(const std::shared_ptr<excel::Application>& application);

}  // namespace TWXLLib
