// CorvaneInner: the engine's inner interface, for the project's own programs
// that link the engine's code itself (the static library corvane_core): what
// the last search found, and the computer's moves the next search keeps to.
// The shared library and the DLL export none of it; the twelve calls of
// Corvane.h stay their whole interface. A program that uses these calls
// must reach the twelve calls through the same copy of the engine, that is
// link corvane_core and not the shared library.
#pragma once

#include <cstdint>

namespace corvane {

// LineMove: a move on the engine's board, columns and rows 1..8 as the
// engine holds them (row 1 the player's home row). The computer's castling
// is its king's move, (5, 8) to (7, 8) or to (3, 8).
struct LineMove {
    std::int32_t FromColumn = 0;
    std::int32_t FromRow = 0;
    std::int32_t ToColumn = 0;
    std::int32_t ToRow = 0;
};

// LineCapacity: the longest line a report gives, the computer's move and the
// player's reply the search expects.
inline constexpr int LineCapacity = 2;

// SearchReport: what the last ChessCompSearch did.
struct SearchReport {
    // How deep the search that chose the played move looked, 2, 4 or 6
    // half-moves (2 after the retry at level 0); 0 when no search chose a
    // move (the game ended with state 10, or the history was full).
    std::int32_t Plies = 0;
    // The value that search kept for the move, from the computer's side, in
    // hundredths of a pawn: the evaluation's units (a pawn is 10) less the
    // two kings' 5000, times 10.
    std::int32_t Centipawns = 0;
    // The positions searched, every retry included.
    std::uint64_t Positions = 0;
    // Line[0] is the played move, Line[1] the player's reply that gave the
    // move its value; LineLength 1 when the player has no reply, 0 when no
    // search chose a move.
    std::int32_t LineLength = 0;
    LineMove Line[LineCapacity];
};

// LastSearchReport: the report of the last ChessCompSearch; all zero before
// the first one.
SearchReport LastSearchReport();

// RestrictRootMoves makes the next ChessCompSearch consider only the listed
// moves of the computer among its root successors (its castling by the
// king's move); its rules refuse any of them as they refuse any move, and
// when none is left the game ends with state 10 as for a computer without a
// move. The list holds for that one search; count 0 lifts it. At most 200
// moves are kept.
void RestrictRootMoves(const LineMove* moves, std::int32_t count);

} // namespace corvane
