// The platform's profile reads and writes go through the wide-character calls
// for the file's path; their texts must come out exactly as through the ANSI
// calls: the same file bytes after the same writes, the same answers to the
// same reads, letters of every byte value of the ANSI code page included.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "FileBytes.h"
#include "ProfilePlatform.h"

namespace {

std::string AllHighBytes() {
    std::string text;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        text += static_cast<char>(byte);
    }
    return text;
}

struct Write {
    const char* Section;
    const char* Key;
    std::string Value;
    bool NullValue;
};

TEST(WideProfileCalls, WriteAndReadAsTheAnsiCalls) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder =
        std::string(temp) + "velorin-wide-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string ansiFile = folder + "\\ansi.ini";
    const std::string wideFile = folder + "\\wide.ini";
    const velorin::PathText widePath(wideFile.begin(), wideFile.end());

    const Write writes[] = {
        {"video", "modex", "800", false},
        {"Fran\347ais", "cl\xE9", "\xC0 bient\xF4t", false},
        {"common", "langs", "en,English;fr,Fran\347ais;ru,\xD0\xF3\xF1\xF1\xEA\xE8\xE9", false},
        {"bytes", "high", AllHighBytes(), false},
        {"video", "depth", "16", false},
        {"video", "modex", "", true}, // deletes the key
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.Key);
        const char* value = write.NullValue ? nullptr : write.Value.c_str();
        EXPECT_EQ(
            velorin::PlatformWriteProfile(write.Section, write.Key, value, widePath.c_str()) != 0,
            WritePrivateProfileStringA(write.Section, write.Key, value, ansiFile.c_str()) != 0);
    }
    bool ansiExists = false;
    bool wideExists = false;
    EXPECT_EQ(testfiles::ReadFileBytes(wideFile, wideExists),
              testfiles::ReadFileBytes(ansiFile, ansiExists));
    EXPECT_TRUE(ansiExists && wideExists);

    struct Read {
        const char* Section; // null: the section names
        const char* Key;     // null: the key names
        const char* Default;
        DWORD Size;
    };
    const Read reads[] = {
        {"Fran\347ais", "CL\xC9", "", 255}, // names matched without regard to case
        {"bytes", "high", "", 255},         {"bytes", "high", "", 40},
        {"common", "langs", "", 255},       {"video", "modex", "d\351faut", 255},
        {"video", nullptr, "", 255},        {nullptr, nullptr, "", 255},
        {nullptr, nullptr, "", 9},          {"video", "depth", "", 2},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(std::string(read.Section ? read.Section : "(names)") + " " +
                     (read.Key ? read.Key : "(names)") + " " + std::to_string(read.Size));
        std::vector<char> ours(read.Size + 1, '#');
        std::vector<char> theirs(read.Size + 1, '#');
        const std::uint32_t ourCount = velorin::PlatformReadProfile(
            read.Section, read.Key, read.Default, ours.data(), read.Size, widePath.c_str());
        const DWORD theirCount = GetPrivateProfileStringA(
            read.Section, read.Key, read.Default, theirs.data(), read.Size, ansiFile.c_str());
        EXPECT_EQ(ourCount, theirCount);
        // Compared up to the zero after the count (Wine's ANSI call copies a
        // cut list no further).
        const std::size_t compared = std::min<std::size_t>(read.Size, theirCount + 1);
        EXPECT_EQ(std::string(ours.data(), compared), std::string(theirs.data(), compared));
    }
    DeleteFileA(ansiFile.c_str());
    DeleteFileA(wideFile.c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace
