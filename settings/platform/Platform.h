// Platform: the window operations of the preferences program, as plain
// functions. Windows builds act on the real window; native builds record what
// they were asked in a stand-in (WindowDouble.h). The profile files, the
// executable's path and the display mode are the services it shares with
// the game (ProfilePlatform.h).
#pragma once

#include <cstdint>
#include <string>

namespace velorin {

// The window operations of the language strings. Controls are named by their
// identifier in the preferences window; PlatformTitleTarget names the window
// itself (its title). On Windows they act on the window given to
// PlatformAttachWindow (an HWND), and do nothing before it is given.
inline constexpr int PlatformTitleTarget = 0;

void PlatformAttachWindow(void* window);

// PlatformAddListItem adds text as the last item of the list control, its
// 8-bit characters read in codePage (0: the system's ANSI code page).
void PlatformAddListItem(int control, const std::string& text, std::uint32_t codePage);

// PlatformSelectListItem makes item index (from 0) the selected one.
void PlatformSelectListItem(int control, int index);

// PlatformSelectedListItem is the index of the selected item, -1 for none.
int PlatformSelectedListItem(int control);

// PlatformSetTargetText makes text the caption of a control or the window's title.
void PlatformSetTargetText(int target, const std::string& text);

} // namespace velorin
