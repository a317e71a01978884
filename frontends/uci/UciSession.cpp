// UciSession: the UCI protocol over the engine's twelve exports.
#include "UciSession.h"

#include "ChessPosition.h"
#include "ChessRules.h"
#include "CommandLine.h"
#include "MoveNotation.h"
#include "SessionStart.h"
#include "VelorinVersion.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <istream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

namespace uci {

using frontend::ChessMove;
using frontend::ChessPosition;

// GoRequest: what one go asks for. The search runs the levels from
// firstLevel to lastLevel in turn (one level for a move, the three depths in
// turn for an analysis), its root kept to rootMoves when any are listed.
struct GoRequest {
    int firstLevel = 1;
    int lastLevel = 1;
    std::vector<ChessMove> rootMoves;
};

struct UciSession {
    std::ostream* out = nullptr;
    std::mutex outLock; // the search thread writes its answer too
    int level = 1;
    bool hasPosition = true;
    ChessGame game;
    // The position command last read, so that a longer list with the same
    // start is checked only for its new moves; a list longer than KeptMoves
    // is not kept (listKept false), and the next one is played from its start.
    std::string lastStart;
    std::vector<std::string> lastMoves;
    bool listKept = true;
    // The search: at most one at a time, and only it calls the engine while it
    // runs; every command that changes the game, the level or the link first
    // waits for it (Finish), so the search reads them in place. Its thread lives as long as the session (starting a thread for
    // every go costs more than a shallow search). Driven line by line (UciLine),
    // the session hands each search to that thread. Reading its own input
    // (RunUci), the two threads take turns at reading: the one that reads a go
    // searches at once and the other reads meanwhile, so that no wake-up of a
    // sleeping thread stands between the go and the search.
    EngineLink link;
    std::thread searcher;
    std::mutex searchLock;
    std::condition_variable searchChanged; // a search was asked for, has finished, or the end
    bool running = false;                  // a search is asked for or runs (under searchLock)
    bool ending = false;                   // the session is ending (under searchLock)
    std::istream* in = nullptr;            // the input, when the session reads its own
    int reader = 0;                        // which thread reads the input (under searchLock)
    bool searching = false;        // a go has not been answered yet
    bool holding = false;          // ... and its answer waits for stop or ponderhit
    std::vector<std::string> held; // the answer, written by the search thread
    GoRequest request;             // the go being answered, read by the search thread
};

namespace {

void Say(UciSession& session, const std::string& text) {
    std::lock_guard<std::mutex> lock(session.outLock);
    *session.out << text << '\n' << std::flush;
}

// SayAll writes the lines together, with one flush.
void SayAll(UciSession& session, const std::vector<std::string>& lines) {
    std::lock_guard<std::mutex> lock(session.outLock);
    for (const std::string& line : lines) {
        *session.out << line << '\n';
    }
    *session.out << std::flush;
}

// KeptMoves: the longest move list kept for the continuation check, above
// the 500 half-moves the engine's history holds.
constexpr std::size_t KeptMoves = 1024;

// MostArguments: the most words of a command other than position and go read
// for its arguments; the rest of the line is skipped. A go may list every
// legal move of a position (at most 218) after searchmoves, besides its
// clocks and depth.
constexpr std::size_t MostArguments = 32;
constexpr std::size_t MostGoArguments = 256 + MostArguments;

// RestWords reads the arguments of a command, at most most of them.
std::vector<std::string> RestWords(CommandLine& line, std::size_t most = MostArguments) {
    std::vector<std::string> words;
    std::string word;
    while (words.size() < most && NextWord(line, word)) {
        words.push_back(word);
    }
    return words;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// LineText: the moves of a line in coordinate notation, separated by spaces.
std::string LineText(const std::vector<ChessMove>& line) {
    std::string text;
    for (const ChessMove& move : line) {
        if (!text.empty()) {
            text += ' ';
        }
        text += frontend::CoordinateText(move);
    }
    return text;
}

// Answer: the lines that answer one search at one level, the bestmove last.
// Only a move the engine's search chose gets a depth, a score and a line; the
// adapter's own move gets the info string that says why no search chose it.
std::vector<std::string> Answer(EngineLink& link, const ChessGame* game, int level,
                                const std::vector<ChessMove>& rootMoves) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> lines;
    if (game == nullptr) {
        lines.push_back("info string no position to search");
        lines.push_back("bestmove 0000");
        return lines;
    }
    std::string error;
    const SearchResult result = BestMove(link, *game, level, error, rootMoves);
    const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - started)
                                 .count();
    if (!result.note.empty()) {
        lines.push_back("info string " + result.note);
    }
    if (!result.found) {
        lines.push_back("info string the side to move has no legal move");
        lines.push_back("bestmove 0000");
        return lines;
    }
    std::string best = "bestmove " + frontend::CoordinateText(result.move);
    if (result.searched) {
        const unsigned long long nps = result.positions * 1000000ULL /
                                       static_cast<unsigned long long>(micros > 0 ? micros : 1);
        lines.push_back("info depth " + std::to_string(result.plies) + " score cp " +
                        std::to_string(result.centipawns) + " nodes " +
                        std::to_string(result.positions) + " nps " + std::to_string(nps) +
                        " time " + std::to_string(micros / 1000) + " pv " + LineText(result.line));
        if (result.line.size() >= 2) {
            best += " ponder " + frontend::CoordinateText(result.line[1]);
        }
    }
    lines.push_back(best);
    return lines;
}

// WaitForSearch returns once no search runs.
void WaitForSearch(UciSession& session) {
    std::unique_lock<std::mutex> lock(session.searchLock);
    session.searchChanged.wait(lock, [&session] { return !session.running; });
}

// Search answers a go, level by level with each result's info lines said
// as it comes, and marks the search finished. The last level's bestmove is
// said too, or held until stop or ponderhit.
void Search(UciSession& session) {
    const GoRequest& request = session.request;
    // Without a position or a legal move there is one answer, not one a depth.
    const bool searchable = session.hasPosition &&
                            !frontend::LegalMoves(Current(session.game)).empty();
    const int lastLevel = searchable ? request.lastLevel : request.firstLevel;
    std::vector<std::string> lines;
    for (int level = request.firstLevel; level <= lastLevel; ++level) {
        lines = Answer(session.link, session.hasPosition ? &session.game : nullptr, level,
                       request.rootMoves);
        if (level < lastLevel || session.holding) {
            SayAll(session, std::vector<std::string>(lines.begin(), lines.end() - 1));
            lines.erase(lines.begin(), lines.end() - 1);
        }
    }
    if (session.holding) {
        session.held = std::move(lines); // read by another thread only once running ends
    } else {
        SayAll(session, lines);
    }
    {
        std::lock_guard<std::mutex> lock(session.searchLock);
        session.running = false;
    }
    session.searchChanged.notify_all();
}

// Searcher runs the searches asked for, one at a time, until the session ends.
void Searcher(UciSession& session) {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(session.searchLock);
            session.searchChanged.wait(lock,
                                       [&session] { return session.running || session.ending; });
            if (!session.running) {
                return;
            }
        }
        Search(session);
    }
}

