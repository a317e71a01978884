// XboardSession: the xboard protocol over the engine's twelve exports.
#include "XboardSession.h"

#include "ChessPosition.h"
#include "ChessRules.h"
#include "CommandLine.h"
#include "MoveNotation.h"
#include "SessionStart.h"
#include "VelorinVersion.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace uci {

using frontend::ChessMove;
using frontend::ChessPosition;

struct XboardSession {
    std::ostream* out = nullptr;
    int level = 1;
    bool hasPosition = true;
    ChessGame game;
    bool engineWhite = false; // the side the engine plays
    bool force = false;       // the engine plays neither side
    bool post = false;        // thinking lines before each move of the engine's
    bool analysing = false;   // analysis: every position the GUI sets is analysed, none played
    EngineLink link;
};

namespace {

// LongestLine: the most characters of a line kept, far more than a FEN.
constexpr std::size_t LongestLine = 4096;

// The flush sends each answer at once; a GUI waiting at the other end of a pipe would otherwise
// not see it until the buffer filled.
void Say(XboardSession& session, const std::string& text) {
    *session.out << text << '\n' << std::flush;
}

// Works on the raw line because a FEN contains spaces, and reading it as a single word would stop
// at the first. Blanks at both ends and a trailing '\r' are dropped: "option  Level=2\r" gives
// "Level=2". If command is not in the line, the result is empty.
std::string Rest(const std::string& line, const std::string& command) {
    std::size_t at = line.find(command);
    at = at == std::string::npos ? line.size() : at + command.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
        ++at;
    }
    std::size_t end = line.size();
    while (end > at && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) {
        --end;
    }
    return line.substr(at, end - at);
}

// Searched: the engine's move for the side to move at level, with the
// thinking line its search gives ("ply score time nodes line", the time in
// hundredths of a second); no line for a move the adapter chose itself.
SearchResult Searched(XboardSession& session, int level, std::string& thinking) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    SearchResult result = BestMove(session.link, session.game, level, error);
    const long long centiseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - started)
                                       .count() /
                                   10;
    thinking.clear();
    if (result.found && result.searched) {
        thinking = std::to_string(result.plies) + " " + std::to_string(result.centipawns) + " " +
                   std::to_string(centiseconds) + " " + std::to_string(result.positions);
        for (const ChessMove& move : result.line) {
            thinking += ' ';
            thinking += frontend::CoordinateText(move);
        }
    }
    return result;
}

// Analyse searches the position at the three depths in turn and says each
// result as a thinking line; nothing where the side to move has no move.
void Analyse(XboardSession& session) {
    if (!session.hasPosition || frontend::LegalMoves(Current(session.game)).empty()) {
        return;
    }
    for (int level = 0; level <= 2; ++level) {
        std::string thinking;
        const SearchResult result = Searched(session, level, thinking);
        if (!result.note.empty()) {
            Say(session, "# " + result.note);
        }
        if (!thinking.empty()) {
            Say(session, thinking);
        }
    }
}

// Hint answers with the engine's move for the side to move.
void Hint(XboardSession& session) {
    if (!session.hasPosition || frontend::LegalMoves(Current(session.game)).empty()) {
        return;
    }
    std::string thinking;
    const SearchResult result = Searched(session, session.level, thinking);
    if (result.found) {
        Say(session, "Hint: " + frontend::CoordinateText(result.move));
    }
}

// ClaimEnd claims the result when the side to move has no legal move; true when it did.
bool ClaimEnd(XboardSession& session) {
    const ChessPosition& position = Current(session.game);
    if (!frontend::LegalMoves(position).empty()) {
        return false;
    }
    // Without a legal move, check decides between mate and stalemate. The mated side is the one to
    // move, so White to move means Black has won.
    if (frontend::IsInCheck(position, position.whiteToMove)) {
        Say(session, position.whiteToMove ? "0-1 {Black mates}" : "1-0 {White mates}");
    } else {
        Say(session, "1/2-1/2 {Stalemate}");
    }
    // Only "new", "go" and "playother" clear force again.
    session.force = true; // the game is over: think no more until told
    return true;
}

