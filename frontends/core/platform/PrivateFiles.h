// PrivateFiles: the operating system's side of the temporary files, a small
// layer of our own with one implementation for POSIX and one for Windows.
//
// A program has at most one private folder at a time, made here and held
// here: on POSIX it is held open, and every file operation in it goes through
// that handle (openat, unlinkat), so that a path swapped for a link by
// someone else redirects nothing. Every creation is exclusive: a name that
// exists already (a file, a folder or a link planted by someone else) makes
// it fail, and nothing is followed.
#pragma once

#include <string>
#include <vector>

namespace frontend::platform {

// TemporaryFolderCandidates: where a private folder may be made, best first
// (TMPDIR, then /tmp, /var/tmp and /dev/shm; on Windows the user's temporary
// folder, then TEMP, TMP and the local application data).
std::vector<std::string> TemporaryFolderCandidates();

// MakePrivateFolder makes a new folder with a unique name beginning with
// prefix inside parent, readable and writable by the user alone, and holds
// it as the private folder (one made before must have been removed). False
// with the reason when that is not possible there; on POSIX a parent that
// others may write into without the sticky bit is refused, since they could
// swap the folder for one of their own.
bool MakePrivateFolder(const std::string& parent, const std::string& prefix, std::string& folder,
                       std::string& reason);

// WritePrivateFile creates the file name in the private folder exclusively
// (only the user may read it) and writes bytes to it; false with the reason
// when it exists or cannot be written (nothing is left then). error receives
// the system's error number (0 when none applies).
bool WritePrivateFile(const std::string& name, const std::string& bytes, std::string& reason,
                      int& error);

// PrivateFilePath: a path of the file name in the private folder for other
// code (the engine) to open. On Linux it reaches the folder through the held
// handle (/proc/self/fd/N/name), so that it cannot be redirected either.
std::string PrivateFilePath(const std::string& name);

// RemovePrivateFile removes the file name from the private folder, never
// following a link; false when nothing was removed.
bool RemovePrivateFile(const std::string& name);

// RemovePrivateFolder removes whatever the private folder holds, whatever
// its names, and the folder, and lets it go. Async-signal-safe on POSIX, for
// the signal handlers.
void RemovePrivateFolder();

// WriteNewFile creates the file at path exclusively (only the user may read
// it) and writes bytes to it, as WritePrivateFile does inside the folder.
bool WriteNewFile(const std::string& path, const std::string& bytes, std::string& reason,
                  int& error);

// RemoveFile removes a file without following a link; false when nothing was removed.
bool RemoveFile(const char* path);

// JoinPath puts a name into a folder with the system's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

// UniqueNumber: a number that differs between processes and calls, for names.
unsigned long UniqueNumber();

// OnInterrupt has cleanup run when the program is interrupted or asked to end
// (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl+C, Ctrl+Break and closing the
// console), before it ends as it would have, and when a write finds its pipe
// closed (SIGPIPE: the reader, a GUI, has gone), after which the program ends
// quietly with exit code 0. cleanup must be async-signal-safe.
void OnInterrupt(void (*cleanup)());

// IsPermissionError: whether a system error number means "not allowed".
bool IsPermissionError(int error);

} // namespace frontend::platform
