// WindowSize: the window's size for the screen size and the DPI.
#include "window/WindowSize.h"

#include <algorithm>

#include "prefs/GamePreferences.h"
#include "window/WindowState.h"

namespace game {

// WindowDpi: the dots per inch of the window's display (96 at 100 %), from
// GetDpiForWindow where the system has it (per-monitor awareness), else the screen's.
UINT WindowDpi() {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto forWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (forWindow != nullptr && State.Window != nullptr) {
        const UINT dpi = forWindow(State.Window);
        if (dpi > 0) {
            return dpi;
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

int Scaled(int pixels) { return MulDiv(pixels, static_cast<int>(WindowDpi()), 96); }

// ApplyClientSize gives the window the preferred client size (in pixels at
// 96 DPI, scaled to the display's), smaller when the work area is smaller;
// centred in the work area.
void ApplyClientSize() {
    RECT work{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WindowStyle, TRUE, 0);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const ClientSize size =
        FitClientSize(Scaled(State.Preferences.ScreenWidth), Scaled(State.Preferences.ScreenHeight),
                      work.right - work.left, work.bottom - work.top, frameWidth, frameHeight);
    const int outerWidth = size.Width + frameWidth;
    const int outerHeight = size.Height + frameHeight;
    const int x = static_cast<int>(work.left) + std::max(0, static_cast<int>(work.right - work.left) - outerWidth) / 2;
    const int y = static_cast<int>(work.top) + std::max(0, static_cast<int>(work.bottom - work.top) - outerHeight) / 2;
    SetWindowPos(State.Window, nullptr, x, y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps takes more height than reckoned: correct by what is missing.
    RECT client{};
    GetClientRect(State.Window, &client);
    const int missingWidth = size.Width - client.right;
    const int missingHeight = size.Height - client.bottom;
    if (missingWidth != 0 || missingHeight != 0) {
        SetWindowPos(State.Window, nullptr, 0, 0, outerWidth + missingWidth,
                     outerHeight + missingHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

} // namespace game
