// FileReplace: the file operations of a safe save and a safe load that the
// standard library does not give alike on every platform.
//
// A save goes through a temporary file in the folder of the file it replaces:
// BeginReplace finds that file (following links to the file they name),
// refuses what may not be replaced, and creates the temporary file under a
// short name of fixed length; FinishReplace puts it in place once it is whole.
#pragma once

#include <cstddef>
#include <cstdio>

namespace corvane {

// TemporaryNameLength: the characters of a temporary file's name, such as
// "cv3fa91c.tmp": eight and three, a name every folder takes.
inline constexpr std::size_t TemporaryNameLength = 12;

// LongestSavePath: the longest path BeginReplace takes or follows through a
// link, terminating zero not counted.
inline constexpr std::size_t LongestSavePath = 4095;

// ReplaceTarget: where a save goes, between BeginReplace and FinishReplace.
struct ReplaceTarget {
#if defined(_WIN32)
    char Target[LongestSavePath + 1];    // the file replaced, links followed
    char Temporary[LongestSavePath + 1]; // the temporary file beside it
    void* Security;                      // the replaced file's access list, or null
#else
    int Folder;                              // the target's folder, held open
    bool FolderFlushes;                      // the folder was opened so that it can be flushed
    char Name[LongestSavePath + 1];          // the target's name in that folder
    char Temporary[TemporaryNameLength + 1]; // the temporary file's name there
#endif
};

// BeginReplace prepares a save to path: a link is followed to the file it
// names; an existing target that is not a regular file, or that the user may
// not write (read-only), is refused. A new, empty file is created exclusively
// beside the target (no existing name, file or link, is ever opened or
// followed), with the permission bits of the file it will replace, or the
// usual ones of a new file. Null when the save cannot go ahead; nothing is
// left behind then.
std::FILE* BeginReplace(const char* path, ReplaceTarget& target);

// FinishReplace ends a save begun by BeginReplace: when written is true, the
// file is flushed to the disk, closed and renamed over the target in one step
// (a reader sees the old file or the new one), and the folder is flushed too,
// so that the rename survives a power cut. Otherwise, and on any failure, the
// temporary file is removed and the target stays as it was. True when the new
// file is in place.
bool FinishReplace(std::FILE* file, bool written, ReplaceTarget& target);

// OpenRegularFile opens path for reading in binary mode when it is a regular
// file; anything else (a folder, a FIFO, a device) is refused at once,
// without waiting for a writer. Null when it cannot be read.
std::FILE* OpenRegularFile(const char* path);

} // namespace corvane
