// FileReplace: the Windows and POSIX forms of creating a file exclusively,
// flushing it and putting it in place of another.
#include "state/FileReplace.h"

#include <cstdint>
#include <cstring>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#endif

namespace corvane {

namespace {

// How many names a save tries before it gives up; each is taken only by a
// file that did not exist, so only a folder full of such names exhausts them.
constexpr int NameAttempts = 64;

constexpr char SuffixStart[] = ".saving-";

// NameCounter makes the names of one process differ from each other.
std::uint32_t NameCounter;

// MixBits: a splitmix64 step, spreading the process, time and counter bits
// over the digits of the name.
std::uint64_t MixBits(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t ProcessAndTime();

// WriteName puts target, SuffixStart and eight hexadecimal digits into name.
void WriteName(const char* target, std::size_t targetLength, char* name) {
    const std::uint64_t bits = MixBits(ProcessAndTime() ^ (std::uint64_t{++NameCounter} << 40));
    std::memcpy(name, target, targetLength);
    char* digits = name + targetLength;
    std::memcpy(digits, SuffixStart, sizeof SuffixStart - 1);
    digits += sizeof SuffixStart - 1;
    for (int i = 0; i < 8; ++i) {
        digits[i] = "0123456789abcdef"[(bits >> (4 * i)) & 0xF];
    }
    digits[8] = '\0';
}

} // namespace

static_assert(sizeof SuffixStart - 1 + 8 == TemporarySuffixLength);

#if defined(_WIN32)

namespace {

std::uint64_t ProcessAndTime() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return (std::uint64_t{GetCurrentProcessId()} << 32) ^
           static_cast<std::uint64_t>(counter.QuadPart);
}

} // namespace

std::FILE* CreateFileBeside(const char* target, std::size_t targetLength, char* name) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        WriteName(target, targetLength, name);
        // CREATE_NEW fails on any existing name, a link included, and follows none.
        const HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;
            }
            return nullptr;
        }
        const int descriptor =
            _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
        if (descriptor < 0) {
            CloseHandle(handle);
            DeleteFileA(name);
            return nullptr;
        }
        std::FILE* file = _fdopen(descriptor, "wb");
        if (file == nullptr) {
            _close(descriptor);
            DeleteFileA(name);
        }
        return file;
    }
    return nullptr;
}

bool FlushToDisk(std::FILE* file) {
    return _commit(_fileno(file)) == 0;
}

bool MoveFileOver(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

#else

namespace {

std::uint64_t ProcessAndTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<std::uint64_t>(getpid()) << 32) ^
           (static_cast<std::uint64_t>(now.tv_sec) * 1000000000u) ^
           static_cast<std::uint64_t>(now.tv_nsec);
}

} // namespace

std::FILE* CreateFileBeside(const char* target, std::size_t targetLength, char* name) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        WriteName(target, targetLength, name);
        // O_CREAT with O_EXCL fails on any existing name, a link included, and
        // follows none; the mode is the usual one for a new file (umask applies).
        const int descriptor =
            open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return nullptr;
        }
        std::FILE* file = fdopen(descriptor, "wb");
        if (file == nullptr) {
            close(descriptor);
            unlink(name);
        }
        return file;
    }
    return nullptr;
}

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
