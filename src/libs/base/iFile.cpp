#include "libs/base/iFile.h"

#include <filesystem>
#include <system_error>

#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace TWBaseLib {

bool iFile::PreparePath(const std::string& vPath) {
  if (vba::faults::Enter(kKind, "PreparePath")) return {};
  if (vPath.empty()) vba::Raise(vba::err::InvalidProcedureCall);
  std::error_code ec;
  std::filesystem::create_directories(vPath, ec);
  return std::filesystem::is_directory(vPath, ec);
}

}  // namespace TWBaseLib
