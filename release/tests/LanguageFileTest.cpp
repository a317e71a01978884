// The language file that ships with the programs, read with the profile calls
// the programs use: every language listed has a section, every section has
// every text the English one has, and each text fits what the reader takes.
#include <gtest/gtest.h>

#include "ProfilePlatform.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The reader takes at most 254 characters of a value.
constexpr std::size_t LongestText = 254;

// The path comes from a build macro and is copied character by character into PathText, with no
// decoding of multi-byte characters.
velorin::PathText LanguageFile() {
    std::string path = VELORIN_LANGUAGE_FILE;
#if defined(_WIN32)
    // Wine shows the Linux file system as drive Z.
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    // The prefix fits an absolute path only: "/src/a.ini" has become "\src\a.ini" by now and ends
    // as "Z:\src\a.ini".
    path = "Z:" + path;
#endif
    return velorin::PathText(path.begin(), path.end());
}

// Value reads one value whole (a buffer far larger than any line).
std::string Value(const char* section, const char* key) {
    std::vector<char> buffer(8192);
    // With an empty default, a missing section, a missing key and an empty value all come back as
    // "", which is how the tests notice a text that is lacking.
    const std::uint32_t length = velorin::PlatformReadProfile(
        section, key, "", buffer.data(), static_cast<std::uint32_t>(buffer.size()),
        LanguageFile().c_str());
    return std::string(buffer.data(), length);
}

// Names lists the file's sections (null section) or a section's keys.
std::vector<std::string> Names(const char* section) {
    std::vector<char> buffer(65536);
    // A null key asks for names instead of a value; with a null section as well, the names are
    // those of the sections.
    const std::uint32_t length = velorin::PlatformReadProfile(
        section, nullptr, "", buffer.data(), static_cast<std::uint32_t>(buffer.size()),
        LanguageFile().c_str());
    std::vector<std::string> names;
    // The names lie end to end, each closed by a zero byte: for "de\0en\0", at goes from 0 to 3 to
    // 6. The loop ends at the returned length or at an empty name, whichever comes first.
    for (std::size_t at = 0; at < length && buffer[at] != '\0';) {
        names.emplace_back(&buffer[at]);
        at += names.back().size() + 1;
    }
    return names;
}

// One entry of the list in section "common", such as "de,Deutsch". Code is also the name of the
// section that holds the language's texts.
struct Language {
    std::string Code;
    std::string Name;
};

std::vector<Language> ListedLanguages() {
    std::vector<Language> languages;
    const std::string list = Value("common", "langs");
    std::size_t begin = 0;
    // The test is <= so that an empty list, or one ending in ';', still yields an entry with an
    // empty Code, which the two-character check then reports. For "en,English;de,Deutsch" (21
    // characters), begin goes 0, 11, 22 and the loop stops.
    while (begin <= list.size()) {
        std::size_t end = list.find(';', begin);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string entry = list.substr(begin, end - begin);
        const std::size_t comma = entry.find(',');
        // Only the first comma splits the entry; without one the whole entry becomes Code and Name
        // stays empty.
        languages.push_back(
            {entry.substr(0, comma), comma == std::string::npos ? "" : entry.substr(comma + 1)});
        begin = end + 1;
    }
    return languages;
}

