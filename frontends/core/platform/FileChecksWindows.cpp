// FileChecks on Windows: the file's attributes and type for a load; the
// attributes and a probe file for a save.
#include "platform/FileChecks.h"

#include "platform/PrivateFiles.h"

#include <windows.h>

#include <cerrno>

namespace frontend::platform {

namespace {

FileCheck ErrorProblem(DWORD error, bool reading) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return Problem(FileProblem::Missing);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return Problem(reading ? FileProblem::NoReadPermission : FileProblem::NoWritePermission);
    case ERROR_FILENAME_EXCED_RANGE:
        return Problem(FileProblem::NameTooLong);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Problem(FileProblem::NoSpace);
    default:
        return Problem(FileProblem::Other, {}, EIO);
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t end = path.find_last_of("\\/:");
    if (end == std::string::npos) {
        return ".";
    }
    return path.substr(0, path[end] == ':' ? end + 1 : end);
}

} // namespace

FileCheck CheckRead(const std::string& path) {
    if (path.size() >= MAX_PATH) {
        return Problem(FileProblem::NameTooLong);
    }
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return ErrorProblem(GetLastError(), true);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Problem(FileProblem::IsFolder);
    }
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return ErrorProblem(GetLastError(), true);
    }
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return onDisk ? FileCheck{} : Problem(FileProblem::NotRegular);
}

FileCheck CheckWrite(const std::string& path, std::size_t bytes) {
    if (path.size() >= MAX_PATH) {
        return Problem(FileProblem::NameTooLong);
    }
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return Problem(FileProblem::IsFolder);
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return Problem(FileProblem::ReadOnly);
        }
    }
    const std::string folder = FolderOf(path);
    const DWORD folderAttributes = GetFileAttributesA(folder.c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES ||
        (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return Problem(FileProblem::FolderMissing, folder);
    }
    const std::string probe = JoinPath(folder, ".corvane-probe-" + std::to_string(UniqueNumber()));
    std::string reason;
    int error = 0;
    if (!WriteNewFile(probe, std::string(bytes, '0'), reason, error)) {
        if (error == EACCES) {
            return Problem(FileProblem::FolderNoPermission, folder);
        }
        if (error == ENOSPC) {
            return Problem(FileProblem::NoSpace);
        }
        if (error == ENOENT) {
            return Problem(FileProblem::FolderMissing, folder);
        }
        return Problem(FileProblem::Other, {}, error);
    }
    RemoveFile(probe.c_str());
    return {};
}

} // namespace frontend::platform
