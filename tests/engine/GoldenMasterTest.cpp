// The golden master: every choice of the computer on the suite of positions
// and in the short games must stay as it was recorded from the first,
// straightforward search, whatever is done later to make it faster.
#include "SearchSuite.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

using namespace searchsuite;

const char* const GoldenText =
#include "SearchGolden.inc"
    ;

// Golden lines by their label (the first word).
const std::map<std::string, std::string>& GoldenLines() {
    static const std::map<std::string, std::string> lines = [] {
        std::map<std::string, std::string> byLabel;
        std::istringstream in(GoldenText);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty()) {
                byLabel[line.substr(0, line.find(' '))] = line + "\n";
            }
        }
        return byLabel;
    }();
    return lines;
}

// ExpectGolden compares every produced line with the recorded one of its label.
void ExpectGolden(const std::string& produced) {
    std::istringstream in(produced);
    std::string line;
    int compared = 0;
    while (std::getline(in, line)) {
        const std::string label = line.substr(0, line.find(' '));
        const auto found = GoldenLines().find(label);
        ASSERT_NE(found, GoldenLines().end()) << "no golden line for " << label;
        EXPECT_EQ(found->second, line + "\n");
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

} // namespace

TEST(GoldenMaster, PositionsAtEveryLevel) {
    for (int level = 0; level <= 2; ++level) {
        std::string lines;
        PositionLines(level, 1, lines);
        ExpectGolden(lines);
    }
}

TEST(GoldenMaster, ShortGamesWithTakeBack) {
    for (const GameSpec& game : Games) {
        std::string lines;
        GameLines(game.Level, game.ComputerMoves, game.Seed, game.ComputerOpens, lines);
        ExpectGolden(lines);
    }
}

// The same game searches alike, choices and the positions searched, whatever
// the process searched before.
TEST(GoldenMaster, RepeatsAfterANewGameInTheSameProcess) {
    const auto run = [](std::string& lines) {
        PositionLines(1, 1, lines, true);
        GameLines(1, 12, 4242u, false, lines, true);
        PositionLines(2, 7, lines, true);
        GameLines(2, 4, 4243u, true, lines, true);
    };
    std::string first;
    std::string second;
    run(first);
    run(second);
    EXPECT_EQ(first, second);
}
