// ProfilePlatform: the operating-system services that the preferences program
// and the game both use, as plain functions: the profile (INI) file calls, the
// executable's own path and the current display mode. Windows builds call the
// real system functions; native builds use a profile-file implementation of
// our own (ProfileFile.h), /proc/self/exe and a fixed display mode, which
// tests can change (NativeProfilePlatform.h).
#pragma once

#include <cstdint>
#include <string>

namespace velorin {

// Paths in the platform's own characters: UTF-16 on Windows, so that a folder
// whose name has letters outside the ANSI code page is found all the same;
// bytes natively. Everything else (sections, keys, values, texts) stays
// 8-bit text in the ANSI code page.
#if defined(_WIN32)
using PathChar = wchar_t;
inline constexpr PathChar PlatformPathSeparator = L'\\';
#else
using PathChar = char;
inline constexpr PathChar PlatformPathSeparator = '/';
#endif
using PathText = std::basic_string<PathChar>;

// PlatformReadProfile reads one value of a profile (INI) file with the rules of
// GetPrivateProfileStringA: at most size - 1 characters and a terminating zero
// go into buffer; the result is the number of characters placed. A null key
// lists the section's key names, a null section the file's section names.
// The texts are ANSI, converted to and from the file as that call does.
std::uint32_t PlatformReadProfile(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, std::uint32_t size, const PathChar* file);

// PlatformWriteProfile writes one value with the rules of
// WritePrivateProfileStringA: a null value deletes the key, a null key deletes
// the section. Nonzero when the file holds the result, 0 when refused (also
// when the texts cannot be converted). Allocates only from the C heap and
// throws nothing, so that the exported SETINI can rely on it.
std::int32_t PlatformWriteProfile(const char* section, const char* key, const char* value,
                                  const PathChar* file);

// PlatformLastError is the platform's code for why the last call failed
// (GetLastError on Windows, errno natively); asked right after a refused write.
std::uint32_t PlatformLastError();

// PlatformPathFromAnsi converts a path given as length bytes of ANSI text
// into path characters, zero-terminated, in path (room for capacity
// characters; more than length is always enough). False when the text
// cannot be converted or does not fit. Throws nothing.
bool PlatformPathFromAnsi(const char* text, std::uint32_t length, PathChar* path,
                          std::uint32_t capacity);

// PlatformExecutablePath gives the whole path of the running executable,
// however long. False, with path left empty, when the path cannot be had.
bool PlatformExecutablePath(PathText& path);

// The current mode of the primary display; zeros when the query fills in nothing.
struct DisplayMode {
    std::uint32_t Width;
    std::uint32_t BitsPerPixel;
};

DisplayMode PlatformDisplayMode();

} // namespace velorin