// Think lets the engine move for the side to move.
void Think(XboardSession& session) {
    if (ClaimEnd(session)) {
        return;
    }
    std::string thinking;
    const SearchResult result = Searched(session, session.level, thinking);
    if (!result.note.empty()) {
        Say(session, "# " + result.note);
    }
    if (session.post && !thinking.empty()) {
        Say(session, thinking);
    }
    if (!result.found) {
        ClaimEnd(session);
        return;
    }
    PlayLegal(session.game, result.move); // the engine's move or the adapter's, legal either way
    Say(session, "move " + frontend::CoordinateText(result.move));
    ClaimEnd(session);
}

// hasPosition is tested first so that a stale game is not consulted. After "new", engineWhite is
// false and White is to move, so the engine waits for the user.
bool EngineToMove(const XboardSession& session) {
    return session.hasPosition && !session.force &&
           Current(session.game).whiteToMove == session.engineWhite;
}

void UserMove(XboardSession& session, const std::string& text) {
    ChessMove move;
    std::string reason;
    if (!session.hasPosition || !frontend::ParseCoordinateMove(text, move) ||
        !PlayChecked(session.game, move, reason)) {
        Say(session, "Illegal move: " + text);
        return;
    }
    if (session.analysing) {
        Analyse(session);
    } else if (EngineToMove(session)) {
        Think(session);
    }
}

void SetBoard(XboardSession& session, const std::string& fen) {
    ChessPosition position;
    ChessPosition previous;
    // On either failure the old game stays in place but is hidden by hasPosition. On success
    // engineWhite and force keep their values and no search starts, even if the engine is to move.
    if (!frontend::ParseFen(fen, position, previous)) {
        session.hasPosition = false;
        Say(session, "tellusererror Illegal position: cannot read '" + fen + "'");
        return;
    }
    const std::string fault = PositionFault(position);
    if (!fault.empty()) {
        session.hasPosition = false;
        Say(session, "tellusererror Illegal position: " + fault);
        return;
    }
    frontend::KeepPossibleRights(previous);
    session.game = NewGame(position, previous);
    session.hasPosition = true;
}

// SideToMove: "white" or "black" of the first protocol: that side is to move
// and the engine plays the other.
void SideToMove(XboardSession& session, bool white) {
    // Set before the early return, so the engine's side changes even when there is no position or
    // the turn cannot be passed.
    session.engineWhite = !white;
    if (!session.hasPosition || Current(session.game).whiteToMove == white) {
        return;
    }
    ChessPosition turned = Current(session.game);
    turned.whiteToMove = white;
    // An en passant capture belongs to the side that was to move, so it lapses when the turn
    // passes.
    turned.enPassantFile = 0;
    // Passing the turn can make a legal position impossible, for instance when the side that was
    // to move stood in check. The test therefore comes before the game is replaced.
    const std::string fault = PositionFault(turned);
    if (!fault.empty()) {
        Say(session, "Error (" + fault + "): " + (white ? "white" : "black"));
        return;
    }
    session.game = NewGame(turned, turned);
}

void Option(XboardSession& session, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    // Without '=', the whole setting becomes the name and the value is empty, so "Level" alone
    // gets the range error.
    const std::string name = setting.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
    if (name != "Level") {
        Say(session, "Error (unknown option): " + setting);
    } else if (value != "0" && value != "1" && value != "2") {
        Say(session, "Error (Level takes 0, 1 or 2): " + setting);
    } else {
        // The value is a single digit by now: '2' - '0' is 2. The next search uses it, and a later
        // "protover" reports it.
        session.level = value[0] - '0';
    }
}

// Tests the notation only; whether the move is legal is left to UserMove.
bool LooksLikeMove(const std::string& word) {
    ChessMove move;
    return frontend::ParseCoordinateMove(word, move);
}

} // namespace

