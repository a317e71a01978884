// Evaluation: the phase of the game, the full evaluation of a position and the
// bare material count. Every score is seen from the computer's side.
#pragma once

#include "state/EngineState.h"

namespace corvane {

// ClassifyPhase writes the phase of the game (1..7) into GameState from
// MoveNumber, PlayerColorFlag and the pieces on board; a finished game (9, 10)
// keeps its code.
void ClassifyPhase(const Board& board);

// EvaluatePosition scores board: its material plus the positional terms of the
// phase in GameState, measured against the stored king squares.
double EvaluatePosition(const Board& board);

// MaterialSum is the sum of the 64 playing cells: the piece codes are the values.
int MaterialSum(const Board& board);

// CountMaterial is MaterialSum as a score.
double CountMaterial(const Board& board);

} // namespace corvane
