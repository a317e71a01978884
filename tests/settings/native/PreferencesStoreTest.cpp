// What the preferences program proposes at start, how it reads the four
// switches, and what it writes to "player.ini".
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "ProgramFolderFixture.h"
#include "NativeProfilePlatform.h"
#include "store/PreferencesStore.h"

using namespace velorin;
namespace {

// Each test runs in a fresh temporary folder that the fixture names as the executable's own, so
// "player.ini" is absent until a test writes or stores it.
class PreferencesStore : public settingstest::ProgramFolderTest {};

// What the display reports and what must be proposed for it. The cases sit on both sides of each
// limit: width 1023 still gives 800 x 600 and 1024 gives 1024 x 768, while 16 bits or fewer give
// 16 and 17 or more give 32.
struct ProposalCase {
    std::uint32_t Width;
    std::uint32_t Bits;
    ScreenSizeChoice Size;
    ColourDepthChoice Depth;
};

// "1280 x 1024" is never proposed; a query that filled in nothing gives zeros.
const ProposalCase ProposalCases[] = {
    {0, 0, ScreenSizeChoice::Size800x600, ColourDepthChoice::Bits16},
    {800, 16, ScreenSizeChoice::Size800x600, ColourDepthChoice::Bits16},
    {1023, 32, ScreenSizeChoice::Size800x600, ColourDepthChoice::Bits32},
    {1024, 15, ScreenSizeChoice::Size1024x768, ColourDepthChoice::Bits16},
    {1280, 24, ScreenSizeChoice::Size1024x768, ColourDepthChoice::Bits32},
    {2560, 17, ScreenSizeChoice::Size1024x768, ColourDepthChoice::Bits32},
};

// Builds the choices for a store. A null language leaves HasLanguage false, which keeps the stored
// language untouched.
Preferences Choices(ScreenSizeChoice size, ColourDepthChoice depth, bool shadows, bool effects,
                    bool music, bool sounds, const char* language) {
    Preferences preferences{size, depth, shadows, effects, music, sounds, {' ', ' '}, false};
    if (language != nullptr) {
        // Exactly two characters are taken and no length is checked, so a one-letter code has to
        // be passed with its blank, as "x ".
        preferences.Language = {language[0], language[1]};
        preferences.HasLanguage = true;
    }
    return preferences;
}

} // namespace

TEST_F(PreferencesStore, ProposalFollowsTheDisplayNotTheFile) {
    // A stored screen size and depth are never read back.
    WriteFile("player.ini", "[video]\r\nmodex=1280\r\nmodey=1024\r\ndepth=16\r\n");
    for (const ProposalCase& c : ProposalCases) {
        // The file stays the same for all cases. It asks for 1280 x 1024 at 16 bits, yet width
        // 1280 with 24 bits must give 1024 x 768 at 32.
        const Preferences preferences = LoadPreferences(c.Width, c.Bits);
        EXPECT_EQ(preferences.ScreenSize, c.Size) << c.Width << " x " << c.Bits;
        EXPECT_EQ(preferences.ColourDepth, c.Depth) << c.Width << " x " << c.Bits;
        EXPECT_FALSE(preferences.HasLanguage);
    }
}

// The value counts after the profile reader has trimmed it: "SHADOWS = 1 " matches without regard
// to case and yields "1", so it is on, while "11" is off. An empty value is off too, because the
// key is there; only a key without any value takes the default, on.
TEST_F(PreferencesStore, SwitchIsOnOnlyForExactlyOneOrWhenMissing) {
    struct SwitchCase {
        const char* Line; // the "shadows" line of [performance], or nullptr for none
        bool On;
    };
    const SwitchCase cases[] = {
        {nullptr, true},          {"shadows=1", true},       {"SHADOWS = 1 ", true},
        {"shadows=\"1\"", true}, // the profile reader drops matching quotes
        {"shadows=", false},      {"shadows=0", false},      {"shadows=yes", false},
        {"shadows=11", false},    {"shadows", true},         // no "=": the key has no value
        {"shadows=on", false},
    };
    for (const SwitchCase& c : cases) {
        // The section is written in every case, so the nullptr case tests a missing key, not a
        // missing section or file.
        std::string file = "[performance]\n";
        if (c.Line != nullptr) {
            file += std::string(c.Line) + "\n";
        }
        WriteFile("player.ini", file);
        EXPECT_EQ(LoadPreferences(1024, 32).Shadows, c.On) << (c.Line ? c.Line : "(missing)");
    }
}

