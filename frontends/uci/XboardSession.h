// XboardSession: the engine behind the xboard protocol (version 2), which the
// same program speaks when the GUI's first command is "xboard". The engine
// thinks on the caller's thread: its searches are short, and the protocol
// lets a ping wait for the move.
#pragma once

#include "EngineApi.h"
#include "EngineGame.h"

#include <iosfwd>
#include <string>

namespace uci {

struct XboardSession;

// StartXboard begins a session that answers on out and starts the engine's
// game; EndXboard ends it.
XboardSession* StartXboard(const frontend::EngineApi& api, std::ostream& out);

// XboardLine handles one line from the GUI; false once "quit" came.
bool XboardLine(XboardSession& session, const std::string& line);

// XboardGame: the game the session holds, null after a position that could not be set.
const ChessGame* XboardGame(const XboardSession& session);

void EndXboard(XboardSession* session);

// RunXboard serves from in until "quit" or the end of the input and returns 0.
int RunXboard(const frontend::EngineApi& api, std::istream& in, std::ostream& out);

} // namespace uci
