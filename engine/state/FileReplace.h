// FileReplace: the two file operations a safe save needs that the standard
// library does not give alike on every platform.
#pragma once

#include <cstdio>

namespace corvane {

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
