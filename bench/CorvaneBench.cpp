// corvane-bench: searches every position of the suite at levels 0, 1 and 2 and
// prints per position the chosen move, the positions searched, the time and
// the positions per second; then per level the median time per move, and a
// signature (FNV-1a over every chosen move, game state and resulting board)
// that changes whenever a choice changes, beside the total of the positions
// searched, which changes whenever the work of a search changes (every search
// does the same work for the same position, whatever ran before it).
//
//   corvane-bench [repeats]      time each search repeats times (default 3), keep the fastest
//   corvane-bench --golden       print the golden-master lines instead
#include "SearchSuite.h"

#include "search/MoveSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace searchsuite;

std::uint64_t Fnv1a(std::uint64_t hash, const std::string& text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string SquareName(std::int32_t number) {
    if (number < 1 || number > 64) {
        return "--";
    }
    const int column = (number - 1) % 8 + 1;
    const int row = 8 - (number - 1) / 8;
    return std::string(1, static_cast<char>('a' + column - 1)) + static_cast<char>('0' + row);
}

int RunBench(int repeats) {
    std::uint64_t signature = 14695981039346656037ull;
    std::uint64_t totalNodes = 0;
    bool repeatable = true;
    for (int level = 0; level <= 2; ++level) {
        std::vector<double> times;
        std::uint64_t levelNodes = 0;
        double levelSeconds = 0.0;
        for (int i = 0; i < PositionCount; ++i) {
            double best = 1e9;
            SearchOutcome outcome;
            std::uint64_t nodes = 0;
            for (int r = 0; r < repeats; ++r) {
                SetUpPosition(Positions[i], level);
                const auto start = std::chrono::steady_clock::now();
                outcome = PlayOneMove();
                const auto stop = std::chrono::steady_clock::now();
                best = std::min(best, std::chrono::duration<double>(stop - start).count());
                repeatable = repeatable && (r == 0 || nodes == outcome.Nodes);
                nodes = outcome.Nodes;
            }
            times.push_back(best);
            levelNodes += nodes;
            totalNodes += nodes;
            levelSeconds += best;
            signature = Fnv1a(signature, FormatOutcome(Positions[i].Name, outcome));
            std::printf("level %d %-16s %s%s state %2d nodes %10llu time %9.3f ms  %8.0f kpos/s\n",
                        level, Positions[i].Name, SquareName(outcome.Origin).c_str(),
                        SquareName(outcome.Destination).c_str(), outcome.State,
                        static_cast<unsigned long long>(nodes), best * 1e3,
                        best > 0 ? static_cast<double>(nodes) / best / 1e3 : 0.0);
        }
        std::sort(times.begin(), times.end());
        const double median = (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2.0;
        std::printf("level %d: median %.3f ms per move, total %.3f s, %.0f kpos/s\n", level,
                    median * 1e3, levelSeconds,
                    levelSeconds > 0 ? static_cast<double>(levelNodes) / levelSeconds / 1e3 : 0.0);
        std::fflush(stdout);
    }
    std::printf("signature %016llx nodes %llu\n", static_cast<unsigned long long>(signature),
                static_cast<unsigned long long>(totalNodes));
    if (!repeatable) {
        std::printf("a repeated search searched a different number of positions\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--golden") == 0) {
        std::string lines;
        for (int level = 0; level <= 2; ++level) {
            PositionLines(level, 1, lines);
        }
        for (const GameSpec& game : Games) {
            GameLines(game.Level, game.ComputerMoves, game.Seed, game.ComputerOpens, lines);
        }
        std::fputs(lines.c_str(), stdout);
        return 0;
    }
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    return RunBench(repeats);
}
