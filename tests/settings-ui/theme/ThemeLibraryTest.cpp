// The visual-styles library comes from the system folder even when a library
// of the same name lies beside the program. The test runs with Wine told to
// prefer a library found on the search path over its own (uxtheme=n,b).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "window/MainForm.h"

namespace {

std::string FolderOf(HMODULE module) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    std::string folder(path, length);
    const std::size_t last = folder.rfind('\\');
    return last == std::string::npos ? std::string() : folder.substr(0, last);
}

bool SameFolder(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

TEST(ThemeLibraryTest, ComesFromTheSystemFolderNotFromBesideTheProgram) {
    char system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    const std::string systemFolder(system, length);
    const std::string programFolder = FolderOf(nullptr);

    // The decoy is there and is what a load by the bare name finds.
    HMODULE byName = LoadLibraryA("UxTheme.dll");
    ASSERT_NE(byName, nullptr);
    ASSERT_TRUE(SameFolder(FolderOf(byName), programFolder))
        << "the decoy beside the test was not picked up by name: " << FolderOf(byName);
    ASSERT_EQ(GetProcAddress(byName, "IsThemeActive"), nullptr);
    FreeLibrary(byName);

    HMODULE library = velorin::LoadThemeLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(SameFolder(FolderOf(library), systemFolder)) << FolderOf(library);
    EXPECT_NE(GetProcAddress(library, "IsThemeActive"), nullptr);
    FreeLibrary(library);
}

} // namespace
