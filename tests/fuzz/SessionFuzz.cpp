// SessionFuzz: any lines to the UCI session or, when the first line is
// "xboard", to the xboard session, on the real engine. Besides what the
// sanitizers catch: every isready and ping is answered once; every go is
// answered by exactly one move, legal by the chess oracle in the position
// the session held when the go came, or by the null move (UCI) or a claimed
// result (xboard) only where that position has no legal move, and by the
// null move or an error where the session holds no position. Every line of
// a search's report (UCI info ... pv, xboard's thinking lines and hints) is
// a sequence of moves legal in turn in that position; the last report of a
// go begins with its bestmove and names its ponder move second, and a go
// whose searchmoves list a legal move plays one of them.
#include "ChessOracle.h"
#include "EngineGame.h"
#include "LinkedEngine.h"
#include "MoveNotation.h"
#include "OracleBridge.h"
#include "TempFiles.h"
#include "UciSession.h"
#include "XboardSession.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using frontend::ChessPosition;

// Aborting instead of returning an error makes the fuzzer count the input as a crash and keep it,
// and unlike assert it still works in builds with NDEBUG.
void Check(bool condition, const std::string& what) {
    if (!condition) {
        std::fprintf(stderr, "session fuzzer: %s\n", what.c_str());
        std::abort();
    }
}

// The table is built on the first call and shared by every later input in the process. The prefix
// is set inside the initialiser so that it is in place before LinkedEngineApi runs.
const frontend::EngineApi& Api() {
    static const frontend::EngineApi api = [] {
        frontend::SetTemporaryPrefix("corvane-session-fuzz-");
        return frontend::LinkedEngineApi();
    }();
    return api;
}

// Leading blanks are skipped, so "  go depth 3" gives "go"; a blank line gives an empty string.
std::string FirstWord(const std::string& line) {
    std::istringstream stream(line);
    std::string word;
    stream >> word;
    return word;
}

using bridge::ToOracle;

bool HasLegalMove(const ChessPosition& position) {
    return !oracle::LegalMoves(ToOracle(position)).empty();
}

// PromotionCode: the oracle's code of a promotion letter (0 for none).
int PromotionCode(char letter) {
    switch (letter) {
    case 'q':
        return 90;
    case 'r':
        return 50;
    case 'b':
        return 32;
    case 'n':
        return 30;
    default:
        return 0;
    }
}

// IsLegal: whether the text names a legal move of the position, its
// promotion letter given (the engine's are to a queen; an under-promotion
// comes only from a go's searchmoves).
bool IsLegal(const ChessPosition& position, const std::string& text) {
    frontend::ChessMove move;
    if (!frontend::ParseCoordinateMove(text, move)) {
        return false;
    }
    for (const oracle::Move& legal : oracle::LegalMoves(ToOracle(position))) {
        const int promotion = legal.Promotion < 0 ? -legal.Promotion : legal.Promotion;
        const bool samePromotion = promotion == PromotionCode(move.promotion);
        if (legal.FromColumn == move.from.file && legal.FromRow == move.from.rank &&
            legal.ToColumn == move.to.file && legal.ToRow == move.to.rank && samePromotion) {
            return true;
        }
    }
    return false;
}

// Words: the words of a line.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// CheckLine checks that the moves are legal in turn from position.
void CheckLine(ChessPosition position, const std::vector<std::string>& moves,
               const std::string& line) {
    Check(!moves.empty(), "a report without a move: " + line);
    for (const std::string& text : moves) {
        Check(IsLegal(position, text), "an illegal move " + text + " in: " + line);
        frontend::ChessMove move;
        frontend::ParseCoordinateMove(text, move);
        frontend::ApplyMove(position, move);
    }
}

// Listed: the legal moves a go's searchmoves name (a pawn's move to the last
// rank without a letter read as a queen's promotion, as the adapter reads it).
std::vector<std::string> Listed(const ChessPosition& position, const std::string& go) {
    static const char* const keywords[] = {"ponder", "wtime",     "btime",   "winc",
                                           "binc",   "movestogo", "depth",   "nodes",
                                           "mate",   "movetime",  "infinite"};
    std::vector<std::string> listed;
    bool reading = false;
    for (const std::string& word : Words(go)) {
        bool keyword = word == "searchmoves";
        for (const char* other : keywords) {
            keyword = keyword || word == other;
        }
        if (keyword) {
            reading = word == "searchmoves";
        } else if (reading) {
            if (IsLegal(position, word)) {
                listed.push_back(word);
            } else if (word.size() == 4 && IsLegal(position, word + "q")) {
                listed.push_back(word + "q");
            }
        }
    }
    return listed;
}

