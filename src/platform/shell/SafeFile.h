#pragma once
// Files of the user-data folder, read and written so that nothing planted
// there is followed and nothing is left half-written.
//
// Reading opens without blocking and takes only a regular file (a link to
// one is followed): a FIFO, a device or a folder is refused unread.
//
// Writing makes a new file exclusively in the same folder (an existing name,
// a link included, is never opened), writes and syncs it, renames it over the
// old one and syncs the folder, so the old file stays whole until the new one
// is complete and a planted link is replaced, never written through. While it
// is written the new file is locked, so that RemoveLeftovers can tell the
// leftovers of a killed run from a save in progress.

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

enum class FileRead { Read, Missing, Refused };

// The whole file at path into bytes. Missing: no such file (or path is
// empty); Refused: not a regular file, larger than limit, or unreadable.
// When why is given, a refusal sets it to the system's reason: EFBIG for a
// file larger than limit, EISDIR for a folder, EINVAL for any other file that
// is not a regular one, or the errno of the failing call.
FileRead ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, int* why = nullptr);

// Puts data at path as described above; the mode of a regular file already
// there is kept (0644 for a new one). Raises Path not found (76) when the
// folder is missing, Permission denied (70) when writing is refused, 61 when
// the disk is full and 75 on any other failure, leaving path as it was.
void WriteFileAtomically(const std::string& path, std::string_view data);

// Puts a rename in folder on disk (a rename is only once its folder is).
void SyncFolder(const std::string& folder);

// Keeps the regular file at path as backup before path is replaced: a copy
// written as above, or, for a file too large to copy, the file itself renamed.
// False, with nothing changed, when path is missing or no regular file; a
// failure raises as WriteFileAtomically does.
bool KeepBackup(const std::string& path, const std::string& backup);

// Removes the temporary files of path that an interrupted write left: the
// regular files named path, "." and six letters or digits, owned by this user
// and held by no writer. Links and other files are left alone.
void RemoveLeftovers(const std::string& path);

// The same for private folders of a writer in folder, named prefix and six
// letters or digits: a folder of this user's that no writer holds locked
// (LockedFolder) is a killed run's and goes with all it holds.
void RemoveLeftoverFolders(const std::string& folder, const std::string& prefix);
// Opens the folder and locks it for as long as the descriptor returned is
// open; -1 when it cannot be opened.
int LockedFolder(const std::string& folder);

// A folder of name in the temporary folder that only this user can reach:
// "<temp>/<name>-<uid>", made with mode 0700 when missing. Raises Permission
// denied (70), naming the folder and what is wrong, when it exists and is not
// a folder of this user's closed to everyone else (a link is refused too).
std::string PrivateTempFolder(const std::string& name);

}  // namespace shell
