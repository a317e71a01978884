// corvane-uci: the Corvane engine for chess programs, speaking UCI, or the
// xboard protocol when the first command is "xboard".
#include "LinkedEngine.h"
#include "TempFiles.h"
#include "UciSession.h"
#include "XboardSession.h"

#include <csignal>
#include <iostream>
#include <sstream>
#include <string>

int main() {
    // Only the C++ streams are used: unsynchronised, they read the GUI's long
    // position lines a buffer at a time instead of a character at a time.
    std::ios_base::sync_with_stdio(false);
    frontend::SetTemporaryPrefix("corvane-uci-");
    const frontend::EngineApi api = frontend::LinkedEngineApi();
    std::string first;
    while (std::getline(std::cin, first) && first.find_first_not_of(" \t\r") == std::string::npos) {
    }
    std::istringstream words(first);
    std::string command;
    words >> command;
    const bool xboard = command == "xboard";
    if (xboard) {
        // GUIs that speak xboard may interrupt their engines; the feature
        // sigint=0 asks them not to, and the program ignores it either way
        // (the temporary files then keep no handler for it).
        std::signal(SIGINT, SIG_IGN);
    }
    const int code = xboard ? uci::RunXboard(api, std::cin, std::cout)
                            : uci::RunUci(api, std::cin, std::cout, first);
    frontend::RemovePrivateFolder();
    return code;
}
