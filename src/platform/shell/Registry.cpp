#include "platform/shell/Registry.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/vba/Error.h"
#include "platform/vba/Faults.h"

namespace shell {

namespace {

using nlohmann::json;

// The whole file as {root: {key: {name: value}}}; an object with nothing in
// it when the file is missing or is no registry.
json Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return json::object();
  json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return json::object();
  return doc;
}

void Save(const std::string& file, const json& doc) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path(file);
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path temp = path.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      vba::Raise(vba::err::PermissionDenied, "The registry file cannot be written", file);
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    vba::Raise(vba::err::PermissionDenied, "The registry file cannot be written", file);
  }
}

}  // namespace

std::string Registry::RootName(int32_t root) {
  switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    default: vba::Raise(vba::err::InvalidProcedureCall);
  }
}

std::optional<std::string> Registry::Read(int32_t root, const std::string& key, const std::string& name) const {
  if (vba::faults::Enter("Registry", "Read")) return std::nullopt;
  const std::string rootName = RootName(root);
  const json doc = Load(file_);
  auto r = doc.find(rootName);
  if (r == doc.end() || !r->is_object()) return std::nullopt;
  auto k = r->find(key);
  if (k == r->end() || !k->is_object()) return std::nullopt;
  auto v = k->find(name);
  if (v == k->end() || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

void Registry::Write(int32_t root, const std::string& key, const std::string& name, const std::string& value) {
  if (vba::faults::Enter("Registry", "Write")) return;
  const std::string rootName = RootName(root);
  if (name.empty()) vba::Raise(vba::err::InvalidProcedureCall);
  json doc = Load(file_);
  json& r = doc[rootName];
  if (!r.is_object()) r = json::object();
  json& k = r[key];
  if (!k.is_object()) k = json::object();
  k[name] = value;
  Save(file_, doc);
}

bool Registry::Exists() const {
  std::error_code ec;
  return std::filesystem::exists(file_, ec);
}

}  // namespace shell
