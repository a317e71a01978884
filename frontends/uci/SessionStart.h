// SessionStart: how the UCI and the xboard sessions begin, the same for both:
// the game at the standard start position and the engine's game begun, the
// engine playing black at the session's level until a game says otherwise.
#pragma once

#include "EngineApi.h"
#include "EngineGame.h"

#include <ostream>

namespace uci {

// Session is UciSession or XboardSession: anything with out, link, game
// and level as those have them.
template <typename Session>
Session* StartSession(const frontend::EngineApi& api, std::ostream& out) {
    Session* session = new Session;
    session->out = &out;
    session->link.api = &api;
    session->game = StartingGame();
    api.ChessNewGame(frontend::answer::ColourBlack, session->level, "");
    return session;
}

} // namespace uci
