// The language list from "language.ini", the texts each language replaces,
// and the start language taken from the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramFolderFixture.h"
#include "language/LanguageStrings.h"
#include "NativeProfilePlatform.h"
#include "platform/WindowDouble.h"

using namespace velorin;

namespace {

// Cases write a language.ini, run the language functions on it, and read the outcome from two
// globals: LanguageTable, and WindowDouble, which stands in for the window. Since WindowDouble
// outlives a single load, the looping cases reset it before each input. Cases about texts call
// ShowBuiltInTexts first, so a later check can tell a replaced text from one left alone.
class LanguageStrings : public settingstest::ProgramFolderTest {
  protected:
    // Shows every target's built-in text, as the window does when it is created.
    void ShowBuiltInTexts() {
        for (const LanguageTarget& target : LanguageTargets) {
            PlatformSetTargetText(target.Target, target.BuiltInText);
        }
        // Zeroed last, so that the count covers what a case applies afterwards and not the
        // built-in texts put in just above.
        WindowDouble.TextWrites = 0;
    }

    std::string TextOf(const char* key) {
        for (const LanguageTarget& target : LanguageTargets) {
            if (std::string(target.Key) == key) {
                return WindowDouble.Texts[target.Target];
            }
        }
        // ADD_FAILURE records the failure but does not leave the function, so a value must still
        // be returned. A mistyped key thus fails the test even where the caller expects an empty
        // text.
        ADD_FAILURE() << "no target " << key;
        return "";
    }
};

// Builds the fixed-width form of a field by cutting first and then filling with blanks. With width
// 2, "eng" becomes "en", "x" becomes "x " and an empty text becomes two blanks.
std::string Padded(const std::string& text, std::size_t width) {
    std::string padded = text.substr(0, width);
    padded.resize(width, ' ');
    return padded;
}

// The explicit lengths take the whole field, padding blanks included, and do not rely on a
// terminating zero.
std::string CodeOf(const LanguageEntry& entry) { return std::string(entry.Code.data(), 2); }
std::string NameOf(const LanguageEntry& entry) { return std::string(entry.Name.data(), 64); }

} // namespace

TEST_F(LanguageStrings, ListEntriesFollowTheLangsText) {
    struct ListCase {
        const char* Langs;
        std::vector<std::pair<std::string, std::string>> Entries; // code, name before padding
    };
    // Six characters longer than the 64 kept of a name, so the last check of this test sees a cut.
    const std::string longName(70, 'n');
    const ListCase cases[] = {
        {"en,English;ru,Russian", {{"en", "English"}, {"ru", "Russian"}}},
        {"en,English;", {{"en", "English"}, {"", ""}}},   // trailing ";": a blank last entry
        {"de", {{"de", ""}}},                              // no ",": a blank name
        {"x,Ex;eng,English", {{"x", "Ex"}, {"en", "English"}}}, // padded and cut codes
        {"fr,French,Francais,extra", {{"fr", "French"}}},  // later fields ignored
        {";;", {{"", ""}, {"", ""}, {"", ""}}},            // empty pieces count
        {"it, Italiano ", {{"it", " Italiano "}}},         // blanks inside are kept
    };
    for (const ListCase& c : cases) {
        ResetWindowDouble();
        WriteFile("language.ini", std::string("[common]\nlangs=") + c.Langs + "\n");
        LoadLanguageList("en");
        // Both sizes are asserted, not just expected, because the loop below indexes the table and
        // the list by the expected count and would run past a shorter one.
        ASSERT_EQ(LanguageTable.size(), c.Entries.size()) << c.Langs;
        ASSERT_EQ(WindowDouble.ListItems.size(), c.Entries.size()) << c.Langs;
        for (std::size_t i = 0; i < c.Entries.size(); ++i) {
            EXPECT_EQ(CodeOf(LanguageTable[i]), Padded(c.Entries[i].first, 2)) << c.Langs;
            EXPECT_EQ(NameOf(LanguageTable[i]), Padded(c.Entries[i].second, 64)) << c.Langs;
            // The list shows all 64 characters of the name.
            EXPECT_EQ(WindowDouble.ListItems[i], NameOf(LanguageTable[i])) << c.Langs;
        }
    }

    ResetWindowDouble();
    WriteFile("language.ini", "[common]\nlangs=en," + longName + "\n");
    LoadLanguageList("en");
    ASSERT_EQ(LanguageTable.size(), 1u);
    EXPECT_EQ(NameOf(LanguageTable[0]), longName.substr(0, 64));
}