// Finish waits for the search and writes an answer it holds.
void Finish(UciSession& session) {
    WaitForSearch(session);
    if (session.searching && session.holding) {
        SayAll(session, session.held);
    }
    session.searching = false;
    session.holding = false;
    session.held.clear();
}

bool IsGoKeyword(const std::string& word) {
    for (const char* keyword : {"searchmoves", "ponder", "wtime", "btime", "winc", "binc",
                                "movestogo", "depth", "nodes", "mate", "movetime", "infinite"}) {
        if (word == keyword) {
            return true;
        }
    }
    return false;
}

// ListedMove reads a move of searchmoves: a legal move of the position, a
// pawn reaching the last rank without a letter becoming a queen.
bool ListedMove(const ChessPosition& position, const std::string& text, ChessMove& move) {
    if (!frontend::ParseCoordinateMove(text, move) || !frontend::OnBoard(move.from)) {
        return false;
    }
    if (frontend::PieceKind(frontend::PieceAt(position, move.from)) == 'p' &&
        (move.to.rank == 1 || move.to.rank == 8) && move.promotion == 0) {
        move.promotion = 'q';
    }
    return frontend::IsLegalMove(position, move);
}

// ReadGo reads a go's arguments. The clocks, nodes, mate and movetime are
// accepted and change nothing: every search ends in milliseconds. depth
// picks the level for this search; infinite makes it an analysis at the
// three depths in turn (up to depth when one is given); infinite and ponder
// hold the bestmove.
GoRequest ReadGo(UciSession& session, const std::vector<std::string>& words, bool& hold) {
    GoRequest request;
    request.firstLevel = request.lastLevel = session.level;
    bool infinite = false;
    int depthLevel = -1;
    hold = false;
    bool listed = false;
    // The words are the arguments alone, without the command.
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& word = words[at];
        if (word == "infinite" || word == "ponder") {
            hold = true;
            infinite = infinite || word == "infinite";
        } else if (word == "depth") {
            char* end = nullptr;
            const std::string number = at + 1 < words.size() ? words[at + 1] : "";
            const long plies = std::strtol(number.c_str(), &end, 10);
            if (number.empty() || *end != '\0' || plies < 1) {
                Say(session, "info string go depth takes a number of half-moves: " + number);
            } else {
                depthLevel = LevelForDepth(plies);
                ++at;
            }
        } else if (word == "searchmoves") {
            listed = true;
            for (; at + 1 < words.size() && !IsGoKeyword(words[at + 1]); ++at) {
                ChessMove move;
                if (session.hasPosition && ListedMove(Current(session.game), words[at + 1], move)) {
                    request.rootMoves.push_back(move);
                } else {
                    Say(session, "info string searchmoves: " + words[at + 1] +
                                     " is not a legal move here, left out");
                }
            }
        }
    }
    if (listed && request.rootMoves.empty()) {
        Say(session, "info string searchmoves names no legal move; every move is searched");
    }
    if (depthLevel >= 0) {
        request.firstLevel = request.lastLevel = depthLevel;
    }
    if (infinite) {
        request.firstLevel = 0;
        request.lastLevel = depthLevel >= 0 ? depthLevel : 2;
    }
    return request;
}

