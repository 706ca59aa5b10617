#pragma once
// What the style editor's files share: its messages and small text rules.

#include <cstdint>
#include <memory>
#include <string>

namespace excel {
class Range;
}

namespace style_editor {

// "Tallwick Velomark -- ", which the editor's caption and input boxes start with.
std::string CaptionPrefix();

// The base library's message text; "" when it cannot be fetched.
std::string MessageText(int32_t id);
// A box titled "Tallwick Velomark" with an OK button and no icon; a box
// that cannot be shown is skipped.
void ShowText(const std::string& text);
void ShowMessage(int32_t id);

// Writes the block as the preview picture "Preview.bmp" in the component's
// files folder and gives the file's full name; false when it was not
// written. A files folder that is missing or cannot be written is told once
// (the first failing preview for that folder), not at every refresh.
bool SavePreviewPicture(const std::shared_ptr<excel::Range>& block, std::string& path);
// Held from writing the preview picture until it is deleted: another run
// drawing its preview uses the same file, and would delete it before it is
// loaded.
class PreviewFileLock {
 public:
  PreviewFileLock();
  ~PreviewFileLock();
  PreviewFileLock(const PreviewFileLock&) = delete;
  PreviewFileLock& operator=(const PreviewFileLock&) = delete;

 private:
  int fd_;
};

// The text without its leading and trailing spaces (spaces only, as VBA's
// Trim).
std::string TrimSpaces(const std::string& text);
// Whether the texts are the same but for the letter case of A to Z.
bool SameIgnoringCase(const std::string& a, const std::string& b);
// Whether find stands anywhere in text, letter case aside.
bool ContainsIgnoringCase(const std::string& text, const std::string& find);

}  // namespace style_editor
