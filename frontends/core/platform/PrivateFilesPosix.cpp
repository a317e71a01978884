// PrivateFiles on POSIX: the private folder made with mkdirat and held open,
// its files made with openat (O_CREAT | O_EXCL | O_NOFOLLOW) and removed with
// unlinkat, all relative to the held handles.
#include "platform/PrivateFiles.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace frontend::platform {

namespace {

// Makes, fills and removes private files with POSIX calls, handing failures back as errno values
// and their text. This pointer is the state shared by OnInterrupt, which sets it, and EndOnSignal,
// which calls it when a signal arrives; it is null until then.
void (*InterruptCleanup)() = nullptr;

// The private folder: held open with the folder it lies in, so that removing
// it needs no path; -1 when none is held. Plain integers and a fixed name, for
// the removal run from a signal handler.
volatile std::sig_atomic_t FolderHandle = -1;
volatile std::sig_atomic_t ParentHandle = -1;
char FolderName[256];
char FolderPath[4096];
bool ReachedThroughProc = false; // /proc/self/fd/N names the held folder

// EndOnSignal removes the files, then ends the program: by the same signal
// with its default action, so the caller sees how it ended, or, for a closed
// pipe (the reader has gone), quietly with exit code 0.
void EndOnSignal(int signal) {
    if (InterruptCleanup != nullptr) {
        InterruptCleanup();
    }
    if (signal == SIGPIPE) {
        _exit(0);
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

// WriteAll writes bytes to the open file and closes it; false with the
// reason and error when any of it fails.
bool WriteAll(int file, const std::string& bytes, std::string& reason, int& error) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = write(file, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            error = step < 0 ? errno : ENOSPC;
            reason = ErrorText(error);
            close(file);
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    if (close(file) != 0) {
        error = errno;
        reason = ErrorText(error);
        return false;
    }
    return true;
}

// OthersMayWrite: whether someone besides the user (and the administrator)
// may add, rename or remove entries in the folder.
bool OthersMayWrite(const struct stat& folder) {
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
           (folder.st_uid != geteuid() && folder.st_uid != 0);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The entries of a folder as getdents64 hands them over.
struct FolderEntry {
    unsigned long long Inode;
    long long Offset;
    unsigned short Length;
    unsigned char Type;
    char Name[1];
};

// EmptyFolder removes every entry of the held folder; async-signal-safe
// (lseek, getdents64, unlinkat). The listing starts again after removals,
// since removing entries while listing may make the listing skip some.
void EmptyFolder(int folder) {
    for (int pass = 0; pass < 8; ++pass) {
        if (lseek(folder, 0, SEEK_SET) != 0) {
            return;
        }
        bool removed = false;
        alignas(8) char buffer[4096];
        for (;;) {
            const long length = syscall(SYS_getdents64, folder, buffer, sizeof buffer);
            if (length <= 0) {
                break;
            }
            for (long at = 0; at < length;) {
                const auto* entry = reinterpret_cast<const FolderEntry*>(buffer + at);
                at += entry->Length;
                const char* name = entry->Name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
                    continue;
                }
                if (unlinkat(folder, name, 0) == 0 || unlinkat(folder, name, AT_REMOVEDIR) == 0) {
                    removed = true;
                }
            }
        }
        if (!removed) {
            return;
        }
    }
}

} // namespace

std::vector<std::string> TemporaryFolderCandidates() {
    std::vector<std::string> folders;
    const char* tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    if (tmpdir != nullptr && *tmpdir != '\0') {
        folders.emplace_back(tmpdir);
    }
    for (const char* fallback : {"/tmp", "/var/tmp", "/dev/shm"}) {
        folders.emplace_back(fallback);
    }
    return folders;
}

bool MakePrivateFolder(const std::string& parent, const std::string& prefix, std::string& folder,
                       std::string& reason) {
    if (FolderHandle >= 0) {
        reason = "a private folder is held already";
        return false;
    }
    const int parentHandle = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentHandle < 0) {
        reason = errno == ENOTDIR ? "not a folder" : ErrorText(errno);
        return false;
    }
    struct stat parentInformation {};
    if (fstat(parentHandle, &parentInformation) != 0) {
        reason = ErrorText(errno);
        close(parentHandle);
        return false;
    }
    // Where others may rename entries, they could swap the folder for their own.
    if (OthersMayWrite(parentInformation) && (parentInformation.st_mode & S_ISVTX) == 0) {
        reason = "others may write into it and it has no sticky bit";
        close(parentHandle);
        return false;
    }
    std::string name;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        name = prefix + std::to_string(UniqueNumber() % 1000000000UL);
        error = mkdirat(parentHandle, name.c_str(), 0700) == 0 ? 0 : errno;
    }
    if (error != 0 || name.size() >= sizeof FolderName ||
        parent.size() + name.size() + 2 > sizeof FolderPath) {
        reason = error != 0 ? ErrorText(error) : "its name is too long";
        if (error == 0) {
            unlinkat(parentHandle, name.c_str(), AT_REMOVEDIR);
        }
        close(parentHandle);
        return false;
    }
    const int handle =
        openat(parentHandle, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat information {};
    if (handle < 0 || fstat(handle, &information) != 0 || information.st_uid != geteuid() ||
        fchmod(handle, 0700) != 0) {
        reason = handle < 0 ? ErrorText(errno) : "the folder made is not the user's own";
        if (handle >= 0) {
            close(handle);
        }
        close(parentHandle);
        return false;
    }
    const std::string path = JoinPath(parent, name);
    std::memcpy(FolderName, name.c_str(), name.size() + 1);
    std::memcpy(FolderPath, path.c_str(), path.size() + 1);
    struct stat throughProc {};
    const std::string proc = "/proc/self/fd/" + std::to_string(handle);
    ReachedThroughProc =
        stat(proc.c_str(), &throughProc) == 0 && SameFile(throughProc, information);
    ParentHandle = parentHandle;
    FolderHandle = handle;
    folder = path;
    return true;
}

bool WritePrivateFile(const std::string& name, const std::string& bytes, std::string& reason,
                      int& error) {
    error = 0;
    const int folder = FolderHandle;
    if (folder < 0) {
        error = ENOENT;
        reason = "no private folder is held";
        return false;
    }
    const int file =
        openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        error = errno;
        reason = ErrorText(error);
        return false;
    }
    if (!WriteAll(file, bytes, reason, error)) {
        unlinkat(folder, name.c_str(), 0);
        return false;
    }
    return true;
}

