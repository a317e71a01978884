// The program's folder and its files, from copies of this test program in
// folders an ANSI path cannot name: one whose path is longer than 255 bytes,
// and one whose name has letters outside the ANSI code page. The whole path
// must come back, and "player.ini" there must be read and written.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowsTestSupport.h"
#include "store/PreferencesStore.h"

namespace {

constexpr const char* ReportVariable = "VELORIN_FOLDER_REPORT";

std::wstring OwnPath() {
    std::vector<wchar_t> buffer(32768);
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return std::wstring(buffer.data(), length);
}

using wintest::Utf8;

// FitsTheAnsiCodePage: whether the ANSI code page can spell the text.
bool FitsTheAnsiCodePage(const std::wstring& text) {
    BOOL lost = FALSE;
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, &lost);
    return lost == FALSE;
}

std::wstring TempFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return temp;
}

// ReadWide gives the whole file, or "<missing>" when it cannot be opened.
std::string ReadWide(const std::wstring& path) {
    bool exists = false;
    const std::string bytes = wintest::ReadFileBytes(path, exists);
    return exists ? bytes : "<missing>";
}

} // namespace

// Run by the copies only: writes its ProgramFolder (UTF-8) and the shadows
// switch read from "player.ini" to the report file the variable names, then
// stores a set of preferences.
TEST(ExecutablePath, ReportsTheProgramFolder) {
    const char* report = std::getenv(ReportVariable);
    if (report == nullptr) {
        GTEST_SKIP() << "run by ExecutablePath.FoldersAnAnsiPathCannotNameAreFound";
    }
    velorin::PathText folder;
    const bool found = velorin::ProgramFolder(folder);
    const velorin::Preferences read = velorin::LoadPreferences(1024, 32);
    std::FILE* stream = std::fopen(report, "wb");
    ASSERT_NE(stream, nullptr);
    std::fprintf(stream, "%d %d\n%s", found ? 1 : 0, read.Shadows ? 1 : 0, Utf8(folder).c_str());
    std::fclose(stream);
    velorin::Preferences stored = read;
    stored.Shadows = true;
    stored.Language = {'d', 'e'};
    stored.HasLanguage = true;
    velorin::StorePreferences(stored);
}

TEST(ExecutablePath, ShortPathIsTheOwnFolder) {
    velorin::PathText folder;
    ASSERT_TRUE(velorin::ProgramFolder(folder));
    const std::wstring own = OwnPath();
    EXPECT_EQ(folder, own.substr(0, own.rfind(L'\\') + 1));
}

TEST(ExecutablePath, FoldersAnAnsiPathCannotNameAreFound) {
    if (std::getenv(ReportVariable) != nullptr) {
        GTEST_SKIP();
    }
    const std::wstring programName = L"settings_windows_tests.exe";
    const std::wstring base =
        TempFolder() + L"velorin-deep-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(base.c_str(), nullptr)) << "a folder of our own";
    // Windows starts no program from a path of MAX_PATH (260) or more, so the
    // long one is 258 characters: past what 255 bytes would hold.
    constexpr std::size_t LongPath = 258;
    const std::size_t fill = LongPath - base.size() - 2 - programName.size();
    ASSERT_LT(fill, 200u);
    struct FolderCase {
        const char* What;
        std::wstring Name;
        bool OutsideCodePage;
    };
    const FolderCase cases[] = {
        {"a path longer than 255 bytes", std::wstring(fill, L'd'), false},
        {"letters outside the ANSI code page", L"\x0418\x0433\x0440\x0430",
         true}, // Igra, in Cyrillic
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::wstring deep = base + L"\\" + c.Name + L"\\";
        const std::wstring copy = deep + programName;
        if (c.OutsideCodePage) {
            // On a system whose code page spells the name the fault cannot show.
            EXPECT_FALSE(FitsTheAnsiCodePage(c.Name)) << "the ANSI code page is " << GetACP();
        } else {
            EXPECT_EQ(copy.size(), LongPath);
        }
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
        ASSERT_TRUE(CopyFileW(OwnPath().c_str(), copy.c_str(), TRUE));
        ASSERT_TRUE(
            wintest::WriteNewFileBytes(deep + L"player.ini", "[performance]\r\nshadows=0\r\n"));
        const std::wstring report = base + L"\\report.txt";
        SetEnvironmentVariableW(L"VELORIN_FOLDER_REPORT", report.c_str());

        std::wstring commandLine =
            L"\"" + copy + L"\" --gtest_filter=ExecutablePath.ReportsTheProgramFolder";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        const BOOL started = CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr,
                                            FALSE, 0, nullptr, nullptr, &startup, &process);
        SetEnvironmentVariableW(L"VELORIN_FOLDER_REPORT", nullptr);
        if (started) {
            WaitForSingleObject(process.hProcess, 60000);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        const std::string reported = ReadWide(report);
        const std::string stored = ReadWide(deep + L"player.ini");
        DeleteFileW(report.c_str());
        DeleteFileW((deep + L"player.ini").c_str());
        DeleteFileW(copy.c_str());
        RemoveDirectoryW(deep.c_str());
        EXPECT_TRUE(started) << "could not start the copy";
        // Found, shadows read as off from the file, the whole folder.
        EXPECT_EQ(reported, "1 0\n" + Utf8(deep));
        EXPECT_EQ(stored, "[performance]\r\nshadows=1\r\neffects=1\r\n"
                          "[video]\r\nmodex=1024\r\nmodey=768\r\ndepth=32\r\nwbuffer=0\r\n"
                          "[audio]\r\nmusic=1\r\nsounds=1\r\n[common]\r\nlanguage=de\r\n");
    }
    RemoveDirectoryW(base.c_str());
}
