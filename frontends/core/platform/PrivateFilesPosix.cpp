// PrivateFiles on POSIX: mkdtemp and open with O_CREAT | O_EXCL | O_NOFOLLOW.
#include "platform/PrivateFiles.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace frontend::platform {

namespace {

// Makes, fills and removes private files with POSIX calls, handing failures back as errno values
// and their text. This pointer is the state shared by OnInterrupt, which sets it, and EndOnSignal,
// which calls it when a signal arrives; it is null until then.
void (*InterruptCleanup)() = nullptr;

// EndOnSignal removes the files, then ends the program by the same signal
// with its default action, so the caller sees how it ended.
void EndOnSignal(int signal) {
    if (InterruptCleanup != nullptr) {
        InterruptCleanup();
    }
    // The default action must be back before the raise, or this handler would run again. The
    // signal is blocked while its handler runs, so the raised one takes effect on return.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string ErrorText(int error) {
    return std::strerror(error);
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
    struct stat info {};
    if (stat(parent.c_str(), &info) != 0) {
        reason = ErrorText(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        reason = "not a folder";
        return false;
    }
    std::string pattern = JoinPath(parent, prefix + "XXXXXX");
    // mkdtemp replaces the six X's in place and makes the folder with mode 0700, so pattern then
    // holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        reason = ErrorText(errno);
        return false;
    }
    folder = pattern;
    return true;
}

bool WriteNewFile(const std::string& path, const std::string& bytes, std::string& reason,
                  int& error) {
    error = 0;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        // No unlink here: the name may belong to a file that existed before. An ENOENT makes
        // WritePrivateFile try again in a new folder.
        error = errno;
        reason = ErrorText(error);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = write(file, bytes.data() + written, bytes.size() - written);
        // Interrupted before a byte was written, so the same piece is tried again. A partial write
        // just advances written.
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            // A write of zero bytes sets no errno, so a full disk is reported. The error is taken
            // before close and unlink can change errno.
            error = step < 0 ? errno : ENOSPC;
            reason = ErrorText(error);
            close(file);
            unlink(path.c_str());
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    // close can report a write error that was held back, so the file is discarded then too.
    if (close(file) != 0) {
        error = errno;
        reason = ErrorText(error);
        unlink(path.c_str());
        return false;
    }
    return true;
}

bool RemoveFile(const char* path) {
    return unlink(path) == 0; // unlink removes a link itself, never its target
}

bool RemoveEmptyFolder(const char* path) {
    // rmdir refuses a folder that still holds something, so the files must go first.
    return rmdir(path) == 0;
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
    // Stored before the handlers are installed, so a signal cannot arrive to find it null.
    InterruptCleanup = cleanup;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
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
