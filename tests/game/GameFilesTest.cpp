// The game's texts from "language.ini" and its preferences from "player.ini",
// read through the profile calls from files in a fresh folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "FileBytes.h"
#include "prefs/GamePreferences.h"
#include "store/PreferencesStore.h"
#include "texts/WindowTexts.h"

namespace {

// ScratchFolder: a folder made exclusively under a new name, removed at the end.
class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        std::mt19937 random(seed());
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && folder.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("velorin-game-test-" + std::to_string(random()));
            std::error_code error;
            // create_directory returns false without an error when the folder already exists, so
            // an existing folder is never taken over and the next random name is tried. The
            // error_code form also turns a real failure into another attempt instead of an
            // exception.
            if (std::filesystem::create_directory(candidate, error)) {
                folder = candidate;
            }
        }
        // A fatal failure here keeps the test body from running, so no test writes to paths built
        // from an empty folder.
        ASSERT_FALSE(folder.empty()) << "no scratch folder";
        // The loaded texts are shared by the whole process. Loading from a file that does not
        // exist puts all of them back to English, so a test does not depend on which one ran
        // before it.
        game::LoadTexts(Path("missing.ini"), "en");
    }
    void TearDown() override {
        // The error is taken and ignored, so a folder that cannot be removed does not fail a test
        // that has passed.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Path: the file's path in the platform's path characters, as the game reads it.
    velorin::PathText Path(const std::string& name) const { return (folder / name).native(); }
    // A failed write is recorded as a test failure but does not stop the test; the path is
    // returned either way, ready for the call that reads the file.
    velorin::PathText Write(const std::string& name, const std::string& bytes) const {
        EXPECT_TRUE(testfiles::WriteFileBytes((folder / name).string(), bytes));
        return Path(name);
    }

  private:
    // Empty until SetUp has made a folder; the loop there and its final check both rely on this.
    std::filesystem::path folder;
};

using GameTextsTest = ScratchFolder;
using GamePreferencesTest = ScratchFolder;

// Loads no texts itself, so it needs the English ones to be in force when it runs.
TEST(GameTextFormat, TheGamesTextsTakeTheCoresPlaceholders) {
    // The game's texts are filled by the front-end core's one rule.
    EXPECT_EQ(game::FormatText(game::TextId::ComputerPlayed, {"g8f6", "Nf6"}), "The computer played g8f6 (Nf6).");
    EXPECT_EQ(game::FormatText(game::TextId::CapturedBy, {"White", "N P"}), "White took: N P");
}

TEST_F(GameTextsTest, SectionValuesReplaceTextsAndTheRestStayEnglish) {
    // The doubled backslashes put a backslash and a letter into the file, not a control character.
    // LoadTexts has to turn \t into a tab and \n into a carriage return and line feed.
    const velorin::PathText file = Write("language.ini",
                                   "[common]\r\nlangs=en,English;de,Deutsch\r\n"
                                   "[de]\r\nmsg2000=Velorin Schach\r\nmsg2015=\r\n"
                                   "msg2002=Neue Partie\\tStrg+N\r\nmsg2040=Zeile 1\\nZeile 2\r\n"
                                   "[en]\r\nmsg2000=Velorin Chess\r\n");
    game::LoadTexts(file, "de");
    EXPECT_EQ(game::Text(game::TextId::Title), "Velorin Schach");
    EXPECT_EQ(game::Text(game::TextId::MenuNewWhite), "Neue Partie\tStrg+N");
    EXPECT_EQ(game::Text(game::TextId::HelpText), "Zeile 1\r\nZeile 2");
    // An empty value and a missing key keep the built-in English.
    EXPECT_EQ(game::Text(game::TextId::YourMove), "Your move.");
    EXPECT_EQ(game::Text(game::TextId::Thinking), game::BuiltInText(game::TextId::Thinking));
    // Another language replaces only its own keys; the others go back to English.
    game::LoadTexts(file, "en");
    // The [en] section is read like any other language: its title wins over the built-in
    // "Velorin".
    EXPECT_EQ(game::Text(game::TextId::Title), "Velorin Chess");
    EXPECT_EQ(game::Text(game::TextId::MenuNewWhite), "New game as &White\tCtrl+N");
    // A section the file does not have, and no file at all: all English.
    game::LoadTexts(file, "fr");
    EXPECT_EQ(game::Text(game::TextId::Title), "Velorin");
    game::LoadTexts(Path("nothing.ini"), "de");
    EXPECT_EQ(game::Text(game::TextId::Title), "Velorin");
}

// A text's key follows from its place in the enum: index 2 is msg2002. Inserting or reordering ids
// would therefore shift the keys that existing language files use. Count only marks the end and
// has no text.
TEST_F(GameTextsTest, EveryTextHasItsOwnKeyAndEnglish) {
    for (int i = 0; i < static_cast<int>(game::TextId::Count); ++i) {
        const auto id = static_cast<game::TextId>(i);
        EXPECT_EQ(std::string(game::TextKey(id)), "msg" + std::to_string(2000 + i));
        EXPECT_FALSE(std::string(game::BuiltInText(id)).empty());
    }
}

struct PreferencesCase {
    const char* Name;
    const char* File; // null: no file
    int Width;
    int Height;
    int Depth;
    bool Shadows, Effects, Music, Sounds;
    const char* Language;
};