std::string PrivateFilePath(const std::string& name) {
    if (ReachedThroughProc && FolderHandle >= 0) {
        return "/proc/self/fd/" + std::to_string(FolderHandle) + "/" + name;
    }
    return JoinPath(FolderPath, name);
}

bool RemovePrivateFile(const std::string& name) {
    return FolderHandle >= 0 && unlinkat(FolderHandle, name.c_str(), 0) == 0;
}

void RemovePrivateFolder() {
    const int folder = FolderHandle;
    const int parent = ParentHandle;
    if (folder < 0) {
        return;
    }
    FolderHandle = -1;
    ParentHandle = -1;
    EmptyFolder(folder);
    unlinkat(parent, FolderName, AT_REMOVEDIR);
    close(folder);
    close(parent);
}

bool WriteNewFile(const std::string& path, const std::string& bytes, std::string& reason,
                  int& error) {
    error = 0;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        error = errno;
        reason = ErrorText(error);
        return false;
    }
    if (!WriteAll(file, bytes, reason, error)) {
        unlink(path.c_str());
        return false;
    }
    return true;
}

bool RemoveFile(const char* path) {
    return unlink(path) == 0; // unlink removes a link itself, never its target
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Avoids a doubled separator when TMPDIR ends in a slash: "/tmp/" and "a" give "/tmp/a".
    if (!folder.empty() && folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

unsigned long UniqueNumber() {
    static std::atomic<unsigned long> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Process number, clock and counter are mixed, which makes a clash unlikely but not
    // impossible; exclusive creation then fails on the taken name.
    return static_cast<unsigned long>(getpid()) * 1000003UL ^
           static_cast<unsigned long>(now.tv_nsec) ^ (++counter << 20);
}

void OnInterrupt(void (*cleanup)()) {
    InterruptCleanup = cleanup;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction action {};
        action.sa_handler = EndOnSignal;
        sigemptyset(&action.sa_mask);
        struct sigaction previous {};
        // A signal the program was started with ignored stays ignored.
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(signal, &action, nullptr);
    }
}

bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

} // namespace frontend::platform
