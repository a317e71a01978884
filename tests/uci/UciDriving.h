// UciDriving: a UCI session driven in this process as a GUI drives it, for
// the tests and the adapter's bench: the position command of a game's first
// moves, and the move the session answers to it.
#pragma once

#include "UciSession.h"

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace ucidrive {

// PositionCommand: "position startpos" with the first count of the moves.
inline std::string PositionCommand(const std::vector<std::string>& moves, std::size_t count) {
    std::string command = "position startpos";
    for (std::size_t i = 0; i < count; ++i) {
        command += (i == 0 ? " moves " : " ") + moves[i];
    }
    return command;
}

// Go sends the position and go, waits for the answer and gives the move of
// the bestmove line without its ponder move (empty without one). out is the
// session's output.
inline std::string Go(uci::UciSession& session, std::ostringstream& out,
                      const std::string& position) {
    out.str("");
    uci::UciLine(session, position);
    uci::UciLine(session, "go");
    uci::UciSettle(session);
    const std::string text = out.str();
    const std::size_t at = text.rfind("bestmove ");
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t end = text.find_first_of(" \n", at + 9);
    return text.substr(at + 9, end - at - 9);
}

} // namespace ucidrive
