// FileReplace: the Windows and POSIX forms of a save through a temporary file
// and of a load that opens regular files only.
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

#include <aclapi.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace corvane {

namespace {

// How many names a save tries before it gives up; each is taken only by a
// file that did not exist, so only a folder full of such names exhausts them.
constexpr int NameAttempts = 64;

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

// WriteTemporaryName puts "cv", six hexadecimal digits and ".tmp" into name
// (TemporaryNameLength characters and the terminating zero).
void WriteTemporaryName(char* name) {
    const std::uint64_t bits = MixBits(ProcessAndTime() ^ (std::uint64_t{++NameCounter} << 40));
    name[0] = 'c';
    name[1] = 'v';
    for (int i = 0; i < 6; ++i) {
        name[2 + i] = "0123456789abcdef"[(bits >> (4 * i)) & 0xF];
    }
    std::memcpy(name + 8, ".tmp", 5);
}

// CopyPath copies a zero-terminated path of at most LongestSavePath characters.
bool CopyPath(const char* path, char* into) {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    const std::size_t length = strnlen(path, LongestSavePath + 1);
    if (length > LongestSavePath) {
        return false;
    }
    std::memcpy(into, path, length + 1);
    return true;
}

} // namespace

#if defined(_WIN32)

namespace {

std::uint64_t ProcessAndTime() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return (std::uint64_t{GetCurrentProcessId()} << 32) ^
           static_cast<std::uint64_t>(counter.QuadPart);
}

// FolderEnd: where the name of the file begins in path.
std::size_t FolderEnd(const char* path) {
    std::size_t end = 0;
    for (std::size_t i = 0; path[i] != '\0'; ++i) {
        if (path[i] == '\\' || path[i] == '/' || (i == 1 && path[i] == ':')) {
            end = i + 1;
        }
    }
    return end;
}

// FindTarget fills target.Target with the file a save to path replaces (a
// link followed to the file it names) and takes its access list; false when
// it may not be replaced: not a file on a disk, a folder, read-only, or not
// writable for the user.
bool FindTarget(const char* path, ReplaceTarget& target) {
    const HANDLE existing = CreateFileA(
        path, READ_CONTROL | FILE_READ_ATTRIBUTES | FILE_WRITE_DATA,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing == INVALID_HANDLE_VALUE) {
        // Only a missing file is made new; a read-only file or one the user
        // may not write is refused here (access denied).
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND && CopyPath(path, target.Target);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    bool usable = GetFileType(existing) == FILE_TYPE_DISK &&
                  GetFileInformationByHandle(existing, &information) &&
                  (information.dwFileAttributes &
                   (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
    if (usable) {
        const DWORD length = GetFinalPathNameByHandleA(existing, target.Target,
                                                       sizeof target.Target, FILE_NAME_NORMALIZED);
        usable = length > 0 && length < sizeof target.Target;
    }
    if (usable) {
        PACL list = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (GetSecurityInfo(existing, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            &list, nullptr, &descriptor) == ERROR_SUCCESS) {
            target.Security = descriptor;
        }
    }
    CloseHandle(existing);
    return usable;
}

// KeepAccess gives the new file the access list of the file it replaces:
// its own entries, and the folder's inherited ones as the folder gives them.
void KeepAccess(HANDLE file, const ReplaceTarget& target) {
    if (target.Security == nullptr) {
        return;
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorDacl(target.Security, &present, &list, &defaulted) || !present ||
        !GetSecurityDescriptorControl(target.Security, &control, &revision)) {
        return;
    }
    const SECURITY_INFORMATION which =
        DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED) != 0
                                         ? PROTECTED_DACL_SECURITY_INFORMATION
                                         : UNPROTECTED_DACL_SECURITY_INFORMATION);
    SetSecurityInfo(file, SE_FILE_OBJECT, which, nullptr, nullptr, list, nullptr);
}

void ForgetAccess(ReplaceTarget& target) {
    if (target.Security != nullptr) {
        LocalFree(target.Security);
        target.Security = nullptr;
    }
}

} // namespace

