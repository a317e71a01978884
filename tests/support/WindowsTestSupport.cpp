/*
 * Gives Windows test programs a running tally of checks and the Win32 helpers around it. Check
 * adds to one failure counter for the process, which CheckSummary reads, so the summary belongs
 * after the last check. The narrow-path file overloads convert the path through Wide and then
 * share the wide-character code. TopWindowOf and its enumeration callback exchange criteria and
 * result through a FindRequest, and Screenshot hands its finished image to WriteFileBytes.
 */
#include "WindowsTestSupport.h"

#include <cstdio>

namespace wintest {

namespace {

int Failures = 0;

} // namespace

void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    // Flushed at once so that the lines already printed survive if the program crashes or is ended
    // later.
    std::fflush(stdout);
    if (!ok) {
        ++Failures;
    }
}

int CheckSummary() {
    std::printf("%d failed checks\n", Failures);
    return Failures == 0 ? 0 : 1;
}

std::string WindowsPath(std::string path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    // Tested after the slashes are turned, so "/tmp/a.ini" has become "\tmp\a.ini" and ends as
    // "Z:\tmp\a.ini". A relative path or one starting with a drive letter only has its slashes
    // changed.
    if (!path.empty() && path[0] == '\\') {
        path = "Z:" + path;
    }
    return path;
}

std::wstring Wide(const std::string& text) {
    // MultiByteToWideChar treats a zero length as an error, so empty text is answered here.
    if (text.empty()) {
        return std::wstring();
    }
    // The first call only measures. With an explicit size no terminator is counted, and zeros
    // inside the text are converted like other characters.
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    // Measured first because the sizes differ: one UTF-16 unit for an e with an acute accent
    // becomes two bytes. CP_UTF8 requires the last two arguments to be null.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                        length, nullptr, nullptr);
    return bytes;
}

std::string ReadFileBytes(const std::wstring& path, bool& exists) {
    exists = false;
    std::string bytes;
    // Sharing for writing lets the file be read while another program still has it open for
    // writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    exists = true;
    char buffer[4096];
    DWORD got = 0;
    // A successful read of zero bytes marks the end of the file.
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    return bytes;
}

std::string ReadFileBytes(const std::string& path, bool& exists) {
    return ReadFileBytes(Wide(path), exists);
}

namespace {

bool WriteWith(const std::wstring& path, const std::string& bytes, DWORD creation) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, creation,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // A write counts as done only when every byte was taken; the handle is closed by then on
    // either outcome.
    return ok && written == bytes.size();
}

} // namespace

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    return WriteWith(path, bytes, CREATE_ALWAYS);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    return WriteWith(Wide(path), bytes, CREATE_ALWAYS);
}

bool WriteNewFileBytes(const std::wstring& path, const std::string& bytes) {
    return WriteWith(path, bytes, CREATE_NEW);
}

namespace {

struct FindRequest {
    DWORD ProcessId;
    const char* ClassName;
    bool VisibleOnly;
    HWND Found;
};

BOOL CALLBACK FindTopWindow(HWND window, LPARAM data) {
    auto* request = reinterpret_cast<FindRequest*>(data);
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if ((request->ProcessId == 0 || process == request->ProcessId) &&
        lstrcmpiA(name, request->ClassName) == 0 &&
        (!request->VisibleOnly || IsWindowVisible(window))) {
        request->Found = window;
        // Stops the enumeration, so the first match is kept.
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND TopWindowOf(DWORD processId, const char* className, bool visibleOnly) {
    FindRequest request{processId, className, visibleOnly, nullptr};
    // EnumWindows calls back before it returns, so the address of the local request stays valid
    // throughout.
    EnumWindows(FindTopWindow, reinterpret_cast<LPARAM>(&request));
    return request.Found;
}

void Screenshot(HWND window, const std::string& path) {
    RECT place{};
    GetWindowRect(window, &place);
    // A maximised window's frame lies off the screen, which a copy cannot read.
    const RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // On a 1920x1080 screen, a frame from -8,-8 to 1928,1048 becomes 0,0 to 1920,1048.
    IntersectRect(&place, &place, &screenRect);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A positive height means rows run bottom-up, the order a BMP file uses, so the bits are
    // written unchanged.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the screen, so whatever covers the window appears in the picture too.
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    // GDI may batch drawing; the copy must be finished before the bits are read directly.
    GdiFlush();
    // BMP rows are padded to whole 4-byte words.
    const DWORD rowSize = static_cast<DWORD>((width * 3 + 3) & ~3);
    // For width 101 a row is 303 bytes padded to 304, so 10 rows take 3040.
    const DWORD imageSize = rowSize * static_cast<DWORD>(height);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + imageSize;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    if (bits != nullptr) {
        bytes.append(static_cast<const char*>(bits), imageSize);
    }
    WriteFileBytes(path, bytes);
    // The bitmap must leave the memory context before it can be deleted, and its bits are gone
    // afterwards, hence the file is written first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    std::printf("screenshot %s\n", path.c_str());
}

} // namespace wintest
