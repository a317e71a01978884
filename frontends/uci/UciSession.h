// UciSession: the engine behind the UCI protocol. Reads the GUI's commands
// from in, answers on out, one line at a time, flushed.
#pragma once

#include "EngineApi.h"

#include <iosfwd>

namespace uci {

// RunUci serves until "quit" or the end of the input and returns 0.
int RunUci(const frontend::EngineApi& api, std::istream& in, std::ostream& out);

} // namespace uci
