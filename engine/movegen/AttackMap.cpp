// AttackMap: the marks, the kings' squares and check.
#include "movegen/AttackMap.h"

#include "movegen/MoveGenerators.h"

namespace corvane {

double ComputerKingColumn;
double ComputerKingRow;
double PlayerKingColumn;
double PlayerKingRow;

namespace {

// KingSquare reads a king-square real as the nearest whole number.
int KingSquare(double value) { return static_cast<int>(value + 0.5); }

} // namespace

void ClearAttackMap() {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            At(AttackMap, column, row) = 0;
        }
    }
}

void MarkAttacked(std::int16_t toColumn, std::int16_t toRow, std::int16_t, std::int16_t) {
    At(AttackMap, toColumn, toRow) = 1;
}

void MarkComputerMoves(const Board& board) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (At(board, column, row) > 0) {
                GenerateComputerMoves(board, Coordinate(column), Coordinate(row), MarkAttacked);
            }
        }
    }
}

void MarkPlayerMoves(const Board& board) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (At(board, column, row) < 0) {
                GeneratePlayerMoves(board, Coordinate(column), Coordinate(row), MarkAttacked);
            }
        }
    }
}

bool ComputerPawnAttacks(const Board& board, int column, int row) {
    // The computer's pawns move toward row 1, so they capture from row + 1.
    return At(board, column - 1, row + 1) == ComputerPawn ||
           At(board, column + 1, row + 1) == ComputerPawn;
}

bool PlayerPawnAttacks(const Board& board, int column, int row) {
    return At(board, column - 1, row - 1) == PlayerPawn ||
           At(board, column + 1, row - 1) == PlayerPawn;
}

void FindKings(const Board& board) {
    // A king that is not on the board has no square: 0, as before the first scan.
    PlayerKingColumn = 0.0;
    PlayerKingRow = 0.0;
    ComputerKingColumn = 0.0;
    ComputerKingRow = 0.0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell cell = At(board, column, row);
            if (cell == PlayerKing) {
                PlayerKingColumn = column;
                PlayerKingRow = row;
            } else if (cell == ComputerKing) {
                ComputerKingColumn = column;
                ComputerKingRow = row;
            }
        }
    }
}

std::int16_t IsPlayerInCheck(const Board& board) {
    FindKings(board);
    ClearAttackMap();
    MarkComputerMoves(board);
    return At(AttackMap, KingSquare(PlayerKingColumn), KingSquare(PlayerKingRow)) == 1 ? 1 : 0;
}

} // namespace corvane
