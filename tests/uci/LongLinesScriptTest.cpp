// Lines far longer than any GUI sends, through the built corvane-uci: a
// position of hundreds of thousands of legal moves is played to its end, and
// an unknown command is quoted by a short excerpt only. (Their peak memory is
// measured by bench/huge-lines.sh.)
#include "AdapterTalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using adaptertalk::LinesStarting;
using adaptertalk::Said;
using adaptertalk::Talk;

// KnightShuffles: the knights out and back, rounds times: the game ends at
// the start position with white to move.
std::string KnightShuffles(int rounds) {
    std::string moves;
    for (int i = 0; i < rounds; ++i) {
        moves += " g1f3 g8f6 f3g1 f6g8";
    }
    return moves;
}

} // namespace

TEST(LongLines, APositionOfAnyLengthIsPlayedToItsEnd) {
    // 400,000 half-moves, 2 MB; then the same list and one move more.
    const std::string list = "position startpos moves" + KnightShuffles(100000);
    const std::vector<std::string> lines =
        Talk(list + "\ngo\n" + list + " e2e4\ngo\n" + list + " d2d4 d7d5\ngo\nquit\n");
    const std::vector<std::string> moves = LinesStarting(lines, "bestmove ");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_FALSE(Said(lines, "no position"));
    // White to move at the start position, then black after e2e4, then white.
    for (std::size_t i : {0u, 2u}) {
        EXPECT_TRUE(moves[i][1] == '1' || moves[i][1] == '2') << moves[i];
    }
    EXPECT_TRUE(moves[1][1] == '7' || moves[1][1] == '8') << moves[1];
}

// A 100 MB unknown command used to be echoed back whole.
TEST(LongLines, AnUnknownCommandIsQuotedByAShortExcerpt) {
    const std::string huge(1 << 20, 'x');
    for (const std::string& prefix : {std::string(), std::string("xboard\n")}) {
        const std::vector<std::string> lines = Talk(prefix + huge + "\nisready\nping 1\nquit\n");
        bool quoted = false;
        for (const std::string& line : lines) {
            EXPECT_LT(line.size(), 100u) << prefix << line.substr(0, 100);
            quoted = quoted || (line.find("unknown command") != std::string::npos &&
                                line.find("xxxx") != std::string::npos);
        }
        EXPECT_TRUE(quoted) << prefix;
        EXPECT_TRUE(Said(lines, prefix.empty() ? "readyok" : "pong 1")) << prefix;
    }
}
