// corvane-play: a game of chess against the Corvane engine in the terminal.
//
//   corvane-play [--white|--black] [--level=0|1|2] [--unicode|--ascii]
//   corvane-play --help | --version
//
// Chess symbols are used when the locale is UTF-8 and the terminal is not
// "dumb"; --ascii and --unicode choose explicitly.
#include "LinkedEngine.h"
#include "PlaySession.h"
#include "TempFiles.h"
#include "VelorinVersion.h"

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

#if !defined(_WIN32)
// LocaleIsUtf8 follows the usual precedence: LC_ALL, then LC_CTYPE, then LANG.
bool LocaleIsUtf8() {
    // The first variable that is set and not empty decides alone: with LC_ALL=C and
    // LANG=en_US.UTF-8 the answer is false, and LANG is not looked at.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string lowered(value);
        for (char& c : lowered) {
            // tolower is undefined for negative values other than EOF, hence the cast to unsigned
            // char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Both spellings are in use, as in "en_US.UTF-8" and "en_US.utf8".
        return lowered.find("utf-8") != std::string::npos ||
               lowered.find("utf8") != std::string::npos;
    }
    return false;
}
#endif

// Gives only the default; --unicode and --ascii override it in main. LocaleIsUtf8 is compiled
// under the same condition as its call here, so the two must change together.
bool TerminalShowsSymbols() {
#if defined(_WIN32)
    return false; // the console's code page is not UTF-8 by default
#else
    const char* term = std::getenv("TERM");
    // An unset TERM does not count as dumb, so the locale decides then.
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    return !dumb && LocaleIsUtf8();
#endif
}

void Usage(std::ostream& out) {
    out << "usage: corvane-play [--white|--black] [--level=0|1|2] [--unicode|--ascii]\n"
           "  --white       play white and move first (the default)\n"
           "  --black       play black; the computer opens\n"
           "  --level=N     the computer's strength, 0 (weakest) to 2 (the default is 1)\n"
           "  --unicode     draw the pieces as chess symbols\n"
           "  --ascii       draw the pieces as letters (white upper case, black lower case)\n"
           "  --help        show this text and exit\n"
           "  --version     show the version and exit\n"
        << std::flush;
}

} // namespace

int main(int argc, char** argv) {
    terminal::SessionOptions options;
    options.unicode = TerminalShowsSymbols();
    // Options are taken from left to right and a later one wins, so "--white --black" plays black.
    // --help, --version and an unknown option end the program at once, before a game starts.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--white") {
            options.playerWhite = true;
        } else if (argument == "--black") {
            options.playerWhite = false;
        } else if (argument == "--unicode") {
            options.unicode = true;
        } else if (argument == "--ascii") {
            options.unicode = false;
        } else if (argument == "--level=0" || argument == "--level=1" || argument == "--level=2") {
            // The whole argument is compared, so its last character is surely 0, 1 or 2.
            options.level = argument.back() - '0';
        } else if (argument == "--help" || argument == "-h") {
            Usage(std::cout);
            return 0;
        } else if (argument == "--version") {
            std::cout << "corvane-play " VELORIN_VERSION "\n" << std::flush;
            return 0;
        } else {
            std::cerr << "corvane-play: unknown option '" << argument << "'\n";
            Usage(std::cerr);
            // Code 2 tells wrong usage from a normal end; the message and the usage text go to the
            // error stream.
            return 2;
        }
    }
    frontend::SetTemporaryPrefix("corvane-play-");
    // The prefix is set before the game runs, and the exit code is kept so that the private folder
    // can be removed after the game and before returning.
    const int code = terminal::PlayGame(frontend::LinkedEngineApi(), std::cin, std::cout, options);
    frontend::RemovePrivateFolder();
    return code;
}
