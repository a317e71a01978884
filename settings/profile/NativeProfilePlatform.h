// NativeProfilePlatform: the native build's controls for its stand-ins, so
// that tests can put the "executable" in a folder of their own, make its path
// unknown or choose the display mode.
#pragma once

#include <string>

namespace velorin {

// NativeUseExecutablePath makes PlatformExecutablePath answer path.
void NativeUseExecutablePath(const std::string& path);

// NativeFailExecutablePath makes PlatformExecutablePath fail.
void NativeFailExecutablePath();

// NativeUseRealExecutablePath goes back to the path of /proc/self/exe.
void NativeUseRealExecutablePath();

// NativeUseDisplayMode sets what PlatformDisplayMode answers (1024 x 32 at start).
void NativeUseDisplayMode(unsigned width, unsigned bitsPerPixel);

} // namespace velorin
