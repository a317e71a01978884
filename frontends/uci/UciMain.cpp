// corvane-uci: the Corvane engine for chess programs, speaking UCI, or the
// xboard protocol when the first command is "xboard".
#include "CommandLine.h"
#include "LinkedEngine.h"
#include "TempFiles.h"
#include "UciSession.h"
#include "XboardSession.h"

#include <iostream>
#include <string>

int main() {
    // Only the C++ streams are used: unsynchronised, they read the GUI's long
    // position lines a buffer at a time instead of a character at a time.
    std::ios_base::sync_with_stdio(false);
    frontend::SetTemporaryPrefix("corvane-uci-");
    const frontend::EngineApi api = frontend::LinkedEngineApi();
    // The first word decides the protocol; blank lines before it are skipped.
    // The line is read a word at a time, as every later one.
    std::string command;
    uci::CommandLine line{&std::cin};
    while (command.empty() && !uci::AtInputEnd(std::cin)) {
        line = {&std::cin};
        uci::NextWord(line, command);
    }
    const bool xboard = command == "xboard";
    if (xboard) {
        uci::SkipLine(line);
    }
    // The rest of the first UCI line is read by the session.
    const int code = xboard ? uci::RunXboard(api, std::cin, std::cout)
                            : uci::RunUci(api, std::cin, std::cout, command, line.ended);
    frontend::RemovePrivateFolder();
    return code;
}
