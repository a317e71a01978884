// WindowSize: the window's size from "player.ini", in pixels at 96 DPI
// scaled to the display's DPI and fitted into the work area.
#pragma once

#include <windows.h>

namespace game {

// WindowDpi: the dots per inch of the window's display (96 at 100 %), from
// GetDpiForWindow where the system has it (per-monitor awareness), else the screen's.
UINT WindowDpi();

// Scaled: pixels at 96 DPI in the window's DPI.
int Scaled(int pixels);

// ApplyClientSize gives the window the preferred client size (in pixels at
// 96 DPI, scaled to the display's), smaller when the work area is smaller;
// centred in the work area.
void ApplyClientSize();

} // namespace game
