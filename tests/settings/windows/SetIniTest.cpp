// SETINI as an outside caller uses it: OLE byte strings made by
// SysAllocStringByteLen, read by their stored length, against the real
// WritePrivateProfileStringA. The function is the one the program exports,
// linked in here (Wine applies no relocations to an .exe loaded as a library).
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "store/SetIniExport.h"
#include "FileBytes.h"

namespace {

// The export's exact type: a wrong calling convention fails to compile here.
using SetIniCall = std::int32_t(__stdcall*)(const StringHandle*, const StringHandle*,
                                            const StringHandle*, const StringHandle*);
constexpr SetIniCall CallSetIni = &SETINI;

// OleText: an OLE byte string holding text, followed (before its zero) by
// junk that its stored length leaves out.
struct OleText {
    StringHandle Handle;
    UINT Allocated; // the length it was allocated with, restored before freeing
};

OleText MakeOleText(const std::string& text, const std::string& junk = "#JUNK#=;[x]") {
    const std::string whole = text + junk;
    BSTR made = SysAllocStringByteLen(whole.data(), static_cast<UINT>(whole.size()));
    const std::uint32_t stored = static_cast<std::uint32_t>(text.size());
    std::memcpy(reinterpret_cast<char*>(made) - sizeof(stored), &stored, sizeof(stored));
    return {reinterpret_cast<const char*>(made), static_cast<UINT>(whole.size())};
}

void FreeOleText(OleText& text) {
    if (text.Handle != nullptr) {
        std::uint32_t allocated = text.Allocated;
        std::memcpy(const_cast<char*>(text.Handle) - sizeof(allocated), &allocated,
                    sizeof(allocated));
        SysFreeString(reinterpret_cast<BSTR>(const_cast<char*>(text.Handle)));
        text.Handle = nullptr;
    }
}

// The bytes of a string, its length prefix included, to see that nothing changed.
std::string Image(const OleText& text) {
    if (text.Handle == nullptr) {
        return "(null)";
    }
    return std::string(text.Handle - 4, text.Allocated + 4 + 1);
}

std::string ReadBytes(const std::string& path) { return testfiles::ReadFileOr(path, "<missing>"); }

class SetIni : public ::testing::Test {
  protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "velorin-setini-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        path = folder + "\\player.ini";
    }

    void TearDown() override {
        for (OleText& text : made) {
            FreeOleText(text);
        }
        DeleteFileA(path.c_str());
        RemoveDirectoryA(folder.c_str());
    }

    const StringHandle* Text(const std::string& text) {
        made.push_back(MakeOleText(text));
        return &made.back().Handle;
    }

    std::int32_t Write(const StringHandle* section, const StringHandle* key,
                       const StringHandle* value) {
        return CallSetIni(Text(path), section, key, value);
    }

    std::string folder;
    std::string path;
    std::deque<OleText> made; // a deque: the handles' addresses stay put as it grows
    const StringHandle nullHandle = nullptr;
};

TEST_F(SetIni, WritesTheStringsByTheirStoredLength) {
    EXPECT_NE(Write(Text("video"), Text("modex"), Text("800")), 0);
    EXPECT_NE(Write(Text("video"), Text("modey"), Text("600")), 0);
    EXPECT_EQ(ReadBytes(path), "[video]\r\nmodex=800\r\nmodey=600\r\n");
}

TEST_F(SetIni, LeavesTheCallersStringsAlone) {
    const StringHandle* file = Text(path);
    const StringHandle* section = Text("audio");
    const StringHandle* key = Text("music");
    const StringHandle* value = Text("1");
    std::vector<std::string> before;
    for (const OleText& text : made) {
        before.push_back(Image(text));
    }
    const StringHandle handles[] = {*file, *section, *key, *value};
    EXPECT_NE(CallSetIni(file, section, key, value), 0);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(Image(made[i]), before[i]);
        EXPECT_EQ(made[i].Handle, handles[i]);
    }
}

TEST_F(SetIni, EmptyValueRemovesTheKey) {
    // A null handle and a string of length 0 are both the empty string.
    for (const bool nullValue : {true, false}) {
        ASSERT_NE(Write(Text("video"), Text("modex"), Text("800")), 0);
        ASSERT_NE(Write(Text("video"), Text("depth"), Text("16")), 0);
        const StringHandle* empty = nullValue ? &nullHandle : Text("");
        EXPECT_NE(Write(Text("video"), Text("modex"), empty), 0);
        EXPECT_EQ(ReadBytes(path), "[video]\r\ndepth=16\r\n");
        DeleteFileA(path.c_str());
    }
}