XboardSession* StartXboard(const frontend::EngineApi& api, std::ostream& out) {
    return StartSession<XboardSession>(api, out);
}

bool XboardLine(XboardSession& session, const std::string& line) {
    std::istringstream stream(line);
    std::string command;
    if (!(stream >> command)) {
        return true;
    }
    std::string argument;
    stream >> argument;
    if (command == "xboard" || command == "accepted" || command == "rejected" ||
        command == "random" || command == "hard" || command == "easy" || command == "computer" ||
        command == "name" || command == "rating" || command == "ics" || command == "draw" ||
        command == "bk" || command == "?" || command == "." || command == "cores" ||
        command == "memory" || command == "egtpath" || command == "level" || command == "st" ||
        command == "sd" || command == "time" || command == "otim" || command == "nps") {
        // Nothing to do: the clock and depth commands are accepted, strength is the Level option;
        // a move is always made at once, so "?" finds none to hurry.
    } else if (command == "post" || command == "nopost") {
        session.post = command == "post";
    } else if (command == "analyze") {
        session.analysing = true;
        Analyse(session);
    } else if (command == "exit") {
        session.analysing = false;
    } else if (command == "hint") {
        Hint(session);
    } else if (command == "protover") {
        Say(session,
            "feature setboard=1 usermove=1 ping=1 analyze=1 san=0 sigint=0 sigterm=0 colors=0 "
            "myname=\"Corvane " VELORIN_VERSION "\" option=\"Level -spin " +
                std::to_string(session.level) + " 0 2\" done=1");
    } else if (command == "new") {
        session.game = StartingGame();
        session.hasPosition = true;
        session.engineWhite = false;
        session.force = false;
        if (session.analysing) {
            Analyse(session);
        }
    } else if (command == "force" || command == "result") {
        session.force = true;
    } else if (command == "go" || command == "playother") {
        if (!session.hasPosition) {
            Say(session, "Error (no position): " + command);
            return true;
        }
        const bool whiteToMove = Current(session.game).whiteToMove;
        session.engineWhite = command == "go" ? whiteToMove : !whiteToMove;
        session.force = false;
        session.analysing = false; // playing ends an analysis
        if (EngineToMove(session)) {
            Think(session);
        }
    } else if (command == "usermove") {
        UserMove(session, argument);
    } else if (command == "setboard") {
        SetBoard(session, Rest(line, "setboard"));
        if (session.analysing) {
            Analyse(session);
        }
    } else if (command == "undo" || command == "remove") {
        const int count = command == "undo" ? 1 : 2;
        for (int i = 0; i < count && session.hasPosition; ++i) {
            TakeBack(session.game);
        }
        if (session.analysing) {
            Analyse(session);
        }
    } else if (command == "white" || command == "black") {
        SideToMove(session, command == "white");
    } else if (command == "ping") {
        Say(session, "pong " + argument);
    } else if (command == "option") {
        Option(session, Rest(line, "option"));
    } else if (command == "variant") {
        if (argument != "normal") {
            Say(session, "Error (variant not supported): " + argument);
        }
    } else if (command == "quit") {
        return false;
    } else if (LooksLikeMove(command)) {
        UserMove(session, command);
    } else {
        Say(session, "Error (unknown command): " + Excerpt(command));
    }
    return true;
}

const ChessGame* XboardGame(const XboardSession& session) {
    return session.hasPosition ? &session.game : nullptr;
}

void EndXboard(XboardSession* session) {
    delete session;
}

int RunXboard(const frontend::EngineApi& api, std::istream& in, std::ostream& out) {
    XboardSession* session = StartXboard(api, out);
    std::string line;
    // A line is kept up to LongestLine characters, so that a line of any length
    // takes bounded memory; a write to the GUI that failed (it has gone) ends
    // the session, quietly.
    while (ReadBoundedLine(in, line, LongestLine) && XboardLine(*session, line) && out) {
    }
    EndXboard(session);
    return 0;
}

} // namespace uci
