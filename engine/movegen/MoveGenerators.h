// MoveGenerators: every rule of movement, as two generators that hand each
// pseudo-legal move of one piece to a visitor, destination first, then origin.
//
// The generators never change the board and know nothing of check, castling,
// en passant or promotion. One body serves both sides; the side's piece codes,
// forward step and cell tests are compile-time constants, and the visitor is a
// template parameter, so the inner loops make no indirect call.
//
// Re-entrancy: a visitor may change the board it is handed moves from, provided
// it restores every cell before it returns, and it may call either generator
// again on the same board. The generator reads the origin's code once, before
// the first move, and each destination cell afresh when it tests it.
#pragma once

#include "state/EngineState.h"

#include <cstddef>
#include <cstdint>

namespace corvane {

enum class Side { Computer, Player };

// MoveVisitor: any callable taking (toColumn, toRow, fromColumn, fromRow).
template <typename Visitor>
concept MoveVisitor = requires(Visitor visit, std::int16_t c) { visit(c, c, c, c); };

struct Direction {
    std::int16_t Column;
    std::int16_t Row;
};

// The directions in the order the moves are handed over.
inline constexpr Direction KnightJumps[8] = {{2, 1},  {2, -1}, {-2, -1}, {-2, 1},
                                             {1, 2},  {-1, 2}, {1, -2},  {-1, -2}};
inline constexpr Direction BishopDirections[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
inline constexpr Direction RookDirections[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
inline constexpr Direction QueenDirections[8] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1},
                                                 {0, 1}, {0, -1}, {1, 0},  {-1, 0}};
inline constexpr Direction KingSteps[8] = {{1, 1},  {-1, 1}, {-1, -1}, {1, -1},
                                           {0, -1}, {0, 1},  {-1, 0},  {1, 0}};

// SideRules: the constants and cell tests of one side.
template <Side S>
struct SideRules;

template <>
struct SideRules<Side::Computer> {
    static constexpr Cell Pawn = ComputerPawn;
    static constexpr Cell Knight = ComputerKnight;
    static constexpr Cell Bishop = ComputerBishop;
    static constexpr Cell Rook = ComputerRook;
    static constexpr Cell Queen = ComputerQueen;
    static constexpr Cell King = ComputerKing;
    static constexpr int Forward = -1;
    static constexpr int PawnStartRow = 7;
    // The border value 2 is positive like the computer's own codes and falls out with them.
    static constexpr bool IsEnemy(Cell cell) { return cell < 0; }
    static constexpr bool IsFreeOrEnemy(Cell cell) { return cell <= 0; }
};

template <>
struct SideRules<Side::Player> {
    static constexpr Cell Pawn = PlayerPawn;
    static constexpr Cell Knight = PlayerKnight;
    static constexpr Cell Bishop = PlayerBishop;
    static constexpr Cell Rook = PlayerRook;
    static constexpr Cell Queen = PlayerQueen;
    static constexpr Cell King = PlayerKing;
    static constexpr int Forward = 1;
    static constexpr int PawnStartRow = 2;
    // By sign alone the border would look like a computer's piece: exclude it explicitly.
    static constexpr bool IsEnemy(Cell cell) { return cell > 0 && cell != BorderCell; }
    static constexpr bool IsFreeOrEnemy(Cell cell) { return cell >= 0 && cell != BorderCell; }
};

namespace detail {

// WalkRay visits the free squares along one direction up to and including
// the first enemy piece; the border or an own piece ends it without a visit.
template <Side S, typename Visitor>
void WalkRay(std::int16_t column, std::int16_t row, const Board& board, int stepColumn, int stepRow,
             Visitor& visit) {
    int toColumn = column + stepColumn;
    int toRow = row + stepRow;
    for (;;) {
        const Cell cell = At(board, toColumn, toRow);
        if (cell == BorderCell) {
            return;
        }
        if (SideRules<S>::IsEnemy(cell)) {
            visit(Coordinate(toColumn), Coordinate(toRow), column, row);
            return;
        }
        if (cell != EmptyCell) {
            return; // an own piece
        }
        visit(Coordinate(toColumn), Coordinate(toRow), column, row);
        toColumn += stepColumn;
        toRow += stepRow;
    }
}

template <Side S, typename Visitor, std::size_t N>
void WalkRays(std::int16_t column, std::int16_t row, const Board& board,
              const Direction (&directions)[N], Visitor& visit) {
    for (const Direction& d : directions) {
        WalkRay<S>(column, row, board, d.Column, d.Row, visit);
    }
}

template <Side S, typename Visitor, std::size_t N>
void VisitSteps(std::int16_t column, std::int16_t row, const Board& board,
                const Direction (&steps)[N], Visitor& visit) {
    for (const Direction& d : steps) {
        const int toColumn = column + d.Column;
        const int toRow = row + d.Row;
        if (SideRules<S>::IsFreeOrEnemy(At(board, toColumn, toRow))) {
            visit(Coordinate(toColumn), Coordinate(toRow), column, row);
        }
    }
}

template <Side S, typename Visitor>
void VisitPawnMoves(std::int16_t column, std::int16_t row, const Board& board, Visitor& visit) {
    constexpr int F = SideRules<S>::Forward;
    const int ahead = row + F;
    if (row == SideRules<S>::PawnStartRow && At(board, column, ahead) == EmptyCell &&
        At(board, column, ahead + F) == EmptyCell) {
        visit(column, Coordinate(ahead + F), column, row);
    }
    if (At(board, column, ahead) == EmptyCell) {
        visit(column, Coordinate(ahead), column, row);
    }
    if (SideRules<S>::IsEnemy(At(board, column + 1, ahead))) {
        visit(Coordinate(column + 1), Coordinate(ahead), column, row);
    }
    if (SideRules<S>::IsEnemy(At(board, column - 1, ahead))) {
        visit(Coordinate(column - 1), Coordinate(ahead), column, row);
    }
}

// GenerateMoves hands over every pseudo-legal move of the side's piece on
// (column, row); nothing happens when the square holds none of its pieces.
template <Side S, typename Visitor>
void GenerateMoves(const Board& board, std::int16_t column, std::int16_t row, Visitor& visit) {
    using Rules = SideRules<S>;
    const Cell piece = At(board, column, row);
    if (piece == Rules::Pawn) {
        VisitPawnMoves<S>(column, row, board, visit);
    } else if (piece == Rules::Knight) {
        VisitSteps<S>(column, row, board, KnightJumps, visit);
    } else if (piece == Rules::Bishop) {
        WalkRays<S>(column, row, board, BishopDirections, visit);
    } else if (piece == Rules::Rook) {
        WalkRays<S>(column, row, board, RookDirections, visit);
    } else if (piece == Rules::Queen) {
        WalkRays<S>(column, row, board, QueenDirections, visit);
    } else if (piece == Rules::King) {
        VisitSteps<S>(column, row, board, KingSteps, visit);
    }
}

} // namespace detail

// GenerateComputerMoves hands the moves of the computer's piece on (column, row) to visit.
template <MoveVisitor Visitor>
void GenerateComputerMoves(const Board& board, std::int16_t column, std::int16_t row, Visitor&& visit) {
    detail::GenerateMoves<Side::Computer>(board, column, row, visit);
}

// GeneratePlayerMoves hands the moves of the player's piece on (column, row) to visit.
template <MoveVisitor Visitor>
void GeneratePlayerMoves(const Board& board, std::int16_t column, std::int16_t row, Visitor&& visit) {
    detail::GenerateMoves<Side::Player>(board, column, row, visit);
}

// WalkComputerRay and WalkPlayerRay: one ray walk of a sliding piece on (column, row).
template <MoveVisitor Visitor>
void WalkComputerRay(std::int16_t column, std::int16_t row, const Board& board, int stepColumn,
                     int stepRow, Visitor&& visit) {
    detail::WalkRay<Side::Computer>(column, row, board, stepColumn, stepRow, visit);
}

template <MoveVisitor Visitor>
void WalkPlayerRay(std::int16_t column, std::int16_t row, const Board& board, int stepColumn,
                   int stepRow, Visitor&& visit) {
    detail::WalkRay<Side::Player>(column, row, board, stepColumn, stepRow, visit);
}

} // namespace corvane
