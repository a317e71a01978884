// Pgn: games in Portable Game Notation, the text every chess program reads
// and writes. Writing gives the export form: the seven-tag roster first, a
// blank line, the moves in standard algebraic notation with English piece
// letters, move numbers, lines of at most 79 characters, and the result.
// Reading takes the tag pairs and the main line of every game of a file;
// comments ({...} and ; to the end of the line), variations, numeric
// annotations, move numbers, "!" and "?" marks and escape lines are passed
// over. Pure procedures, no engine calls.
#pragma once

#include "ChessPosition.h"

#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct PgnTag {
    std::string name;
    std::string value;
};

// PgnGame: one game as the file holds it.
struct PgnGame {
    std::vector<PgnTag> tags;
    std::vector<std::string> moves; // the main line's moves as written
    std::string result = "*";       // the termination marker
};

// TagValue: the value of the named tag, empty when the game has none.
std::string TagValue(const PgnGame& game, std::string_view name);

// PgnText writes a game: its tags in their order, then the moves numbered
// from moveNumber (black's first when blackFirst), then the result.
std::string PgnText(const PgnGame& game, int moveNumber, bool blackFirst);

// ReadPgn reads every game of the text; false with the reason (and the line)
// where the text is not PGN. A text without a game gives none.
bool ReadPgn(std::string_view text, std::vector<PgnGame>& games, std::string& reason);

// PlayedPgn: a game's moves played out on the board.
struct PlayedPgn {
    std::vector<ChessPosition> positions; // the start position first, one more than moves
    ChessPosition beforeStart;            // the position before a start with en passant open
    bool hasBeforeStart = false;
    std::vector<ChessMove> moves;
    std::vector<std::string> san; // the moves in standard notation as written here
    int quietAtStart = 0;         // the start FEN's count of quiet half-moves
    int moveNumberAtStart = 1;
};

// PlayPgn plays the game from the start position (the standard one, or the
// FEN tag's where SetUp is 1 or a FEN is given); false with the reason, such
// as "move 12 (black): Nf6 is not a legal move", when it cannot be played.
bool PlayPgn(const PgnGame& game, PlayedPgn& played, std::string& reason);

// ReadMoveLoosely reads a move as programs write it besides the exact
// standard form: origin given when not needed ("Ngf3", "Ng1f3"), long
// algebraic ("e2-e4", "e7e8Q"), "0-0"; false when it names no legal move or
// more than one.
bool ReadMoveLoosely(const ChessPosition& position, std::string_view text, ChessMove& move);

} // namespace frontend
