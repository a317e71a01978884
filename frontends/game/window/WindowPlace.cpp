// WindowPlace: the window's place in HKEY_CURRENT_USER.
#include "window/WindowPlace.h"

#include <algorithm>

namespace game {

namespace {

// Keeps the window's normal rectangle, its maximised state and the screen size as seven DWORD
// values in the registry. RememberWindowPlace writes them, and RestoreWindowPlace applies them
// only when all seven read back well, the screen size is the same and the title bar can still be
// reached. Both go through ValueNames and Fields by the same index, so the two lists must keep one
// order.
struct StoredPlace {
    DWORD Left, Top, Right, Bottom, Maximised, ScreenWidth, ScreenHeight;
};

const wchar_t* const ValueNames[] = {L"Left", L"Top", L"Right", L"Bottom", L"Maximised", L"ScreenWidth",
                                     L"ScreenHeight"};

DWORD* Fields(StoredPlace& place, std::size_t index) {
    DWORD* fields[] = {&place.Left,      &place.Top,         &place.Right,       &place.Bottom,
                       &place.Maximised, &place.ScreenWidth, &place.ScreenHeight};
    return fields[index];
}

// TitleBarOnAWorkArea: a part of the window's top edge at least 100 pixels
// wide lies within the work area of a display, so that it can be dragged.
bool TitleBarOnAWorkArea(const RECT& place) {
    // Null means that the rectangle touches no display, for instance after a second one was
    // unplugged.
    HMONITOR monitor = MonitorFromRect(&place, MONITOR_DEFAULTTONULL);
    if (monitor == nullptr) {
        return false;
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) {
        return false;
    }
    const RECT& work = info.rcWork;
    // With a work area from 0 to 1920, a window from 1850 to 2650 shows 1920 - 1850 = 70 pixels
    // and is refused.
    const LONG visible = std::min(place.right, work.right) - std::max(place.left, work.left);
    return visible >= 100 && place.top >= work.top && place.top + 20 <= work.bottom;
}

} // namespace

void RememberWindowPlace(HWND window, int screenWidth, int screenHeight) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(window, &placement)) {
        return;
    }
    // The normal position is the restored rectangle even while the window is maximised. Negative
    // coordinates survive the casts: -1200 is stored as 4294966096 and read back as -1200.
    StoredPlace place{static_cast<DWORD>(placement.rcNormalPosition.left),
                      static_cast<DWORD>(placement.rcNormalPosition.top),
                      static_cast<DWORD>(placement.rcNormalPosition.right),
                      static_cast<DWORD>(placement.rcNormalPosition.bottom),
                      placement.showCmd == SW_SHOWMAXIMIZED ? 1u : 0u,
                      static_cast<DWORD>(screenWidth),
                      static_cast<DWORD>(screenHeight)};
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, WindowPlaceKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    for (std::size_t i = 0; i < sizeof(ValueNames) / sizeof(ValueNames[0]); ++i) {
        RegSetValueExW(key, ValueNames[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(Fields(place, i)),
                       sizeof(DWORD));
    }
    RegCloseKey(key);
}

bool RestoreWindowPlace(HWND window, int screenWidth, int screenHeight, bool& maximised) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, WindowPlaceKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    StoredPlace place{};
    bool complete = true;
    for (std::size_t i = 0; i < sizeof(ValueNames) / sizeof(ValueNames[0]); ++i) {
        DWORD type = 0;
        // The query overwrites size with the length it found, so it is set anew for each value.
        DWORD size = sizeof(DWORD);
        // After the first failure the remaining values are not read; their zeros are not used, as
        // complete is tested before the rectangle.
        complete = complete &&
                   RegQueryValueExW(key, ValueNames[i], nullptr, &type, reinterpret_cast<BYTE*>(Fields(place, i)),
                                    &size) == ERROR_SUCCESS &&
                   type == REG_DWORD && size == sizeof(DWORD);
    }
    RegCloseKey(key);
    const RECT rect{static_cast<LONG>(place.Left), static_cast<LONG>(place.Top), static_cast<LONG>(place.Right),
                    static_cast<LONG>(place.Bottom)};
    if (!complete || place.ScreenWidth != static_cast<DWORD>(screenWidth) ||
        place.ScreenHeight != static_cast<DWORD>(screenHeight) || rect.right - rect.left < 200 ||
        rect.bottom - rect.top < 150 || !TitleBarOnAWorkArea(rect)) {
        return false;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    // SW_HIDE sets the rectangle without showing the window; the caller learns from maximised how
    // to show it.
    placement.showCmd = SW_HIDE;
    placement.rcNormalPosition = rect;
    if (!SetWindowPlacement(window, &placement)) {
        return false;
    }
    // The caller's flag is written only on success and keeps its value whenever false is returned.
    maximised = place.Maximised != 0;
    return true;
}

} // namespace game
