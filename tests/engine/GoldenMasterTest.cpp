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

TEST(GoldenMaster, RepeatsAfterANewGameInTheSameProcess) {
    std::string first;
    std::string second;
    PositionLines(1, 1, first);
    GameLines(1, 12, 4242u, false, first);
    PositionLines(1, 1, second);
    GameLines(1, 12, 4242u, false, second);
    EXPECT_EQ(first, second);
}
