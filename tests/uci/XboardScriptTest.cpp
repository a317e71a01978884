// The xboard protocol of the same program: each case runs corvane-uci with a
// GUI's commands, the first of them "xboard", and reads its answers.
#include "AdapterTalk.h"
#include "VelorinVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using adaptertalk::LinesStarting;
using adaptertalk::Said;
using adaptertalk::Talk;

std::vector<std::string> Moves(const std::vector<std::string>& lines) {
    return LinesStarting(lines, "move ");
}

std::vector<std::string> Xboard(const std::string& commands) {
    return Talk("xboard\nprotover 2\n" + commands + "quit\n");
}

} // namespace

TEST(XboardAdapter, AnnouncesItsFeatures) {
    const std::vector<std::string> lines = Xboard("ping 7\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "feature setboard=1 usermove=1 ping=1 analyze=1 san=0 sigint=0 sigterm=0 colors=0 "
              "myname=\"Corvane " VELORIN_VERSION "\" option=\"Level -spin 1 0 2\" done=1");
    EXPECT_EQ(lines[1], "pong 7");
}

TEST(XboardAdapter, PlaysTheSideItIsGiven) {
    struct Case {
        const char* commands;
        std::size_t moves;
        const char* firstMoveFrom; // the ranks the engine's first move starts from
    };
    const Case cases[] = {
        // After new the engine plays black and answers the user's move.
        {"new\nusermove e2e4\n", 1, "78"},
        // go: the engine plays the side to move, white here, and answers again after a move.
        {"new\ngo\nusermove e7e5\n", 2, "12"},
        // force: moves for both sides, then go for the side to move.
        {"new\nforce\nusermove e2e4\nusermove e7e5\ngo\n", 1, "12"},
        {"new\nforce\nusermove e2e4\n", 0, ""},
        // The bare move of the first protocol is taken as well.
        {"new\ne2e4\n", 1, "78"},
        {"option Level=0\nnew\nusermove d2d4\n", 1, "78"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> moves = Moves(Xboard(c.commands));
        ASSERT_EQ(moves.size(), c.moves) << c.commands;
        if (c.moves > 0) {
            EXPECT_NE(std::string(c.firstMoveFrom).find(moves[0][1]), std::string::npos)
                << c.commands << moves[0];
        }
    }
}

TEST(XboardAdapter, RefusesAnIllegalMoveAndChangesNothing) {
    struct Case {
        const char* commands;
        const char* answer;
    };
    const Case cases[] = {
        {"new\nusermove e2e5\n", "Illegal move: e2e5"},
        {"new\nusermove e7e5\n", "Illegal move: e7e5"},
        {"new\nusermove e1g1\n", "Illegal move: e1g1"},
        {"new\nusermove z9\n", "Illegal move: z9"},
        {"new\nforce\nusermove e2e4\nusermove e7e5\nusermove e1e3\n", "Illegal move: e1e3"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Xboard(c.commands);
        EXPECT_TRUE(Said(lines, c.answer)) << c.commands;
        EXPECT_TRUE(Moves(lines).empty()) << c.commands;
    }
    // After a refused move the position is the same: the legal move is still taken.
    const std::vector<std::string> lines = Xboard("new\nforce\nusermove e2e5\nusermove e2e4\ngo\n");
    ASSERT_EQ(Moves(lines).size(), 1u);
    EXPECT_EQ(Moves(lines)[0][1], '7') << Moves(lines)[0];
}

TEST(XboardAdapter, SetboardUndoRemoveAndTheEndOfTheGame) {
    struct Case {
        const char* commands;
        std::vector<std::string> expected; // the lines that must come, in this order
    };
    const Case cases[] = {
        // The engine mates and claims it.
        {"new\nforce\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo\n",
         {"move a1a8", "1-0 {White mates}"}},
        // The engine is mated, or stalemated: no move, the result is claimed.
        {"new\nforce\nsetboard R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1\ngo\n", {"1-0 {White mates}"}},
        {"new\nforce\nsetboard k7/8/1Q6/8/8/8/8/4K3 b - - 0 1\ngo\n", {"1/2-1/2 {Stalemate}"}},
        // Its only legal move is an en passant capture, which the adapter makes for it.
        {"new\nforce\nsetboard 7k/5Q2/8/8/3p4/3B4/4P3/K7 w - - 0 1\nusermove e2e4\ngo\n",
         {"move d4e3"}},
        // The capture is also found when the double step came in the position itself.
        {"new\nforce\nsetboard 7k/5Q2/8/8/3pP3/3B4/8/K7 b - e3 0 1\ngo\n", {"move d4e3"}},
        // undo takes one half-move back, remove two.
        {"new\nforce\nusermove e2e4\nundo\nusermove e2e5\n", {"Illegal move: e2e5"}},
        {"new\nforce\nusermove e2e4\nusermove e7e5\nremove\nusermove d2d4\n", {}},
        // A position that cannot be played from: no position, go cannot play.
        {"new\nforce\nsetboard 4k3/8/8/8/8/8/4R3/4K3 w - - 0 1\ngo\n",
         {"tellusererror Illegal position: black is in check but not to move",
          "Error (no position): go"}},
        {"new\nforce\nsetboard 8/8/8\n", {"tellusererror Illegal position: cannot read"}},
        {"level 40 5 0\nst 2\nsd 4\ntime 3000\notim 3000\npost\nhard\nfrobnicate\n",
         {"Error (unknown command): frobnicate"}},
        {"option Level=9\n", {"Error (Level takes 0, 1 or 2): Level=9"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Xboard(c.commands);
        std::size_t at = 0;
        for (const std::string& wanted : c.expected) {
            while (at < lines.size() && lines[at].rfind(wanted, 0) != 0) {
                ++at;
            }
            EXPECT_LT(at, lines.size()) << c.commands << " lacks " << wanted;
        }
        if (c.expected.empty()) {
            EXPECT_FALSE(Said(lines, "Illegal") || Said(lines, "Error")) << c.commands;
        }
    }
}
