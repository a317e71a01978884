// The program's folder from the running executable's own path, also from a
// copy of this test program in a folder far deeper than 255 bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "ProgramFolderFixture.h"
#include "store/PreferencesStore.h"

namespace {

constexpr const char* ReportVariable = "VELORIN_FOLDER_REPORT";

} // namespace

// Run by the copy only: writes its ProgramFolder to the file the variable names.
TEST(ExecutablePath, ReportsTheProgramFolder) {
    const char* report = std::getenv(ReportVariable);
    if (report == nullptr) {
        GTEST_SKIP() << "run by ExecutablePath.LongPathIsKeptWhole";
    }
    std::string folder;
    const bool found = velorin::ProgramFolder(folder);
    settingstest::WriteWholeFile(report, std::string(found ? "1\n" : "0\n") + folder);
}

TEST(ExecutablePath, LongPathIsKeptWhole) {
    if (std::getenv(ReportVariable) != nullptr) {
        GTEST_SKIP();
    }
    std::string base = (std::filesystem::temp_directory_path() / "velorin-deep-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    std::string deep = base + "/";
    for (char letter = 'a'; letter < 'h'; ++letter) {
        deep += std::string(60, letter) + "/";
    }
    ASSERT_GT(deep.size(), 400u);
    std::filesystem::create_directories(deep);
    const std::string copy = deep + "settings_tests";
    std::filesystem::copy_file("/proc/self/exe", copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    const std::string report = base + "/report.txt";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(ReportVariable, report.c_str(), 1);
        execl(copy.c_str(), copy.c_str(), "--gtest_filter=ExecutablePath.ReportsTheProgramFolder",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::string reported = settingstest::ReadWholeFile(report);
    std::filesystem::remove_all(base);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(reported, "1\n" + deep);
}
