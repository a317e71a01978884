// ComputerMove: placeholder until the search is built; no move is found.
#include "search/ComputerMove.h"

namespace corvane {

std::int32_t PlayComputerMove() { return 64; }

std::int32_t LastMoveOrigin() { return 64; }

std::int32_t LastMoveDestination() { return 64; }

} // namespace corvane
