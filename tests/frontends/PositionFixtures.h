// Positions, squares and moves written as text for the front-end tests; each
// one fails the test when the text does not parse.
#pragma once

#include "ChessPosition.h"
#include "MoveNotation.h"

#include <gtest/gtest.h>

namespace frontend::fixtures {

inline ChessPosition Fen(const char* fen) {
    ChessPosition position;
    ChessPosition previous;
    EXPECT_TRUE(ParseFen(fen, position, previous)) << fen;
    return position;
}

inline ChessSquare Named(const char* name) {
    ChessSquare square;
    EXPECT_TRUE(ParseSquareName(name, square)) << name;
    return square;
}

inline ChessMove Move(const char* text) {
    ChessMove move;
    EXPECT_TRUE(ParseCoordinateMove(text, move)) << text;
    return move;
}

} // namespace frontend::fixtures