TEST_F(LanguageStrings, EachNameIsReadInItsOwnLanguagesCodePage) {
    // The names as the shipped file holds them: French and Portuguese in
    // Windows-1252, Polish in Windows-1250, Russian in Windows-1251; a code of
    // no shipped language is read in the system's ANSI code page.
    WriteFile("language.ini", "[common]\nlangs=en,English;fr,Fran\347ais;pt,Portugu\xeas;"
                              "pl,J\xeazyk polski;ru,\xd0\xf3\xf1\xf1\xea\xe8\xe9;"
                              "de,Deutsch;es,Espa\xf1ol;it,Italiano;cs,\310e\232tina;"
                              "EN,English\n");
    LoadLanguageList("ru");
    const std::vector<std::uint32_t> pages = {1252, 1252, 1252, 1250, 1251, 1252, 1252, 1252, 0, 0};
    EXPECT_EQ(WindowDouble.ListCodePages, pages);
    ASSERT_EQ(WindowDouble.ListItems.size(), pages.size());
    // The bytes go to the list as the file holds them, the code unchanged.
    EXPECT_EQ(WindowDouble.ListItems[4], Padded("\xd0\xf3\xf1\xf1\xea\xe8\xe9", 64));
    EXPECT_EQ(CodeOf(LanguageTable[4]), "ru");
    EXPECT_EQ(WindowDouble.Selection, 4);
}

TEST_F(LanguageStrings, StoreFailureTextIsTheShownLanguagesOrEnglish) {
    WriteFile("language.ini", "[common]\nlangs=en,English;de,Deutsch;fr,Francais\n"
                              "[de]\nmsg1015=Nicht gespeichert in %1: %2.\n"
                              "[fr]\nmsg1015=\n[ru]\nmsg1015=Ne sokhraneno v %1: %2.\n");
    LoadLanguageList("de");
    // The selected entry's language, whatever the start code was.
    EXPECT_EQ(ShownLanguage("ru"), "de");
    EXPECT_EQ(StoreFailedText(ShownLanguage("ru")), "Nicht gespeichert in %1: %2.");
    PlatformSelectListItem(LanguageListControl, 2); // "fr": an empty value
    EXPECT_EQ(StoreFailedText(ShownLanguage("ru")), StoreFailedBuiltIn);

    // No entry selected: the start language's texts show, and so does its message.
    ResetWindowDouble();
    LoadLanguageList("ru");
    EXPECT_EQ(ShownLanguage("ru"), "ru");
    EXPECT_EQ(StoreFailedText("ru"), "Ne sokhraneno v %1: %2.");
    EXPECT_EQ(StoreFailedText("it"), StoreFailedBuiltIn);

    NativeFailExecutablePath();
    EXPECT_EQ(StoreFailedText("de"), StoreFailedBuiltIn);
}

TEST(FillPlaceholders, PutsTheFileAndTheReasonInTheirPlaces) {
    struct FillCase {
        const char* Pattern;
        const char* Text;
    };
    const FillCase cases[] = {
        {"Not stored in %1: %2.", "Not stored in C:\\Games\\player.ini: %1 %2 denied."},
        {"%2 (%1)", "%1 %2 denied (C:\\Games\\player.ini)"},
        {"%1 %1", "C:\\Games\\player.ini C:\\Games\\player.ini"},
        {"100% %3 %", "100% %3 %"},
        {"%%1", "%C:\\Games\\player.ini"},
        {"", ""},
    };
    for (const FillCase& c : cases) {
        // The reason holds placeholders of its own, which are not filled in again.
        EXPECT_EQ(FillPlaceholders<char>(c.Pattern, "C:\\Games\\player.ini", "%1 %2 denied"),
                  c.Text)
            << c.Pattern;
    }
}