TEST_F(PreferencesStore, EachSwitchIsReadFromItsOwnSectionAndKey) {
    const Preferences allOn = LoadPreferences(1024, 32); // no file at all
    EXPECT_TRUE(allOn.Shadows && allOn.Effects && allOn.Music && allOn.Sounds);

    // Each section holds one 0 and one 1, so two keys mixed up within a section would show.
    WriteFile("player.ini", "[performance]\nshadows=0\neffects=1\n[audio]\nmusic=1\nsounds=0\n");
    Preferences read = LoadPreferences(1024, 32);
    EXPECT_FALSE(read.Shadows);
    EXPECT_TRUE(read.Effects);
    EXPECT_TRUE(read.Music);
    EXPECT_FALSE(read.Sounds);

    // Keys in the wrong section do not count.
    WriteFile("player.ini", "[audio]\nshadows=0\neffects=0\n[performance]\nmusic=0\nsounds=0\n");
    read = LoadPreferences(1024, 32);
    // The 1s in the file before could not tell a right read from a missing key, since both give
    // on. Here a switch read from the wrong section would come out off.
    EXPECT_TRUE(read.Shadows && read.Effects && read.Music && read.Sounds);
}

// The file is compared byte for byte, which fixes the key order and the "\r\n" of a newly created
// file. The cases also pin "wbuffer", which is 1 with 16 bits and 0 with 32.
TEST_F(PreferencesStore, StoreWritesTheNineKeysInOrder) {
    struct StoreCase {
        Preferences Choice;
        const char* File;
    };
    const StoreCase cases[] = {
        {Choices(ScreenSizeChoice::Size800x600, ColourDepthChoice::Bits16, true, false, false,
                 true, "en"),
         "[video]\r\nmodex=800\r\nmodey=600\r\ndepth=16\r\nwbuffer=1\r\n"
         "[performance]\r\nshadows=1\r\neffects=0\r\n[audio]\r\nmusic=0\r\nsounds=1\r\n"
         "[common]\r\nlanguage=en\r\n"},
        {Choices(ScreenSizeChoice::Size1024x768, ColourDepthChoice::Bits32, false, true, true,
                 false, "ru"),
         "[video]\r\nmodex=1024\r\nmodey=768\r\ndepth=32\r\nwbuffer=0\r\n"
         "[performance]\r\nshadows=0\r\neffects=1\r\n[audio]\r\nmusic=1\r\nsounds=0\r\n"
         "[common]\r\nlanguage=ru\r\n"},
        // A one-letter code is stored with its blank.
        {Choices(ScreenSizeChoice::Size1280x1024, ColourDepthChoice::Bits32, true, true, true,
                 true, "x "),
         "[video]\r\nmodex=1280\r\nmodey=1024\r\ndepth=32\r\nwbuffer=0\r\n"
         "[performance]\r\nshadows=1\r\neffects=1\r\n[audio]\r\nmusic=1\r\nsounds=1\r\n"
         "[common]\r\nlanguage=x \r\n"},
    };
    for (const StoreCase& c : cases) {
        // With a file left from the case before, keys would be replaced where they stand and the
        // order of writing would not be tested.
        std::filesystem::remove(PathOf("player.ini"));
        const StoreOutcome outcome = StorePreferences(c.Choice);
        EXPECT_TRUE(outcome.Stored);
        EXPECT_EQ(outcome.File, PathOf("player.ini"));
        EXPECT_EQ(outcome.Error, 0u);
        EXPECT_EQ(ReadFile("player.ini"), c.File);
        // What was stored reads back for the four switches.
        const Preferences read = LoadPreferences(1024, 32);
        // Screen size and depth are left out, as LoadPreferences takes them from its arguments.
        EXPECT_EQ(read.Shadows, c.Choice.Shadows);
        EXPECT_EQ(read.Effects, c.Choice.Effects);
        EXPECT_EQ(read.Music, c.Choice.Music);
        EXPECT_EQ(read.Sounds, c.Choice.Sounds);
    }
}

