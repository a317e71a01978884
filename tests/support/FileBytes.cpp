// FileBytes: binary-mode reads and writes through the C library, the same on
// Linux and under Wine.
#include "FileBytes.h"

#include <cstdio>

namespace testfiles {

std::string ReadFileBytes(const std::string& path, bool& exists) {
    std::string bytes;
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    exists = stream != nullptr;
    if (stream == nullptr) {
        return bytes;
    }
    char chunk[4096];
    std::size_t count = 0;
    // A 5000-byte file arrives as 4096 bytes and then 904; the next call returns 0 and ends the
    // loop.
    while ((count = std::fread(chunk, 1, sizeof(chunk), stream)) > 0) {
        bytes.append(chunk, count);
    }
    std::fclose(stream);
    return bytes;
}

std::string ReadFileOr(const std::string& path, const std::string& missing) {
    bool exists = false;
    std::string bytes = ReadFileBytes(path, exists);
    // An empty file that opens gives an empty string, not missing, because exists depends on the
    // open alone.
    return exists ? bytes : missing;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (stream == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // fclose stands first so the stream is closed even after a short write, and its result counts
    // because buffered bytes may reach the disk only then.
    return std::fclose(stream) == 0 && written;
}

} // namespace testfiles
