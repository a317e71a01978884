// WindowsPlatform: the platform layer of Windows builds, on the real system calls.
#include <windows.h>

#include <vector>

#include "platform/Platform.h"

namespace velorin {

namespace {

// The preferences window the window operations act on; null until attached.
HWND AttachedWindow = nullptr;

constexpr std::size_t FirstPathBuffer = 128;

// The longest path asked for: well beyond the 32767 characters of any Windows path.
constexpr DWORD LongestPath = 65536;

HWND TargetWindow(int target) {
    if (AttachedWindow == nullptr) {
        return nullptr;
    }
    return target == PlatformTitleTarget ? AttachedWindow : GetDlgItem(AttachedWindow, target);
}

} // namespace

std::uint32_t PlatformReadProfile(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, std::uint32_t size, const char* file) {
    return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, file);
}

std::int32_t PlatformWriteProfile(const char* section, const char* key, const char* value,
                                  const char* file) {
    return WritePrivateProfileStringA(section, key, value, file) ? 1 : 0;
}

bool PlatformExecutablePath(std::string& path) {
    path.clear();
    HMODULE module = GetModuleHandleA(nullptr);
    // GetModuleFileNameA cuts a path that does not fit (filling the whole
    // buffer), so the buffer grows until the answer is shorter than it. It
    // starts below MAX_PATH so that ordinary paths, not only rare long ones,
    // take the growing path.
    std::vector<char> buffer(FirstPathBuffer);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameA(module, buffer.data(), size);
        if (length == 0) {
            return false;
        }
        if (length < size) {
            path.assign(buffer.data(), length);
            return true;
        }
        if (size >= LongestPath) {
            return false;
        }
        buffer.resize(static_cast<std::size_t>(size) * 2);
    }
}

DisplayMode PlatformDisplayMode() {
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    // The result is not examined: a query that fills in nothing leaves zeros.
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return {mode.dmPelsWidth, mode.dmBitsPerPel};
}

void PlatformAttachWindow(void* window) { AttachedWindow = static_cast<HWND>(window); }

void PlatformAddListItem(int control, const std::string& text) {
    if (HWND list = TargetWindow(control)) {
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void PlatformSelectListItem(int control, int index) {
    if (HWND list = TargetWindow(control)) {
        SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

int PlatformSelectedListItem(int control) {
    HWND list = TargetWindow(control);
    if (list == nullptr) {
        return -1;
    }
    const LRESULT selected = SendMessageA(list, CB_GETCURSEL, 0, 0);
    return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

void PlatformSetTargetText(int target, const std::string& text) {
    if (HWND window = TargetWindow(target)) {
        SetWindowTextA(window, text.c_str());
    }
}

} // namespace velorin