TEST_F(PreferencesStore, StoreKeepsEveryOtherLineOfAnExistingFile) {
    WriteFile("player.ini",
              "; written by the game\n"
              "[Video]\n"
              "MODEX = 640\n"
              "gamma=2.2\n"
              "\n"
              "[network]\n"
              "port=8000\n"
              "[audio]\n"
              "volume=7\n"
              "sounds=0");
    // "modex" finds "MODEX = 640" and becomes "MODEX=1024": the stored spelling stays, the blanks
    // go. The three new [video] keys follow "gamma=2.2", ahead of the blank line. "music" lands
    // below "sounds" because "sounds" already has a line and is replaced there.
    StorePreferences(Choices(ScreenSizeChoice::Size1024x768, ColourDepthChoice::Bits16, true, true,
                             false, true, "de"));
    // New lines take the "\n" of this file, not the "\r\n" of a new one. The last line had no line
    // end and gets one before anything follows it, and missing sections go to the end.
    EXPECT_EQ(ReadFile("player.ini"),
              "; written by the game\n"
              "[Video]\n"
              "MODEX=1024\n"
              "gamma=2.2\n"
              "modey=768\n"
              "depth=16\n"
              "wbuffer=1\n"
              "\n"
              "[network]\n"
              "port=8000\n"
              "[audio]\n"
              "volume=7\n"
              "sounds=1\n"
              "music=0\n"
              "[performance]\n"
              "shadows=1\n"
              "effects=1\n"
              "[common]\n"
              "language=de\n");
}

TEST_F(PreferencesStore, StoreWithoutSelectedLanguageLeavesTheStoredOne) {
    WriteFile("player.ini", "[common]\r\nlanguage=fr\r\n");
    // The other eight keys are still written; "wbuffer=0" below shows that the store did take
    // place.
    StorePreferences(Choices(ScreenSizeChoice::Size800x600, ColourDepthChoice::Bits32, true, true,
                             true, true, nullptr));
    const std::string file = ReadFile("player.ini");
    EXPECT_NE(file.find("[common]\r\nlanguage=fr\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("wbuffer=0"), std::string::npos) << file;
}

TEST_F(PreferencesStore, RefusedStoreNamesTheFileAndTheReason) {
    // A folder in the file's place refuses every write, even to root.
    std::filesystem::create_directory(PathOf("player.ini"));
    const StoreOutcome outcome = StorePreferences(Choices(
        ScreenSizeChoice::Size800x600, ColourDepthChoice::Bits16, true, true, true, true, "en"));
    EXPECT_FALSE(outcome.Stored);
    EXPECT_EQ(outcome.File, PathOf("player.ini"));
    // On this platform the reason is the errno value of the failed write.
    EXPECT_EQ(outcome.Error, static_cast<std::uint32_t>(EISDIR));
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("player.ini")));
    // The folder in the file's place is still the single entry, so a refused store leaves no
    // temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(PreferencesStore, GetIniCutsLongValuesTo254Characters) {
    const std::string value(300, 'v');
    WriteFile("long.ini", "[s]\nk=" + value + "\n");
    // The same cut as a profile read into 255 bytes, where one byte goes to the ending null.
    EXPECT_EQ(GETINI(PathOf("long.ini"), "s", "k", ""), value.substr(0, 254));
    EXPECT_EQ(GETINI(PathOf("long.ini"), "s", "other", "fallback"), "fallback");
    EXPECT_EQ(GETINI(PathOf("missing.ini"), "s", "k", ""), "");
}

