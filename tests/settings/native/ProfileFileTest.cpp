// Our profile-file reader and writer: the rules the preferences program relies
// on, and that every line a write does not concern stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "ProgramFolderFixture.h"
#include "ProfileFile.h"

using namespace velorin;

namespace {

class ProfileFile : public settingstest::ProgramFolderTest {
  protected:
    std::string Read(const char* section, const char* key, const char* fallback,
                     std::uint32_t size = 255) {
        std::string buffer(size + 1, '#');
        const std::uint32_t count =
            ProfileFileRead(section, key, fallback, buffer.data(), size, PathOf("p.ini").c_str());
        EXPECT_EQ(count, std::char_traits<char>::length(buffer.c_str()));
        return buffer.substr(0, count);
    }
};

} // namespace

TEST_F(ProfileFile, ReadsMatchNamesWithoutRegardToCase) {
    WriteFile("p.ini", "top=above every section\n"
                       "[Video]\n"
                       "  ModeX =  800  \r\n"
                       "empty=\n"
                       "bare\n"
                       "[video]\n"
                       "modey=600\n"
                       "[quoted]\n"
                       "a=\"in quotes\"\n"
                       "b='x'\n"
                       "c=\"unbalanced\n");
    EXPECT_EQ(Read("VIDEO", "modex", "d"), "800");
    EXPECT_EQ(Read(" video ", "\tMODEX ", "d"), "800");
    EXPECT_EQ(Read("video", "empty", "d"), "");
    EXPECT_EQ(Read("video", "bare", "d"), "d");     // a line without "=" has no value
    EXPECT_EQ(Read("video", "modey", "d  "), "d");  // only the first [video] counts; the default loses its blanks
    EXPECT_EQ(Read("video", "top", "d"), "d");      // lines above the first section belong to none
    EXPECT_EQ(Read("nothing", "modex", nullptr), "");
    EXPECT_EQ(Read("quoted", "a", ""), "in quotes");
    EXPECT_EQ(Read("quoted", "b", ""), "x");
    EXPECT_EQ(Read("quoted", "c", ""), "\"unbalanced");
    EXPECT_EQ(Read("video", "modex", "", 3), "80"); // cut to the buffer
    EXPECT_EQ(Read("video", "modex", "", 1), "");
}

TEST_F(ProfileFile, ReadOfAMissingFileGivesTheDefault) {
    EXPECT_EQ(Read("video", "modex", "1"), "1");
    EXPECT_FALSE(Exists("p.ini"));
}

TEST_F(ProfileFile, NullNamesListSectionsAndKeys) {
    WriteFile("p.ini", "[one]\na=1\nb=2\n[two]\n");
    std::string buffer(32, '#');
    const std::string file = PathOf("p.ini");
    EXPECT_EQ(ProfileFileRead(nullptr, nullptr, "", buffer.data(), 32, file.c_str()), 8u);
    EXPECT_EQ(buffer.substr(0, 9), std::string("one\0two\0\0", 9));
    EXPECT_EQ(ProfileFileRead("one", nullptr, "", buffer.data(), 32, file.c_str()), 4u);
    EXPECT_EQ(buffer.substr(0, 5), std::string("a\0b\0\0", 5));
}