void Go(UciSession& session, const std::vector<std::string>& words) {
    Finish(session);
    bool hold = false;
    session.request = ReadGo(session, words, hold);
    const bool readsItsInput = session.in != nullptr;
    {
        std::lock_guard<std::mutex> lock(session.searchLock);
        session.searching = true;
        session.holding = hold;
        session.running = true;
        if (readsItsInput) {
            session.reader = 1 - session.reader; // the other thread reads during the search
        }
    }
    session.searchChanged.notify_all();
    if (readsItsInput) {
        Search(session);
    }
}

// Unreadable ends the position: the reason goes to the GUI and a later go
// searches nothing.
void Unreadable(UciSession& session, const std::string& reason) {
    session.hasPosition = false;
    session.lastStart.clear();
    session.lastMoves.clear();
    session.listKept = true;
    Say(session, "info string " + reason + "; no position");
}

// ReplayKnown starts the game again at the start position with the first
// count moves of the list read last time (checked then).
void ReplayKnown(UciSession& session, const ChessPosition& position,
                 const ChessPosition& previous, std::size_t count) {
    session.game = NewGame(position, previous);
    for (std::size_t i = 0; i < count; ++i) {
        ChessMove move;
        std::string reason;
        frontend::ParseCoordinateMove(session.lastMoves[i], move);
        PlayChecked(session.game, move, reason);
    }
}

