// OracleBridge: real chess positions and moves handed to the test oracle,
// which works on the engine's geometry with the player as white.
#pragma once

#include "ChessOracle.h"
#include "ChessPosition.h"

#include <vector>

namespace bridge {

oracle::Position ToOracle(const frontend::ChessPosition& position);
frontend::ChessMove FromOracle(const oracle::Move& move);
std::vector<frontend::ChessMove> OracleMoves(const frontend::ChessPosition& position);

} // namespace bridge
