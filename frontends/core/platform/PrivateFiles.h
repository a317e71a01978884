// PrivateFiles: the operating system's side of the temporary files, a small
// layer of our own with one implementation for POSIX and one for Windows.
// Every creation is exclusive: a name that exists already (a file, a folder
// or a link planted by someone else) makes it fail, and nothing is followed.
#pragma once

#include <string>
#include <vector>

namespace frontend::platform {

// TemporaryFolderCandidates: where a private folder may be made, best first
// (TMPDIR, then the system's usual folders; on Windows the user's temporary
// folder, then TEMP, TMP and the local application data).
std::vector<std::string> TemporaryFolderCandidates();

// MakePrivateFolder makes a new folder with a unique name beginning with
// prefix inside parent, readable and writable by the user alone; false with
// the reason when that is not possible there.
bool MakePrivateFolder(const std::string& parent, const std::string& prefix, std::string& folder,
                       std::string& reason);

// WriteNewFile creates the file exclusively (only the user may read it) and
// writes bytes to it; false with the reason when it exists or cannot be written.
// error receives the system's error number (0 when none applies).
bool WriteNewFile(const std::string& path, const std::string& bytes, std::string& reason,
                  int& error);

// RemoveFile and RemoveEmptyFolder remove without following a link; false
// when nothing was removed.
bool RemoveFile(const char* path);
bool RemoveEmptyFolder(const char* path);

// JoinPath puts a name into a folder with the system's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// UniqueNumber: a number that differs between processes and calls, for names.
unsigned long UniqueNumber();

// OnInterrupt has cleanup run when the program is interrupted or asked to end
// (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl+C, Ctrl+Break and closing the
// console), before it ends as it would have. cleanup must be async-signal-safe.
void OnInterrupt(void (*cleanup)());

// IsPermissionError: whether a system error number means "not allowed".
bool IsPermissionError(int error);

} // namespace frontend::platform
