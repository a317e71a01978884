// GameSession: one game against the engine as the window plays it. It keeps
// what the exports do not tell (whose turn it is, the moves so far in
// standard notation, the last move, the end of the game) and reaches the
// engine only through an EngineApi. The computer's search is split off
// (RunComputerSearch) so that a worker thread can run it while the window
// thread touches neither the engine nor the session.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineApi.h"
#include "layout/BoardLayout.h"

namespace game {

// The 64 cells as ChessGetBoard answers them, indexed [column - 1][row - 1].
using BoardCells = std::array<std::array<std::int32_t, 8>, 8>;

std::int32_t CellAt(const BoardCells& cells, EngineSquare square);

struct MoveEntry {
    bool ByPlayer = false;
    bool NoMove = false; // the computer's turn ended the game without a move
    EngineSquare From;
    EngineSquare To;
    std::string Coordinates; // "e2e4" in real chess squares
    std::string San;         // "e4", "Nxf7+", "O-O"
};

struct GameSession {
    const frontend::EngineApi* Api = nullptr;
    bool PlayerWhite = true;
    int Level = 1;
    BoardCells Cells{};
    int HalfMoves = 0;        // half-moves the engine has recorded
    int LoadedHalfMoves = 0;  // of those, the ones before Moves begins (a loaded game)
    std::vector<MoveEntry> Moves;
    bool HasLastMove = false;
    EngineSquare LastFrom;
    EngineSquare LastTo;
    bool Over = false;
    std::string EndText;
};

// ReadCells reads all 64 squares through the exports.
BoardCells ReadCells(const frontend::EngineApi& api);

// StartNewGame starts a game in the engine with the player's colour and strength.
void StartNewGame(GameSession& session, bool playerWhite, int level);

// PlayerToMove: the player is to move (the game is not over and it is his turn).
bool PlayerToMove(const GameSession& session);
bool ComputerToMove(const GameSession& session);

// AllowedTargets marks the squares the player's piece on from may go to
// (ChessIsAllowed answers 3, 4 or 5), indexed [column - 1][row - 1].
std::array<std::array<bool, 8>, 8> AllowedTargets(const GameSession& session, EngineSquare from);

struct PlayerMoveOutcome {
    bool Played = false;
    std::string Reason; // why the move was refused, for the status line
    bool Capture = false;
    bool Promotion = false;
};

// TryPlayerMove plays the player's move when the engine allows it and says why not otherwise.
PlayerMoveOutcome TryPlayerMove(GameSession& session, EngineSquare from, EngineSquare to);

// What the computer's turn answered, gathered on the worker thread.
struct ComputerReply {
    std::int32_t From = 0; // ChessCompFrom
    std::int32_t To = 0;   // ChessCompTo
    std::int32_t State = 0;
    BoardCells After{};
};

// RunComputerSearch lets the computer move and reads what it did; it touches
// the engine only, never a session.
ComputerReply RunComputerSearch(const frontend::EngineApi& api);

struct ComputerMoveOutcome {
    bool Moved = false;
    EngineSquare From;
    EngineSquare To;
    bool Capture = false;
    bool Check = false;
};

// ApplyComputerReply takes the reply into the session: board, move list, end.
ComputerMoveOutcome ApplyComputerReply(GameSession& session, const ComputerReply& reply);

// TakeBack takes back the player's last move and the computer's answer.
bool TakeBack(GameSession& session);

// SaveGame writes the engine's saved-game file; LoadGame reads one, and a
// file that does not load changes nothing.
bool SaveGame(const GameSession& session, const std::string& path);
bool LoadGame(GameSession& session, const std::string& path);

// PlayerInCheck: the player's king stands attacked on the current board.
bool PlayerInCheck(const GameSession& session);

// CapturedPieces lists the pieces missing from each side, as piece letters
// ("QRBNP" order), those of the player and those of the computer.
struct CapturedLists {
    std::string Player;
    std::string Computer;
};
CapturedLists CapturedPieces(const BoardCells& cells);

// SquareName writes an engine square in real chess notation for the player's colour.
std::string SquareName(EngineSquare square, bool playerWhite);

// ParseTypedMove reads "e2e4" (or "e2-e4", either case, "q" after it allowed)
// in real chess squares; false when it is no move.
bool ParseTypedMove(const std::string& text, bool playerWhite, EngineSquare& from,
                    EngineSquare& to);

} // namespace game
