// UciSession: the engine behind the UCI protocol. The GUI's commands are
// handled in order on the caller's thread; a search runs on a thread of its
// own, so that isready is answered at once, and only that thread calls the
// engine while it runs. "go infinite" and "go ponder" hold their bestmove
// until "stop" or "ponderhit" (or the next command that needs the engine).
#pragma once

#include "EngineApi.h"
#include "EngineGame.h"

#include <iosfwd>
#include <string>

namespace uci {

struct UciSession;

// StartUci begins a session that answers on out and starts the engine's
// game; EndUci ends it.
UciSession* StartUci(const frontend::EngineApi& api, std::ostream& out);

// UciLine handles one line from the GUI; false once "quit" came.
bool UciLine(UciSession& session, const std::string& line);

// UciSettle waits until a running search has finished (a held bestmove stays held).
void UciSettle(UciSession& session);

// UciGame: the position the session holds, null when the last position could not be read.
const ChessGame* UciGame(const UciSession& session);

// UciEngineLink: what the session knows of the engine's game (call it between searches).
const EngineLink& UciEngineLink(const UciSession& session);

// EndUci answers a bestmove still held, waits for the search thread and
// frees the session.
void EndUci(UciSession* session);

// RunUci serves from in until "quit" or the end of the input and returns 0;
// firstWord, when not empty, is the first word of the first command; unless
// firstLineEnded, the rest of its line is still to be read from in. Lines are read a word at a time, so that
// a line of any length takes bounded memory.
int RunUci(const frontend::EngineApi& api, std::istream& in, std::ostream& out,
           const std::string& firstWord = {}, bool firstLineEnded = true);

} // namespace uci
