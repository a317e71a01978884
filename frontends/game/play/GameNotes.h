// GameNotes: the texts of the game that depend on the position: a move in
// standard algebraic notation, the reason a move is refused and the end of the game.
#pragma once

#include <cstdint>
#include <string>

#include "play/GameSession.h"

namespace game {

// MoveSan writes the move from -> to, played on before giving after, in
// standard algebraic notation from the mover's side.
std::string MoveSan(const GameSession& session, const BoardCells& before, const BoardCells& after,
                    EngineSquare from, EngineSquare to, bool byPlayer);

// RefusalText explains why the engine answered verdict to the player's move.
std::string RefusalText(const GameSession& session, EngineSquare from, EngineSquare to,
                        std::int32_t verdict);

// EndOfGameText tells how the game ended for the engine's state 9 or 10.
std::string EndOfGameText(const GameSession& session, std::int32_t state);

} // namespace game