// Returns the complete lines written since the last call and advances seen past them. With
// "readyok\nbest" and seen at 0 it returns "readyok" and sets seen to 8; the unfinished "best"
// waits for a later call.
std::vector<std::string> NewLines(std::ostringstream& out, std::size_t& seen) {
    const std::string text = out.str();
    std::vector<std::string> lines;
    std::size_t at = seen;
    for (std::size_t end = text.find('\n', at); end != std::string::npos;
         end = text.find('\n', at)) {
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    seen = at;
    return lines;
}

// Go: a go waiting for its bestmove, with the position it searches, the
// moves its searchmoves allow, and the line of its last info report.
struct Go {
    std::optional<ChessPosition> position;
    std::vector<std::string> listed;
    std::vector<std::string> reported;
};

// CheckInfo checks an info line of the go being answered.
void CheckInfo(std::deque<Go>& waiting, const std::string& line) {
    const std::vector<std::string> words = Words(line);
    const auto pv = std::find(words.begin(), words.end(), "pv");
    if (pv == words.end()) {
        return;
    }
    Check(!waiting.empty() && waiting.front().position, "a search report without a search");
    const std::vector<std::string> moves(pv + 1, words.end());
    CheckLine(*waiting.front().position, moves, line);
    waiting.front().reported = moves;
}

void CheckBestMove(std::deque<Go>& waiting, const std::string& line) {
    Check(!waiting.empty(), "a bestmove without a go");
    const Go go = waiting.front();
    waiting.pop_front();
    const std::vector<std::string> words = Words(line);
    const std::string move = words.size() > 1 ? words[1] : "";
    if (!go.position) {
        Check(move == "0000", "a move without a position: " + move);
    } else if (move == "0000") {
        Check(!HasLegalMove(*go.position), "the null move where a legal move exists");
    } else {
        Check(IsLegal(*go.position, move), "an illegal bestmove " + move);
    }
    if (!go.listed.empty()) {
        Check(std::find(go.listed.begin(), go.listed.end(), move) != go.listed.end(),
              "a bestmove outside searchmoves: " + line);
    }
    if (!go.reported.empty()) {
        Check(go.reported[0] == move, "the report's line does not begin with " + line);
    }
    if (words.size() > 2) {
        Check(words.size() == 4 && words[2] == "ponder" && go.reported.size() >= 2 &&
                  words[3] == go.reported[1],
              "a ponder move that is not the report's second move: " + line);
    }
}

void FuzzUci(const std::vector<std::string>& lines) {
    std::ostringstream out;
    uci::UciSession* session = uci::StartUci(Api(), out);
    std::size_t seen = 0;
    std::deque<Go> waiting;
    for (const std::string& line : lines) {
        const std::string command = FirstWord(line);
        if (command == "go") {
            const uci::ChessGame* game = uci::UciGame(*session);
            Go go;
            if (game != nullptr) {
                go.position = uci::Current(*game);
                go.listed = Listed(*go.position, line);
            }
            waiting.push_back(go);
        }
        const bool going = uci::UciLine(*session, line);
        uci::UciSettle(*session);
        int ready = 0;
        for (const std::string& answer : NewLines(out, seen)) {
            ready += answer == "readyok" ? 1 : 0;
            if (answer.rfind("info depth ", 0) == 0) {
                CheckInfo(waiting, answer);
            }
            if (answer.rfind("bestmove ", 0) == 0) {
                CheckBestMove(waiting, answer);
            }
        }
        Check(ready == (command == "isready" ? 1 : 0),
              "isready answered " + std::to_string(ready) + " times");
        if (!going) {
            break;
        }
    }
    uci::EndUci(session);
    for (const std::string& answer : NewLines(out, seen)) {
        if (answer.rfind("info depth ", 0) == 0) {
            CheckInfo(waiting, answer);
        }
        if (answer.rfind("bestmove ", 0) == 0) {
            CheckBestMove(waiting, answer);
        }
    }
    Check(waiting.empty(), "a go without a bestmove");
}

// ThinkingLine: the moves of a thinking line, "ply score time nodes move...";
// false for any other line.
bool ThinkingLine(const std::string& line, std::vector<std::string>& moves) {
    const std::vector<std::string> words = Words(line);
    if (words.size() < 5) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& number = words[i];
        const std::size_t digits = number[0] == '-' && i == 1 ? 1 : 0;
        if (number.size() == digits ||
            number.find_first_not_of("0123456789", digits) != std::string::npos) {
            return false;
        }
    }
    moves.assign(words.begin() + 4, words.end());
    return true;
}