TEST_F(ProfileFile, WritesChangeOnlyTheirOwnLine) {
    struct WriteCase {
        const char* Start; // nullptr: no file
        const char* Section;
        const char* Key;
        const char* Value;
        const char* End;
    };
    const WriteCase cases[] = {
        // Replaced in place, letter case of the stored name kept, line end kept.
        {"; note\n[Video]\n  ModeX = 640 \n\ngamma=2\n", "video", "modex", "800",
         "; note\n[Video]\nModeX=800\n\ngamma=2\n"},
        // The same value: the file is not touched at all.
        {"[video]\n modex = 800 \n", "video", "modex", "800", "[video]\n modex = 800 \n"},
        // A new key goes after the section's last entry, before its blank lines.
        {"[video]\r\nmodex=800\r\n\r\n[audio]\r\n", "video", "depth", "16",
         "[video]\r\nmodex=800\r\ndepth=16\r\n\r\n[audio]\r\n"},
        // A new section at the end; a last line without line end gets one.
        {"[video]\nmodex=800", "audio", "music", "1", "[video]\nmodex=800\n[audio]\nmusic=1\n"},
        // No file: created.
        {nullptr, "audio", "music", "1", "[audio]\r\nmusic=1\r\n"},
        // The value loses its leading blanks.
        {"[a]\n", "a", "k", "  v w", "[a]\nk=v w\n"},
        // Duplicate sections: the first one is written.
        {"[a]\nk=1\n[A]\nk=2\n", "a", "k", "3", "[a]\nk=3\n[A]\nk=2\n"},
        {"[a]\n[A]\nk=2\n", "a", "k", "3", "[a]\nk=3\n[A]\nk=2\n"},
        // A null value deletes the key; from the first section of that name holding it.
        {"[a]\nj=1\nk=2 ; kept\n", "a", "k", nullptr, "[a]\nj=1\n"},
        {"[a]\nj=1\n[A]\nk=2\n", "A", "K", nullptr, "[a]\nj=1\n[A]\n"},
        {"[a]\nj=1\n", "a", "k", nullptr, "[a]\nj=1\n"},
        // A null key deletes the first section of that name with all its lines.
        {"[a]\nj=1\n\n; c\n[b]\nk=2\n[a]\nm=3\n", "A", nullptr, nullptr, "[b]\nk=2\n[a]\nm=3\n"},
        {"[b]\nk=2\n", "a", nullptr, nullptr, "[b]\nk=2\n"},
    };
    for (const WriteCase& c : cases) {
        std::filesystem::remove(PathOf("p.ini"));
        if (c.Start != nullptr) {
            WriteFile("p.ini", c.Start);
        }
        EXPECT_NE(ProfileFileWrite(c.Section, c.Key, c.Value, PathOf("p.ini").c_str()), 0)
            << (c.Start ? c.Start : "(no file)");
        EXPECT_EQ(ReadFile("p.ini"), c.End) << (c.Start ? c.Start : "(no file)");
    }
}

TEST_F(ProfileFile, DeletionsInAMissingFileCreateNothing) {
    EXPECT_NE(ProfileFileWrite("a", "k", nullptr, PathOf("p.ini").c_str()), 0);
    EXPECT_NE(ProfileFileWrite("a", nullptr, nullptr, PathOf("p.ini").c_str()), 0);
    EXPECT_FALSE(Exists("p.ini"));
}

TEST_F(ProfileFile, RefusedWritesChangeNothing) {
    WriteFile("p.ini", "[a]\nk=1\n");
    const std::string file = PathOf("p.ini");
    EXPECT_EQ(ProfileFileWrite(nullptr, "k", "2", file.c_str()), 0);
    EXPECT_EQ(ProfileFileWrite("a", "k", "2", nullptr), 0);
    EXPECT_EQ(ProfileFileWrite("a", "k", "2", (Folder() + "missing/p.ini").c_str()), 0);
    if (geteuid() != 0) { // root writes read-only files all the same
        ASSERT_EQ(chmod(file.c_str(), 0444), 0);
        EXPECT_EQ(ProfileFileWrite("a", "k", "2", file.c_str()), 0);
        EXPECT_EQ(ProfileFileWrite("a", "k", "1", file.c_str()), 0);
        chmod(file.c_str(), 0644);
    }
    EXPECT_EQ(ReadFile("p.ini"), "[a]\nk=1\n");
}

TEST_F(ProfileFile, LongValuesAreWrittenWholeAndReadCut) {
    const std::string value(1000, 'w');
    ASSERT_NE(ProfileFileWrite("a", "k", value.c_str(), PathOf("p.ini").c_str()), 0);
    EXPECT_EQ(ReadFile("p.ini"), "[a]\r\nk=" + value + "\r\n");
    EXPECT_EQ(Read("a", "k", ""), value.substr(0, 254));
}