std::FILE* BeginReplace(const char* path, ReplaceTarget& target) {
    target.Security = nullptr;
    char given[LongestSavePath + 1];
    if (!CopyPath(path, given) || !FindTarget(given, target)) {
        ForgetAccess(target);
        return nullptr;
    }
    const std::size_t folderLength = FolderEnd(target.Target);
    if (target.Target[folderLength] == '\0' ||
        folderLength + TemporaryNameLength > LongestSavePath) {
        ForgetAccess(target);
        return nullptr;
    }
    std::memcpy(target.Temporary, target.Target, folderLength);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        WriteTemporaryName(target.Temporary + folderLength);
        // CREATE_NEW fails on any existing name, a link included, and follows none.
        const HANDLE handle = CreateFileA(target.Temporary, GENERIC_WRITE | WRITE_DAC, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;
            }
            break;
        }
        KeepAccess(handle, target);
        const int descriptor =
            _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
        if (descriptor < 0) {
            CloseHandle(handle);
            DeleteFileA(target.Temporary);
            break;
        }
        std::FILE* file = _fdopen(descriptor, "wb");
        if (file == nullptr) {
            _close(descriptor);
            DeleteFileA(target.Temporary);
            break;
        }
        return file;
    }
    ForgetAccess(target);
    return nullptr;
}

bool FinishReplace(std::FILE* file, bool written, ReplaceTarget& target) {
    bool done = written && std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    done = std::fclose(file) == 0 && done;
    // Write-through: the move is on the disk when MoveFileEx returns.
    done = done && MoveFileExA(target.Temporary, target.Target,
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!done) {
        DeleteFileA(target.Temporary);
    }
    ForgetAccess(target);
    return done;
}

std::FILE* OpenRegularFile(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return nullptr;
    }
    const HANDLE handle =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // A pipe, a console or a device is not a saved game.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "rb");
    if (file == nullptr) {
        _close(descriptor);
    }
    return file;
}

#else

namespace {

// LinksFollowed: the most links a save follows, as the system does.
constexpr int LinksFollowed = 40;

std::uint64_t ProcessAndTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<std::uint64_t>(getpid()) << 32) ^
           (static_cast<std::uint64_t>(now.tv_sec) * 1000000000u) ^
           static_cast<std::uint64_t>(now.tv_nsec);
}

// FollowLinks replaces path by the file it names, link by link; a missing
// file ends the chain (the save makes it). False on too many links, an
// unreadable link or a path that grows too long.
bool FollowLinks(char* path) {
    for (int hop = 0; hop < LinksFollowed; ++hop) {
        struct stat information {};
        if (lstat(path, &information) != 0) {
            return errno == ENOENT;
        }
        if (!S_ISLNK(information.st_mode)) {
            return true;
        }
        char named[LongestSavePath + 1];
        const ssize_t length = readlink(path, named, sizeof named);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof named) {
            return false;
        }
        named[length] = '\0';
        // A relative link is read from the folder the link lies in.
        std::size_t keep = 0;
        if (named[0] != '/') {
            const char* slash = std::strrchr(path, '/');
            keep = slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
        }
        if (keep + static_cast<std::size_t>(length) > LongestSavePath) {
            return false;
        }
        std::memcpy(path + keep, named, static_cast<std::size_t>(length) + 1);
    }
    return false;
}