bool IsClaim(const std::string& line) {
    return line == "1-0 {White mates}" || line == "0-1 {Black mates}" ||
           line == "1/2-1/2 {Stalemate}";
}

void FuzzXboard(const std::vector<std::string>& lines) {
    std::ostringstream out;
    uci::XboardSession* session = uci::StartXboard(Api(), out);
    std::size_t seen = 0;
    for (const std::string& line : lines) {
        const std::string command = FirstWord(line);
        const uci::ChessGame* before = uci::XboardGame(*session);
        const bool hadPosition = before != nullptr;
        const bool going = uci::XboardLine(*session, line);
        int moves = 0;
        int claims = 0;
        int pongs = 0;
        bool noPosition = false;
        std::string moved;
        std::vector<std::string> thinking; // the thinking and hint lines of this command
        for (const std::string& answer : NewLines(out, seen)) {
            std::vector<std::string> unused;
            if (ThinkingLine(answer, unused) || answer.rfind("Hint: ", 0) == 0) {
                thinking.push_back(answer);
            }
            claims += IsClaim(answer) ? 1 : 0;
            noPosition = noPosition || answer.rfind("Error (no position)", 0) == 0;
            if (answer.rfind("pong", 0) == 0) {
                ++pongs;
                std::istringstream words(line);
                std::string ping;
                std::string number;
                words >> ping >> number;
                Check(answer == "pong " + number, "'" + answer + "' answers '" + line + "'");
            }
            if (answer.rfind("move ", 0) == 0) {
                ++moves;
                const uci::ChessGame* game = uci::XboardGame(*session);
                Check(game != nullptr && game->positions.size() >= 2, "a move without a game");
                const ChessPosition& played = game->positions[game->positions.size() - 2];
                Check(IsLegal(played, answer.substr(5)), "an illegal move: " + answer);
                moved = answer.substr(5);
            }
        }
        // A move's thinking comes before it, from the position it was played
        // in; an analysis and a hint are of the position the session holds.
        const uci::ChessGame* after = uci::XboardGame(*session);
        for (const std::string& report : thinking) {
            Check(after != nullptr, "a report without a position: " + report);
            const ChessPosition& from = moved.empty()
                                            ? uci::Current(*after)
                                            : after->positions[after->positions.size() - 2];
            std::vector<std::string> reported;
            if (report.rfind("Hint: ", 0) == 0) {
                reported = {report.substr(6)};
            } else {
                ThinkingLine(report, reported);
            }
            CheckLine(from, reported, report);
            Check(moved.empty() || reported[0] == moved,
                  "the thinking does not begin with the move " + moved + ": " + report);
        }
        Check(pongs == (command == "ping" ? 1 : 0),
              "ping answered " + std::to_string(pongs) + " times");
        Check(moves <= 1, "more than one move for one command");
        if (command == "go") {
            const uci::ChessGame* game = uci::XboardGame(*session);
            if (!hadPosition) {
                Check(noPosition && moves == 0, "go without a position is not refused");
            } else if (moves == 0) {
                Check(claims == 1 && game != nullptr && !HasLegalMove(uci::Current(*game)),
                      "go answered by no move where a legal move exists");
            }
        }
        if (!going) {
            break;
        }
    }
    uci::EndXboard(session);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no newline; empty lines in the middle are kept as well.
    if (!line.empty()) {
        lines.push_back(line);
    }
    // Blank lines are skipped only to choose the session. For "\nxboard\nping 1" first becomes 1
    // and the xboard session gets just "ping 1"; a UCI session gets all lines, blank ones
    // included. Input with nothing but blanks goes to UCI.
    std::size_t first = 0;
    while (first < lines.size() && FirstWord(lines[first]).empty()) {
        ++first;
    }
    if (first < lines.size() && FirstWord(lines[first]) == "xboard") {
        FuzzXboard(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                                            lines.end()));
    } else {
        FuzzUci(lines);
    }
    return 0;
}
