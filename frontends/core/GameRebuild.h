// GameRebuild: the moves of a loaded game worked out from its positions. A
// saved game holds every position of the game but no move; consecutive
// positions one legal move apart give that move (its standard notation,
// checks and mates included), exactly as if the game had been played here.
// Where two consecutive positions are not one legal move apart (a file
// edited by hand), the moves are listed from the later one on.
#pragma once

#include "ChessPosition.h"
#include "EngineApi.h"
#include "EngineBoard.h"
#include "GamePlay.h"

#include <string>
#include <vector>

namespace frontend {

// EngineSaveText: the engine's game as the engine saves it, through a
// private file (a temporary folder where the engine cannot write it given up
// for the next); false with the reason when it cannot be had.
bool EngineSaveText(const EngineApi& api, std::string& text, std::string& reason);

// LoadGameText hands the engine a saved game of halfMoves half-moves in a
// new game of that colour and strength, which it continues in the state and
// castling flags of the last one; the engine's board must then be board (a
// game of half-move 0 is answered 0 as a refused file is, and the board
// tells them apart). False with the reason when it was not taken.
bool LoadGameText(const EngineApi& api, const std::string& text, int halfMoves, bool playerWhite,
                  int level, const EngineCells& board, std::string& reason);

// SavedPositions reads a saved game the engine wrote: the real positions
// of its history, oldest first, entry h with white to move when h is even,
// the castling rights its records hold where king and rook stand at home;
// playerWhite and level from its head. False when the text is not one.
bool SavedPositions(const std::string& text, std::vector<ChessPosition>& positions,
                    bool& playerWhite, int& level);

// RebuildMoves makes the record list the moves between the positions from
// index listedFrom on (the earlier ones only lead up to it); positions.back()
// is the game's current position, at half-move positions.size() - 1.
// quietBefore counts the half-moves without a capture or a pawn move before
// positions[listedFrom]. A position that follows none by a legal move starts
// the list again; the answer is its half-move number, 0 when every position
// follows from the one before. A position repeated on the computer's
// half-move is its search that found no move.
int RebuildMoves(GameRecord& game, const std::vector<ChessPosition>& positions,
                 std::size_t listedFrom, int quietBefore);

// RebuildLoadedGame rebuilds the moves of the game the engine has just
// loaded (and the record adopted) from the engine's own save of it, and
// judges the draw rules on it; the answer is RebuildMoves'. Nothing changes
// when the engine's save cannot be read back.
int RebuildLoadedGame(const EngineApi& api, GameRecord& game);

} // namespace frontend