// OpenFolder opens the folder of path and puts the file's name into name.
// A folder the user may write but not list is held by its path only and
// cannot be flushed then; canFlush tells which.
int OpenFolder(char* path, char* name, bool& canFlush) {
    char* slash = std::strrchr(path, '/');
    const char* file = slash == nullptr ? path : slash + 1;
    if (file[0] == '\0') {
        return -1;
    }
    std::memcpy(name, file, std::strlen(file) + 1);
    const char* folderPath = ".";
    if (slash == path) {
        folderPath = "/";
    } else if (slash != nullptr) {
        *slash = '\0';
        folderPath = path;
    }
    int folder = open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    canFlush = folder >= 0;
#if defined(O_PATH)
    if (folder < 0 && errno == EACCES) {
        folder = open(folderPath, O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
#endif
    return folder;
}

// MayReplace: whether an existing target may be replaced: a regular file
// with a write permission bit that the user may write. A file without any
// write bit is read-only even for the administrator, as on Windows.
bool MayReplace(int folder, const char* name, const struct stat& information) {
    return S_ISREG(information.st_mode) && (information.st_mode & 0222) != 0 &&
           faccessat(folder, name, W_OK, 0) == 0;
}

// KeepAccess gives the new file the owner, group and permission bits of the
// file it replaces. Where the group cannot be kept, the group bits are
// dropped, so that no other group gains access.
bool KeepAccess(int file, const struct stat& replaced) {
    mode_t mode = replaced.st_mode & 0777;
    struct stat made {};
    if (fstat(file, &made) != 0) {
        return false;
    }
    if (made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid) {
        if (fchown(file, replaced.st_uid, replaced.st_gid) != 0 &&
            fchown(file, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
            mode &= ~static_cast<mode_t>(0070);
        }
    }
    return fchmod(file, mode) == 0;
}

// Flushes that a file system cannot do (EINVAL, ENOTSUP) are not errors: the
// file is then as safe as that file system makes any file.
bool Flushed(int descriptor) {
    return fsync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP;
}

} // namespace

std::FILE* BeginReplace(const char* path, ReplaceTarget& target) {
    target.Folder = -1;
    char resolved[LongestSavePath + 1];
    if (!CopyPath(path, resolved) || !FollowLinks(resolved)) {
        return nullptr;
    }
    target.Folder = OpenFolder(resolved, target.Name, target.FolderFlushes);
    if (target.Folder < 0) {
        return nullptr;
    }
    struct stat replaced {};
    const bool exists = fstatat(target.Folder, target.Name, &replaced, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists ? !MayReplace(target.Folder, target.Name, replaced) : errno != ENOENT) {
        close(target.Folder);
        return nullptr;
    }
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        WriteTemporaryName(target.Temporary);
        // O_CREAT with O_EXCL fails on any existing name, a link included, and
        // follows none. A new file gets the usual mode (umask applies); one that
        // replaces a file starts private and then takes that file's bits.
        const int descriptor =
            openat(target.Folder, target.Temporary,
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            break;
        }
        std::FILE* file = nullptr;
        if (!exists || KeepAccess(descriptor, replaced)) {
            file = fdopen(descriptor, "wb");
        }
        if (file == nullptr) {
            close(descriptor);
            unlinkat(target.Folder, target.Temporary, 0);
            break;
        }
        return file;
    }
    close(target.Folder);
    return nullptr;
}

bool FinishReplace(std::FILE* file, bool written, ReplaceTarget& target) {
    bool done = written && std::fflush(file) == 0 && Flushed(fileno(file));
    done = std::fclose(file) == 0 && done;
    done = done && renameat(target.Folder, target.Temporary, target.Folder, target.Name) == 0;
    if (!done) {
        unlinkat(target.Folder, target.Temporary, 0);
    } else if (target.FolderFlushes) {
        // The rename is on the disk only once the folder is.
        done = Flushed(target.Folder);
    }
    close(target.Folder);
    return done;
}

std::FILE* OpenRegularFile(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return nullptr;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat information {};
    std::FILE* file = nullptr;
    if (fstat(descriptor, &information) == 0 && S_ISREG(information.st_mode)) {
        const int flags = fcntl(descriptor, F_GETFL);
        if (flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0) {
            file = fdopen(descriptor, "rb");
        }
    }
    if (file == nullptr) {
        close(descriptor);
    }
    return file;
}

#endif

} // namespace corvane
