// FileReplace: the Windows and POSIX forms of flushing a file and replacing one.
#include "state/FileReplace.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace corvane {

#if defined(_WIN32)

bool FlushToDisk(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}

bool MoveFileOver(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

#else

// A file system that cannot flush a file (EINVAL, ENOTSUP) is not an error:
// the file is then as safe as that file system makes any file.
bool FlushToDisk(std::FILE* file) {
    return fsync(fileno(file)) == 0 || errno == EINVAL || errno == ENOTSUP;
}

// POSIX rename replaces an existing file atomically.
bool MoveFileOver(const char* from, const char* to) {
    return std::rename(from, to) == 0;
}

#endif

} // namespace corvane
