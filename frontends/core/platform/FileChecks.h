// FileChecks: why a saved game cannot be read or written, found by asking the
// operating system as the engine's load and save would meet it. One
// implementation for POSIX and one for Windows.
#pragma once

#include <cstddef>
#include <string>

namespace frontend::platform {

enum class FileProblem {
    None,
    Missing,            // no such file
    IsFolder,           // a folder, not a file
    NotRegular,         // a FIFO, a device or the like
    NoReadPermission,   // the user may not read it
    NoWritePermission,  // the user may not write it
    ReadOnly,           // a read-only file
    FolderMissing,      // no such folder
    FolderNoPermission, // the user may not write in the folder
    NameTooLong,        // a name or a path too long for the system
    NoSpace,            // no space left on the disk (or in the user's quota)
    Other,              // another reason, in error
};

// FileCheck: the problem found, the folder it concerns (FolderMissing,
// FolderNoPermission) and the system's error number (Other).
struct FileCheck {
    FileProblem problem = FileProblem::None;
    std::string folder;
    int error = 0;
};

// Problem: the check that found problem (with the folder or error it concerns).
inline FileCheck Problem(FileProblem problem, const std::string& folder = {}, int error = 0) {
    FileCheck check;
    check.problem = problem;
    check.folder = folder;
    check.error = error;
    return check;
}

// CheckRead: why path cannot be read as a saved game. Opens without waiting
// (a FIFO with no writer is found out at once).
FileCheck CheckRead(const std::string& path);

// CheckWrite: why a save of about bytes bytes to path fails, found after the
// engine's save failed: a link is followed to the file it names, as the save
// does, and a probe file of that size, made exclusively in the folder and
// removed at once, tells whether the folder may be written and has room.
FileCheck CheckWrite(const std::string& path, std::size_t bytes);

} // namespace frontend::platform
