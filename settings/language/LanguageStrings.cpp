// LanguageStrings: the language list, the texts of each language and the start code.
#include "language/LanguageStrings.h"

#include <algorithm>
#include <string_view>

#include "ProfileCalls.h"
#include "platform/Platform.h"

namespace velorin {

// Fills the window's language list from an ini file in the program's folder and puts a language's
// texts on the window's controls. LoadLanguageList has to run first: it appends each entry to
// LanguageTable and to the list control in the same pass, so one index serves both.
// SelectedLanguage turns the control's index back into a two-character code, and ApplyLanguage
// uses that code as the section to read texts from. A missing file or an empty value leaves the
// captions as they are.
std::vector<LanguageEntry> LanguageTable;

namespace {

constexpr std::string_view LanguageFileName = "language.ini";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// FillField copies text into a fixed field: cut to its width, blank padded.
template <std::size_t Width>
void FillField(std::array<char, Width>& field, std::string_view text) {
    // Blanks go in first because the field has no terminating zero: "de" in a field of two fills
    // it, while "d" becomes "d ".
    field.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), Width), field.begin());
}

// EntryOf reads one piece of the list: code, then name; later fields are ignored.
LanguageEntry EntryOf(std::string_view piece) {
    LanguageEntry entry{};
    const std::size_t firstComma = piece.find(',');
    const std::string_view code = piece.substr(0, firstComma);
    std::string_view name;
    // "de,Deutsch,x" gives the code "de" and the name "Deutsch". Without a comma the whole piece
    // is the code and the name stays blank.
    if (firstComma != std::string_view::npos) {
        name = piece.substr(firstComma + 1);
        name = name.substr(0, name.find(','));
    }
    FillField(entry.Code, code);
    FillField(entry.Name, name);
    return entry;
}

std::string CodeText(const std::array<char, 2>& code) { return std::string(code.data(), code.size()); }

// The shipped languages and the code page each one's texts are written in.
struct LanguageCodePageRow {
    const char* Code;
    std::uint32_t CodePage;
};

constexpr LanguageCodePageRow LanguageCodePages[] = {
    {"en", 1252}, {"de", 1252}, {"fr", 1252}, {"es", 1252},
    {"it", 1252}, {"pt", 1252}, {"pl", 1250}, {"ru", 1251},
};

} // namespace

std::uint32_t LanguageCodePage(const std::array<char, 2>& code) {
    for (const LanguageCodePageRow& row : LanguageCodePages) {
        // Both characters must match exactly, so "DE" finds no row and gets 0.
        if (code[0] == row.Code[0] && code[1] == row.Code[1]) {
            return row.CodePage;
        }
    }
    return 0;
}

std::string StartLanguageCode(const char* commandLine) {
    const std::string_view line = commandLine != nullptr ? commandLine : "";
    std::size_t position = 0;
    if (!line.empty() && line[0] == '"') {
        // A quoted name ends at its closing quote; a name never closed takes the whole line.
        const std::size_t closing = line.find('"', 1);
        // For "C:\a b\p.exe" in quotes followed by de, the position lands on the blank after the
        // closing quote, and the loop below moves it on to the d.
        position = closing == std::string_view::npos ? line.size() : closing + 1;
    } else {
        while (position < line.size() && !IsBlank(line[position])) {
            ++position;
        }
    }
    while (position < line.size() && IsBlank(line[position])) {
        ++position;
    }
    const std::string code(line.substr(position));
    return code.empty() ? std::string("ru") : code;
}

void LoadLanguageList(const std::string& startCode) {
    // Emptied before the file is looked for, so a failed load leaves no old entries. The control
    // is not emptied here; its indices match the table only if it held no items at the call.
    LanguageTable.clear();
    PathText file;
    if (!ProgramFile(LanguageFileName, file)) {
        return;
    }
    const std::string list = GETINI(file, "common", "langs", "");
    if (list.empty()) {
        return;
    }
    std::string_view rest = list;
    int selected = -1;
    for (;;) {
        const std::size_t semicolon = rest.find(';');
        const LanguageEntry entry = EntryOf(rest.substr(0, semicolon));
        LanguageTable.push_back(entry);
        PlatformAddListItem(LanguageListControl, std::string(entry.Name.data(), entry.Name.size()),
                            LanguageCodePage(entry.Code));
        if (CodeText(entry.Code) == startCode) {
            selected = static_cast<int>(LanguageTable.size()) - 1;
        }
        // The last piece has no semicolon after it, so the test comes after the entry is added. A
        // list ending in a semicolon therefore gets one more, blank entry.
        if (semicolon == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(semicolon + 1);
    }
    if (selected >= 0) {
        PlatformSelectListItem(LanguageListControl, selected);
    }
}

void ApplyLanguage(const std::string& code) {
    PathText file;
    if (!ProgramFile(LanguageFileName, file)) {
        return;
    }
    for (const LanguageTarget& target : LanguageTargets) {
        SetTextFromIni(file, code, target.Key, target.Target);
    }
}

void SetTextFromIni(const PathText& file, const std::string& section, const std::string& key,
                    int target) {
    // With an empty default, a missing key and an empty value look the same, and both keep the
    // present caption.
    const std::string text = GETINI(file, section, key, "");
    if (!text.empty()) {
        PlatformSetTargetText(target, text);
    }
}

bool SelectedLanguage(std::array<char, 2>& code) {
    const int selected = PlatformSelectedListItem(LanguageListControl);
    // The index comes from the control, not from the table, so both ends are checked before it is
    // used; -1 means nothing is selected.
    if (selected < 0 || static_cast<std::size_t>(selected) >= LanguageTable.size()) {
        return false;
    }
    code = LanguageTable[static_cast<std::size_t>(selected)].Code;
    return true;
}

std::string ShownLanguage(const std::string& startCode) {
    std::array<char, 2> code{};
    return SelectedLanguage(code) ? CodeText(code) : startCode;
}

std::string StoreFailedText(const std::string& code) {
    PathText file;
    std::string text;
    if (ProgramFile(LanguageFileName, file)) {
        text = GETINI(file, code, StoreFailedKey, "");
    }
    // Any %1 and %2 are still in the returned text, for the caller to fill.
    return text.empty() ? std::string(StoreFailedBuiltIn) : text;
}

void ApplySelectedLanguage() {
    std::array<char, 2> code{};
    if (SelectedLanguage(code)) {
        ApplyLanguage(CodeText(code));
    }
}

} // namespace velorin
