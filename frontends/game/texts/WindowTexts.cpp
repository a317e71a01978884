// WindowTexts: the table of the game's texts and their loading from "language.ini".
#include "texts/WindowTexts.h"

#include <array>
#include <cstddef>

#include "GameTexts.h"
#include "ProfileCalls.h"
#include "ProfilePlatform.h"

namespace game {

namespace {

// Sizes the table and the array of loaded texts from the enumeration, so a new identifier needs
// its row in the table before the order check below passes.
constexpr std::size_t TextCount = static_cast<std::size_t>(TextId::Count);

// The game's texts in the order of TextId; the keys continue the numbering of
// the preferences program's keys ("msg1000".."msg1014") from "msg2000".
constexpr std::array<TextRow, TextCount> TextTable = {{
    {TextId::Title, "msg2000", "Velorin"},
    {TextId::MenuGame, "msg2001", "&Game"},
    {TextId::MenuNewWhite, "msg2002", "New game as &White\tCtrl+N"},
    {TextId::MenuNewBlack, "msg2003", "New game as &Black"},
    {TextId::MenuStrength0, "msg2004", "Strength &0 (quick)"},
    {TextId::MenuStrength1, "msg2005", "Strength &1"},
    {TextId::MenuStrength2, "msg2006", "Strength &2 (strongest)"},
    {TextId::MenuTakeBack, "msg2007", "&Take back\tCtrl+Z"},
    {TextId::MenuOpen, "msg2008", "&Open...\tCtrl+O"},
    {TextId::MenuSave, "msg2009", "&Save...\tCtrl+S"},
    {TextId::MenuPreferences, "msg2010", "&Preferences..."},
    {TextId::MenuExit, "msg2011", "E&xit"},
    {TextId::MenuHelp, "msg2012", "&Help"},
    {TextId::MenuHowToPlay, "msg2013", "&How to play\tF1"},
    {TextId::MenuAbout, "msg2014", "&About Velorin"},
    {TextId::YourMove, "msg2015", "Your move."},
    {TextId::Thinking, "msg2016", "The computer is thinking..."},
    {TextId::ComputerPlayed, "msg2017", "The computer played %1 (%2)."},
    {TextId::WhiteToMove, "msg2018", "White to move"},
    {TextId::BlackToMove, "msg2019", "Black to move"},
    {TextId::YouPlayWhite, "msg2020", "You play White"},
    {TextId::YouPlayBlack, "msg2021", "You play Black"},
    {TextId::StrengthIs, "msg2022", "Strength %1"},
    {TextId::MovesHeading, "msg2023", "Moves"},
    {TextId::CapturedHeading, "msg2024", "Captured"},
    {TextId::LoadedGame, "msg2025", "(Half-move %1 does not follow from the one before: the moves from there on)"},
    {TextId::NewGameStarted, "msg2026", "New game: you play %1 at strength %2."},
    {TextId::StrengthNextGame, "msg2027", "Strength %1 from the next new game."},
    {TextId::Saved, "msg2028", "The game was saved to %1."},
    {TextId::SaveFailed, "msg2029", "The game was not saved: %1."},
    {TextId::LoadFailed, "msg2030", "Nothing was loaded: %1. The game is unchanged."},
    {TextId::Loaded, "msg2031", "The game from %1 was loaded."},
    {TextId::OpenTitle, "msg2032", "Open a saved game"},
    {TextId::SaveTitle, "msg2033", "Save the game"},
    {TextId::FileFilter, "msg2034", "Saved games (*.sav)|*.sav|PGN games (*.pgn)|*.pgn|All files (*.*)|*.*|"},
    {TextId::WaitForComputer, "msg2035", "Wait for the computer's move."},
    {TextId::TypedMove, "msg2036", "Your move: %1"},
    {TextId::TypedMoveInvalid, "msg2037",
     "'%1' is not a move: type the two squares, such as e2e4, then Enter."},
    {TextId::NoPreferencesProgram, "msg2038",
     "The preferences program could not be started from %1."},
    {TextId::HelpTitle, "msg2039", "How to play"},
    {TextId::HelpText, "msg2040",
     "Click a piece, then its square; or drag it there; or type the move (e2e4) and press Enter. "
     "Dots mark where a selected piece may go. Castle by moving the king two squares. A pawn on "
     "the last rank always becomes a queen."},
    {TextId::AboutTitle, "msg2041", "About Velorin"},
    {TextId::AboutText, "msg2042", "Velorin %1\r\nChess against the Corvane engine."},
    {TextId::EngineMissing, "msg2043",
     "The chess engine %1 could not be loaded. Reinstall the game."},
    {TextId::EngineCallMissing, "msg2044",
     "The chess engine %1 lacks the call %2. Reinstall the game."},
    {TextId::GameOverNote, "msg2045", "Start a new game from the Game menu."},
    {TextId::PromotionNote, "msg2046", "Your pawn became a queen."},
    {TextId::WhiteName, "msg2047", "White"},
    {TextId::BlackName, "msg2048", "Black"},
    {TextId::CapturedBy, "msg2049", "%1 took: %2"},
    {TextId::SaveQuestion, "msg2050", "Save the current game?"},
    {TextId::MenuResign, "msg2051", "&Resign..."},
    {TextId::ResignQuestion, "msg2052", "Resign this game? The computer wins it."},
    {TextId::PgnChoiceTitle, "msg2053", "Which game of the file?"},
    {TextId::ButtonOk, "msg2054", "OK"},
    {TextId::ButtonCancel, "msg2055", "Cancel"},
    {TextId::MenuEdit, "msg2056", "&Edit"},
    {TextId::MenuCopyFen, "msg2057", "&Copy position (FEN)\tCtrl+C"},
    {TextId::MenuPasteFen, "msg2058", "&Paste position (FEN)\tCtrl+V"},
    {TextId::FenCopied, "msg2059", "The position was copied to the clipboard as FEN."},
    {TextId::FenRefused, "msg2060", "The pasted position was not taken: %1. The game is unchanged."},
    {TextId::ClipboardNoText, "msg2061", "the clipboard holds no text"},
    {TextId::MenuRedo, "msg2062", "Re&do\tCtrl+Y"},
    {TextId::MenuHint, "msg2063", "&Hint\tCtrl+H"},
    {TextId::MenuFlip, "msg2064", "&Flip board\tCtrl+F"},
    {TextId::HintIs, "msg2065", "Hint: %1 (%2)."},
    {TextId::NoHint, "msg2066", "No hint: %1."},
    {TextId::NothingToRedo, "msg2067", "There is nothing to redo."},
    {TextId::Flipped, "msg2068", "The board is turned round; the game is unchanged."},
    {TextId::MenuNewGame, "msg2069", "&New game..."},
    {TextId::NewGameTitle, "msg2070", "New game"},
    {TextId::YourColour, "msg2071", "Your colour"},
    {TextId::StrengthHeading, "msg2072", "Strength"},
}};

// The texts as loaded; empty entries stand for the built-in English.
std::array<std::string, TextCount> LoadedTexts;

// The core's texts as loaded.
frontend::TextTable LoadedCoreTexts = frontend::EnglishTexts();

constexpr std::size_t IndexOf(TextId id) { return static_cast<std::size_t>(id); }

// Every row of the table stands at the index of its identifier.
constexpr bool TableInOrder() {
    // The compiler evaluates this loop. With the rows of MenuStrength0 and MenuStrength1 swapped,
    // index 4 would hold the identifier of index 5 and the result would be false.
    for (std::size_t i = 0; i < TextCount; ++i) {
        if (IndexOf(TextTable[i].Id) != i) {
            return false;
        }
    }
    return true;
}
// The lookups below index the table directly and do not compare Id, so a misplaced row would show
// another entry's words and key; this stops the build instead.
static_assert(TableInOrder(), "the text table follows the order of TextId");

// UnescapeText turns the two characters \t into a tab (menu items: text, tab,
// shortcut) and \n into a line break, which a profile value cannot hold.
std::string UnescapeText(const char* value) {
    // One pass over the characters copies whatever is no known pair: the four characters a, \, n,
    // b become a, carriage return, line feed, b. There is no escape for the backslash itself, so a
    // translation cannot show a backslash directly followed by t or n.
    std::string text;
    for (const char* c = value; *c != '\0'; ++c) {
        // Looking one character ahead stays inside the string, because the terminating zero is the
        // furthest c[1] can be; a backslash at the very end is therefore copied as it is.
        if (c[0] == '\\' && c[1] == 't') {
            text += '\t';
            ++c;
        } else if (c[0] == '\\' && c[1] == 'n') {
            text += "\r\n";
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

} // namespace

// The identifier must be that of a row: Count, one past the last row, would read beyond the table,
// and neither this function nor the lookups below check for it.
const char* TextKey(TextId id) { return TextTable[IndexOf(id)].Key; }

const char* BuiltInText(TextId id) { return TextTable[IndexOf(id)].English; }

const std::string& Text(TextId id) {
    // The table holds character pointers while Text returns a string reference, so the English
    // texts are copied once, on the first call, into strings that live until the program ends.
    static const std::array<std::string, TextCount> builtIn = [] {
        std::array<std::string, TextCount> texts;
        for (std::size_t i = 0; i < TextCount; ++i) {
            texts[i] = TextTable[i].English;
        }
        return texts;
    }();
    // The fallback works text by text, so a half-translated file shows English in the gaps, and
    // before LoadTexts has run everything is English. A returned reference to a loaded text
    // changes its content when LoadTexts runs again, so a caller that must keep the words copies
    // them.
    const std::string& loaded = LoadedTexts[IndexOf(id)];
    return loaded.empty() ? builtIn[IndexOf(id)] : loaded;
}

std::string FormatText(TextId id, std::initializer_list<std::string_view> values) {
    return frontend::FormatText(Text(id), values);
}

namespace {

// ReadText reads a text as the preferences program reads its own (at most
// 254 characters), with \t and \n in it turned into a tab and a line break.
std::string ReadText(const velorin::PathText& languageFile, const std::string& section, const char* key) {
    return UnescapeText(velorin::GETINI(languageFile, section, key, "").c_str());
}

} // namespace

void LoadTexts(const velorin::PathText& languageFile, const std::string& section) {
    for (std::size_t i = 0; i < TextCount; ++i) {
        // Stored even when empty, so that after a change of language no text of the earlier one
        // stays behind.
        LoadedTexts[i] = ReadText(languageFile, section, TextTable[i].Key);
    }
    // The core's table is filled differently: it starts again from English, and only texts that
    // come back non-empty replace entries. Without this reset a missing key would keep the words
    // of the language loaded before.
    LoadedCoreTexts = frontend::EnglishTexts();
    // This bound counts the core's own identifiers, apart from this file's TextCount. Both sets
    // are read from the same section of the same file, so their keys must differ.
    for (std::size_t i = 0; i < frontend::TextCount; ++i) {
        const auto id = static_cast<frontend::TextId>(i);
        std::string text = ReadText(languageFile, section, frontend::TextKey(id));
        if (!text.empty()) {
            frontend::SetText(LoadedCoreTexts, id, std::move(text));
        }
    }
}

// LoadTexts assigns to this same object, so a reference kept from here shows the new language
// after a reload. Nothing here locks, so a read on another thread must not overlap with LoadTexts.
const frontend::TextTable& CoreTexts() { return LoadedCoreTexts; }

} // namespace game
