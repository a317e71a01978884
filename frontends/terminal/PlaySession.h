// PlaySession: one sitting at the board. Reads the player's lines from in,
// plays through the front-end core over the engine's exports, and writes the
// board, the moves and every answer to out, flushing after each line.
#pragma once

#include "EngineApi.h"

#include <iosfwd>

namespace terminal {

struct SessionOptions {
    bool unicode = false;    // chess symbols instead of letters
    bool playerWhite = true; // the colour of the first game
    int level = 1;           // the strength of the first game, 0..2
};

// PlayGame starts a game and plays until quit or the end of the input; it
// returns the program's exit code, 0.
int PlayGame(const frontend::EngineApi& api, std::istream& in, std::ostream& out,
             const SessionOptions& options);

} // namespace terminal
