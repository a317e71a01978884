// The program's folder, also from a copy of this test program whose path is
// longer than 255 bytes: the whole path must come back.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/PreferencesStore.h"
#include "FileBytes.h"

namespace {

constexpr const char* ReportVariable = "VELORIN_FOLDER_REPORT";

std::string ReadBytes(const std::string& path) { return testfiles::ReadFileOr(path, "<missing>"); }

std::string OwnPath() {
    std::vector<char> buffer(32768);
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return std::string(buffer.data(), length);
}

} // namespace

// Run by the copy only: writes its ProgramFolder to the file the variable names.
TEST(ExecutablePath, ReportsTheProgramFolder) {
    const char* report = std::getenv(ReportVariable);
    if (report == nullptr) {
        GTEST_SKIP() << "run by ExecutablePath.PathLongerThan255BytesIsKeptWhole";
    }
    std::string folder;
    const bool found = velorin::ProgramFolder(folder);
    std::FILE* stream = std::fopen(report, "wb");
    ASSERT_NE(stream, nullptr);
    std::fprintf(stream, "%d\n%s", found ? 1 : 0, folder.c_str());
    std::fclose(stream);
}

TEST(ExecutablePath, ShortPathIsTheOwnFolder) {
    std::string folder;
    ASSERT_TRUE(velorin::ProgramFolder(folder));
    const std::string own = OwnPath();
    EXPECT_EQ(folder, own.substr(0, own.rfind('\\') + 1));
}

TEST(ExecutablePath, PathLongerThan255BytesIsKeptWhole) {
    if (std::getenv(ReportVariable) != nullptr) {
        GTEST_SKIP();
    }
    // Windows starts no program from a path of MAX_PATH (260) or more, so the
    // copy's path is made 258 bytes long: past what 255 bytes would hold.
    constexpr std::size_t PathLength = 258;
    const std::string programName = "settings_windows_tests.exe";
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string base = std::string(temp) + "velorin-deep-" + std::to_string(GetCurrentProcessId());
    const std::size_t fill = PathLength - base.size() - 2 - programName.size();
    ASSERT_LT(fill, 200u);
    const std::string deep = base + "\\" + std::string(fill, 'd') + "\\";
    const std::string copy = deep + programName;
    ASSERT_EQ(copy.size(), PathLength);
    ASSERT_TRUE(CreateDirectoryA(base.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(CopyFileA(OwnPath().c_str(), copy.c_str(), FALSE));
    const std::string report = base + "-report.txt";
    SetEnvironmentVariableA(ReportVariable, report.c_str());

    std::string commandLine =
        "\"" + copy + "\" --gtest_filter=ExecutablePath.ReportsTheProgramFolder";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                        0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(ReportVariable, nullptr);
    if (started) {
        WaitForSingleObject(process.hProcess, 60000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    const std::string reported = ReadBytes(report);
    DeleteFileA(report.c_str());
    DeleteFileA(copy.c_str());
    RemoveDirectoryA(deep.c_str());
    RemoveDirectoryA(base.c_str());
    ASSERT_TRUE(started) << "could not start " << copy;
    EXPECT_EQ(reported, "1\n" + deep);
}
