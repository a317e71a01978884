// GameTexts: the sentences every front end says about the game (why a move is
// refused, how a game ended, checks, take-backs, piece names), each with an
// id, a key for a language file and a built-in English text. A front end
// starts from EnglishTexts() and may replace any text by its key (the Windows
// game program does so from "language.ini"). Texts hold placeholders %1, %2
// and %3 for the values FormatText fills in.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace frontend {

enum class TextId {
    // Refused moves. %1: the move ("e2e4") or a square; %2 a square.
    NoPieceThere,        // %1 square
    NoPieceThereInCheck, // %1 square
    NotYourPiece,        // %1 piece name, %2 square
    NotYourPieceInCheck, // %1 piece name, %2 square
    RefusedInCheck,      // %1 move
    RefusedByRules,      // %1 move; the rules of chess allow it, the engine's do not
    RefusedCannotGoThere,        // %1 move, %2 piece name
    RefusedPinned,               // %1 move, %2 piece name: it would leave the king in check
    RefusedIntoCheck,            // %1 move: the king would stand attacked
    RefusedCastlingAcrossAttack, // %1 move: the king would cross an attacked square
    EngineRefusedMove,   // %1 move
    UnknownVerdict,      // %1 the engine's answer, %2 move
    GameIsOver,
    // The end of a game.
    PlayerCheckmated,
    PlayerStalemated,
    PlayerHasNoMove, // the engine says so, the board does not tell which
    ComputerCheckmated,
    ComputerStalemated,
    ComputerOnlyEnPassant,      // its single legal move is an en passant capture
    ComputerOnlyEnPassantMoves, // its several legal moves are all en passant captures
    ComputerRulesRefuse,        // it has legal moves, its own rules refuse them all
    HistoryFull,
    DrawRepetition, // the same position for the third time
    DrawFiftyMoves, // fifty moves of each side without a capture or a pawn move
    DrawMaterial,   // no mate is possible with the pieces left
    PlayerResigned,
    // Checks.
    PlayerInCheck,
    ComputerInCheck,
    // Take-backs.
    TakenBack,         // the player's last move and the computer's answer
    TakenBackNoAnswer, // the player's last move; the computer had not answered
    NothingToTakeBack,
    // Reasons a load or a save failed, to follow "Cannot load 'FILE': ".
    // %1 the file or folder.
    FileIsFolder,
    FileMissing,
    FileNoPermission,
    FileUnreadable, // %2 the system's reason
    NotASavedGame,
    FolderMissing,
    FolderNoPermission,
    FileNotWritten,  // %2 the system's reason
    FileNotRegular,
    FileReadOnly,
    FileNoWritePermission,
    NameTooLong,
    NoSpaceLeft,
    NoTemporaryFile, // %1 the reason
    LevelOutOfRange, // %1 the strength the file held, %2 the one played
    // Piece names.
    PiecePawn,
    PieceKnight,
    PieceBishop,
    PieceRook,
    PieceQueen,
    PieceKing,
    // Piece letters of standard notation in the language (PGN keeps English).
    LetterKing,
    LetterQueen,
    LetterRook,
    LetterBishop,
    LetterKnight,
    Count // the number of texts, not a text
};

constexpr std::size_t TextCount = static_cast<std::size_t>(TextId::Count);

// TextTable: one text per id.
struct TextTable {
    std::array<std::string, TextCount> text;
};

// TextKey: the key of the text in a language file, such as "RefusedByRules".
// PieceText: the text of a piece's name, by its letter of either colour (a
// king for anything else).
TextId PieceText(char piece);

const char* TextKey(TextId id);

// EnglishText: the built-in English text.
const char* EnglishText(TextId id);

// EnglishTexts: a table of the built-in English texts.
TextTable EnglishTexts();

// FindTextKey finds the id of a key; false for a key that names no text.
bool FindTextKey(std::string_view key, TextId& id);

// SetText replaces one text of the table.
void SetText(TextTable& table, TextId id, std::string text);

const std::string& Text(const TextTable& table, TextId id);

// FormatText fills %1, %2, %3 with the values in order ("%%" writes "%"); a
// placeholder without a value is left out.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values);

// Say: the table's text of the id, filled in.
std::string Say(const TextTable& table, TextId id,
                std::initializer_list<std::string_view> values = {});

} // namespace frontend
