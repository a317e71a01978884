// The xboard protocol of the same program: each case runs corvane-uci with a
// GUI's commands, the first of them "xboard", and reads its answers.
#include "AdapterTalk.h"
#include "VelorinVersion.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <sstream>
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
        {"new\nforce\nsetboard 4k3/8/8/8/8/8/8/P3K3 w - - 0 1\ngo\n",
         {"tellusererror Illegal position: white has a pawn on a1, and no pawn stands on the "
          "first or the eighth rank",
          "Error (no position): go"}},
        // ? (move now) is accepted: the move has always been made already.
        {"new\n?\nusermove e2e4\n?\n", {"move "}},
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

namespace {

// Thinking: a thinking line, "ply score time nodes move...", read word by
// word; ply 0 for any other line.
struct Thinking {
    int ply = 0;
    long nodes = 0;
    std::vector<std::string> line;
};

Thinking ReadThinking(const std::string& text) {
    static const std::regex form(
        "([0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+)((?: [a-h][1-8][a-h][1-8]q?)+)");
    std::smatch match;
    Thinking thinking;
    if (!std::regex_match(text, match, form)) {
        return thinking;
    }
    thinking.ply = std::stoi(match[1]);
    thinking.nodes = std::stol(match[4]);
    std::istringstream moves(match[5].str());
    for (std::string move; moves >> move;) {
        thinking.line.push_back(move);
    }
    return thinking;
}

std::vector<Thinking> Thoughts(const std::vector<std::string>& lines) {
    std::vector<Thinking> found;
    for (const std::string& line : lines) {
        const Thinking thinking = ReadThinking(line);
        if (thinking.ply > 0) {
            found.push_back(thinking);
        }
    }
    return found;
}

} // namespace

// post turns the thinking lines on, nopost off; each line starts with the move
// that follows it.
TEST(XboardAdapter, PostShowsTheThinkingBeforeEachMove) {
    const std::vector<std::string> lines =
        Xboard("new\nusermove e2e4\npost\nusermove d2d4\noption Level=2\nusermove g1f3\n"
               "nopost\nusermove b1c3\n");
    const std::vector<std::string> moves = Moves(lines);
    ASSERT_EQ(moves.size(), 4u);
    const std::vector<Thinking> thoughts = Thoughts(lines);
    ASSERT_EQ(thoughts.size(), 2u);
    EXPECT_EQ(thoughts[0].ply, 4);
    EXPECT_EQ(thoughts[1].ply, 6);
    EXPECT_GT(thoughts[0].nodes, 0);
    EXPECT_EQ(thoughts[0].line.at(0), moves[1]);
    EXPECT_EQ(thoughts[1].line.at(0), moves[2]);
    // Each thinking line comes just before its move.
    for (std::size_t i = 1; i < 3; ++i) {
        const int at = adaptertalk::IndexOf(lines, "move " + moves[i]);
        ASSERT_GT(at, 0);
        EXPECT_EQ(ReadThinking(lines[static_cast<std::size_t>(at) - 1]).ply,
                  2 + 2 * static_cast<int>(i));
    }
}

