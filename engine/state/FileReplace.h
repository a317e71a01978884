// FileReplace: the file operations a safe save needs that the standard
// library does not give alike on every platform.
#pragma once

#include <cstddef>
#include <cstdio>

namespace corvane {

// TemporarySuffixLength: the characters CreateFileBeside adds to the target's
// name: ".saving-" and eight hexadecimal digits.
inline constexpr std::size_t TemporarySuffixLength = 16;

// CreateFileBeside creates a new, empty file for binary writing in the folder
// of target, under target's name followed by ".saving-" and eight hexadecimal
// digits, and puts that name into name (room for the target's length plus
// TemporarySuffixLength plus the terminating zero). The file is created
// exclusively: a name that already exists, as a file, a folder or a link, is
// never opened or followed, and another name is tried. Null when no file could
// be created.
std::FILE* CreateFileBeside(const char* target, std::size_t targetLength, char* name);

// FlushToDisk hands the written contents of an open file, already flushed
// from its stdio buffer, to the storage device, so that a file put in place
// afterwards is whole even after a power failure. True when the system
// reports success.
bool FlushToDisk(std::FILE* file);

// MoveFileOver renames the file from to the name to, replacing a file of that
// name if there is one, in one step: a reader sees either the old file or the
// new one. On Windows this is MoveFileEx, since std::rename refuses to replace
// an existing file there. True on success; on failure both files stay as they were.
bool MoveFileOver(const char* from, const char* to);

} // namespace corvane
