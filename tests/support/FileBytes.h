// FileBytes: whole files read and written byte for byte, for tests that
// compare what a program left on disk.
#pragma once

#include <string>

namespace testfiles {

// ReadFileBytes gives the whole file; exists tells whether it could be opened.
std::string ReadFileBytes(const std::string& path, bool& exists);

// ReadFileOr gives the whole file, or missing when it cannot be opened.
std::string ReadFileOr(const std::string& path, const std::string& missing);

// WriteFileBytes makes the file hold exactly bytes; false when that failed.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

} // namespace testfiles