// Selected is the list index, or -1 for no selection. The start code is compared unpadded with the
// stored two-character code, so "x" misses the stored "x " and "eng" misses the stored "en". With
// "en" listed at 0 and 2, the later entry wins and 2 is expected.
TEST_F(LanguageStrings, StartCodeSelectsTheLastExactMatch) {
    struct SelectionCase {
        const char* Langs;
        const char* StartCode;
        int Selected;
    };
    const SelectionCase cases[] = {
        {"en,English;ru,Russian", "ru", 1},
        {"en,English;ru,Russian", "en", 0},
        {"en,English;ru,Russian", "EN", -1},  // letter case counts
        {"en,English;ru,Russian", "eng", -1}, // a three-letter start code matches nothing
        {"eng,English", "en", 0},             // a three-letter listed code is cut to two
        {"x,Ex", "x", -1},                    // the listed code is "x " ...
        {"x,Ex", "x ", 0},                    // ... with its blank
        {"en,English;de,Deutsch;en,Englisch", "en", 2},
        {"en,English;ru,Russian", "de", -1},
    };
    for (const SelectionCase& c : cases) {
        ResetWindowDouble();
        WriteFile("language.ini", std::string("[common]\nlangs=") + c.Langs + "\n");
        LoadLanguageList(c.StartCode);
        EXPECT_EQ(WindowDouble.Selection, c.Selected) << c.Langs << " / " << c.StartCode;
        std::array<char, 2> code{};
        // SelectedLanguage must agree with the list: it returns true exactly when an entry was
        // selected.
        EXPECT_EQ(SelectedLanguage(code), c.Selected >= 0);
    }
}

TEST_F(LanguageStrings, MissingFileOrListLeavesEverythingEmpty) {
    // The null entry stands for a missing file and has to stay first: the loop never deletes
    // language.ini, so after any other entry the file would exist. The last entry has a good list
    // under the wrong section name.
    const char* const files[] = {nullptr, "[common]\nother=1\n", "[common]\nlangs=\n",
                                 "[Languages]\nlangs=en,English\n"};
    for (const char* file : files) {
        ResetWindowDouble();
        if (file != nullptr) {
            WriteFile("language.ini", file);
        }
        LoadLanguageList("ru");
        EXPECT_TRUE(LanguageTable.empty());
        EXPECT_TRUE(WindowDouble.ListItems.empty());
        EXPECT_EQ(WindowDouble.Selection, -1);
        std::array<char, 2> code{};
        EXPECT_FALSE(SelectedLanguage(code));
    }
    // A table from before is not kept.
    WriteFile("language.ini", "[common]\nlangs=en,English\n");
    // Fills the table, so that the load from the emptied file has something to clear.
    LoadLanguageList("en");
    WriteFile("language.ini", "");
    LoadLanguageList("en");
    EXPECT_TRUE(LanguageTable.empty());
}

TEST_F(LanguageStrings, ApplySetsOnlyTheTextsTheSectionHas) {
    WriteFile("language.ini",
              "[common]\n"
              "langs=en,English;de,Deutsch\n"
              "[de]\n"
              "msg1000=Aendern Sie die Einstellungen.\n"
              "msg1005=Schatten:\n"
              "msg1006=\n"          // empty: skipped
              "msg1014=Velorin Einstellungen\n"
              "msg1015=not a target\n");
    ShowBuiltInTexts();
    ApplyLanguage("de");
    // The three writes are msg1000, msg1005 and msg1014. The empty msg1006 and the unknown msg1015
    // cause none.
    EXPECT_EQ(WindowDouble.TextWrites, 3);
    EXPECT_EQ(TextOf("msg1000"), "Aendern Sie die Einstellungen.");
    EXPECT_EQ(TextOf("msg1005"), "Schatten:");
    EXPECT_EQ(TextOf("msg1006"), "Extended graphic effects:");
    EXPECT_EQ(WindowDouble.Texts[PlatformTitleTarget], "Velorin Einstellungen");
    EXPECT_EQ(TextOf("msg1013"), "Done");

    // A code without a section changes nothing.
    ApplyLanguage("ru");
    // The counter was not reset in between, so an unchanged 3 means the second call wrote nothing.
    EXPECT_EQ(WindowDouble.TextWrites, 3);
}

TEST_F(LanguageStrings, SwitchingKeepsTextsTheNewLanguageLacks) {
    std::string file = "[common]\nlangs=de,Deutsch;fr,Francais\n[de]\n";
    // Gives each target a German text, so that one left over from German differs from the built-in
    // text.
    for (const LanguageTarget& target : LanguageTargets) {
        file += std::string(target.Key) + "=de " + target.Key + "\n";
    }
    file += "[FR]\nmsg1004=Performances\nmsg1014=Preferences de Velorin\n";
    WriteFile("language.ini", file);
    ShowBuiltInTexts();
    LoadLanguageList("de");
    ApplyLanguage("de");
    for (const LanguageTarget& target : LanguageTargets) {
        EXPECT_EQ(WindowDouble.Texts[target.Target], std::string("de ") + target.Key);
    }

    // The user picks the second entry; section names match without regard to case.
    PlatformSelectListItem(LanguageListControl, 1);
    ApplySelectedLanguage();
    EXPECT_EQ(TextOf("msg1004"), "Performances");
    EXPECT_EQ(TextOf("msg1014"), "Preferences de Velorin");
    // French has no msg1005, and the German text stays: applying a language does not first put the
    // built-in texts back.
    EXPECT_EQ(TextOf("msg1005"), "de msg1005");
}

