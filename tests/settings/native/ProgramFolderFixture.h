// ProgramFolderFixture: each test gets a fresh folder of its own in which the
// preferences program's executable seems to live, and a fresh stand-in window.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace settingstest {

class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The folder, ending in "/".
    const std::string& Folder() const { return folderPath; }

    // The path of a file in the folder.
    std::string PathOf(const std::string& name) const { return folderPath + name; }

    void WriteFile(const std::string& name, const std::string& bytes) const;

    // The file's bytes; "<missing>" when there is no such file.
    std::string ReadFile(const std::string& name) const;

    bool Exists(const std::string& name) const;

  private:
    std::string folderPath;
};

// WriteWholeFile and ReadWholeFile work on any path.
void WriteWholeFile(const std::string& path, const std::string& bytes);
std::string ReadWholeFile(const std::string& path);

} // namespace settingstest
