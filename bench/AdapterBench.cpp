// corvane-adapter-bench: the adapter's time per move over whole games as a
// GUI sends them, beside the same games with every position handed to the
// engine afresh and beside the engine's search alone on the same positions,
// in this process (no pipes). The three run a whole game each in turn, and
// the best of the rounds counts for every move: run back to back on one
// position, a search finds what the one before left in the engine's tables.
//   corvane-adapter-bench [games] [plies] [level] [rounds]
// Each game: the adapter plays one side at the level, the other side plays
// legal moves chosen at random (seeded); colours alternate.
#include "ChessRules.h"
#include "EngineGame.h"
#include "LinkedEngine.h"
#include "MoveNotation.h"
#include "TempFiles.h"
#include "UciDriving.h"
#include "UciSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Total(const std::vector<double>& values) {
    double sum = 0.0;
    for (double value : values) {
        sum += value;
    }
    return sum;
}

using ucidrive::Go;
using ucidrive::PositionCommand;

// Record plays the game as a GUI would, the engine at level on one side and
// random legal moves (seeded) on the other, and gives its moves and the
// numbers of the half-moves before each of the engine's moves.
std::vector<std::string> Record(const frontend::EngineApi& api, int level, bool engineWhite,
                                unsigned seed, int plies, std::vector<std::size_t>& turns) {
    std::mt19937 random(seed);
    std::ostringstream out;
    uci::UciSession* session = uci::StartUci(api, out);
    uci::UciLine(*session, "setoption name Level value " + std::to_string(level));
    uci::ChessGame played = uci::NewGame(frontend::StartPosition(), frontend::StartPosition());
    std::vector<std::string> moves;
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<frontend::ChessMove> legal = frontend::LegalMoves(uci::Current(played));
        if (legal.empty()) {
            break;
        }
        frontend::ChessMove move = legal[random() % legal.size()];
        if (uci::Current(played).whiteToMove == engineWhite) {
            turns.push_back(moves.size());
            if (!frontend::ParseCoordinateMove(
                    Go(*session, out, PositionCommand(moves, moves.size())), move)) {
                break;
            }
        }
        std::string reason;
        uci::PlayChecked(played, move, reason);
        moves.push_back(frontend::CoordinateText(move));
    }
    uci::EndUci(session);
    return moves;
}

// Replay times the engine's moves of a recorded game: through one session as
// the game goes on (afresh false), or with ucinewgame before every position.
void Replay(const frontend::EngineApi& api, int level, const std::vector<std::string>& moves,
            const std::vector<std::size_t>& turns, bool afresh, std::vector<double>& best,
            int& differences) {
    std::ostringstream out;
    uci::UciSession* session = uci::StartUci(api, out);
    uci::UciLine(*session, "setoption name Level value " + std::to_string(level));
    for (std::size_t i = 0; i < turns.size(); ++i) {
        if (afresh) {
            uci::UciLine(*session, "ucinewgame");
        }
        const Clock::time_point start = Clock::now();
        const std::string move = Go(*session, out, PositionCommand(moves, turns[i]));
        best[i] = std::min(best[i], Since(start));
        differences += turns[i] < moves.size() && move != moves[turns[i]] ? 1 : 0;
    }
    uci::EndUci(session);
}

// SearchAlone hands every position over, untimed, and times the search only.
void SearchAlone(const frontend::EngineApi& api, int level, const std::vector<std::string>& moves,
                 const std::vector<std::size_t>& turns, std::vector<double>& best) {
    uci::ChessGame game = uci::NewGame(frontend::StartPosition(), frontend::StartPosition());
    std::size_t played = 0;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        for (; played < turns[i]; ++played) {
            frontend::ChessMove move;
            std::string reason;
            frontend::ParseCoordinateMove(moves[played], move);
            uci::PlayChecked(game, move, reason);
        }
        uci::EngineLink link;
        link.api = &api;
        link.level = level;
        std::string reason;
        if (!uci::HandOver(link, game, reason)) {
            std::fprintf(stderr, "adapter bench: %s\n", reason.c_str());
            std::exit(1);
        }
        const Clock::time_point start = Clock::now();
        api.ChessCompSearch();
        best[i] = std::min(best[i], Since(start));
    }
}

} // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 6;
    const int plies = argc > 2 ? std::atoi(argv[2]) : 80;
    const int level = argc > 3 ? std::atoi(argv[3]) : 2;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 3;
    frontend::SetTemporaryPrefix("corvane-adapter-bench-");
    const frontend::EngineApi api = frontend::LinkedEngineApi();
    std::vector<double> continued;
    std::vector<double> scratch;
    std::vector<double> search;
    int differences = 0;
    for (int game = 0; game < games; ++game) {
        std::vector<std::size_t> turns;
        const std::vector<std::string> moves =
            Record(api, level, game % 2 == 0, 1000u + static_cast<unsigned>(game), plies, turns);
        const double none = 1e9;
        std::vector<double> a(turns.size(), none);
        std::vector<double> b(turns.size(), none);
        std::vector<double> c(turns.size(), none);
        // The three take turns, a whole game each, and the best of the rounds counts.
        for (int round = 0; round < rounds; ++round) {
            Replay(api, level, moves, turns, false, a, differences);
            Replay(api, level, moves, turns, true, b, differences);
            SearchAlone(api, level, moves, turns, c);
        }
        continued.insert(continued.end(), a.begin(), a.end());
        scratch.insert(scratch.end(), b.begin(), b.end());
        search.insert(search.end(), c.begin(), c.end());
    }
    std::printf("%d games of up to %d plies, level %d, %zu moves of the adapter\n", games, plies,
                level, continued.size());
    std::printf("  continued (as a GUI sends it):  median %.3f ms, total %.3f s\n",
                Median(continued), Total(continued) / 1000.0);
    std::printf("  handed over at every move:      median %.3f ms, total %.3f s\n", Median(scratch),
                Total(scratch) / 1000.0);
    std::printf("  the engine's search alone:      median %.3f ms, total %.3f s\n", Median(search),
                Total(search) / 1000.0);
    std::printf("  adapter over search: %.3f ms a move (median of the differences %.3f ms)\n",
                (Total(continued) - Total(search)) / static_cast<double>(continued.size()), [&] {
                    std::vector<double> d;
                    for (std::size_t i = 0; i < continued.size() && i < search.size(); ++i) {
                        d.push_back(continued[i] - search[i]);
                    }
                    return Median(d);
                }());
    std::printf("  moves that differ from the recorded game: %d\n", differences);
    return differences == 0 ? 0 : 1;
}