TEST_F(LanguageStrings, OneLetterEntryAsksForItsCodeWithTheBlank) {
    // The profile lookup ignores the blank around a section name, so "x " finds [x].
    WriteFile("language.ini", "[common]\nlangs=en,English;x,Ex\n[x]\nmsg1013=Fertig\n");
    ShowBuiltInTexts();
    LoadLanguageList("x");
    // The unpadded "x" does not equal the stored "x ", so nothing is selected, yet applying the
    // same code still finds its section.
    EXPECT_EQ(WindowDouble.Selection, -1);
    ApplyLanguage("x");
    EXPECT_EQ(TextOf("msg1013"), "Fertig");

    // Takes "Fertig" away again, so that the last check can pass only through
    // ApplySelectedLanguage.
    ShowBuiltInTexts();
    PlatformSelectListItem(LanguageListControl, 1);
    std::array<char, 2> code{};
    ASSERT_TRUE(SelectedLanguage(code));
    EXPECT_EQ(std::string(code.data(), 2), "x ");
    ApplySelectedLanguage();
    EXPECT_EQ(TextOf("msg1013"), "Fertig");
}

// Selecting a list entry and applying a section are independent: the start code "ru" leaves the
// selection at -1 while its texts are still shown.
TEST_F(LanguageStrings, UnlistedStartCodeStillAppliesItsSection) {
    // An empty command line means "ru"; "ru" is not listed but has a section.
    WriteFile("language.ini", "[common]\nlangs=en,English\n[ru]\nmsg1012=Otmena\n");
    ShowBuiltInTexts();
    const std::string start = StartLanguageCode("VelorinSettings.exe");
    LoadLanguageList(start);
    ApplyLanguage(start);
    EXPECT_EQ(WindowDouble.Selection, -1);
    EXPECT_EQ(TextOf("msg1012"), "Otmena");
    // Without a selection, picking nothing applies nothing.
    WindowDouble.TextWrites = 0;
    ApplySelectedLanguage();
    EXPECT_EQ(WindowDouble.TextWrites, 0);
}

// The file holds both a list and a text for "en", so the empty results come from the failed path
// lookup and not from missing data.
TEST_F(LanguageStrings, UnknownFolderReadsNoLanguageFile) {
    WriteFile("language.ini", "[common]\nlangs=en,English\n[en]\nmsg1013=OK\n");
    NativeFailExecutablePath();
    ShowBuiltInTexts();
    LoadLanguageList("en");
    ApplyLanguage("en");
    EXPECT_TRUE(LanguageTable.empty());
    EXPECT_TRUE(WindowDouble.ListItems.empty());
    EXPECT_EQ(WindowDouble.TextWrites, 0);
}

// The program name ends at its closing quote, or at the first blank or tab when unquoted. Blanks
// before the argument are dropped and those after it kept, so "   en  " gives "en  ". If nothing
// remains, or the quote is never closed, the result is "ru".
TEST(StartLanguageCode, IsTheWholeArgumentText) {
    struct CommandLineCase {
        const char* CommandLine;
        const char* Code;
    };
    const CommandLineCase cases[] = {
        {"VelorinSettings.exe en", "en"},
        {"VelorinSettings.exe", "ru"},
        {"VelorinSettings.exe   ", "ru"},
        {"", "ru"},
        {"\"C:\\Program Files\\Velorin\\VelorinSettings.exe\" de", "de"},
        {"\"C:\\Program Files\\Velorin\\VelorinSettings.exe\"de", "de"},
        {"\"C:\\Program Files\\Velorin\\VelorinSettings.exe\"", "ru"},
        {"VelorinSettings.exe   en  ", "en  "}, // trailing blanks kept
        {"VelorinSettings.exe\ten", "en"},
        {"VelorinSettings.exe en fr", "en fr"},
        {"VelorinSettings.exe EN", "EN"},
        {"\"C:\\never closed en", "ru"},
        {"\"\" en", "en"},
    };
    for (const CommandLineCase& c : cases) {
        EXPECT_EQ(StartLanguageCode(c.CommandLine), c.Code) << c.CommandLine;
    }
    // A null command line counts as one without an argument.
    EXPECT_EQ(StartLanguageCode(nullptr), "ru");
}