// SetPosition reads "position startpos|fen ... [moves ...]" from the line,
// the moves one at a time, each played at once: a line of any length takes
// the memory of the game's recent positions only (KeepRecentPositions).
void SetPosition(UciSession& session, CommandLine& line) {
    std::string word;
    std::string start;
    ChessPosition position;
    ChessPosition previous;
    NextWord(line, word);
    bool more = false; // a word follows the start position: it must be "moves"
    if (word == "startpos") {
        start = "startpos";
        position = previous = frontend::StartPosition();
        more = NextWord(line, word);
    } else if (word == "fen") {
        std::string fen;
        int fields = 0;
        while (NextWord(line, word) && word != "moves") {
            if (++fields <= 6) {
                fen += (fen.empty() ? "" : " ") + word;
            }
        }
        if (fields > 6 || !frontend::ParseFen(fen, position, previous)) {
            Unreadable(session, "cannot read the position '" + Excerpt(fen) + "'");
            return;
        }
        const std::string fault = PositionFault(position);
        if (!fault.empty()) {
            Unreadable(session, "cannot play from the position '" + fen + "': " + fault);
            return;
        }
        frontend::KeepPossibleRights(previous);
        start = fen;
        more = word == "moves";
    } else {
        Unreadable(session, "position needs startpos or fen");
        return;
    }
    if (more && word != "moves") {
        Unreadable(session, "cannot read '" + Excerpt(word) + "' in the position command");
        return;
    }
    // A continuation of the list read last time is checked only for its new
    // moves: while the moves equal that list's, nothing is played; the new
    // moves are played on the session's game in place. A refused move leaves
    // no position, and nothing reads that game again before a new one.
    bool matching = session.hasPosition && session.listKept && start == session.lastStart;
    std::size_t matched = 0;
    if (!matching) {
        session.game = NewGame(position, previous);
    }
    std::vector<std::string> moves;
    bool keep = true;
    while (NextWord(line, word)) {
        if (matching) {
            if (matched < session.lastMoves.size() && word == session.lastMoves[matched]) {
                moves.push_back(word);
                ++matched;
                continue;
            }
            if (matched < session.lastMoves.size()) {
                ReplayKnown(session, position, previous, matched); // another list after all
            }
            matching = false;
        }
        ChessMove move;
        std::string reason;
        if (!frontend::ParseCoordinateMove(word, move)) {
            Unreadable(session, "refused move " + Excerpt(word) + ": not a move");
            return;
        }
        if (!PlayChecked(session.game, move, reason)) {
            Unreadable(session, "refused move " + Excerpt(word) + ": " + reason);
            return;
        }
        KeepRecentPositions(session.game);
        keep = keep && moves.size() < KeptMoves;
        if (keep) {
            moves.push_back(word);
        } else {
            moves.clear();
        }
    }
    if (matching && matched < session.lastMoves.size()) {
        ReplayKnown(session, position, previous, matched); // a shorter list
    }
    session.hasPosition = true;
    session.lastStart = start;
    session.lastMoves = std::move(moves);
    session.listKept = keep;
}

void SetOption(UciSession& session, const std::vector<std::string>& words) {
    // setoption name <name, maybe of several words> [value <value>]
    std::string name;
    std::string value;
    std::string line = "setoption";
    for (const std::string& word : words) {
        line += " " + word;
    }
    line = Excerpt(line);
    std::size_t at = 0;
    if (at < words.size() && Lower(words[at]) == "name") {
        ++at;
    }
    for (; at < words.size() && Lower(words[at]) != "value"; ++at) {
        name += (name.empty() ? "" : " ") + words[at];
    }
    for (++at; at < words.size(); ++at) {
        value += (value.empty() ? "" : " ") + words[at];
    }
    if (Lower(name) != "level") {
        Say(session, "info string unknown option: " + line);
    } else if (value != "0" && value != "1" && value != "2") {
        Say(session, "info string Level takes 0, 1 or 2: " + line);
    } else {
        session.level = value[0] - '0';
    }
}

