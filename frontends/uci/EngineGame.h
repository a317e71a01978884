// EngineGame: a game as a chess program outside describes it (a start position
// and the moves from it, every one checked by the rules of chess), and the
// engine kept in step with it. Shared by the UCI and the xboard sessions.
//
// The engine holds one game in which it always has the positive pieces at the
// top, and it takes only its opponent's moves. When the game continues the one
// the engine holds by one move of the opponent (the normal flow of every GUI:
// the engine's own reply, then the opponent's move), that move is played on the
// engine's game with ChessUserMove. Any other game is handed to the engine as
// a saved game in a private temporary file, mapped so that the side the engine
// plays sits on the engine's computer side, loaded, and one take-back made:
// that leaves the position, the history and the castling rights in the engine.
#pragma once

#include "ChessPosition.h"
#include "EngineApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace uci {

// ChessGame: the positions of the game, oldest first, the current one last.
// A start position with an en passant square is preceded by the position
// before the double step (the engine finds en passant by comparing the last
// two positions); start is the index of the start position.
struct ChessGame {
    std::vector<frontend::ChessPosition> positions;
    std::size_t start = 0;
    std::vector<frontend::ChessMove> moves; // the moves played from the start, in order
};

// NewGame: the game at the position, with previous the position before it
// (the position itself when there is none to tell).
ChessGame NewGame(const frontend::ChessPosition& position, const frontend::ChessPosition& previous);

// StartingGame: a new game at the standard start position.
ChessGame StartingGame();

const frontend::ChessPosition& Current(const ChessGame& game);

// MovesPlayed: the half-moves played since the start position.
std::size_t MovesPlayed(const ChessGame& game);

// PositionFault: why a position cannot be played from (a side without a king
// or with more than one, a pawn on the first or the eighth rank, the side not
// to move in check); empty when it can.
// Castling rights whose king or rook is not at home are dropped first.
std::string PositionFault(frontend::ChessPosition& position);

// PlayChecked plays a move of the side to move when the rules of chess allow
// it (a pawn reaching the last rank without a letter becomes a queen); false
// with the reason, and the game unchanged, otherwise.
bool PlayChecked(ChessGame& game, const frontend::ChessMove& move, std::string& reason);

// PlayLegal plays a move already known to be legal, its promotion letter set
// (a move of LegalMoves, or one PlayChecked accepted).
void PlayLegal(ChessGame& game, const frontend::ChessMove& move);

// KeepRecentPositions forgets the oldest positions and moves of a game much
// longer than the engine's history, keeping the last ones it has room for,
// so that a game of any length takes bounded memory; the game's start is
// then its oldest position kept.
void KeepRecentPositions(ChessGame& game);

// TakeBack removes the last half-move; false when none was played.
bool TakeBack(ChessGame& game);

// EngineLink: what the engine's game holds, as far as the adapter knows.
struct EngineLink {
    const frontend::EngineApi* api = nullptr;
    bool holds = false; // the engine's game is exactly held, with the engine to move next
    std::vector<frontend::ChessPosition> held;
    bool engineWhite = true;
    int level = 1;
    long continued = 0;  // games continued with ChessUserMove
    long handedOver = 0; // games handed over through a saved game
};

// HandOver makes the engine's game the game, the engine playing the side
// to move next at link.level, through a saved game; false with the reason
// when the engine could not take it.
bool HandOver(EngineLink& link, const ChessGame& game, std::string& reason);

// SearchResult: the move of the side to move, or none when it has no legal move.
struct SearchResult {
    bool found = false;
    frontend::ChessMove move;
    std::string note; // for an info line: why the move is the adapter's and not the engine's
    // What the engine's search reported when it chose the move (searched;
    // false when the move is the adapter's): how deep it looked, its value
    // for the side to move in hundredths of a pawn, the positions it
    // searched, and the line it expects in real coordinates, each move legal
    // in turn, the first one the move.
    bool searched = false;
    int plies = 0;
    int centipawns = 0;
    std::uint64_t positions = 0;
    std::vector<frontend::ChessMove> line;
};

// BestMove lets the engine play the side to move in the game at level and
// gives its move. Where the engine finds no move it may make although the
// position has a legal move (its generators make no en passant capture, and
// its rules may refuse every move), the adapter picks a legal move itself:
// an en passant capture where there is one, otherwise the first capture of
// the most valuable piece, otherwise the first legal move. error receives
// why the engine could not be given the game; the move is then the
// adapter's too.
//
// rootMoves, when not empty, lists legal moves of the side to move: the
// engine's search then considers only those, and where it accepts none of
// them (or none is a move it makes: it promotes to a queen only) the adapter
// plays the first one.
SearchResult BestMove(EngineLink& link, const ChessGame& game, int level, std::string& error,
                      const std::vector<frontend::ChessMove>& rootMoves = {});

// MoveOfChoice: the move the adapter plays when the engine has none.
bool MoveOfChoice(const frontend::ChessPosition& position, frontend::ChessMove& move);

// SearchPlies: the depth the engine searches at a level, in half-moves.
int SearchPlies(int level);

// LevelForDepth: the level whose depth is the largest not above plies (0
// for fewer than 4, 1 for fewer than 6, 2 otherwise).
int LevelForDepth(long plies);

} // namespace uci
