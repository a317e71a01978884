// GamePlay: one game against the engine as every front end plays it, over
// the exports: the player's moves with the engine's verdicts and the reasons
// of a refusal, the computer's moves read back from the boards (castling as
// the king's move, captures, en passant, promotion, notation), take-backs,
// and why a game ended, told in chess terms from the board. A front end keeps
// one GameRecord and shows what the outcomes say.
#pragma once

#include "ChessPosition.h"
#include "EngineApi.h"
#include "GameTexts.h"
#include "GameTurn.h"

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

enum class GameEnd {
    None,
    PlayerCheckmated,
    PlayerStalemated,
    PlayerHasNoMove, // the engine's verdict where the board shows neither
    ComputerCheckmated,
    ComputerStalemated,
    ComputerOnlyEnPassant,      // its one legal move is an en passant capture
    ComputerOnlyEnPassantMoves, // its legal moves are all en passant captures
    ComputerRulesRefuse,        // its own rules refuse every legal move it has
    HistoryFull,
    DrawRepetition, // the same position for the third time
    DrawFiftyMoves, // a hundred half-moves without a capture or a pawn move
    DrawMaterial,   // neither side can mate
    PlayerResigned, // the last: lists of every end run up to it
};

// EndText: the text that announces the end.
TextId EndText(GameEnd end);

// MoveFacts: a half-move as the front ends report it, in real coordinates.
struct MoveFacts {
    ChessMove move;   // castling as the king's move; a promotion names its piece
    std::string san;  // standard algebraic notation, check and mate marks included
    char piece = '.'; // the piece that moved, as in FEN
    char captured = '.';
    bool castling = false;
    bool enPassant = false;
    bool promotion = false;
    bool check = false; // the other side's king is attacked afterwards
};

// HalfMoveRecord: one recorded half-move; moved is false for a search of the
// computer's that found no move (the engine records it all the same).
struct HalfMoveRecord {
    bool byPlayer = false;
    bool moved = false;
    MoveFacts facts;
    int enPassantFile = 0; // of the position after it
};

struct GameRecord {
    bool started = false; // a new game or a load has given the engine a game
    GameTurn turn;
    int level = 1;
    GameEnd end = GameEnd::None;
    // The half-moves seen since the new game or the load: numbers
    // firstListed + 1 to turn.halfMoves (a load does not tell earlier ones).
    int firstListed = 0;
    std::vector<HalfMoveRecord> moves;
    // The real positions after half-moves firstListed to turn.halfMoves, one
    // more than moves, castling rights and en passant as played: the draw
    // rules read them. quietBefore counts the half-moves without a capture
    // or a pawn move before the first of them.
    std::vector<ChessPosition> positions;
    int quietBefore = 0;
    // Added to the engine's move numbers in lists: a game begun from a FEN
    // keeps the FEN's numbers.
    int moveNumberShift = 0;
    // The player's moves taken back, the latest last, for redo; a move other
    // than the latest clears them.
    std::vector<ChessMove> redo;
};

// GameResult: "1-0", "0-1" or "1/2-1/2" for a game that ended by the rules
// of chess, "*" for one in progress or ended otherwise (the computer's own
// rules, the history's length).
std::string GameResult(const GameRecord& game);

// NewGame starts a game in the engine: the player's colour and the strength.
void NewGame(const EngineApi& api, GameRecord& game, bool playerWhite, int level);

// AdoptLoadedGame makes the record follow a game the engine has just loaded
// with the given half-move count and strength; the colour is the engine's.
// When the player is to move and has no legal move, the end is set.
void AdoptLoadedGame(const EngineApi& api, GameRecord& game, int halfMoves, int level);

// CurrentPosition reads the engine's board as real chess, with the side to
// move and the en passant file the record knows.
ChessPosition CurrentPosition(const EngineApi& api, const GameRecord& game);

enum class PlayerMoveResult {
    Played,
    Refused,       // text says why; nothing changed
    GameOver,      // game.end says why
    UnknownAnswer, // the engine answered something no front end knows; text says so
};

struct PlayerMoveOutcome {
    PlayerMoveResult result = PlayerMoveResult::Refused;
    std::int32_t answer = 0; // the engine's verdict (or result of playing)
    std::string text;        // the reason of a refusal
    MoveFacts facts;         // of a move played
};

// PlayPlayerMove asks the engine whether the move is allowed (a pawn on the
// last rank always becomes a queen) and plays it.
PlayerMoveOutcome PlayPlayerMove(const EngineApi& api, GameRecord& game, const TextTable& texts,
                                 const ChessMove& move);

struct ComputerMoveOutcome {
    bool moved = false;
    MoveFacts facts;
    std::string problem; // when the engine's report made no sense, what was wrong
};

// RefusalReason tells why the rules refuse the move of the piece on
// move.from to its side, whose king is not in check: the piece cannot go
// there, it is pinned, the king would step into check or castle across an
// attacked square (RefusedByRules where chess allows the move).
TextId RefusalReason(const ChessPosition& position, const ChessMove& move);

// RefusalText explains a move the engine refused with the verdict (6, or 8
// while the player's king stands in check) from the position before it: an
// empty origin, the computer's piece, a king in check, or which rule.
std::string RefusalText(const TextTable& texts, const ChessPosition& position, const ChessMove& move,
                        std::int32_t verdict, bool playerWhite);

// PlayComputerMove lets the engine search and play; afterwards game.end tells
// whether the game ended (the computer had no move, the player has none, or
// the history is full, in which case the engine is not asked).
ComputerMoveOutcome PlayComputerMove(const EngineApi& api, GameRecord& game);

enum class TakeBackResult {
    Nothing,       // fewer than two half-moves: nothing changed
    TakenBack,     // the player's last move and the computer's answer
    TakenNoAnswer, // the player's last move; the computer had found no answer
};

// TakeBack takes back the last two half-moves, as the engine does; the
// player's move among them may be redone.
TakeBackResult TakeBack(const EngineApi& api, GameRecord& game);

// Resign ends the game as the player's loss; false when no game goes on.
// A take-back reopens it.
bool Resign(GameRecord& game);

// NextRedo: the player's move the last take-back took back, to be played
// again with PlayPlayerMove; false when there is none.
bool NextRedo(const GameRecord& game, ChessMove& move);

// JudgeStuckSide tells why the side to move has no move: checkmate,
// stalemate, or for the computer, legal moves its rules refuse. Castling is
// left out (the exports do not show the rights, and it never ends a check).
GameEnd JudgeStuckSide(const ChessPosition& position, bool computerToMove);

// NumberedMoves: the half-moves the record lists in standard algebraic
// notation, one entry per chess move as in a move list ("1. e4 e5", "2... Nc6"
// when the list begins with black's move); a search that found no move is
// "--" within the game. When the game has ended, the searches without a
// move at its end are left out, and a result follows the last move
// ("24. Qd8# 1-0").
std::vector<std::string> NumberedMoves(const GameRecord& game);

// JudgeDraw sets the end when the draw rules end the game at its last
// position; true when they do.
bool JudgeDraw(GameRecord& game);

// NumberedMovesInLetters: NumberedMoves with the texts' piece letters.
std::vector<std::string> NumberedMovesInLetters(const GameRecord& game, const TextTable& texts);

// MoveFactsOf describes a legal move on the position before it.
MoveFacts MoveFactsOf(const ChessPosition& before, const ChessMove& move);

} // namespace frontend