// The bytes each Windows code page leaves undefined.
const std::map<std::string, std::set<unsigned char>> UndefinedBytes = {
    {"1250", {0x81, 0x83, 0x88, 0x90, 0x98}},
    {"1251", {0x98}},
    {"1252", {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
};

// The code page each shipped language is written in.
const std::map<std::string, std::string> CodePageOf = {
    {"en", "1252"}, {"de", "1252"}, {"fr", "1252"}, {"es", "1252"},
    {"it", "1252"}, {"pt", "1252"}, {"pl", "1250"}, {"ru", "1251"},
};

// LooksLikeUtf8 finds a multi-byte UTF-8 sequence, the mark of a file saved
// in the wrong encoding.
bool LooksLikeUtf8(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // 0xC2 to 0xF4 are the bytes that can begin a multi-byte sequence, and a continuation byte
        // has 10 as its top bits. A UTF-8 "ä" is C3 A4 and matches; in Windows-1252 it is E4, and
        // an ASCII letter after it rules a match out.
        if (lead >= 0xC2 && lead <= 0xF4 && (next & 0xC0) == 0x80) {
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            // A sequence that would run past the end of the text is no match, and the loop below
            // then reads nothing.
            bool whole = i + length <= text.size();
            for (std::size_t k = 1; whole && k < length; ++k) {
                whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            }
            if (whole) {
                return true;
            }
        }
    }
    return false;
}

TEST(ShippedLanguageFile, ListsEachLanguageOnceWithItsSection) {
    const std::string list = Value("common", "langs");
    EXPECT_LE(list.size(), LongestText) << "the language list does not fit the reader";
    const std::vector<std::string> sectionList = Names(nullptr);
    const std::set<std::string> sections(sectionList.begin(), sectionList.end());
    std::set<std::string> codes;
    for (const Language& language : ListedLanguages()) {
        EXPECT_EQ(language.Code.size(), 2u) << "entry '" << language.Code << "'";
        EXPECT_FALSE(language.Name.empty()) << "language " << language.Code << " has no name";
        EXPECT_TRUE(codes.insert(language.Code).second) << language.Code << " listed twice";
        EXPECT_EQ(sections.count(language.Code), 1u) << language.Code << " has no section";
    }
    // The reverse of the loop above: a section left behind after its language was taken off the
    // list fails here.
    for (const std::string& section : sections) {
        EXPECT_TRUE(section == "common" || codes.count(section) == 1)
            << "section " << section << " is not listed";
    }
    // A language dropped from both the list and the sections would satisfy the two loops above, so
    // the shipped codes are also checked by name.
    for (const char* code : {"en", "de", "fr", "es", "it", "pt", "pl", "ru"}) {
        EXPECT_EQ(codes.count(code), 1u) << code << " is missing";
    }
}

TEST(ShippedLanguageFile, EverySectionHasEveryTextOfTheEnglishOne) {
    const std::vector<std::string> englishKeys = Names("en");
    // English is the yardstick for the other languages, so its own keys are checked first; a text
    // missing there would otherwise be missed in every language.
    for (int number = 1000; number <= 1015; ++number) {
        const std::string key = "msg" + std::to_string(number);
        EXPECT_NE(std::find(englishKeys.begin(), englishKeys.end(), key), englishKeys.end())
            << "English lacks the window's text " << key;
    }
    for (const Language& language : ListedLanguages()) {
        for (const std::string& key : englishKeys) {
            const std::string text = Value(language.Code.c_str(), key.c_str());
            EXPECT_FALSE(text.empty()) << language.Code << " lacks " << key;
            // The size counts bytes, which equals characters in the single-byte code pages the
            // file uses.
            EXPECT_LE(text.size(), LongestText)
                << language.Code << " " << key << " is cut by the reader";
        }
    }
}

TEST(ShippedLanguageFile, StoreFailureTextNamesTheFileAndTheReasonOnce) {
    for (const Language& language : ListedLanguages()) {
        const std::string text = Value(language.Code.c_str(), "msg1015");
        for (const char* placeholder : {"%1", "%2"}) {
            const std::size_t first = text.find(placeholder);
            EXPECT_NE(first, std::string::npos) << language.Code << " lacks " << placeholder;
            // When the placeholder is absent, first is npos and first + 1 wraps to 0, so this
            // search covers the whole text, finds nothing and leaves only the check above to fail.
            EXPECT_EQ(text.find(placeholder, first + 1), std::string::npos)
                << language.Code << " has " << placeholder << " twice";
        }
    }
}

TEST(ShippedLanguageFile, TextsAreInTheirLanguagesCodePage) {
    for (const Language& language : ListedLanguages()) {
        const auto page = CodePageOf.find(language.Code);
        // A listed language without an entry in CodePageOf is skipped, so a new language needs one
        // there to be checked.
        if (page == CodePageOf.end()) {
            continue;
        }
        const std::set<unsigned char>& undefined = UndefinedBytes.at(page->second);
        std::string all = language.Name;
        for (const std::string& key : Names(language.Code.c_str())) {
            // The newline keeps the last byte of one value and the first of the next from being
            // taken for one UTF-8 sequence; the control byte check below lets it pass for that
            // reason.
            all += Value(language.Code.c_str(), key.c_str()) + "\n";
        }
        EXPECT_FALSE(LooksLikeUtf8(all)) << language.Code << " is written in UTF-8";
        for (const char c : all) {
            // Where char is signed, a byte such as 0xE4 would be negative and fail the comparison
            // with 0x20, hence the cast.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 || c == '\n')
                << language.Code << " holds control byte " << int(byte);
            EXPECT_EQ(undefined.count(byte), 0u) << language.Code << " holds byte " << int(byte)
                                                 << ", undefined in Windows-" << page->second;
        }
    }
}

} // namespace
