// EngineState: the engine-wide tables and scalars of the one game, the board
// model, and the small board operations that every part of the engine shares.
#pragma once

#include "Corvane.h"

#include <cstdint>

namespace corvane {

// One board cell: 0 empty, 2 border, a piece code otherwise.
using Cell = std::int16_t;

inline constexpr Cell EmptyCell = CORVANE_EMPTY;
// The border value is positive: every "> 0" test meets it.
inline constexpr Cell BorderCell = CORVANE_BORDER;

// Piece codes. They double as material values, so the two kings are
// deliberately not each other's negation.
inline constexpr Cell ComputerPawn = CORVANE_COMPUTER_PAWN;
inline constexpr Cell ComputerKnight = CORVANE_COMPUTER_KNIGHT;
inline constexpr Cell ComputerBishop = CORVANE_COMPUTER_BISHOP;
inline constexpr Cell ComputerRook = CORVANE_COMPUTER_ROOK;
inline constexpr Cell ComputerQueen = CORVANE_COMPUTER_QUEEN;
inline constexpr Cell ComputerKing = CORVANE_COMPUTER_KING;
inline constexpr Cell PlayerPawn = CORVANE_PLAYER_PAWN;
inline constexpr Cell PlayerKnight = CORVANE_PLAYER_KNIGHT;
inline constexpr Cell PlayerBishop = CORVANE_PLAYER_BISHOP;
inline constexpr Cell PlayerRook = CORVANE_PLAYER_ROOK;
inline constexpr Cell PlayerQueen = CORVANE_PLAYER_QUEEN;
inline constexpr Cell PlayerKing = CORVANE_PLAYER_KING;

// Game-state codes (1..7 are the phases written at the start of each search).
inline constexpr std::int16_t StateNewGame = CORVANE_STATE_NEW_GAME;
inline constexpr std::int16_t StateOpeningFirst = CORVANE_STATE_OPENING_FIRST;
inline constexpr std::int16_t StateMiddleGame = CORVANE_STATE_MIDDLE_GAME;
inline constexpr std::int16_t StateLateMiddleGame = CORVANE_STATE_LATE_MIDDLE_GAME;
inline constexpr std::int16_t StateEndGame = CORVANE_STATE_END_GAME;
inline constexpr std::int16_t StatePlayerHasNoMove = CORVANE_STATE_PLAYER_HAS_NO_MOVE;
inline constexpr std::int16_t StateComputerHasNoMove = CORVANE_STATE_COMPUTER_HAS_NO_MOVE;

// Board indices run from -1 to 10 in both directions: the 8 x 8 playing
// squares 1..8 inside a border two cells deep, so that a knight's jump from
// any playing square lands on a cell of the table.
inline constexpr int FirstIndex = -1;
inline constexpr int LastIndex = 10;
inline constexpr int BoardSide = 12;
inline constexpr int BoardCells = BoardSide * BoardSide;

// A board: 144 cells, row by row from row -1, column -1 first within a row
// (the order in which a saved game lists them).
struct Board {
    Cell Cells[BoardCells];
};

// CellIndex is the only place that knows the -1 offset of the indices.
constexpr int CellIndex(int column, int row) { return (row + 1) * BoardSide + (column + 1); }
inline Cell& At(Board& board, int column, int row) { return board.Cells[CellIndex(column, row)]; }
inline Cell At(const Board& board, int column, int row) { return board.Cells[CellIndex(column, row)]; }

// Coordinate narrows a column or row index to the 16-bit form the generators
// and the board operations take.
constexpr std::int16_t Coordinate(int value) { return static_cast<std::int16_t>(value); }

// One entry of StateHistory: the game state and castling flags after a half-move.
struct StateRecord {
    std::int16_t ComputerKingSide;
    std::int16_t PlayerKingSide;
    std::int16_t ComputerQueenSide;
    std::int16_t PlayerQueenSide;
    std::int16_t State;
    double Spare1; // never set by play; saved and loaded with the record
    double Spare2;
};

// The castling flags of one side: 1 still allowed, 0 lost.
struct CastlingRights {
    std::int16_t KingSide;  // with the rook of column 8
    std::int16_t QueenSide; // with the rook of column 1
};

// The histories hold half-moves 0..500; the successor lists entries 0..200
// (entry 0 unused).
inline constexpr int LastHalfMove = 500;
inline constexpr int HistoryEntries = LastHalfMove + 1;
inline constexpr int LastSuccessor = 200;
inline constexpr int SuccessorEntries = LastSuccessor + 1;

// GameBoard: the current position of the game. Written by the player's moves,
// the computer's move, a take-back and a load.
extern Board GameBoard;
// WorkBoard: scratch position for move checking, the search and the
// computer-move calls.
extern Board WorkBoard;
// AttackMap: playing cells 1 marked, 0 unmarked; border cells 2.
extern Board AttackMap;
// PositionHistory: the position after each recorded half-move; entry 0 is the
// initial position with its border, later entries are written on their
// playing cells only.
extern Board PositionHistory[HistoryEntries];
// StateHistory: game state and castling flags after each recorded half-move.
extern StateRecord StateHistory[HistoryEntries];
// RootSuccessors, ReplySuccessors: the search's two lists of positions.
extern Board RootSuccessors[SuccessorEntries];
extern Board ReplySuccessors[SuccessorEntries];
// The castling flags of both sides, cleared as kings and rooks leave home.
extern CastlingRights ComputerCastlingRights;
extern CastlingRights PlayerCastlingRights;

// MoveNumber: the last recorded half-move, whose history entry is the current position.
extern std::int16_t MoveNumber;
// GameState: the game-state code.
extern std::int16_t GameState;
// PlayerColorFlag: 0 when the player's colour was -1, otherwise 1 (a loaded game brings its own).
extern std::int16_t PlayerColorFlag;
// SearchLevel: the playing strength, 0, 1 or 2 (any value other than 0 and 2 searches like 1).
extern std::int16_t SearchLevel;
// TablesExist: false until the first new game; the exports answer neutral values before it.
extern bool TablesExist;
// ComputerMadeNoMove: the last search made no move (it found no acceptable
// one, or the history was full), so the computer-move calls have nothing to
// report; cleared by the next search that moves, a take-back, a load and a
// new game.
extern bool ComputerMadeNoMove;

// Square numbers at the interface: 0..63 for the player's moves, 1..64 for the computer's.
constexpr int SquareColumn(int n) { return n % 8 + 1; }
constexpr int SquareRow(int n) { return 8 - n / 8; }
constexpr int SquareNumber(int column, int row) { return (8 - row) * 8 + column - 1; }
constexpr int ComputerSquareNumber(int column, int row) { return (8 - row) * 8 + column; }
constexpr bool IsInterfaceSquare(std::int32_t n) { return n >= 0 && n <= 63; }

// CopyBoard copies the 64 playing cells of source into destination; the
// destination's border stays as it was.
void CopyBoard(Board& destination, const Board& source);

// MovePiece puts the origin's cell on the destination and empties the origin:
// every capture is played this way. No test of any kind.
void MovePiece(Board& board, std::int16_t fromColumn, std::int16_t fromRow, std::int16_t toColumn,
               std::int16_t toRow);

// PieceAtSquare returns the GameBoard cell of interface square n (0..63).
Cell PieceAtSquare(std::int16_t n);

// StoreStateRecord writes GameState and the four castling flags into
// StateHistory entry MoveNumber (the spare reals are left alone).
void StoreStateRecord();

// ClearSpareReals sets both spare reals of a record to 0, their value in every
// record of a game played through the interface.
void ClearSpareReals(StateRecord& record);

// AllocateTables makes the tables exist (all cells 0 the first time, kept as
// they are later), sets the castling flags to 1, GameState and MoveNumber to 0.
void AllocateTables();

// SetUpInitialPosition writes the borders of the three boards, the initial
// position on GameBoard and stores it, border included, as history entry 0.
// The spare reals of entry 0 are cleared, so that a new game keeps nothing of
// a loaded one.
void SetUpInitialPosition();

// StartNewGame records the colour and level and sets up a new game.
void StartNewGame(std::int32_t colour, std::int32_t level);

} // namespace corvane
