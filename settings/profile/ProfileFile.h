// ProfileFile: our own reader and writer of profile (INI) files, byte for byte
// portable, with the matching rules of the Windows profile calls. It is the
// native build's profile implementation, and the Windows tests compare it with
// the real calls.
#pragma once

#include <cstdint>

namespace velorin {

// ProfileFileRead behaves as GetPrivateProfileStringA.
std::uint32_t ProfileFileRead(const char* section, const char* key, const char* defaultValue,
                              char* buffer, std::uint32_t size, const char* file);

// ProfileFileWrite behaves as WritePrivateProfileStringA, except that every
// line it does not change stays in the file exactly as it was.
std::int32_t ProfileFileWrite(const char* section, const char* key, const char* value,
                              const char* file);

} // namespace velorin
