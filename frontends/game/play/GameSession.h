// GameSession: one game against the engine as the window plays it, on the
// front-end core's game record (turn, colour, moves in standard notation,
// reasons, the end in chess terms). It adds what the window shows besides: a
// copy of the board for painting, the last move's squares on the engine's
// board, the captured pieces and typed moves. The computer's turn is split
// off (RunComputerSearch): a worker thread runs it on a copy of the record
// and hands back the record after it, so the window's own record is never
// touched by another thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineApi.h"
#include "EngineBoard.h"
#include "GamePlay.h"
#include "GameTexts.h"
#include "layout/BoardLayout.h"

namespace game {

// The pieces each side has taken, as piece letters.
struct CapturedLists {
    std::string ByWhite; // black's pieces
    std::string ByBlack; // white's pieces
};

struct GameSession {
    const frontend::EngineApi* Api = nullptr;
    frontend::GameRecord Record;
    frontend::EngineCells Cells;  // the board as last read, for painting
    bool HasLastMove = false;
    EngineSquare LastFrom;
    EngineSquare LastTo;
    CapturedLists TakenBeforeLoad; // missing when the game was loaded
    // The half-move of a loaded game whose position follows the one before
    // by no legal move (a file edited by hand): the list begins there; 0 for none.
    int BrokenAt = 0;
    // Moves played or taken back since the last new game, save or load.
    bool Unsaved = false;
};

// BoardCell: the code of the square's cell, BorderCell for a square off the board.
std::int32_t BoardCell(const frontend::EngineCells& cells, EngineSquare square);

// StartNewGame starts a game in the engine with the player's colour and strength.
void StartNewGame(GameSession& session, bool playerWhite, int level);

// PlayerWhite: the player has white; GameOver: the record tells an end.
bool PlayerWhite(const GameSession& session);
bool GameOver(const GameSession& session);

bool PlayerToMove(const GameSession& session);
bool ComputerToMove(const GameSession& session);

// AllowedTargets marks the squares the player's piece on from may go to
// (ChessIsAllowed answers 3, 4 or 5), indexed [column - 1][row - 1].
using SquareMarks = std::array<std::array<bool, 8>, 8>;
SquareMarks AllowedTargets(const GameSession& session, EngineSquare from);

struct PlayerMoveOutcome {
    bool Played = false;
    std::string Reason; // why the move was refused, or how the game ended
    bool Capture = false;
    bool Promotion = false;
    bool Check = false; // the computer's king is attacked afterwards
    bool Refused = false; // by the engine's rules: RefusalSentence says it again
};

// TryPlayerMove plays the player's move when the engine allows it and says why not otherwise.
PlayerMoveOutcome TryPlayerMove(GameSession& session, const frontend::TextTable& texts,
                                EngineSquare from, EngineSquare to);

// RefusalSentence says again why the rules refuse the move on the board as
// it stands, in the texts given (it asks the engine's verdict, which changes
// nothing); empty when the move is not refused now.
std::string RefusalSentence(const GameSession& session, const frontend::TextTable& texts,
                            EngineSquare from, EngineSquare to);

// What the computer's turn did, gathered on the worker thread: the record
// after it and the board.
struct ComputerReply {
    frontend::GameRecord Record;
    frontend::ComputerMoveOutcome Outcome;
    frontend::EngineCells After;
};

// RunComputerSearch lets the computer move on its own copy of the record
// (the worker thread runs it; the window calls no export meanwhile).
ComputerReply RunComputerSearch(const frontend::EngineApi& api, frontend::GameRecord record);

struct ComputerMoveOutcome {
    bool Moved = false;
    EngineSquare From;
    EngineSquare To;
    std::string Coordinates; // "e7e5" in real chess
    std::string San;
    bool Capture = false;
    bool Check = false; // the player's king is attacked afterwards
};

// ApplyComputerReply takes the reply into the session: record, board, last move.
ComputerMoveOutcome ApplyComputerReply(GameSession& session, const ComputerReply& reply);

// TakeBack takes back the player's last move and the computer's answer; the
// core's text that tells what was taken back.
frontend::TextId TakeBack(GameSession& session);

// SaveGame and LoadGame use the engine's saved-game files; reason says why
// one failed. A file that does not load leaves the game as it was.
bool SaveGame(const GameSession& session, const frontend::TextTable& texts, const std::string& path,
              std::string& reason);
bool LoadGame(GameSession& session, const frontend::TextTable& texts, const std::string& path,
              std::string& reason);

// MoveListLines: the lines of the move list, numbered pairs in the piece
// letters of the texts, the result after the last move of a game that ended.
std::vector<std::string> MoveListLines(const GameSession& session, const frontend::TextTable& texts);

// AskToSave: the game has moves not saved yet and has not ended, so that
// throwing it away asks first.
bool AskToSave(const GameSession& session);

// SavePgn and LoadPgn use PGN files: the game saved with the player's name
// from the system; game number which (1 for the first) of a file loaded and
// continued against the computer, refused with the reason and the move.
bool SavePgn(const GameSession& session, const frontend::TextTable& texts, const std::string& path,
             std::string& reason);
bool LoadPgn(GameSession& session, const frontend::TextTable& texts, const std::string& path, int which,
             std::string& reason);

// StartFromFen starts a game at the FEN's position, the player on the side
// to move; false with the reason when it is no FEN or an impossible position.
bool StartFromFen(GameSession& session, const std::string& fen, std::string& reason);

// What a hint found: the player's move on the engine's board, in standard
// notation and coordinates, or why there is none.
struct HintResult {
    bool Found = false;
    EngineSquare From;
    EngineSquare To;
    std::string San;         // English letters
    std::string Coordinates; // "g1f3"
    std::string Reason;
};

// FindHint asks the engine for the move it would play for the player, at
// the game's strength; the game stays exactly as it was.
HintResult FindHint(GameSession& session);

// NextRedo: the player's move the last take-back took back, on the engine's
// board; false when there is none to redo.
bool NextRedo(const GameSession& session, EngineSquare& from, EngineSquare& to);

// FenPlayable: the FEN is a position a game can start from; false with the
// reason otherwise (nothing is handed to the engine).
bool FenPlayable(const std::string& fen, std::string& reason);

// CurrentFen: the game's position as FEN.
std::string CurrentFen(const GameSession& session);

// PgnGameNames names the games of a PGN text for a choice among them,
// "2. White - Black, 1-0"; false when the text is not PGN.
bool PgnGameNames(const std::string& text, std::vector<std::string>& names);

// IsPgnName: the file name ends in ".pgn" (any case).
bool IsPgnName(const std::wstring& path);

// CheckedKing finds the king that stands in check on the board shown, of
// either side (the mated king too); false when neither does.
bool CheckedKing(const GameSession& session, EngineSquare& king);

// CapturedPieces lists the pieces each side has taken, as piece letters in
// "QRBNP" order: from the moves the record lists, and for a loaded game what
// was missing from the board when it was loaded (the file tells no moves).
CapturedLists CapturedPieces(const GameSession& session);

// MissingPieces: the pieces missing from each side's starting set on the
// board (a side with more of a kind than at the start, by promotion, misses none).
CapturedLists MissingPieces(const frontend::EngineCells& cells, bool playerWhite);

// ParseTypedMove reads "e2e4" (or "e2-e4", "E2E4", and "e7e8q" for a
// promotion) in real chess squares; false when it is no move.
bool ParseTypedMove(const std::string& text, bool playerWhite, EngineSquare& from, EngineSquare& to);

} // namespace game
