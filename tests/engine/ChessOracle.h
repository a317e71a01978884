// ChessOracle: the legal moves of a chess position, written for the tests from
// the rules of chess on a board of its own, so that the engine's generators,
// attack map and move checks can be compared with something they do not share.
//
// Geometry and piece codes are the engine's: (column, row) from 1 to 8, the
// player at home on row 1 moving toward row 8, the computer at home on row 8;
// the player's pieces negative (king -10000), the computer's positive (king
// 15000). Unlike the engine, the oracle knows castling, en passant and every
// promotion; it has no draw rules either.
#pragma once

#include "state/EngineState.h"

#include <string>
#include <vector>

namespace oracle {

enum class Mover { Player, Computer };

struct Position {
    int Cells[8][8]; // [column - 1][row - 1]: engine piece codes, 0 empty
    Mover ToMove;
    bool PlayerKingSide;  // the player may still castle with the rook of column 8
    bool PlayerQueenSide; // ... with the rook of column 1
    bool ComputerKingSide;
    bool ComputerQueenSide;
    int EnPassantColumn; // column of a pawn that has just made its double step, 0 if none
};

struct Move {
    int FromColumn;
    int FromRow;
    int ToColumn;
    int ToRow;
    int Promotion; // the code of the piece a pawn becomes, 0 for no promotion
    bool Castling;
    bool EnPassant;
};

// Cell reads (column, row) of position, 1..8 each.
int Cell(const Position& position, int column, int row);

// FromBoard reads the 64 playing cells of board. A castling right is granted
// where king and rook stand on their home squares; no en passant.
Position FromBoard(const corvane::Board& board, Mover toMove);

// PositionOfGame reads the engine's current game: GameBoard, the four
// castling flags (kept only where king and rook stand at home) and, from the
// last two recorded positions, the column of a pawn of the side that has just
// moved that made its double step. Use it right before the side toMove plays.
Position PositionOfGame(Mover toMove);

// FromPlacement does the same from a FEN placement seen from the player's
// side (upper case = the player, rank 8 = row 8).
Position FromPlacement(const std::string& placement, Mover toMove);

// ToBoard writes the 64 playing cells of board; its border is left alone.
void ToBoard(const Position& position, corvane::Board& board);

// SameSquares: whether the 64 playing cells of board equal the position's.
bool SameSquares(const Position& position, const corvane::Board& board);

// IsAttacked: whether a piece of side by attacks (column, row), in the chess
// sense (a pawn attacks diagonally forward, a piece defends its own side too).
bool IsAttacked(const Position& position, int column, int row, Mover by);

// InCheck: whether side's king is attacked. A side without a king is not.
bool InCheck(const Position& position, Mover side);

// LegalMoves: every legal move of the side to move; a promotion appears once
// per piece it may become (queen, rook, bishop, knight).
std::vector<Move> LegalMoves(const Position& position);

// Play gives the position after move (castling rook, en passant capture,
// promotion, rights and the side to move included).
Position Play(const Position& position, const Move& move);

// IsLegalSuccessor: whether board, on its 64 playing cells, is the position
// after one legal move of the side to move in before, a promotion being to
// a queen. On success the move is written to found when it is given.
bool IsLegalSuccessor(const Position& before, const corvane::Board& board, Move* found = nullptr);

// MoveName writes a move as "e2-e4" for messages.
std::string MoveName(const Move& move);

} // namespace oracle
