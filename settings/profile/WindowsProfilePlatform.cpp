// WindowsProfilePlatform: the profile platform of Windows builds, on the real
// system calls.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ProfilePlatform.h"

namespace velorin {

namespace {

constexpr std::size_t FirstPathBuffer = 128;

// The longest path asked for: well beyond the 32767 characters of any Windows path.
constexpr DWORD LongestPath = 65536;

// WideCopy converts a zero-terminated ANSI text into a new zero-terminated
// UTF-16 text from the C heap (released with std::free), as the ANSI profile
// calls convert their texts. Null for a null text; null with failed set when
// it cannot be converted or no memory is left.
wchar_t* WideCopy(const char* text, bool& failed) {
    if (text == nullptr) {
        return nullptr;
    }
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) {
        failed = true;
        return nullptr;
    }
    auto* wide =
        static_cast<wchar_t*>(std::malloc(static_cast<std::size_t>(length) * sizeof(wchar_t)));
    if (wide == nullptr || MultiByteToWideChar(CP_ACP, 0, text, -1, wide, length) != length) {
        std::free(wide);
        failed = true;
        return nullptr;
    }
    return wide;
}

// AnsiCopy puts count UTF-16 characters into buffer as ANSI text, at most
// room bytes; a text that does not fit (a double-byte code page) is cut
// before the character that does not fit. The number of bytes placed.
std::uint32_t AnsiCopy(const wchar_t* text, std::uint32_t count, char* buffer, std::uint32_t room) {
    for (std::uint32_t take = count; take > 0; --take) {
        const int placed = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(take), buffer,
                                               static_cast<int>(room), nullptr, nullptr);
        if (placed > 0) {
            return static_cast<std::uint32_t>(placed);
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return 0;
        }
    }
    return 0;
}

} // namespace

std::uint32_t PlatformReadProfile(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, std::uint32_t size, const PathChar* file) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    bool failed = false;
    wchar_t* wideSection = WideCopy(section, failed);
    wchar_t* wideKey = WideCopy(key, failed);
    wchar_t* wideDefault = WideCopy(defaultValue, failed);
    auto* wide =
        static_cast<wchar_t*>(std::malloc(static_cast<std::size_t>(size) * sizeof(wchar_t)));
    std::uint32_t placed = 0;
    if (!failed && wide != nullptr) {
        const DWORD count =
            GetPrivateProfileStringW(wideSection, wideKey, wideDefault, wide, size, file);
        placed = AnsiCopy(wide, count, buffer, size - 1);
        buffer[placed] = '\0';
        // A list of names ends in a second zero where there is room for it.
        if ((section == nullptr || key == nullptr) && placed + 1 < size) {
            buffer[placed + 1] = '\0';
        }
    }
    std::free(wide);
    std::free(wideDefault);
    std::free(wideKey);
    std::free(wideSection);
    return placed;
}

std::int32_t PlatformWriteProfile(const char* section, const char* key, const char* value,
                                  const PathChar* file) {
    bool failed = false;
    wchar_t* wideSection = WideCopy(section, failed);
    wchar_t* wideKey = WideCopy(key, failed);
    wchar_t* wideValue = WideCopy(value, failed);
    std::int32_t result = 0;
    if (!failed) {
        result = WritePrivateProfileStringW(wideSection, wideKey, wideValue, file) ? 1 : 0;
    }
    // The reason of a refusal outlives the clean-up, for PlatformLastError.
    const DWORD error = GetLastError();
    std::free(wideValue);
    std::free(wideKey);
    std::free(wideSection);
    SetLastError(error);
    return result;
}

std::uint32_t PlatformLastError() { return GetLastError(); }

bool PlatformPathFromAnsi(const char* text, std::uint32_t length, PathChar* path,
                          std::uint32_t capacity) {
    if (path == nullptr || capacity == 0 || length >= capacity) {
        return false;
    }
    int converted = 0;
    if (length > 0) {
        converted = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), path,
                                        static_cast<int>(capacity - 1));
        if (converted <= 0) {
            return false;
        }
    }
    path[converted] = L'\0';
    return true;
}

bool PlatformExecutablePath(PathText& path) {
    path.clear();
    HMODULE module = GetModuleHandleW(nullptr);
    // GetModuleFileNameW cuts a path that does not fit (filling the whole
    // buffer), so the buffer grows until the answer is shorter than it. It
    // starts below MAX_PATH so that ordinary paths, not only rare long ones,
    // take the growing path.
    std::vector<wchar_t> buffer(FirstPathBuffer);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameW(module, buffer.data(), size);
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

} // namespace velorin