TEST_F(SetIni, EmptyKeyRemovesTheSection) {
    for (const bool nullKey : {true, false}) {
        ASSERT_NE(Write(Text("video"), Text("modex"), Text("800")), 0);
        ASSERT_NE(Write(Text("audio"), Text("music"), Text("1")), 0);
        const StringHandle* empty = nullKey ? &nullHandle : Text("");
        EXPECT_NE(Write(Text("video"), empty, Text("ignored")), 0);
        EXPECT_EQ(ReadBytes(path), "[audio]\r\nmusic=1\r\n");
        DeleteFileA(path.c_str());
    }
}

TEST_F(SetIni, ReportsARefusedWriteWithZero) {
    const StringHandle* nowhere = Text(folder + "\\no-such-folder\\player.ini");
    EXPECT_EQ(CallSetIni(nowhere, Text("video"), Text("modex"), Text("800")), 0);
    // A file that cannot be written (here a folder of that name): 0, not success.
    const std::string taken = folder + "\\taken.ini";
    ASSERT_TRUE(CreateDirectoryA(taken.c_str(), nullptr));
    EXPECT_EQ(CallSetIni(Text(taken), Text("video"), Text("modex"), Text("800")), 0);
    RemoveDirectoryA(taken.c_str());
    // No section: the platform refuses, nothing is written.
    EXPECT_EQ(Write(&nullHandle, Text("modex"), Text("800")), 0);
    EXPECT_EQ(ReadBytes(path), "<missing>");
}

TEST_F(SetIni, RefusesStoredLengthsNoTextCanHave) {
    // Each argument in turn holds a handle whose stored length no file name,
    // section, key or value can have: the answer is 0, nothing is written and
    // nothing behind the characters is read (the handles hold a few bytes).
    const std::uint32_t wildLengths[] = {0xFFFFFFF0u, 0x80000000u, 32768u};
    for (int argument = 0; argument < 4; ++argument) {
        for (const std::uint32_t length : wildLengths) {
            SCOPED_TRACE(std::to_string(argument) + " " + std::to_string(length));
            const StringHandle* handles[4] = {Text(path), Text("video"), Text("modex"),
                                              Text("800")};
            const char* characters = *handles[argument];
            std::memcpy(const_cast<char*>(characters) - sizeof(length), &length, sizeof(length));
            EXPECT_EQ(CallSetIni(handles[0], handles[1], handles[2], handles[3]), 0);
            EXPECT_EQ(ReadBytes(path), "<missing>");
        }
    }
}

TEST_F(SetIni, RefusesAnEmptyFileNameWithoutTouchingWinIni) {
    // WritePrivateProfileString with no file name writes win.ini in the Windows
    // folder: both empty forms (length 0, null handle) must be refused first.
    char windows[MAX_PATH] = {};
    ASSERT_GT(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
    const std::string winIni = std::string(windows) + "\\win.ini";
    const std::string before = ReadBytes(winIni);
    for (const StringHandle* file : {Text(""), &nullHandle}) {
        EXPECT_EQ(CallSetIni(file, Text("velorin-probe"), Text("modex"), Text("1")), 0);
    }
    EXPECT_EQ(ReadBytes(winIni), before);
    char probe[16] = {};
    GetProfileStringA("velorin-probe", "modex", "", probe, sizeof probe);
    EXPECT_STREQ(probe, "");
}

TEST_F(SetIni, RefusesAZeroInsideATextAndWritesNothing) {
    const std::string withZero[] = {std::string("vi\0deo", 6), std::string("mo\0dex", 6),
                                    std::string("1\0evil", 6)};
    for (int argument = 0; argument < 3; ++argument) {
        SCOPED_TRACE(argument);
        const StringHandle* texts[3] = {Text("video"), Text("modex"), Text("800")};
        texts[argument] = Text(withZero[argument]);
        EXPECT_EQ(Write(texts[0], texts[1], texts[2]), 0);
        EXPECT_EQ(ReadBytes(path), "<missing>");
    }
}

TEST_F(SetIni, WritesTheLongestTextItAccepts) {
    const std::string value(32767, 'v');
    EXPECT_NE(Write(Text("video"), Text("modex"), Text(value)), 0);
    EXPECT_EQ(ReadBytes(path), "[video]\r\nmodex=" + value + "\r\n");
}

} // namespace
