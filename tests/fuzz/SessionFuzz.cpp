// SessionFuzz: any lines to the UCI session or, when the first line is
// "xboard", to the xboard session, on the real engine. Besides what the
// sanitizers catch: every isready and ping is answered once; every go is
// answered by exactly one move, legal by the chess oracle in the position
// the session held when the go came, or by the null move (UCI) or a claimed
// result (xboard) only where that position has no legal move, and by the
// null move or an error where the session holds no position.
#include "ChessOracle.h"
#include "EngineGame.h"
#include "LinkedEngine.h"
#include "MoveNotation.h"
#include "OracleBridge.h"
#include "TempFiles.h"
#include "UciSession.h"
#include "XboardSession.h"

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

// IsLegal: whether the text names a legal move of the position, a promotion to a queen.
bool IsLegal(const ChessPosition& position, const std::string& text) {
    frontend::ChessMove move;
    if (!frontend::ParseCoordinateMove(text, move)) {
        return false;
    }
    for (const oracle::Move& legal : oracle::LegalMoves(ToOracle(position))) {
        // The oracle's promotion codes carry the side in their sign, so the size alone is
        // compared. "e7e8q" matches only a move with code 90; a bare "e7e8" matches only a move
        // that promotes nothing, and "e7e8n" matches none.
        const int promotion = legal.Promotion < 0 ? -legal.Promotion : legal.Promotion;
        const bool samePromotion =
            move.promotion == 0 ? promotion == 0 : promotion == 90 && move.promotion == 'q';
        if (legal.FromColumn == move.from.file && legal.FromRow == move.from.rank &&
            legal.ToColumn == move.to.file && legal.ToRow == move.to.rank && samePromotion) {
            return true;
        }
    }
    return false;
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

// Answers are matched to go commands in order, oldest first, so each is judged by the position
// held at its own go. An empty entry stands for a go without a game and accepts only "0000".
void CheckBestMove(std::deque<std::optional<ChessPosition>>& waiting, const std::string& move) {
    Check(!waiting.empty(), "a bestmove without a go");
    // Copied, not referenced, because pop_front destroys the element.
    const std::optional<ChessPosition> position = waiting.front();
    waiting.pop_front();
    if (!position) {
        Check(move == "0000", "a move without a position: " + move);
    } else if (move == "0000") {
        Check(!HasLegalMove(*position), "the null move where a legal move exists");
    } else {
        Check(IsLegal(*position, move), "an illegal bestmove " + move);
    }
}

void FuzzUci(const std::vector<std::string>& lines) {
    std::ostringstream out;
    uci::UciSession* session = uci::StartUci(Api(), out);
    std::size_t seen = 0;
    std::deque<std::optional<ChessPosition>> waiting;
    for (const std::string& line : lines) {
        const std::string command = FirstWord(line);
        if (command == "go") {
            // The position is copied before the line reaches the session, since handling it may
            // change the game. A go without a game is queued too, because it still owes an answer.
            const uci::ChessGame* game = uci::UciGame(*session);
            waiting.push_back(game ? std::optional<ChessPosition>(uci::Current(*game))
                                   : std::nullopt);
        }
        const bool going = uci::UciLine(*session, line);
        // Settling comes before the output is read, because readyok must be counted against this
        // very line. A bestmove may come later; the queue carries it over.
        uci::UciSettle(*session);
        int ready = 0;
        for (const std::string& answer : NewLines(out, seen)) {
            ready += answer == "readyok" ? 1 : 0;
            if (answer.rfind("bestmove ", 0) == 0) {
                CheckBestMove(waiting, answer.substr(9));
            }
        }
        Check(ready == (command == "isready" ? 1 : 0),
              "isready answered " + std::to_string(ready) + " times");
        if (!going) {
            break;
        }
    }
    // Ending the session may bring out answers still owed, so the output is read once more, and
    // only then must the queue be empty.
    uci::EndUci(session);
    for (const std::string& answer : NewLines(out, seen)) {
        if (answer.rfind("bestmove ", 0) == 0) {
            CheckBestMove(waiting, answer.substr(9));
        }
    }
    Check(waiting.empty(), "a go without a bestmove");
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
        // Only whether a game existed is kept from this pointer; the game is fetched again after
        // the line, which may have replaced it.
        const uci::ChessGame* before = uci::XboardGame(*session);
        const bool hadPosition = before != nullptr;
        const bool going = uci::XboardLine(*session, line);
        int moves = 0;
        int claims = 0;
        int pongs = 0;
        bool noPosition = false;
        for (const std::string& answer : NewLines(out, seen)) {
            claims += IsClaim(answer) ? 1 : 0;
            noPosition = noPosition || answer.rfind("Error (no position)", 0) == 0;
            if (answer.rfind("pong", 0) == 0) {
                ++pongs;
                // The number must come back unchanged: "ping 7" needs "pong 7". Without a number
                // the expected text is "pong " with its trailing space.
                std::istringstream words(line);
                std::string ping;
                std::string number;
                words >> ping >> number;
                Check(answer == "pong " + number, "'" + answer + "' answers '" + line + "'");
            }
            if (answer.rfind("move ", 0) == 0) {
                ++moves;
                const uci::ChessGame* game = uci::XboardGame(*session);
                // The game already contains the move, so the position it was played from is the
                // last but one. Requiring two positions also keeps size() - 2 from wrapping
                // around.
                Check(game != nullptr && game->positions.size() >= 2, "a move without a game");
                const ChessPosition& played = game->positions[game->positions.size() - 2];
                Check(IsLegal(played, answer.substr(5)), "an illegal move: " + answer);
            }
        }
        Check(pongs == (command == "ping" ? 1 : 0),
              "ping answered " + std::to_string(pongs) + " times");
        Check(moves <= 1, "more than one move for one command");
        // A move may follow other commands too and is checked above, but only go must produce one
        // or, failing that, exactly one claim in a position without legal moves.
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
