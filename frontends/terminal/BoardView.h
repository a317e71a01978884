// BoardView: the drawing of a chess position as lines of text, from the
// player's side (white: rank 8 at the top, files a to h; black: rank 1 at the
// top, files h to a), ranks and files labelled, with the squares of the last
// move marked. Pure procedures, no engine calls.
#pragma once

#include "ChessPosition.h"

#include <string>
#include <vector>

namespace terminal {

// A move to mark on the board; present is false before the first move.
struct MoveMark {
    bool present = false;
    frontend::ChessSquare from;
    frontend::ChessSquare to;
};

struct DrawOptions {
    bool unicode = false;    // chess symbols; otherwise letters, white upper case
    bool playerWhite = true; // whose side the board is drawn from
};

// PieceSymbol is the text for one square: a chess symbol or a letter (FEN's:
// white upper case, black lower case), "." when empty.
std::string PieceSymbol(char piece, const DrawOptions& options);

// DrawBoard gives the board as lines, the player's home rank at the bottom;
// the two squares of the last move are drawn in brackets.
std::vector<std::string> DrawBoard(const frontend::ChessPosition& position,
                                   const DrawOptions& options, const MoveMark& lastMove);

} // namespace terminal
