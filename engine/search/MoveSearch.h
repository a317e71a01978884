// MoveSearch: the computer's fixed-depth minimax search with cut-offs over the
// positions after each move, two, four or six plies deep by SearchLevel.
#pragma once

#include "state/EngineState.h"

#include <cstdint>

namespace corvane {

// RootCount, ReplyCount: entries 1..count of RootSuccessors and ReplySuccessors in use.
extern std::int16_t RootCount;
extern std::int16_t ReplyCount;
// BestScore: value of the best accepted root successor, the score of the search;
// BestIndex: its entry in RootSuccessors.
extern double BestScore;
extern std::int16_t BestIndex;
// Score2..Score6: the running minimum (even plies) or maximum (odd plies) of each ply.
extern double Score2;
extern double Score3;
extern double Score4;
extern double Score5;
extern double Score6;
// CutoffFlag: 1 from a visitor's cut-off until the square scan above it notices it.
extern std::int16_t CutoffFlag;

// SearchedPositions counts the positions the visitors have played, for the bench.
extern std::uint64_t SearchedPositions;

// The bounds of the search's scores.
inline constexpr double LowestScore = -30000.0;
inline constexpr double HighestScore = 30000.0;

// SearchComputerMove runs the whole search: afterwards GameBoard holds the
// position after the computer's move (GameState the phase or 9), or GameBoard
// is unchanged and GameState is 10.
void SearchComputerMove();

// PrepareSearch finds the kings, sets the phase, copies GameBoard into
// WorkBoard and resets the counts, the flag and BestScore.
void PrepareSearch();

// The six visitors: each plays its move on WorkBoard, works on the resulting
// position and takes the move back.
void StoreRootSuccessor(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                        std::int16_t fromRow);
void StoreReplySuccessor(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                         std::int16_t fromRow);
void SearchPly3(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow);
void SearchPly4(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow);
void SearchPly5(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow);
void SearchPly6(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                std::int16_t fromRow);

// SortRootSuccessors orders the root list highest evaluation first;
// SortReplySuccessors the reply list lowest first. Both overwrite WorkBoard.
void SortRootSuccessors();
void SortReplySuccessors();

// SearchRootSuccessors values every root successor against the player's
// replies and keeps the best one that passes the root filters.
void SearchRootSuccessors();

// SearchReplies lowers Score2 to the value of the best reply to the current
// root successor.
void SearchReplies();

} // namespace corvane