// A switch whose key is missing is on, while a key that is present must hold 1: both the empty
// shadows and effects=yes count as off. A depth of 24 falls back to 32.
const PreferencesCase PreferencesCases[] = {
    {"no file", nullptr, 800, 600, 32, true, true, true, true, "en"},
    {"empty file", "", 800, 600, 32, true, true, true, true, "en"},
    {"as the preferences program writes it",
     "[video]\r\nmodex=1280\r\nmodey=1024\r\ndepth=16\r\nwbuffer=1\r\n[performance]\r\nshadows=0\r\n"
     "effects=1\r\n[audio]\r\nmusic=0\r\nsounds=1\r\n[common]\r\nlanguage=de\r\n",
     1280, 1024, 16, false, true, false, true, "de"},
    {"1024 wide", "[video]\r\nmodex=1024\r\nmodey=768\r\ndepth=32\r\n", 1024, 768, 32, true, true, true,
     true, "en"},
    {"an unknown width and depth", "[video]\r\nmodex=1920\r\ndepth=24\r\n", 800, 600, 32, true, true,
     true, true, "en"},
    {"switches off by any other text", "[performance]\r\nshadows=\r\neffects=yes\r\n[audio]\r\nmusic=0\r\n",
     800, 600, 32, false, false, false, true, "en"},
    // The profile calls cut the blanks at a value's end.
    {"a one-letter code", "[common]\r\nlanguage=x \r\n", 800, 600, 32, true, true, true, true, "x"},
};

// The stored size counts only when modex and modey together name a known size. Otherwise both are
// dropped and the display's width decides: 1280 x 768 on a display 1600 wide gives 1024 x 768, not
// 1280 x 1024. A valid pair is kept even where a larger size would be proposed.
TEST_F(GamePreferencesTest, WithoutASizeTheGameTakesWhatThePreferencesProgramProposes) {
    const struct {
        const char* Name;
        const char* File; // null: no file
        std::uint32_t Display;
        int Width, Height;
    } cases[] = {
        {"no file, a wide display", nullptr, 1600, 1024, 768},
        {"no file, a narrow display", nullptr, 800, 800, 600},
        {"modex without modey", "[video]\r\nmodex=800\r\n", 1280, 1024, 768},
        {"modey without modex", "[video]\r\nmodey=1024\r\n", 1600, 1024, 768},
        {"a pair that is no size", "[video]\r\nmodex=1280\r\nmodey=768\r\n", 1600, 1024, 768},
        {"800 x 600 named on a wide display", "[video]\r\nmodex=800\r\nmodey=600\r\n", 1600, 800, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The folder is kept from row to row, so rows without a file use a name that is never
        // written; player.ini could still be there from an earlier row.
        const velorin::PathText file = c.File != nullptr ? Write("player.ini", c.File) : Path("absent.ini");
        const game::GamePreferences p = game::ReadGamePreferences(file, c.Display);
        EXPECT_EQ(p.ScreenWidth, c.Width);
        EXPECT_EQ(p.ScreenHeight, c.Height);
        // Ties the default to the shared proposal function as well as to the table, so the two
        // cannot drift apart unnoticed.
        const velorin::ScreenSizeChoice proposed = velorin::ProposedScreenSize(c.Display);
        if (c.File == nullptr) {
            EXPECT_EQ(p.ScreenWidth, proposed == velorin::ScreenSizeChoice::Size1024x768 ? 1024 : 800);
        }
    }
}

TEST_F(GamePreferencesTest, ReadsWhatThePreferencesProgramStores) {
    for (const PreferencesCase& c : PreferencesCases) {
        SCOPED_TRACE(c.Name);
        const velorin::PathText file = c.File != nullptr ? Write("player.ini", c.File) : Path("absent.ini");
        // On a display 800 pixels wide, where the size proposed is 800 x 600.
        const game::GamePreferences p = game::ReadGamePreferences(file, 800);
        EXPECT_EQ(p.ScreenWidth, c.Width);
        EXPECT_EQ(p.ScreenHeight, c.Height);
        EXPECT_EQ(p.Depth, c.Depth);
        EXPECT_EQ(p.Shadows, c.Shadows);
        EXPECT_EQ(p.Effects, c.Effects);
        EXPECT_EQ(p.Music, c.Music);
        EXPECT_EQ(p.Sounds, c.Sounds);
        EXPECT_EQ(p.Language, c.Language);
    }
}

// The frame takes 8 by 58 pixels, so 800 x 600 just fits into 808 x 658. For 1280 x 1024 in a work
// area of the same size, 1272 x 966 is left and the height is the tighter limit. The expected
// numbers agree with a scale cut to thousandths: 966 / 1024 gives 0.943, and so 1207 x 965. The
// quarter limit goes before fitting: 800 x 600 stays at 200 x 150 even in 100 x 100.
TEST(GameClientSize, TheWantedSizeWhenItFitsElseScaledDownInProportion) {
    const struct {
        int WantedWidth, WantedHeight, WorkWidth, WorkHeight;
        int Width, Height;
    } cases[] = {
        {800, 600, 1600, 1200, 800, 600},
        {1280, 1024, 1600, 1200, 1280, 1024},
        {1280, 1024, 1280, 1024, 1207, 965},   // the frame does not fit beside it
        {1024, 768, 1024, 768, 946, 709},
        {800, 600, 808, 658, 800, 600},        // exactly room for client and frame
        {800, 600, 100, 100, 200, 150},        // never below a quarter
    };
    for (const auto& c : cases) {
        const game::ClientSize size =
            game::FitClientSize(c.WantedWidth, c.WantedHeight, c.WorkWidth, c.WorkHeight, 8, 58);
        // The rows have no names, so the message carries the inputs that identify the failing one.
        EXPECT_EQ(size.Width, c.Width) << c.WantedWidth << " in " << c.WorkWidth << " x " << c.WorkHeight;
        EXPECT_EQ(size.Height, c.Height) << c.WantedWidth << " in " << c.WorkWidth << " x " << c.WorkHeight;
    }
}

} // namespace
