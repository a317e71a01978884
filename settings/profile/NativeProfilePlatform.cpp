// NativeProfilePlatform: the profile platform of native builds: our own
// profile files, /proc/self/exe and a fixed display mode.
#include "NativeProfilePlatform.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "ProfileFile.h"
#include "ProfilePlatform.h"

namespace velorin {

namespace {

// Answers the profile platform's calls on native builds. Profile reads and writes go straight on
// to ProfileFileRead and ProfileFileWrite, while the executable's path and the display mode come
// from state in this namespace that the NativeUse calls change. That state is looked at on each
// request, so a change holds from the next one until another call replaces it.
enum class PathSource { Real, Given, Unavailable };

// Where PlatformExecutablePath takes its answer; tests change it.
PathSource ExecutablePathSource = PathSource::Real;
std::string GivenExecutablePath;

DisplayMode NativeDisplayMode = {1024, 32};

// ReadProcSelfExe reads the link of /proc/self/exe, growing the buffer until it fits.
bool ReadProcSelfExe(std::string& path) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return false;
        }
        // readlink adds no zero and cuts a long path without an error, so a full buffer may hold
        // only part of it: 255 bytes in 256 are accepted, 256 are read again with 512.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            path.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        // Ends the doubling: a path that fills 1048576 bytes counts as a failure.
        if (buffer.size() >= (std::size_t{1} << 20)) {
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

void NativeUseExecutablePath(const std::string& path) {
    ExecutablePathSource = PathSource::Given;
    GivenExecutablePath = path;
}

void NativeFailExecutablePath() { ExecutablePathSource = PathSource::Unavailable; }

void NativeUseRealExecutablePath() { ExecutablePathSource = PathSource::Real; }

void NativeUseDisplayMode(unsigned width, unsigned bitsPerPixel) {
    NativeDisplayMode = {width, bitsPerPixel};
}

std::uint32_t PlatformReadProfile(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, std::uint32_t size, const char* file) {
    return ProfileFileRead(section, key, defaultValue, buffer, size, file);
}

std::int32_t PlatformWriteProfile(const char* section, const char* key, const char* value,
                                  const char* file) {
    return ProfileFileWrite(section, key, value, file);
}

bool PlatformPathFromAnsi(const char* text, std::uint32_t length, PathChar* path,
                          std::uint32_t capacity) {
    // Equal is refused too, since the zero needs a place: capacity 4 takes at most 3 characters.
    if (path == nullptr || length >= capacity) {
        return false;
    }
    if (length > 0) {
        std::memcpy(path, text, length);
    }
    path[length] = '\0';
    return true;
}

bool PlatformExecutablePath(PathText& path) {
    // ReadProcSelfExe assigns only on success, so after a failure the caller holds an empty path.
    path.clear();
    switch (ExecutablePathSource) {
    case PathSource::Real:
        return ReadProcSelfExe(path);
    case PathSource::Given:
        path = GivenExecutablePath;
        return true;
    case PathSource::Unavailable:
        return false;
    }
    return false;
}

// errno keeps only the latest error, so ask before another library call can change it.
std::uint32_t PlatformLastError() { return static_cast<std::uint32_t>(errno); }

DisplayMode PlatformDisplayMode() { return NativeDisplayMode; }

} // namespace velorin
