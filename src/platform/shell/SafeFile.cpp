#include "platform/shell/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/vba/Error.h"

namespace shell {

namespace {

constexpr int32_t kDiskFull = 61;
constexpr int32_t kPathFileAccess = 75;
// A backup larger than this is kept by renaming the file instead of copying it.
constexpr size_t kMaxCopy = size_t(64) * 1024 * 1024;
constexpr size_t kTempSuffix = 7;  // ".XXXXXX"

int32_t ErrorNumberOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return vba::err::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case ENOENT:
    case ENOTDIR: return vba::err::PathNotFound;
    default: return kPathFileAccess;
  }
}

[[noreturn]] void RaiseFileError(int32_t number, const std::string& path) {
  const char* description = number == kPathFileAccess ? "Path/File access error"
                            : number == kDiskFull      ? "Disk full"
                                                       : "";
  vba::Raise(number, description, path);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool IsTemporaryOf(const std::string& entry, const std::string& base) {
  if (entry.size() != base.size() + kTempSuffix || entry.compare(0, base.size(), base) != 0) return false;
  if (entry[base.size()] != '.') return false;
  return std::all_of(entry.begin() + std::ptrdiff_t(base.size() + 1), entry.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

FileRead ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, int* why) {
  bytes.clear();
  int reason = 0;
  if (why) *why = 0;
  if (path.empty()) return FileRead::Missing;
  // O_NONBLOCK: opening a FIFO waits for a writer otherwise.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
    if (why) *why = errno;
    return FileRead::Refused;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    reason = errno;
  } else if (!S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    reason = EFBIG;
  } else {
    // The file may grow between fstat and read: keep reading, up to one byte
    // past the limit, so a grown file is still refused.
    bytes.assign(std::min(limit, static_cast<size_t>(st.st_size)) + 1, '\0');
    size_t total = 0;
    while (total < limit + 1) {
      if (total == bytes.size()) bytes.resize(std::min(limit + 1, bytes.size() * 2));
      ssize_t n = ::read(fd, bytes.data() + total, bytes.size() - total);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        reason = errno;
        break;
      }
      if (n == 0) break;
      total += static_cast<size_t>(n);
    }
    if (!reason && total > limit) reason = EFBIG;
    bytes.resize(total);
  }
  ::close(fd);
  if (!reason) return FileRead::Read;
  bytes.clear();
  if (why) *why = reason;
  return FileRead::Refused;
}

void WriteFileAtomically(const std::string& path, std::string_view data) {
  if (path.empty()) RaiseFileError(vba::err::PathNotFound, path);
  const std::string folder = FolderOf(path);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) RaiseFileError(vba::err::PathNotFound, path);

  // mkostemp opens with O_CREAT | O_EXCL: a name already there, a link
  // included, is never opened.
  std::string temp = path + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) RaiseFileError(ErrorNumberOf(errno), path);
  ::flock(fd, LOCK_EX);
  mode_t mode = 0644;
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
  bool written = WriteAll(fd, data.data(), data.size()) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int writeError = errno;
  if (!written) {
    ::unlink(temp.c_str());
    ::close(fd);
    RaiseFileError(ErrorNumberOf(writeError), path);
  }
  // Renamed while still locked, so that no clean-up takes it for a leftover.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int renameError = errno;
    ::unlink(temp.c_str());
    ::close(fd);
    RaiseFileError(ErrorNumberOf(renameError), path);
  }
  ::close(fd);
  SyncFolder(folder);
}

bool KeepBackup(const std::string& path, const std::string& backup) {
  std::string bytes;
  switch (ReadRegularFile(path, kMaxCopy, bytes)) {
    case FileRead::Read: WriteFileAtomically(backup, bytes); return true;
    case FileRead::Missing: return false;
    case FileRead::Refused: break;
  }
  // Too large or unreadable, but still the user's: moved aside whole.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::rename(path.c_str(), backup.c_str()) != 0) RaiseFileError(ErrorNumberOf(errno), backup);
  SyncFolder(FolderOf(path));
  return true;
}

namespace {

// Removes the entries of folder that match and are of kind (a regular file
// or a folder: links and the rest are left alone), owned by this user and
// held locked by no writer, a folder with all it holds.
template <class Match>
void RemoveUnheld(const std::string& folder, Match&& match, mode_t kind) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!match(name)) continue;
    const int flags = kind == S_IFDIR ? O_DIRECTORY : O_NONBLOCK | O_NOCTTY;
    int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | flags);
    if (fd < 0) continue;
    struct stat st {};
    // A writer holds its file locked until it has renamed it.
    if (::fstat(fd, &st) == 0 && (st.st_mode & S_IFMT) == kind && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      std::error_code ec;
      if (kind == S_IFDIR) std::filesystem::remove_all(std::filesystem::path(folder) / name, ec);
      else ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace

void RemoveLeftovers(const std::string& path) {
  const std::string base = std::filesystem::path(path).filename().string();
  if (base.empty()) return;
  RemoveUnheld(FolderOf(path), [&](const std::string& name) { return IsTemporaryOf(name, base); }, S_IFREG);
}

void RemoveLeftoverFolders(const std::string& folder, const std::string& prefix) {
  RemoveUnheld(
      folder.empty() ? "." : folder,
      [&](const std::string& name) {
        return name.size() == prefix.size() + kTempSuffix - 1 && name.compare(0, prefix.size(), prefix) == 0 &&
               std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
      },
      S_IFDIR);
}

int LockedFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string PrivateTempFolder(const std::string& name) {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec || temp.empty()) temp = "/tmp";
  const std::string folder = (temp / (name + "-" + std::to_string(::geteuid()))).string();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    vba::Raise(vba::err::PermissionDenied, "The folder \"" + folder + "\" cannot be made: " +
                                               std::generic_category().message(errno), folder);
  }
  struct stat st {};
  std::string wrong;
  if (::lstat(folder.c_str(), &st) != 0) {
    wrong = std::generic_category().message(errno);
  } else if (!S_ISDIR(st.st_mode)) {
    wrong = "it is not a folder";
  } else if (st.st_uid != ::geteuid()) {
    wrong = "it belongs to another user";
  } else if ((st.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
    wrong = std::string("other users can reach it (mode ") + mode + ")";
  }
  if (!wrong.empty()) {
    vba::Raise(vba::err::PermissionDenied,
               "The folder \"" + folder + "\" cannot hold the user data: " + wrong + ".", folder);
  }
  return folder;
}

}  // namespace shell
