// Platform: the few operating-system services the preferences program uses,
// as plain functions. Windows builds call the real system functions; native
// builds use a profile-file implementation of our own, /proc/self/exe, a fixed
// display mode and a recording stand-in for the window (WindowDouble.h).
#pragma once

#include <cstdint>
#include <string>

namespace velorin {

// The character that ends each folder of an executable's path.
#if defined(_WIN32)
inline constexpr char PlatformPathSeparator = '\\';
#else
inline constexpr char PlatformPathSeparator = '/';
#endif

// PlatformReadProfile reads one value of a profile (INI) file with the rules of
// GetPrivateProfileStringA: at most size - 1 characters and a terminating zero
// go into buffer; the result is the number of characters placed. A null key
// lists the section's key names, a null section the file's section names.
std::uint32_t PlatformReadProfile(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, std::uint32_t size, const char* file);

// PlatformWriteProfile writes one value with the rules of
// WritePrivateProfileStringA: a null value deletes the key, a null key deletes
// the section. Nonzero when the file holds the result, 0 when refused.
std::int32_t PlatformWriteProfile(const char* section, const char* key, const char* value,
                                  const char* file);

// PlatformExecutablePath gives the whole path of the running executable,
// however long. False, with path left empty, when the path cannot be had.
bool PlatformExecutablePath(std::string& path);

// The current mode of the primary display; zeros when the query fills in nothing.
struct DisplayMode {
    std::uint32_t Width;
    std::uint32_t BitsPerPixel;
};

DisplayMode PlatformDisplayMode();

// The window operations of the language strings. Controls are named by their
// identifier in the preferences window; PlatformTitleTarget names the window
// itself (its title). On Windows they act on the window given to
// PlatformAttachWindow (an HWND), and do nothing before it is given.
inline constexpr int PlatformTitleTarget = 0;

void PlatformAttachWindow(void* window);

// PlatformAddListItem adds text as the last item of the list control.
void PlatformAddListItem(int control, const std::string& text);

// PlatformSelectListItem makes item index (from 0) the selected one.
void PlatformSelectListItem(int control, int index);

// PlatformSelectedListItem is the index of the selected item, -1 for none.
int PlatformSelectedListItem(int control);

// PlatformSetTargetText makes text the caption of a control or the window's title.
void PlatformSetTargetText(int target, const std::string& text);

} // namespace velorin
