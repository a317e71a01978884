// SearchReport: the engine's side of the inner interface (CorvaneInner.h):
// the report of the last search and the list of root moves the next one
// keeps to. The computer-move call opens and closes each report; the search
// tells it the move it chose and drops the root successors not listed.
#pragma once

namespace corvane {

// BeginSearchReport clears the report and notes the positions counted so far.
void BeginSearchReport();

// KeepChosenMove records the search's choice: GameBoard still holds the
// position before the move, WorkBoard the chosen root successor, and
// BestScore, BestReply and SearchLevel are those of the search that chose it.
void KeepChosenMove();

// EndSearchReport counts the positions searched and lifts the root list.
void EndSearchReport();

// KeepListedRootSuccessors removes from RootSuccessors, keeping the order of
// the rest, every entry whose move from GameBoard is not in the list of
// RestrictRootMoves; nothing when no list is given.
void KeepListedRootSuccessors();

} // namespace corvane
