// PlayerMoves: placeholder until the rules are built; every move is refused.
#include "state/PlayerMoves.h"

namespace corvane {

std::int32_t CheckPlayerMove(std::int32_t, std::int32_t) { return 6; }

std::int32_t PlayPlayerMove(std::int32_t, std::int32_t) { return 7; }

} // namespace corvane
