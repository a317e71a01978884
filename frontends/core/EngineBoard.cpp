// EngineBoard: reading the engine's board through the exports.
#include "EngineBoard.h"

namespace frontend {

bool SameSquare(EngineSquare a, EngineSquare b) {
    return a.column == b.column && a.row == b.row;
}

// Row 1 column 1 is index 0 and row 8 column 8 is index 63. The range is not checked: an
// EngineSquare still at its default 0, 0 gives -9, outside the array, so callers fill the square
// first.
std::int32_t CellAt(const EngineCells& cells, EngineSquare square) {
    return cells.cell[static_cast<std::size_t>((square.row - 1) * 8 + square.column - 1)];
}

void SetCell(EngineCells& cells, EngineSquare square, std::int32_t code) {
    cells.cell[static_cast<std::size_t>((square.row - 1) * 8 + square.column - 1)] = code;
}

EngineCells ReadEngineBoard(const EngineApi& api) {
    EngineCells cells;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            // ChessGetBoard takes the column first and counts both from 0, hence the two
            // subtractions.
            SetCell(cells, {column, row}, api.ChessGetBoard(column - 1, row - 1));
        }
    }
    return cells;
}

bool FindCell(const EngineCells& cells, std::int32_t code, EngineSquare& square) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (CellAt(cells, {column, row}) == code) {
                square = {column, row};
                return true;
            }
        }
    }
    return false;
}

std::int32_t PlayerSquareNumber(EngineSquare square) {
    // Row 8 column 1 gives 0, and row 1 column 5 gives 7 * 8 + 4 = 60.
    return static_cast<std::int32_t>((8 - square.row) * 8 + square.column - 1);
}

bool SquareOfComputerNumber(std::int32_t number, EngineSquare& square) {
    if (number < 1 || number > Squares) {
        return false;
    }
    // The count is one ahead of PlayerSquareNumber's for the same square: 1 is row 8 column 1, and
    // 61 is row 1 column 5.
    square.column = static_cast<int>((number - 1) % 8) + 1;
    square.row = 8 - static_cast<int>((number - 1) / 8);
    return true;
}

bool IsPlayerInCheck(const EngineApi& api, const EngineCells& cells) {
    EngineSquare king;
    if (!FindCell(cells, PlayerKing, king)) {
        return false;
    }
    const std::int32_t square = PlayerSquareNumber(king);
    return api.ChessIsAllowed(square, square) == answer::RefusedInCheck;
}

} // namespace frontend
