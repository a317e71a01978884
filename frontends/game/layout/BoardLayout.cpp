// BoardLayout: the arithmetic of the board's place and its square mappings.
#include "layout/BoardLayout.h"

#include <algorithm>

namespace game {

namespace {

// The status line holds two lines of text, so that a long sentence wraps.
int StatusHeight(int clientHeight) { return 2 * LineHeight(clientHeight) + 6; }

} // namespace

// Integer division throughout: the floor of 22 keeps the result at 13 for heights below 672, and a
// height of 1120 gives 40 / 2 + 2 = 22.
int TextHeight(int clientHeight) { return std::max(12, std::max(22, clientHeight / 28) / 2 + 2); }

int LineHeight(int clientHeight) { return TextHeight(clientHeight) * 5 / 4; }

// At 1024 x 768 the status line takes 42 and the margin 24, so the height allows squares of 84 and
// the width 90; the smaller wins. The board then lies at (24, 27) with side 672, and the panel
// starts at 720 with width 292.
BoardGeometry LayoutBoard(int clientWidth, int clientHeight) {
    BoardGeometry geometry;
    const int width = std::max(clientWidth, 0);
    const int height = std::max(clientHeight, 0);
    const int status = std::min(StatusHeight(height), height);
    const int margin = std::max(14, height / 32);
    const int minimumPanel = width / 4;
    const int byHeight = (height - status - 2 * margin) / 8;
    const int byWidth = (width - minimumPanel - 2 * margin) / 8;
    // A window too small for the margins makes the quotients negative; the square becomes 0, which
    // SquareAt tests before it divides.
    const int square = std::max(0, std::min(byHeight, byWidth));
    geometry.Square = square;
    geometry.Margin = margin;
    const int boardSide = square * 8;
    const int boardTop = std::max(0, (height - status - boardSide) / 2);
    geometry.Board = {margin, boardTop, boardSide, boardSide};
    const int panelLeft = std::min(width, margin * 2 + boardSide);
    geometry.Panel = {panelLeft, margin / 2, std::max(0, width - panelLeft - margin / 2),
                      std::max(0, height - status - margin)};
    geometry.Status = {0, height - status, width, status};
    return geometry;
}

bool SquareAt(const BoardGeometry& geometry, int x, int y, ViewSquare& square) {
    if (geometry.Square <= 0) {
        return false;
    }
    const int dx = x - geometry.Board.Left;
    const int dy = y - geometry.Board.Top;
    // Negative offsets must go before the division, which rounds towards zero and would put -5 in
    // column 0. The far edge is outside too, or it would give column 8.
    if (dx < 0 || dy < 0 || dx >= geometry.Board.Width || dy >= geometry.Board.Height) {
        return false;
    }
    square = {dx / geometry.Square, dy / geometry.Square};
    return true;
}

Rect SquareRect(const BoardGeometry& geometry, ViewSquare square) {
    return {geometry.Board.Left + square.column * geometry.Square,
            geometry.Board.Top + square.row * geometry.Square, geometry.Square, geometry.Square};
}

// The half turn is undone first, so that the colour mapping below sees an unflipped board.
EngineSquare EngineSquareOf(ViewSquare square, bool playerWhite, bool flipped) {
    if (flipped) {
        square = {7 - square.column, 7 - square.row};
    }
    const int column = playerWhite ? square.column + 1 : 8 - square.column;
    return {column, 8 - square.row};
}

// Inverse of EngineSquareOf, so the turn comes last here. For black, engine square (1, 1) gives
// view (7, 7), or (0, 0) when flipped.
ViewSquare ViewSquareOf(EngineSquare square, bool playerWhite, bool flipped) {
    const int column = playerWhite ? square.column - 1 : 8 - square.column;
    const ViewSquare view{column, 8 - square.row};
    return flipped ? ViewSquare{7 - view.column, 7 - view.row} : view;
}

bool IsLightSquare(ChessSquare square) { return (square.file + square.rank) % 2 != 0; }

} // namespace game
