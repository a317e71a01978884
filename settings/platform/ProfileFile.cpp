// ProfileFile: placeholder until the reader and writer land.
#include "platform/ProfileFile.h"

#include <cstring>

namespace velorin {

// Hands back the default text, or an empty one for null, cut to size - 1 so that the terminating
// zero fits; the returned length leaves that zero out. ProfileFileWrite returns 0, which SETINI
// passes on unchanged.
std::uint32_t ProfileFileRead(const char*, const char*, const char* defaultValue, char* buffer,
                              std::uint32_t size, const char*) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const char* text = defaultValue != nullptr ? defaultValue : "";
    std::size_t length = std::strlen(text);
    if (length > size - 1) {
        length = size - 1;
    }
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<std::uint32_t>(length);
}

std::int32_t ProfileFileWrite(const char*, const char*, const char*, const char*) { return 0; }

} // namespace velorin
