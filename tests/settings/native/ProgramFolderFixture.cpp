/*
 * Gives each test a new temporary folder and presents it as the place of the running executable,
 * so the settings code looks for its files there. SetUp redirects the path and TearDown restores
 * the real one; both reset the shared window double, so no state passes between tests.
 */
#include "ProgramFolderFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "NativeProfilePlatform.h"
#include "platform/WindowDouble.h"
#include "FileBytes.h"

namespace settingstest {

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(testfiles::WriteFileBytes(path, bytes)) << path;
}

std::string ReadWholeFile(const std::string& path) { return testfiles::ReadFileOr(path, "<missing>"); }

void ProgramFolderTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velorin-settings-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the folder's name is known only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folderPath = pattern + "/";
    velorin::NativeUseExecutablePath(folderPath + "VelorinSettings.exe");
    velorin::ResetWindowDouble();
}

void ProgramFolderTest::TearDown() {
    velorin::NativeUseRealExecutablePath();
    velorin::ResetWindowDouble();
    std::error_code ignored;
    // The error code form reports a failed removal without throwing.
    std::filesystem::remove_all(folderPath, ignored);
}

void ProgramFolderTest::WriteFile(const std::string& name, const std::string& bytes) const {
    WriteWholeFile(PathOf(name), bytes);
}

std::string ProgramFolderTest::ReadFile(const std::string& name) const {
    return ReadWholeFile(PathOf(name));
}

bool ProgramFolderTest::Exists(const std::string& name) const {
    return std::filesystem::exists(PathOf(name));
}

} // namespace settingstest
