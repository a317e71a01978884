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
