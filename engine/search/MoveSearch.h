// MoveSearch: the computer's fixed-depth minimax search with cut-offs over the
// positions after each move, two, four or six plies deep by SearchLevel.
//
// The first ply keeps a list of positions sorted by the full evaluation, and
// that order, its tie rule, the root filters and (at level 0) the king squares
// are what decide the choice. Below the first ply the search is a fail-hard
// alpha-beta: the value it finds for a root successor is its minimax value
// clamped to the window (BestScore, Score2), whatever order the deeper moves
// are tried in. So the deeper plies are free to try captures first, to stop
// at a cut-off at once and to keep the material as a running sum.
#pragma once

#include "CorvaneInner.h"
#include "state/EngineState.h"

#include <cstdint>

namespace corvane {

// RootCount: entries 1..RootCount of RootSuccessors in use.
extern std::int16_t RootCount;
// ReplyCount: the player's replies searched for the last root successor (at most 200).
extern std::int16_t ReplyCount;
// BestScore: value of the best accepted root successor, the score of the search;
// BestIndex: its entry in RootSuccessors.
extern double BestScore;
extern std::int16_t BestIndex;
// Score2: the running minimum over the replies to the current root successor.
extern double Score2;
// BestReply: the player's reply that gave the best accepted root successor
// its value, the reply the search expects; BestReplyKnown is false when the
// player had none. Only reported, never read by the search.
extern LineMove BestReply;
extern bool BestReplyKnown;

// SearchedPositions counts the positions the search has played or scored, for the bench.
extern std::uint64_t SearchedPositions;

// The bounds of the search's scores.
inline constexpr double LowestScore = -30000.0;
inline constexpr double HighestScore = 30000.0;

// SearchComputerMove runs the whole search: afterwards GameBoard holds the
// position after the computer's move (GameState the phase or 9), or GameBoard
// is unchanged and GameState is 10.
void SearchComputerMove();

// PrepareSearch finds the kings, sets the phase, copies GameBoard into
// WorkBoard and resets the count and BestScore.
void PrepareSearch();

// StoreRootSuccessor is the visitor of the first ply: it stores the position
// after the computer's move; a full list (200 entries) takes no more.
void StoreRootSuccessor(std::int16_t toColumn, std::int16_t toRow, std::int16_t fromColumn,
                        std::int16_t fromRow);

// SortRootSuccessors orders the root list highest evaluation first, by the
// exchanges of pairs (i, j), i < j, whenever j scores higher. Overwrites WorkBoard.
void SortRootSuccessors();

// SearchRootSuccessors values every root successor against the player's
// replies and keeps the best one that passes the root filters.
void SearchRootSuccessors();

// SearchReplies lowers Score2 to the value of the best reply to the root
// successor on WorkBoard; WorkBoard is left as it was.
void SearchReplies();

} // namespace corvane
