// GameTexts: the texts' keys and their English wording.
#include "GameTexts.h"

#include "ChessPosition.h"

#include <vector>

namespace frontend {

namespace {

// key and english point to string literals, which last as long as the program, so TextKey and
// EnglishText can hand them out without a copy.
struct TextEntry {
    TextId id;
    const char* key;
    const char* english;
};

// The table in the order of TextId, checked below.
constexpr TextEntry Entries[] = {
    {TextId::NoPieceThere, "NoPieceThere", "There is no piece on %1."},
    {TextId::NoPieceThereInCheck, "NoPieceThereInCheck",
     "There is no piece on %1. Your king is in check."},
    {TextId::NotYourPiece, "NotYourPiece", "The %1 on %2 is the computer's, not yours."},
    {TextId::NotYourPieceInCheck, "NotYourPieceInCheck",
     "The %1 on %2 is the computer's, not yours. Your king is in check."},
    {TextId::RefusedInCheck, "RefusedInCheck",
     "%1 is refused: your king is in check, and that move does not get it out."},
    {TextId::RefusedByRules, "RefusedByRules", "The rules do not allow %1."},
    {TextId::RefusedCannotGoThere, "RefusedCannotGoThere",
     "The rules do not allow %1: the %2 cannot move there."},
    {TextId::RefusedPinned, "RefusedPinned",
     "The rules do not allow %1: the %2 is pinned, your king would be left in check."},
    {TextId::RefusedIntoCheck, "RefusedIntoCheck",
     "The rules do not allow %1: your king would move into check."},
    {TextId::RefusedCastlingAcrossAttack, "RefusedCastlingAcrossAttack",
     "The rules do not allow %1: the king may not castle across an attacked square."},
    {TextId::EngineRefusedMove, "EngineRefusedMove", "The engine refused %1; nothing was played."},
    {TextId::UnknownVerdict, "UnknownVerdict",
     "The engine answered %1 for %2, which this game does not know; nothing was played."},
    {TextId::GameIsOver, "GameIsOver", "The game is over."},
    {TextId::PlayerCheckmated, "PlayerCheckmated", "Checkmate: the computer wins."},
    {TextId::PlayerStalemated, "PlayerStalemated",
     "Stalemate: you have no legal move and your king is not in check. The game is drawn."},
    {TextId::PlayerHasNoMove, "PlayerHasNoMove",
     "You have no move that keeps your king safe (checkmate or stalemate): the game is over."},
    {TextId::ComputerCheckmated, "ComputerCheckmated", "Checkmate, you win!"},
    {TextId::ComputerStalemated, "ComputerStalemated",
     "Stalemate: the computer has no legal move and its king is not in check. The game is drawn."},
    {TextId::ComputerOnlyEnPassant, "ComputerOnlyEnPassant",
     "The computer has no move it may make: its only legal move is an en passant capture, which "
     "it does not make. The game ends."},
    {TextId::ComputerOnlyEnPassantMoves, "ComputerOnlyEnPassantMoves",
     "The computer has no move it may make: its only legal moves are en passant captures, which "
     "it does not make. The game ends."},
    {TextId::ComputerRulesRefuse, "ComputerRulesRefuse",
     "The computer has no move it may make: its rules refuse every move it has. The game ends."},
    {TextId::HistoryFull, "HistoryFull",
     "The game has reached 500 half-moves, as many as the engine records: it ends here."},
    {TextId::DrawRepetition, "DrawRepetition",
     "Draw by repetition: the same position has stood three times with the same side to move."},
    {TextId::DrawFiftyMoves, "DrawFiftyMoves",
     "Draw by the fifty-move rule: fifty moves of each side without a capture or a pawn move."},
    {TextId::DrawMaterial, "DrawMaterial",
     "Draw: neither side has the pieces left to mate."},
    {TextId::PlayerResigned, "PlayerResigned", "You resigned: the computer wins."},
    {TextId::PlayerInCheck, "PlayerInCheck", "Check! Your king is attacked."},
    {TextId::ComputerInCheck, "ComputerInCheck", "Check! The computer's king is attacked."},
    {TextId::TakenBack, "TakenBack", "Taken back: your last move and the computer's answer."},
    {TextId::TakenBackNoAnswer, "TakenBackNoAnswer",
     "Taken back: your last move (the computer had made no answer)."},
    {TextId::NothingToTakeBack, "NothingToTakeBack", "There is nothing to take back yet."},
    {TextId::FileIsFolder, "FileIsFolder", "'%1' is a folder, not a file"},
    {TextId::FileMissing, "FileMissing", "there is no file '%1'"},
    {TextId::FileNoPermission, "FileNoPermission", "you are not allowed to read '%1'"},
    {TextId::FileUnreadable, "FileUnreadable", "'%1' cannot be read (%2)"},
    {TextId::NotASavedGame, "NotASavedGame",
     "'%1' is not a saved game (the engine does not accept it)"},
    {TextId::FolderMissing, "FolderMissing", "there is no folder '%1'"},
    {TextId::FolderNoPermission, "FolderNoPermission",
     "you are not allowed to write in the folder '%1'"},
    {TextId::FileNotWritten, "FileNotWritten", "'%1' could not be written (%2)"},
    {TextId::FileNotRegular, "FileNotRegular",
     "'%1' is not a regular file (such as a pipe or a device)"},
    {TextId::FileReadOnly, "FileReadOnly", "'%1' is read-only"},
    {TextId::FileNoWritePermission, "FileNoWritePermission", "you are not allowed to write '%1'"},
    {TextId::NameTooLong, "NameTooLong", "the name '%1' is too long"},
    {TextId::NoSpaceLeft, "NoSpaceLeft", "there is no space left on the disk for '%1'"},
    {TextId::NoTemporaryFile, "NoTemporaryFile", "the current game could not be kept aside: %1"},
    {TextId::LevelOutOfRange, "LevelOutOfRange",
     "the file held strength %1, which the engine plays as strength %2"},
    {TextId::PiecePawn, "PiecePawn", "pawn"},
    {TextId::PieceKnight, "PieceKnight", "knight"},
    {TextId::PieceBishop, "PieceBishop", "bishop"},
    {TextId::PieceRook, "PieceRook", "rook"},
    {TextId::PieceQueen, "PieceQueen", "queen"},
    {TextId::PieceKing, "PieceKing", "king"},
    {TextId::LetterKing, "LetterKing", "K"},
    {TextId::LetterQueen, "LetterQueen", "Q"},
    {TextId::LetterRook, "LetterRook", "R"},
    {TextId::LetterBishop, "LetterBishop", "B"},
    {TextId::LetterKnight, "LetterKnight", "N"},
};

// Entries takes its length from its initialisers, so a missing or surplus entry stops the build
// here. It also makes a test against TextCount enough to keep an index within Entries.
static_assert(std::size(Entries) == TextCount, "one entry per text");

// The lookups below use the id itself as the index, so entry i must have id i. Two entries swapped
// by mistake would otherwise show each other's wording; with this check, a new text must go in the
// same place in the enum and in the table.
constexpr bool EntriesInOrder() {
    for (std::size_t i = 0; i < std::size(Entries); ++i) {
        if (static_cast<std::size_t>(Entries[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(EntriesInOrder(), "the entries follow the order of TextId");

// A negative value would turn into a very large one here, so the callers' single test against
// TextCount covers both ends of the range.
std::size_t Index(TextId id) {
    return static_cast<std::size_t>(id);
}

} // namespace

// The answer is an id and not a word, so that the caller takes the piece's name from its own
// table, in whatever language that holds.
TextId PieceText(char piece) {
    switch (PieceKind(piece)) {
    case 'p':
        return TextId::PiecePawn;
    case 'n':
        return TextId::PieceKnight;
    case 'b':
        return TextId::PieceBishop;
    case 'r':
        return TextId::PieceRook;
    case 'q':
        return TextId::PieceQueen;
    // Whatever is none of the five kinds above ends up as the king, an empty square's mark
    // included, so callers should pass a real piece.
    default:
        return TextId::PieceKing;
    }
}

// An id out of range gives an empty string and not a null pointer, so the result can go straight
// into a std::string.
const char* TextKey(TextId id) {
    return Index(id) < TextCount ? Entries[Index(id)].key : "";
}

// This reads the built-in wording, which SetText does not change.
const char* EnglishText(TextId id) {
    return Index(id) < TextCount ? Entries[Index(id)].english : "";
}

// Every slot gets its English wording. A caller that then replaces only some texts with SetText
// keeps English for the others instead of blanks.
TextTable EnglishTexts() {
    TextTable table;
    for (const TextEntry& entry : Entries) {
        table.text[Index(entry.id)] = entry.english;
    }
    return table;
}

// The key must match exactly, capitals included: "LetterKing" is found, "letterking" is not. When
// nothing matches, id keeps the value it had, so the answer must be looked at first.
bool FindTextKey(std::string_view key, TextId& id) {
    for (const TextEntry& entry : Entries) {
        if (key == entry.key) {
            id = entry.id;
            return true;
        }
    }
    return false;
}

// The text is taken by value and moved into its slot, which spares a copy when the caller passes a
// temporary. An id out of range is ignored without a word.
void SetText(TextTable& table, TextId id, std::string text) {
    if (Index(id) < TextCount) {
        table.text[Index(id)] = std::move(text);
    }
}

// The reference points into the table: it lives no longer than the table does, and a later SetText
// of the same id changes what it shows.
const std::string& Text(const TextTable& table, TextId id) {
    // It is static so that the reference returned for an id out of range still refers to something
    // after the call.
    static const std::string none;
    return Index(id) < TextCount ? table.text[Index(id)] : none;
}

// Values are chosen by number and not by order of appearance, so a translation may put %2 before
// %1 or use one twice. The pattern is read once and inserted values are not read again: a file
// name that contains "%2" appears as it is.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    // An initializer_list has no access by index, hence the vector. Only the views are copied; the
    // characters still belong to the caller.
    const std::vector<std::string_view> filled(values);
    std::string text;
    // The 16 is only spare room for the values; longer ones make the string grow.
    text.reserve(pattern.size() + 16);
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        // A percent sign at the very end is kept as text, and testing for it here keeps the read
        // of pattern[at + 1] within the pattern.
        if (c != '%' || at + 1 == pattern.size()) {
            text += c;
            continue;
        }
        const char next = pattern[at + 1];
        if (next == '%') {
            text += '%';
            // The second sign is skipped too, so it cannot start a placeholder: "%%1" comes out as
            // "%1" and not as a percent sign with the first value.
            ++at;
        } else if (next >= '1' && next <= '3') {
            const auto which = static_cast<std::size_t>(next - '1');
            // A placeholder without a value disappears: "%1 %2" with the single value "a" gives
            // "a" and a space.
            if (which < filled.size()) {
                text.append(filled[which]);
            }
            ++at;
        } else {
            // Only the percent sign is added; the character after it is handled by the next round,
            // so "50% off" stays unchanged.
            text += c;
        }
    }
    return text;
}

// With the English table, FileMissing and the value "a.sav" give "there is no file 'a.sav'". An id
// out of range gives an empty text.
std::string Say(const TextTable& table, TextId id, std::initializer_list<std::string_view> values) {
    return FormatText(Text(table, id), values);
}

} // namespace frontend
