// FileChecks on POSIX: open with O_NONBLOCK and fstat for a load; stat,
// access and a probe file for a save.
#include "platform/FileChecks.h"

#include "platform/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace frontend::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t LongestPath = 4095;
constexpr std::size_t LongestName = 255;

// ErrorProblem: what an error number of open or stat means for the user.
FileCheck ErrorProblem(int error, bool reading) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Problem(FileProblem::Missing);
    case EACCES:
    case EPERM:
        return Problem(reading ? FileProblem::NoReadPermission : FileProblem::NoWritePermission);
    case EROFS:
        return Problem(FileProblem::NoWritePermission);
    case EISDIR:
        return Problem(FileProblem::IsFolder);
    case ENAMETOOLONG:
        return Problem(FileProblem::NameTooLong);
    case ENOSPC:
    case EDQUOT:
        return Problem(FileProblem::NoSpace);
    default:
        return Problem(FileProblem::Other, {}, error);
    }
}

bool NamesTooLong(const std::string& path) {
    if (path.size() > LongestPath) {
        return true;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        end = end == std::string::npos ? path.size() : end;
        if (end - start > LongestName) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// FinalTarget: the file a save to path writes, links followed as the save does.
fs::path FinalTarget(const std::string& path) {
    fs::path target = path;
    std::error_code failed;
    for (int hop = 0; hop < 40 && fs::is_symlink(target, failed); ++hop) {
        const fs::path named = fs::read_symlink(target, failed);
        if (failed) {
            break;
        }
        target = named.is_absolute() ? named : target.parent_path() / named;
    }
    return target;
}

} // namespace

FileCheck CheckRead(const std::string& path) {
    if (NamesTooLong(path)) {
        return Problem(FileProblem::NameTooLong);
    }
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        return ErrorProblem(errno, true);
    }
    struct stat information {};
    const bool known = fstat(file, &information) == 0;
    const int error = errno;
    close(file);
    if (!known) {
        return Problem(FileProblem::Other, {}, error);
    }
    if (S_ISDIR(information.st_mode)) {
        return Problem(FileProblem::IsFolder);
    }
    if (!S_ISREG(information.st_mode)) {
        return Problem(FileProblem::NotRegular);
    }
    return {};
}

FileCheck CheckWrite(const std::string& path, std::size_t bytes) {
    if (NamesTooLong(path)) {
        return Problem(FileProblem::NameTooLong);
    }
    const fs::path target = FinalTarget(path);
    if (NamesTooLong(target.string())) {
        return Problem(FileProblem::NameTooLong);
    }
    struct stat information {};
    if (stat(target.c_str(), &information) == 0) {
        if (S_ISDIR(information.st_mode)) {
            return Problem(FileProblem::IsFolder);
        }
        if (!S_ISREG(information.st_mode)) {
            return Problem(FileProblem::NotRegular);
        }
        if ((information.st_mode & 0222) == 0) {
            return Problem(FileProblem::ReadOnly);
        }
        if (access(target.c_str(), W_OK) != 0) {
            return ErrorProblem(errno, false);
        }
    } else if (errno != ENOENT) {
        return ErrorProblem(errno, false);
    }
    std::string folder = target.parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    struct stat folderInformation {};
    if (stat(folder.c_str(), &folderInformation) != 0 || !S_ISDIR(folderInformation.st_mode)) {
        return Problem(FileProblem::FolderMissing, folder);
    }
    // A probe of the save's size shows whether the folder may be written and has room.
    const std::string probe =
        JoinPath(folder, ".corvane-probe-" + std::to_string(UniqueNumber()));
    std::string reason;
    int error = 0;
    if (!WriteNewFile(probe, std::string(bytes, '0'), reason, error)) {
        if (error == EACCES || error == EPERM || error == EROFS) {
            return Problem(FileProblem::FolderNoPermission, folder);
        }
        FileCheck check = ErrorProblem(error, false);
        if (check.problem == FileProblem::Missing) {
            check = Problem(FileProblem::FolderMissing, folder);
        }
        return check;
    }
    RemoveFile(probe.c_str());
    return {};
}

} // namespace frontend::platform
