// Hint: the move the engine would play for the player, at the game's
// strength, found without changing the game. The engine searches a copy of
// the game with the sides exchanged, handed to it through a private file;
// the real game is then loaded back from its own save, which brings back its
// history, level, state and castling flags.
#pragma once

#include "ChessPosition.h"
#include "EngineApi.h"
#include "GamePlay.h"

#include <string>

namespace frontend {

struct HintOutcome {
    bool found = false;
    ChessMove move;
    std::string san;    // in standard notation, English letters
    std::string reason; // why there is no hint
    bool restored = true; // false: the real game could not be brought back exactly
};

// HintMove asks the engine for the player's move in the game's position.
HintOutcome HintMove(const EngineApi& api, const GameRecord& game);

} // namespace frontend
