// The exported SETINI on handles laid out as OLE byte strings, each in a heap
// block of exactly its own size, so that the sanitizer builds catch any read
// past the characters a handle really holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProgramFolderFixture.h"
#include "store/PreferencesStore.h"
#include "store/SetIniExport.h"

namespace {

// HandleBlock: the 32-bit length, then the characters, in a block of just
// that size (no terminating zero: the stored length is all there is).
struct HandleBlock {
    std::unique_ptr<char[]> Bytes;
    StringHandle Handle;
};

HandleBlock MakeHandle(const std::string& text, std::uint32_t storedLength) {
    HandleBlock block{std::make_unique<char[]>(sizeof(storedLength) + text.size()), nullptr};
    std::memcpy(block.Bytes.get(), &storedLength, sizeof(storedLength));
    std::memcpy(block.Bytes.get() + sizeof(storedLength), text.data(), text.size());
    block.Handle = block.Bytes.get() + sizeof(storedLength);
    return block;
}

class SetIniExport : public settingstest::ProgramFolderTest {};

} // namespace

TEST_F(SetIniExport, WritesByTheStoredLengthAndRefusesLengthsNoTextCanHave) {
    struct ExportCase {
        int Argument;         // the argument with the odd length, -1 for none
        std::uint32_t Length; // its stored length
        bool Written;
    };
    const ExportCase cases[] = {
        {-1, 0, true},
        // Shorter than the characters: only that many are taken.
        {3, 1, true},
        {0, 0xFFFFFFF0u, false},
        {1, 0xFFFFFFF0u, false},
        {2, 0x80000000u, false},
        {3, 32768u, false},
        {3, 0xFFFFFFFFu, false},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Argument) + " " + std::to_string(c.Length));
        const std::string texts[4] = {PathOf("player.ini"), "video", "modex", "800"};
        std::vector<HandleBlock> handles;
        for (int i = 0; i < 4; ++i) {
            const auto length = static_cast<std::uint32_t>(texts[i].size());
            handles.push_back(MakeHandle(texts[i], i == c.Argument ? c.Length : length));
        }
        const std::int32_t result =
            SETINI(&handles[0].Handle, &handles[1].Handle, &handles[2].Handle, &handles[3].Handle);
        if (!c.Written) {
            EXPECT_EQ(result, 0);
            EXPECT_FALSE(Exists("player.ini"));
            continue;
        }
        EXPECT_NE(result, 0);
        EXPECT_EQ(ReadFile("player.ini"),
                  c.Argument == 3 ? "[video]\r\nmodex=8\r\n" : "[video]\r\nmodex=800\r\n");
        std::remove(PathOf("player.ini").c_str());
    }
}

TEST_F(SetIniExport, RefusesAZeroInsideATextAndWritesNothing) {
    // A zero byte within the stored length would cut the text short: "vi\0deo"
    // would write the section "vi", "1\0evil" the value "1".
    struct ZeroCase {
        int Argument;
        std::string Text;
    };
    const ZeroCase cases[] = {
        {0, PathOf("player.ini") + std::string("\0.evil", 6)},
        {1, std::string("vi\0deo", 6)},
        {2, std::string("mo\0dex", 6)},
        {3, std::string("1\0evil", 6)},
        {3, std::string("800\0", 4)},
    };
    for (const ZeroCase& c : cases) {
        SCOPED_TRACE(c.Argument);
        std::string texts[4] = {PathOf("player.ini"), "video", "modex", "800"};
        texts[c.Argument] = c.Text;
        std::vector<HandleBlock> handles;
        for (const std::string& text : texts) {
            handles.push_back(MakeHandle(text, static_cast<std::uint32_t>(text.size())));
        }
        EXPECT_EQ(
            SETINI(&handles[0].Handle, &handles[1].Handle, &handles[2].Handle, &handles[3].Handle),
            0);
        EXPECT_FALSE(Exists("player.ini"));
    }
}

TEST_F(SetIniExport, RefusesAnEmptyFileName) {
    // Both forms of the empty string: a handle of length 0 and a null handle.
    HandleBlock empty = MakeHandle("", 0);
    const StringHandle nullHandle = nullptr;
    HandleBlock section = MakeHandle("video", 5);
    HandleBlock key = MakeHandle("modex", 5);
    HandleBlock value = MakeHandle("1", 1);
    const StringHandle* files[] = {&empty.Handle, &nullHandle, nullptr};
    for (const StringHandle* file : files) {
        EXPECT_EQ(SETINI(file, &section.Handle, &key.Handle, &value.Handle), 0);
    }
    // The store's own write refuses an empty file name as well.
    EXPECT_EQ(velorin::SetIniTexts(velorin::PathText().c_str(), "video", "modex", "1"), 0);
    EXPECT_EQ(velorin::SETINI(velorin::PathText(), "video", "modex", "1"), 0);
    EXPECT_EQ(velorin::SETINI(velorin::PathText(PathOf("player.ini")), std::string("vi\0deo", 6),
                              "modex", "1"),
              0);
    EXPECT_FALSE(Exists("player.ini"));
}
