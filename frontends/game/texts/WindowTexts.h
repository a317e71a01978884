// WindowTexts: every text the game window shows, each with the key under which
// a language section of "language.ini" may replace it and its built-in English.
// Texts are 8-bit ANSI, read with the preferences program's profile reading
// (at most 254 characters); "%1" to "%3" in a text stand for the values
// FormatText puts in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "ProfilePlatform.h"

namespace frontend {
struct TextTable;
}

namespace game {

enum class TextId {
    Title,
    MenuGame,
    MenuNewWhite,
    MenuNewBlack,
    MenuStrength0,
    MenuStrength1,
    MenuStrength2,
    MenuTakeBack,
    MenuOpen,
    MenuSave,
    MenuPreferences,
    MenuExit,
    MenuHelp,
    MenuHowToPlay,
    MenuAbout,
    YourMove,
    Thinking,
    ComputerPlayed,
    WhiteToMove,
    BlackToMove,
    YouPlayWhite,
    YouPlayBlack,
    StrengthIs,
    MovesHeading,
    CapturedHeading,
    LoadedGame,
    NewGameStarted,
    StrengthNextGame,
    Saved,
    SaveFailed,
    LoadFailed,
    Loaded,
    OpenTitle,
    SaveTitle,
    FileFilter,
    WaitForComputer,
    TypedMove,
    TypedMoveInvalid,
    NoPreferencesProgram,
    HelpTitle,
    HelpText,
    AboutTitle,
    AboutText,
    EngineMissing,
    EngineCallMissing,
    GameOverNote,
    PromotionNote,
    WhiteName,
    BlackName,
    CapturedBy, // %1 a colour, %2 the letters of the pieces it took
    SaveQuestion,
    MenuResign,
    ResignQuestion,
    PgnChoiceTitle,
    ButtonOk,
    ButtonCancel,
    MenuEdit,
    MenuCopyFen,
    MenuPasteFen,
    FenCopied,
    FenRefused, // %1 the reason
    ClipboardNoText,
    MenuRedo,
    MenuHint,
    MenuFlip,
    HintIs,  // %1 the move in standard notation, %2 in coordinates
    NoHint,  // %1 why
    NothingToRedo,
    Flipped,
    MenuNewGame,
    NewGameTitle,
    YourColour,
    StrengthHeading,
    Count
};

// The key of a text in a language section and its built-in English.
struct TextRow {
    TextId Id;
    const char* Key;
    const char* English;
};

// TextKey and BuiltInText name a text's key ("msg2000" ...) and its English.
const char* TextKey(TextId id);
const char* BuiltInText(TextId id);

// Text gives the text as last loaded (the built-in English before any load).
const std::string& Text(TextId id);

// FormatText puts the values in place of %1, %2 and %3 of the text, by the
// front-end core's one rule (frontend::FormatText): "%%" is a single "%", a
// number without a value is left out.
std::string FormatText(TextId id, std::initializer_list<std::string_view> values);

// LoadTexts takes every text from section of languageFile whose key has a
// non-empty value there and the built-in English for the others: the game's
// own texts and the front-end core's (refusals, the end of a game, ...),
// which keep the core's keys ("RefusedByRules").
void LoadTexts(const velorin::PathText& languageFile, const std::string& section);

// CoreTexts: the front-end core's texts as last loaded.
const frontend::TextTable& CoreTexts();

} // namespace game
