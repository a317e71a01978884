// corvane-adapter-bench: the adapter's time per move over whole games as a
// GUI sends them, beside the same games handed to the engine afresh at every
// move and beside the engine's search alone on the same positions, all in
// one run and in this process (no pipes).
//   corvane-adapter-bench [games] [plies] [level]
// Each game: the adapter plays one side at the level, the other side plays
// legal moves chosen at random (seeded); colours alternate.
#include "ChessRules.h"
#include "EngineGame.h"
#include "LinkedEngine.h"
#include "MoveNotation.h"
#include "TempFiles.h"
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

std::string PositionCommand(const std::vector<std::string>& moves, std::size_t count) {
    std::string command = "position startpos";
    if (count > 0) {
        command += " moves";
        for (std::size_t i = 0; i < count; ++i) {
            command += " " + moves[i];
        }
    }
    return command;
}

// Go sends the position and go, and gives the bestmove.
std::string Go(uci::UciSession& session, std::ostringstream& out, const std::string& position) {
    out.str("");
    uci::UciLine(session, position);
    uci::UciLine(session, "go");
    uci::UciSettle(session);
    const std::string text = out.str();
    const std::size_t at = text.rfind("bestmove ");
    return at == std::string::npos ? "" : text.substr(at + 9, text.find('\n', at) - at - 9);
}

} // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 6;
    const int plies = argc > 2 ? std::atoi(argv[2]) : 80;
    const int level = argc > 3 ? std::atoi(argv[3]) : 2;
    frontend::SetTemporaryPrefix("corvane-adapter-bench-");
    const frontend::EngineApi api = frontend::LinkedEngineApi();
    std::vector<double> continued;
    std::vector<double> scratch;
    std::vector<double> search;
    int differences = 0;
    for (int game = 0; game < games; ++game) {
        const bool engineWhite = game % 2 == 0;
        std::mt19937 random(1000u + static_cast<unsigned>(game));
        // The game as a GUI plays it: the moves so far, growing by two each turn.
        std::ostringstream out;
        uci::UciSession* session = uci::StartUci(api, out);
        uci::UciLine(*session, "setoption name Level value " + std::to_string(level));
        uci::UciLine(*session, "ucinewgame");
        uci::ChessGame played = uci::NewGame(frontend::StartPosition(), frontend::StartPosition());
        std::vector<std::string> moves;
        std::vector<std::size_t> engineTurns;
        for (int ply = 0; ply < plies; ++ply) {
            const std::vector<frontend::ChessMove> legal =
                frontend::LegalMoves(uci::Current(played));
            if (legal.empty()) {
                break;
            }
            frontend::ChessMove move = legal[random() % legal.size()];
            if (uci::Current(played).whiteToMove == engineWhite) {
                const Clock::time_point start = Clock::now();
                const std::string best = Go(*session, out, PositionCommand(moves, moves.size()));
                continued.push_back(Since(start));
                engineTurns.push_back(moves.size());
                if (!frontend::ParseCoordinateMove(best, move)) {
                    break;
                }
            }
            std::string reason;
            if (!uci::PlayChecked(played, move, reason)) {
                std::fprintf(stderr, "adapter bench: %s\n", reason.c_str());
                return 1;
            }
            moves.push_back(frontend::CoordinateText(move));
        }
        uci::EndUci(session);
        // The same positions, each handed over afresh.
        session = uci::StartUci(api, out);
        uci::UciLine(*session, "setoption name Level value " + std::to_string(level));
        for (std::size_t turn : engineTurns) {
            uci::UciLine(*session, "ucinewgame");
            const Clock::time_point start = Clock::now();
            const std::string best = Go(*session, out, PositionCommand(moves, turn));
            scratch.push_back(Since(start));
            differences += turn < moves.size() && best != moves[turn] ? 1 : 0;
        }
        uci::EndUci(session);
        // The engine's search alone on the same positions.
        for (std::size_t turn : engineTurns) {
            uci::ChessGame replay =
                uci::NewGame(frontend::StartPosition(), frontend::StartPosition());
            for (std::size_t i = 0; i < turn; ++i) {
                frontend::ChessMove move;
                std::string reason;
                frontend::ParseCoordinateMove(moves[i], move);
                uci::PlayChecked(replay, move, reason);
            }
            uci::EngineLink link;
            link.api = &api;
            link.level = level;
            std::string reason;
            if (!uci::HandOver(link, replay, reason)) {
                std::fprintf(stderr, "adapter bench: %s\n", reason.c_str());
                return 1;
            }
            const Clock::time_point start = Clock::now();
            api.ChessCompSearch();
            search.push_back(Since(start));
        }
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
    std::printf("  moves that differ between continued and handed over: %d\n", differences);
    return differences == 0 ? 0 : 1;
}