// UciCommand handles one command whose first word has been read; the rest of
// its line is read here, a word at a time, and skipped where not needed.
bool UciCommand(UciSession& session, const std::string& command, CommandLine& line) {
    if (command.empty()) {
        return true;
    }
    if (command == "uci") {
        Say(session, "id name Corvane " VELORIN_VERSION);
        Say(session, "id author Velorin");
        Say(session, "option name Level type spin default 1 min 0 max 2");
        Say(session, "uciok");
    } else if (command == "isready") {
        Say(session, "readyok");
    } else if (command == "setoption") {
        Finish(session);
        SetOption(session, RestWords(line));
    } else if (command == "ucinewgame") {
        Finish(session);
        session.link.holds = false; // the next game is handed over whole
        session.game = StartingGame();
        session.hasPosition = true;
        session.lastStart.clear();
        session.lastMoves.clear();
        session.listKept = true;
    } else if (command == "position") {
        Finish(session);
        SetPosition(session, line);
    } else if (command == "go") {
        Go(session, RestWords(line, MostGoArguments));
    } else if (command == "stop" || command == "ponderhit") {
        Finish(session);
    } else if (command == "quit") {
        Finish(session);
        return false;
    } else if (command == "debug" || command == "register") {
        // Nothing to do: no debug output, no registration.
    } else {
        Say(session, "info string unknown command: " + Excerpt(command));
    }
    SkipLine(line);
    return true;
}

} // namespace

UciSession* StartUci(const frontend::EngineApi& api, std::ostream& out) {
    UciSession* session = StartSession<UciSession>(api, out);
    session->searcher = std::thread(Searcher, std::ref(*session));
    return session;
}

bool UciLine(UciSession& session, const std::string& line) {
    std::istringstream stream(line);
    CommandLine words{&stream};
    std::string command;
    NextWord(words, command);
    return UciCommand(session, command, words);
}

void UciSettle(UciSession& session) {
    WaitForSearch(session);
}

const ChessGame* UciGame(const UciSession& session) {
    return session.hasPosition ? &session.game : nullptr;
}

const EngineLink& UciEngineLink(const UciSession& session) {
    return session.link;
}

void EndUci(UciSession* session) {
    Finish(*session);
    {
        std::lock_guard<std::mutex> lock(session->searchLock);
        session->ending = true;
    }
    session->searchChanged.notify_all();
    session->searcher.join();
    delete session;
}

namespace {

// OutputFailed: whether a write to the GUI failed (it has gone): the session
// then ends, quietly.
bool OutputFailed(UciSession& session) {
    std::lock_guard<std::mutex> lock(session.outLock);
    return !*session.out;
}

// Reading is the work of each of the two threads of a session that reads its
// own input (thread 0 or 1): it reads and handles lines while it is the
// reader, and waits while the other one is; a go it reads passes the reading
// on and searches. It returns when the input ends or "quit" came.
void Reading(UciSession& session, int thread) {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(session.searchLock);
            session.searchChanged.wait(lock,
                                       [&] { return session.ending || session.reader == thread; });
            if (session.ending) {
                return;
            }
        }
        // A line is read a word at a time, so that a line of any length takes bounded memory.
        CommandLine line{session.in};
        std::string command;
        const bool more = !AtInputEnd(*session.in);
        if (more) {
            NextWord(line, command);
        }
        if (!more || !UciCommand(session, command, line) || OutputFailed(session)) {
            {
                std::lock_guard<std::mutex> lock(session.searchLock);
                session.ending = true;
            }
            session.searchChanged.notify_all();
            return;
        }
    }
}

} // namespace

int RunUci(const frontend::EngineApi& api, std::istream& in, std::ostream& out,
           const std::string& firstWord, bool firstLineEnded) {
    UciSession* session = StartSession<UciSession>(api, out);
    // Every answer is flushed under the output lock; a tie would flush the
    // output from the reading thread without it, while the searching thread writes.
    in.tie(nullptr);
    session->in = &in;
    session->searcher = std::thread(Reading, std::ref(*session), 1);
    CommandLine first{&in, firstLineEnded};
    if (firstWord.empty() || UciCommand(*session, firstWord, first)) {
        Reading(*session, 0);
    }
    EndUci(session); // also ends the other thread, waiting for its turn
    return 0;
}

} // namespace uci