// analyze analyses the position at depths 2, 4 and 6 and again after every
// change the GUI makes, playing nothing, until exit.
TEST(XboardAdapter, AnalysisFollowsThePositionsTheGuiSets) {
    struct Case {
        const char* commands;
        std::size_t analyses;
        const char* fromRanks; // the ranks the last analysis's moves start from
    };
    const Case cases[] = {
        {"new\nforce\nanalyze\n", 1, "12"},
        {"new\nforce\nanalyze\nusermove e2e4\n", 2, "78"},
        {"new\nforce\nanalyze\ne2e4\nundo\n", 3, "12"},
        {"new\nforce\nanalyze\nusermove e2e4\nnew\n", 3, "12"},
        {"new\nforce\nanalyze\nsetboard 4k3/8/8/8/8/8/3q4/4K3 w - - 0 1\n", 2, "1"},
        // A refused move changes nothing, so nothing is analysed again.
        {"new\nforce\nanalyze\nusermove e2e5\n", 1, "12"},
        // After exit moves are only played.
        {"new\nforce\nanalyze\nexit\nusermove e2e4\nusermove e7e5\n", 1, "12"},
        // A mated side has nothing to analyse.
        {"new\nforce\nanalyze\nsetboard R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1\n", 1, "12"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Xboard(c.commands);
        EXPECT_TRUE(Moves(lines).empty()) << c.commands;
        const std::vector<Thinking> thoughts = Thoughts(lines);
        ASSERT_EQ(thoughts.size(), 3 * c.analyses) << c.commands;
        for (std::size_t i = 0; i < thoughts.size(); ++i) {
            EXPECT_EQ(thoughts[i].ply, 2 + 2 * static_cast<int>(i % 3)) << c.commands;
        }
        EXPECT_NE(std::string(c.fromRanks).find(thoughts.back().line.at(0)[1]), std::string::npos)
            << c.commands << " " << thoughts.back().line.at(0);
        EXPECT_FALSE(Said(lines, "Error")) << c.commands;
    }
    // go ends the analysis: the engine plays again.
    const std::vector<std::string> played = Xboard("new\nanalyze\nusermove e2e4\ngo\n");
    ASSERT_EQ(Moves(played).size(), 1u);
    EXPECT_EQ(Moves(played)[0][1], '7');
}

// hint names the engine's move for the side to move, and plays nothing.
TEST(XboardAdapter, HintNamesTheEnginesMove) {
    const std::set<std::string> whiteFirst = {
        "a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
        "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"};
    const std::vector<std::string> lines = Xboard("new\nhint\nforce\nusermove e2e4\nhint\n");
    const std::vector<std::string> hints = LinesStarting(lines, "Hint: ");
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(whiteFirst.count(hints[0]), 1u) << hints[0];
    EXPECT_TRUE(hints[1][1] == '7' || hints[1][1] == '8') << hints[1];
    EXPECT_TRUE(Moves(lines).empty());
    // Without a legal move there is nothing to hint.
    EXPECT_TRUE(LinesStarting(Xboard("new\nforce\nsetboard k7/8/1Q6/8/8/8/8/4K3 b - - 0 1\nhint\n"),
                              "Hint: ")
                    .empty());
}

// In xboard mode SIGINT, which such GUIs may send their engines, is ignored:
// the program goes on answering.
TEST(XboardAdapter, IgnoresSigint) {
    int toProgram[2];
    int fromProgram[2];
    ASSERT_EQ(pipe(toProgram), 0);
    ASSERT_EQ(pipe(fromProgram), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(toProgram[0], 0);
        dup2(fromProgram[1], 1);
        close(toProgram[1]);
        close(fromProgram[0]);
        execl(VELORIN_UCI_PROGRAM, VELORIN_UCI_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toProgram[0]);
    close(fromProgram[1]);
    // ReadUntil reads the program's output until it holds wanted, for at most five seconds.
    std::string output;
    const auto readUntil = [&](const std::string& wanted) {
        for (int waited = 0; output.find(wanted) == std::string::npos && waited < 50; ++waited) {
            pollfd ready{fromProgram[0], POLLIN, 0};
            if (poll(&ready, 1, 100) == 1) {
                char buffer[512];
                const ssize_t got = read(fromProgram[0], buffer, sizeof buffer);
                if (got <= 0) {
                    break;
                }
                output.append(buffer, static_cast<std::size_t>(got));
            }
        }
        return output.find(wanted) != std::string::npos;
    };
    // A program that ended must fail the test, not end it by SIGPIPE.
    const auto previousPipe = signal(SIGPIPE, SIG_IGN);
    const auto send = [&](const std::string& text) {
        EXPECT_EQ(write(toProgram[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };
    send("xboard\nprotover 2\nping 1\n");
    const bool started = readUntil("pong 1");
    kill(child, SIGINT);
    send("ping 2\n");
    const bool answered = readUntil("pong 2");
    send("quit\n");
    close(toProgram[1]);
    int status = 0;
    for (int waited = 0; waited < 50 && waitpid(child, &status, WNOHANG) == 0; ++waited) {
        usleep(100000);
    }
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL); // it hangs: end it, and say so below
        waitpid(child, &status, 0);
        ADD_FAILURE() << "corvane-uci did not end after quit";
    }
    close(fromProgram[0]);
    signal(SIGPIPE, previousPipe);
    EXPECT_TRUE(started) << output;
    EXPECT_TRUE(answered) << "no answer after SIGINT: " << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
