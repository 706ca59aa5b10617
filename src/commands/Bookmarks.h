#pragma once
// The bookmark commands (module mMacros): mark the selection with a hidden
// workbook name, step forward and back through the marks across sheets and
// open workbooks, and clear them all.

#include <string>

namespace mMacros {

// Every bookmark name starts with it; Clear relies on that.
inline constexpr const char* kBookmarkPrefix = "_btw.VelomarkBookmark.";

void SetBookmark();
void GoToNextBookmark();
void GoToPreviousBookmark();
void ClearBookmarks();

}  // namespace mMacros
