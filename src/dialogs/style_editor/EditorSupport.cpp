#include "dialogs/style_editor/EditorSupport.h"

#include <algorithm>
#include <cctype>

#include <unistd.h>

#include "bridge/Folders.h"
#include "bridge/Globals.h"
#include "bridge/ProductNames.h"
#include "bridge/diTWBaseLib.h"
#include "bridge/diTWXLLib.h"
#include "libs/base/iString.h"
#include "libs/excel/iRange.h"
#include "platform/shell/ComponentFolder.h"
#include "platform/shell/MsgBox.h"
#include "platform/shell/SafeFile.h"
#include "platform/vba/Error.h"

namespace style_editor {

namespace {

char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string CaptionPrefix() { return std::string(mTWX::kMessageTitle) + " -- "; }

std::string MessageText(int32_t id) {
  return vba::ValueOr<std::string>([&] { return vba::Ref(vba::Ref(mTWX::gBaseLib).iString()).GetMessage(id, 1); });
}

void ShowText(const std::string& text) {
  vba::ResumeNext([&] { shell::MsgBox(text, shell::vbOKOnly, mTWX::kMessageTitle); });
}

void ShowMessage(int32_t id) {
  vba::ResumeNext([&] {
    const std::string text = vba::Ref(vba::Ref(mTWX::gBaseLib).iString()).GetMessage(id, 1);
    shell::MsgBox(text, shell::vbOKOnly, mTWX::kMessageTitle);
  });
}

bool SavePreviewPicture(const std::shared_ptr<excel::Range>& block, std::string& path) {
  const std::string folder = mConst::FilesPath(false);
  path = folder + "Preview.bmp";
  const bool saved =
      vba::ValueOr([&] { return vba::Ref(vba::Ref(mTWX::gXLLib).iRange()).SaveAsPicture(block, path); }, false);
  if (saved || folder.empty() || shell::FolderWritable(folder)) return saved;
  static std::string told;
  if (told != folder) {
    told = folder;
    ShowText("The previews cannot be drawn: the folder " + folder + " is missing or cannot be written.");
  }
  return false;
}

namespace {
// Previews drawn while one is drawn in this run share its lock: a second
// lock of the folder would wait for the first.
int previewLocks = 0;
}  // namespace

PreviewFileLock::PreviewFileLock() : fd_(previewLocks++ == 0 ? shell::LockedFolder(mConst::FilesPath(false)) : -1) {}

PreviewFileLock::~PreviewFileLock() {
  --previewLocks;
  if (fd_ >= 0) ::close(fd_);
}

std::string TrimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool ContainsIgnoringCase(const std::string& text, const std::string& find) {
  auto at = std::search(text.begin(), text.end(), find.begin(), find.end(),
                        [](char x, char y) { return Lower(x) == Lower(y); });
  return at != text.end();
}

}  // namespace style_editor