// Empty strings do here what null does in ProfileFileWrite. The result is non-zero on success and
// 0 when refused.
TEST_F(PreferencesStore, SetIniWithEmptyValueOrKeyDeletes) {
    const std::string file = PathOf("player.ini");
    WriteFile("player.ini", "[video]\nmodex=800\nmodey=600\n[audio]\nmusic=1\n");
    EXPECT_NE(SETINI(file, "video", "modex", ""), 0);
    EXPECT_EQ(ReadFile("player.ini"), "[video]\nmodey=600\n[audio]\nmusic=1\n");
    // An empty key removes the whole section, here with "modey=600", and the value is ignored.
    EXPECT_NE(SETINI(file, "video", "", "ignored"), 0);
    EXPECT_EQ(ReadFile("player.ini"), "[audio]\nmusic=1\n");
    // No section: refused, nothing changes.
    EXPECT_EQ(SETINI(file, "", "music", "0"), 0);
    EXPECT_EQ(ReadFile("player.ini"), "[audio]\nmusic=1\n");
}

TEST_F(PreferencesStore, SetIniReportsARefusedWrite) {
    const std::string file = Folder() + "no-such-folder/player.ini";
    // The missing folder is not created on the way; the write is refused.
    EXPECT_EQ(SETINI(file, "video", "modex", "800"), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Runs without the fixture, so the real executable path is in force and the folder must hold the
// test program itself.
TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    std::string folder;
    ASSERT_TRUE(ProgramFolder(folder));
    ASSERT_FALSE(folder.empty());
    // The ending "/" is part of the result, because callers append file names directly.
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "settings_tests"));
}

TEST_F(PreferencesStore, LongExecutablePathIsKeptWhole) {
    // Deeper than the 255 bytes a fixed buffer would hold.
    std::string deep = Folder();
    // Eight levels of 41 characters make 328 on top of the test's folder, with each single name
    // short enough for the file system.
    for (int i = 0; i < 8; ++i) {
        deep += std::string(40, static_cast<char>('a' + i)) + "/";
    }
    ASSERT_GT(deep.size(), 300u);
    std::filesystem::create_directories(deep);
    NativeUseExecutablePath(deep + "VelorinSettings.exe");

    std::string folder;
    ASSERT_TRUE(ProgramFolder(folder));
    EXPECT_EQ(folder, deep);
    // Shadows are stored as off because a missing file would read as on; the check below thus
    // proves that this file was found.
    StorePreferences(Choices(ScreenSizeChoice::Size800x600, ColourDepthChoice::Bits16, false, true,
                             true, true, "en"));
    EXPECT_TRUE(std::filesystem::exists(deep + "player.ini"));
    EXPECT_FALSE(LoadPreferences(800, 16).Shadows);
    EXPECT_FALSE(Exists("player.ini"));
}

TEST_F(PreferencesStore, UnknownExecutablePathReadsDefaultsAndWritesNothing) {
    // Relative names would land in the current folder: make that this test's folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
    // This file is bait: reading it by its relative name would turn shadows off, and writing to it
    // would change its text.
    WriteFile("player.ini", "[performance]\nshadows=0\n");

    for (const bool unavailable : {true, false}) {
        if (unavailable) {
            NativeFailExecutablePath();
        } else {
            NativeUseExecutablePath("VelorinSettings.exe"); // no folder in the path at all
        }
        // The old text must be gone in both cases, even when the call fails. A path without a
        // folder counts as success with an empty folder.
        std::string folder = "stale";
        EXPECT_EQ(ProgramFolder(folder), !unavailable);
        EXPECT_EQ(folder, "");
        const Preferences read = LoadPreferences(1024, 32);
        EXPECT_TRUE(read.Shadows && read.Effects && read.Music && read.Sounds);
        // Nothing is written, and that is told: no file was stored.
        const StoreOutcome outcome =
            StorePreferences(Choices(ScreenSizeChoice::Size800x600, ColourDepthChoice::Bits16,
                                     false, false, false, false, "en"));
        EXPECT_FALSE(outcome.Stored);
        EXPECT_EQ(outcome.File, "");
        EXPECT_EQ(ReadFile("player.ini"), "[performance]\nshadows=0\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()),
                                std::filesystem::directory_iterator()),
                  1);
    }
    // The fixture deletes this folder afterwards, so later tests would otherwise run in a current
    // folder that no longer exists. The loop uses only EXPECT checks, which do not return early
    // and so let this line be reached.
    std::filesystem::current_path(before);
}
