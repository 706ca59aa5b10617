#include "libs/base/iProduct.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "platform/vba/Faults.h"

namespace TWBaseLib {

namespace {

std::map<std::string, std::string>& folders() {
  static std::map<std::string, std::string> f;
  return f;
}

std::string DefaultUserDataFolder(const std::string& productName) {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  std::filesystem::path folder = base / "Tallwick" / (productName.empty() ? "Product" : productName);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder.string() + "/";
}

}  // namespace

iProduct::iProduct(std::string productKey, bool flag, std::string productName, std::string version,
                   std::string build, std::string displayName, std::string displayName2)
    : productKey_(std::move(productKey)),
      flag_(flag),
      productName_(std::move(productName)),
      version_(std::move(version)),
      build_(std::move(build)),
      displayName_(std::move(displayName)),
      displayName2_(std::move(displayName2)) {}

std::string iProduct::GetUserDataFolder(bool bDisplay) {
  if (vba::faults::Enter(kKind, "GetUserDataFolder")) return {};
  auto it = folders().find(productKey_);
  std::string folder = it != folders().end() ? it->second : DefaultUserDataFolder(productName_);
  if (bDisplay && folder.size() > 1) folder.pop_back();
  return folder;
}

void iProduct::SignalMacroRun(const vba::Variant& vAfter, const std::string& vTag) {
  if (vba::faults::Enter(kKind, "SignalMacroRun")) return;
  macroRunSignals_.push_back({vAfter, vTag});
}

void iProduct::UseUserDataFolder(const std::string& productKey, const std::string& folder) {
  if (folder.empty()) {
    folders().erase(productKey);
    return;
  }
  folders()[productKey] = folder.back() == '/' ? folder : folder + "/";
}

}  // namespace TWBaseLib
