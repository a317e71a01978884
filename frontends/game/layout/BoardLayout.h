// BoardLayout: where the board, its squares, the coordinates and the side
// panel lie in a client area of any size, which square a point hits, and how
// the squares on the screen map onto the engine's board and real chess.
// Pure arithmetic, no window calls, so that every screen size is tested natively.
#pragma once

#include <cstdint>

#include "BoardMapping.h"
#include "EngineBoard.h"

namespace game {

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

struct BoardGeometry {
    Rect Board;     // the 8 x 8 squares
    int Square = 0; // side of one square in pixels
    int Margin = 0; // room for the file letters and rank numbers around the board
    Rect Panel;     // the side panel right of the board
    Rect Status;    // the status line along the bottom
};

// TextHeight: the height of the panel's and the status line's font (pixels,
// the em height), which grows with the window; LineHeight a line of it.
int TextHeight(int clientHeight);
int LineHeight(int clientHeight);

// LayoutBoard places the board as large as fits left of a panel of at least a
// quarter of the width, above the status line, with room for the coordinates.
BoardGeometry LayoutBoard(int clientWidth, int clientHeight);

// A square as the screen shows it: column 0 at the left, row 0 at the top.
struct ViewSquare {
    int column = 0;
    int row = 0;
};

// SquareAt gives the square under the client point (x, y); false outside the board.
bool SquareAt(const BoardGeometry& geometry, int x, int y, ViewSquare& square);

// SquareRect is the square's place in the client area.
Rect SquareRect(const BoardGeometry& geometry, ViewSquare square);

// The engine's board and real chess in the front-end core's one set of
// squares: frontend::EngineSquare (columns and rows 1..8, row 1 the player's
// home row) and frontend::ChessSquare (files and ranks 1..8), mapped by
// frontend::ToChessSquare and ToEngineSquare.
using frontend::ChessSquare;
using frontend::EngineSquare;

// The player's pieces are always at the bottom. With white, columns run a to h
// from the left; with black, h to a, so that each player has a light square at
// the right-hand corner. The engine's row 1 is always the bottom row.
// A flipped board (the player's choice of view) turns the screen half round:
// the player's pieces at the top.
EngineSquare EngineSquareOf(ViewSquare square, bool playerWhite, bool flipped = false);
ViewSquare ViewSquareOf(EngineSquare square, bool playerWhite, bool flipped = false);

// IsLightSquare: a1 is dark, h1 and a8 light.
bool IsLightSquare(ChessSquare square);

} // namespace game
