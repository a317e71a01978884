// WindowsPlatform: the window operations of Windows builds, on the real system calls.
#include <windows.h>

#include <string>

#include "platform/Platform.h"

namespace velorin {

namespace {

// The preferences window the window operations act on; null until attached.
HWND AttachedWindow = nullptr;

HWND TargetWindow(int target) {
    if (AttachedWindow == nullptr) {
        return nullptr;
    }
    return target == PlatformTitleTarget ? AttachedWindow : GetDlgItem(AttachedWindow, target);
}

} // namespace

void PlatformAttachWindow(void* window) { AttachedWindow = static_cast<HWND>(window); }

void PlatformAddListItem(int control, const std::string& text, std::uint32_t codePage) {
    HWND list = TargetWindow(control);
    if (list == nullptr) {
        return;
    }
    // Read in the text's own code page, so that the item shows the same on
    // every system; a code page the system lacks falls back to its ANSI one.
    // The list is a Unicode window and keeps the wide text as it is.
    const int size = static_cast<int>(text.size());
    UINT page = codePage;
    int length = MultiByteToWideChar(page, 0, text.data(), size, nullptr, 0);
    if (length <= 0) {
        page = CP_ACP;
        length = MultiByteToWideChar(page, 0, text.data(), size, nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(page, 0, text.data(), size, wide.data(), length);
    }
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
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
