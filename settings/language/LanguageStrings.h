// LanguageStrings: the list of languages and each language's window texts from
// "language.ini", and the start language taken from the command line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ProfilePlatform.h"
#include "platform/Platform.h"

namespace velorin {

// LanguageEntry: one entry of the "langs" list, both fields blank padded.
struct LanguageEntry {
    std::array<char, 2> Code;
    std::array<char, 64> Name;
};

// The languages as listed, in order: entry i of the list (from 1) is
// LanguageTable[i - 1] and item i - 1 of the window's language list.
// Empty until LoadLanguageList fills it; written only there.
extern std::vector<LanguageEntry> LanguageTable;

// The control that shows the language list.
inline constexpr int LanguageListControl = 1002;

// LanguageTarget: a text that a language replaces, the window target that
// shows it (a control identifier, or PlatformTitleTarget for the title) and
// the text it shows before any language is applied.
struct LanguageTarget {
    const char* Key;
    int Target;
    const char* BuiltInText;
};

inline constexpr int LanguageTargetCount = 15;

inline constexpr std::array<LanguageTarget, LanguageTargetCount> LanguageTargets = {{
    {"msg1000", 1024,
     "Change the preferences or leave them at their default. Press 'Done' when ready, or "
     "'Cancel' to exit the app without storing the preferences."},
    {"msg1001", 1006, "Video"},
    {"msg1002", 1001, "Screen size"},
    {"msg1003", 1000, "Color depth"},
    {"msg1004", 1005, "Performance"},
    {"msg1005", 1020, "Show shadows:"},
    {"msg1006", 1021, "Extended graphic effects:"},
    {"msg1007", 1004, "Sound"},
    {"msg1008", 1022, "Music:"},
    {"msg1009", 1023, "Sound:"},
    {"msg1010", 1003, "Locale"},
    {"msg1011", 1026, "Language"},
    {"msg1012", 1007, "Cancel"},
    {"msg1013", 1008, "Done"},
    {"msg1014", PlatformTitleTarget, "Velorin Preferences"},
}};

// The text told when "Done" could not store the preferences: %1 is the file,
// %2 the reason. Not a caption of the window, so not among LanguageTargets.
inline constexpr const char* StoreFailedKey = "msg1015";
inline constexpr const char* StoreFailedBuiltIn =
    "The preferences could not be stored in %1: %2. Press 'Done' to try again, or 'Cancel' to "
    "exit without storing them.";

// LanguageCodePage is the code page a language's texts are written in: 1252
// for English, German, French, Spanish, Italian and Portuguese, 1250 for
// Polish, 1251 for Russian, 0 (the system's ANSI code page) for any other code.
std::uint32_t LanguageCodePage(const std::array<char, 2>& code);

// StartLanguageCode takes the start language from the whole command line:
// everything after the program's name (quoted or not) and the blanks after
// it, trailing blanks kept; "ru" when nothing is left.
std::string StartLanguageCode(const char* commandLine);

// LoadLanguageList fills LanguageTable and the language list from "langs" and
// selects the (last) entry whose code is exactly startCode.
void LoadLanguageList(const std::string& startCode);

// ApplyLanguage sets every target whose key has a non-empty value in the
// section named code; the others keep their texts.
void ApplyLanguage(const std::string& code);

// SetTextFromIni makes the value of key in section the target's text, unless
// the value is empty.
void SetTextFromIni(const PathText& file, const std::string& section, const std::string& key,
                    int target);

// SelectedLanguage copies the code of the entry selected in the language list.
// False when no entry is selected.
bool SelectedLanguage(std::array<char, 2>& code);

// ShownLanguage is the code whose texts the window shows: the selected
// entry's code, or startCode while no entry is selected.
std::string ShownLanguage(const std::string& startCode);

// StoreFailedText is the text of StoreFailedKey in the section named code,
// the built-in English one where the file has none.
std::string StoreFailedText(const std::string& code);

// FillPlaceholders puts first for every "%1" and second for every "%2" of
// pattern; the texts put in are not searched again.
template <typename Char>
std::basic_string<Char> FillPlaceholders(std::basic_string_view<Char> pattern,
                                         std::basic_string_view<Char> first,
                                         std::basic_string_view<Char> second) {
    std::basic_string<Char> text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == Char('%') && i + 1 < pattern.size() &&
            (pattern[i + 1] == Char('1') || pattern[i + 1] == Char('2'))) {
            text += pattern[i + 1] == Char('1') ? first : second;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// ApplySelectedLanguage applies the texts of the selected entry's code, both
// characters of it (after the user picked an entry). Nothing without a selection.
void ApplySelectedLanguage();

} // namespace velorin
