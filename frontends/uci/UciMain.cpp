// corvane-uci: the Corvane engine for chess programs, speaking UCI, or the
// xboard protocol when the first command is "xboard".
//
//   corvane-uci [--help | --version]
#include "CommandLine.h"
#include "LinkedEngine.h"
#include "TempFiles.h"
#include "UciSession.h"
#include "VelorinVersion.h"
#include "XboardSession.h"

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>

namespace {

void Usage(std::ostream& out) {
    out << "usage: corvane-uci [--help|--version]\n"
           "  Started by a chess program, it reads UCI commands (or, when the first\n"
           "  command is \"xboard\", the xboard protocol) on standard input and answers\n"
           "  on standard output. Its one option is the strength, Level 0, 1 or 2.\n"
           "  --help        show this text and exit\n"
           "  --version     show the version and exit\n"
        << std::flush;
}

// The protocol is on standard input; the command line only asks about the
// program: --help and --version are answered (0), anything else refused (2).
int AnswerCommandLine(int argc, char** argv) {
    const std::string_view argument = argv[1];
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        Usage(std::cout);
        return 0;
    }
    if (argc == 2 && argument == "--version") {
        std::cout << "corvane-uci " VELORIN_VERSION "\n" << std::flush;
        return 0;
    }
    std::cerr << "corvane-uci: unknown option '" << argument << "'\n";
    Usage(std::cerr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return AnswerCommandLine(argc, argv);
    }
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
        // GUIs that speak xboard may interrupt their engines; the feature
        // sigint=0 asks them not to, and the program ignores it either way
        // (the temporary files then keep no handler for it).
        std::signal(SIGINT, SIG_IGN);
    }
    // The rest of the first UCI line is read by the session.
    const int code = xboard ? uci::RunXboard(api, std::cin, std::cout)
                            : uci::RunUci(api, std::cin, std::cout, command, line.ended);
    frontend::RemovePrivateFolder();
    return code;
}
