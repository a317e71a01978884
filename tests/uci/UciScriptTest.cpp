// The UCI adapter through its input and output: each case runs the built
// corvane-uci with GUI commands on standard input and reads its answers.
#include "AdapterTalk.h"
#include "VelorinVersion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using adaptertalk::IndexOf;
using adaptertalk::LinesStarting;
using adaptertalk::Said;
using adaptertalk::Talk;

namespace fs = std::filesystem;

// BestMoves: the moves of the bestmove lines, without their ponder moves.
std::vector<std::string> BestMoves(const std::vector<std::string>& lines) {
    std::vector<std::string> moves = LinesStarting(lines, "bestmove ");
    for (std::string& move : moves) {
        move = move.substr(0, move.find(' '));
    }
    return moves;
}

// The twenty legal first moves of either side, in real coordinates.
std::set<std::string> FirstMoves(bool white) {
    std::set<std::string> moves;
    const char pawnRank = white ? '2' : '7';
    for (char file = 'a'; file <= 'h'; ++file) {
        for (char to : {white ? '3' : '6', white ? '4' : '5'}) {
            moves.insert(std::string{file, pawnRank, file, to});
        }
    }
    const char home = white ? '1' : '8';
    const char third = white ? '3' : '6';
    for (const char* jump : {"ba", "bc", "gf", "gh"}) {
        moves.insert(std::string{jump[0], home, jump[1], third});
    }
    return moves;
}

// EngineTakesPositions tells whether the engine linked today loads saved
// games, through which the adapter hands it every position.
bool EngineTakesPositions() {
    static const bool takes = !Said(Talk("position startpos\ngo\nquit\n"), "could not take");
    return takes;
}

#define VELORIN_NEEDS_POSITIONS()                                                                  \
    ASSERT_TRUE(EngineTakesPositions()) << "the engine loads no saved game"

} // namespace

TEST(UciAdapter, AnswersTheHandshake) {
    const std::vector<std::string> lines = Talk("uci\nisready\nfrobnicate\nquit\nisready\n");
    const std::vector<std::string> expected = {"id name Corvane " VELORIN_VERSION,
                                               "id author Velorin",
                                               "option name Level type spin default 1 min 0 max 2",
                                               "uciok",
                                               "readyok",
                                               "info string unknown command: frobnicate"};
    EXPECT_EQ(lines, expected);
}

TEST(UciAdapter, PlaysTheSideToMoveInRealCoordinates) {
    VELORIN_NEEDS_POSITIONS();
    for (const char* level : {"0", "1", "2"}) {
        const std::vector<std::string> moves =
            BestMoves(Talk(std::string("setoption name Level value ") + level +
                           "\nposition startpos\ngo\nposition startpos moves e2e4\ngo\n"
                           "position startpos moves e2e4 e7e5\ngo\nquit\n"));
        ASSERT_EQ(moves.size(), 3u) << level;
        EXPECT_EQ(FirstMoves(true).count(moves[0]), 1u)
            << level << " white opens with " << moves[0];
        EXPECT_EQ(FirstMoves(false).count(moves[1]), 1u) << level << " black answers " << moves[1];
        // White's second move starts from ranks 1 to 4: never one of black's squares.
        EXPECT_TRUE(moves[2][1] >= '1' && moves[2][1] <= '4') << level << " " << moves[2];
    }
}

// A position that cannot be read leaves no position: the reason is told, and
// go answers the null move instead of searching the position before.
TEST(UciAdapter, APositionThatCannotBeReadLeavesNoPosition) {
    VELORIN_NEEDS_POSITIONS();
    struct Case {
        const char* position;
        const char* reason;
    };
    const Case cases[] = {
        {"position startpos moves e2e5", "refused move e2e5: not a legal move"},
        {"position startpos moves e2e4 e7e5 e1e3", "refused move e1e3: not a legal move"},
        // Moves of either side are checked, whichever side the engine plays next.
        {"position startpos moves e1e5 e7e6", "refused move e1e5: not a legal move"},
        {"position startpos moves e2e4 e7e5 e1g1 b8c6", "refused move e1g1: not a legal move"},
        {"position startpos moves e7e5", "refused move e7e5: no white piece on e7"},
        // Too late for en passant: black's pawn made its double step two moves ago.
        {"position startpos moves e2e4 a7a6 e4e5 d7d5 d2d3 h7h6 e5d6", "refused move e5d6"},
        {"position startpos moves e9e4", "refused move e9e4: not a move"},
        {"position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e8e7", "no white piece on e8"},
        {"position fen nonsense", "cannot read the position"},
        {"position fen 4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", "black is in check but not to move"},
        {"position fen 8/8/8/8/8/8/8/4K3 w - - 0 1", "black has no king"},
        {"position fen 4k3/8/8/8/8/8/8/3KK3 b - - 0 1", "white has more than one king"},
        {"position fen 4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "white has a pawn on a1"},
        {"position", "position needs startpos or fen"},
        {"position startpos e2e4", "cannot read 'e2e4'"},
    };
    for (const Case& c : cases) {
        // A good position first: the bad one must not leave it searched.
        const std::vector<std::string> lines =
            Talk(std::string("position startpos moves e2e4\n") + c.position + "\ngo\nquit\n");
        EXPECT_TRUE(Said(lines, c.reason)) << c.position;
        EXPECT_TRUE(Said(lines, "; no position")) << c.position;
        EXPECT_EQ(BestMoves(lines), std::vector<std::string>{"0000"}) << c.position;
    }
    // A good position afterwards is searched again.
    const std::vector<std::string> lines =
        Talk("position startpos moves e2e5\nposition startpos moves e2e4\ngo\nquit\n");
    ASSERT_EQ(BestMoves(lines).size(), 1u);
    EXPECT_EQ(FirstMoves(false).count(BestMoves(lines)[0]), 1u);
}

TEST(UciAdapter, CastlingPromotionEnPassantAndNoMove) {
    VELORIN_NEEDS_POSITIONS();
    struct Case {
        const char* position;
        const char* bestMove;
    };
    const Case cases[] = {
        // With the rights the engine castles, and UCI names the king's move.
        {"position fen r3k2r/pppppppp/8/8/8/8/8/4K3 b kq - 0 1", "e8g8"},
        {"position fen 4k3/8/8/8/8/8/PPPPPPPP/R3K2R w KQ - 0 1", "e1g1"},
        // The engine always promotes to a queen.
        {"position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q"},
        {"position fen 4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", "b2b1q"},
        // En passant just after the double step: the opponent's capture is accepted.
        {"position startpos moves e2e4 a7a6 e4e5 d7d5 e5d6", "d8d6"},
        // Stalemated, the engine has no move.
        {"position fen k7/8/1Q6/8/8/8/8/4K3 b - - 0 1", "0000"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Talk(std::string(c.position) + "\ngo\nquit\n");
        EXPECT_FALSE(Said(lines, "refused")) << c.position;
        const std::vector<std::string> moves = BestMoves(lines);
        ASSERT_EQ(moves.size(), 1u) << c.position;
        EXPECT_EQ(moves[0], c.bestMove) << c.position;
    }
}

// The engine never captures en passant; where that is the only legal move
// the adapter plays it rather than give the game up.
TEST(UciAdapter, PlaysTheOnlyLegalMoveTheEngineDoesNotMake) {
    VELORIN_NEEDS_POSITIONS();
    const char* positions[] = {
        "position fen 7k/5Q2/8/8/3p4/3B4/4P3/K7 w - - 0 1 moves e2e4",
        // The same with colours exchanged: the engine plays white.
        "position fen k7/4p3/3b4/3P4/8/8/5q2/7K b - - 0 1 moves e7e5",
    };
    const char* expected[] = {"d4e3", "d5e6"};
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> lines = Talk(std::string(positions[i]) + "\ngo\nquit\n");
        EXPECT_EQ(BestMoves(lines), std::vector<std::string>{expected[i]}) << positions[i];
        EXPECT_TRUE(Said(lines, "its only legal move is an en passant capture")) << positions[i];
        // No search chose the move: no depth, score or line is claimed for it.
        EXPECT_FALSE(Said(lines, "info depth")) << positions[i];
        EXPECT_EQ(LinesStarting(lines, "bestmove ")[0], expected[i]) << positions[i];
    }
}

TEST(UciAdapter, OptionNamesInAnyLetterCaseAndTheDepthOfEachSearch) {
    VELORIN_NEEDS_POSITIONS();
    struct Case {
        const char* option;
        const char* depth; // the plies of the level that was set
    };
    const Case cases[] = {
        {"setoption name Level value 0", "info depth 2 "},
        {"setoption name level value 2", "info depth 6 "},
        {"setoption name LEVEL value 1", "info depth 4 "},
        {"setoption name Level value 7", "info depth 4 "}, // refused: the default stays
    };
    const std::regex info("info depth [0-9]+ score cp -?[0-9]+ nodes [0-9]+ nps [0-9]+ time "
                          "[0-9]+ pv [a-h][1-8][a-h][1-8]( [a-h][1-8][a-h][1-8]q?)?");
    for (const Case& c : cases) {
        const std::vector<std::string> lines =
            Talk(std::string(c.option) + "\nposition startpos\ngo\nquit\n");
        const int best = IndexOf(lines, "bestmove ");
        ASSERT_GT(best, 0) << c.option;
        const std::string& before = lines[static_cast<std::size_t>(best) - 1];
        EXPECT_TRUE(std::regex_match(before, info)) << before;
        EXPECT_EQ(before.rfind(c.depth, 0), 0u) << c.option << ": " << before;
        EXPECT_EQ(Said(lines, "unknown option"), false) << c.option;
    }
    EXPECT_TRUE(Said(Talk("setoption name Hash value 16\nquit\n"), "unknown option"));
}

// go infinite and go ponder hold their answer until stop or ponderhit, and
// isready is answered meanwhile; a held answer is given at the latest when
// the next command needs the engine or the session ends.
TEST(UciAdapter, InfiniteAndPonderHoldTheMoveUntilStop) {
    VELORIN_NEEDS_POSITIONS();
    struct Case {
        const char* script;
        int bestMoves;
    };
    const Case cases[] = {
        {"position startpos\ngo infinite\nisready\nstop\nquit\n", 1},
        {"position startpos moves e2e4\ngo ponder\nisready\nponderhit\nquit\n", 1},
        {"position startpos\ngo infinite\nisready\nquit\n", 1},
        {"position startpos\ngo infinite\nisready\nposition startpos moves e2e4\ngo\nquit\n", 2},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Talk(c.script);
        EXPECT_EQ(BestMoves(lines).size(), static_cast<std::size_t>(c.bestMoves)) << c.script;
        const int ready = IndexOf(lines, "readyok");
        const int best = IndexOf(lines, "bestmove ");
        ASSERT_GE(ready, 0) << c.script;
        EXPECT_LT(ready, best) << c.script;
    }
}

// Commands that arrive together while searches run: the thread that reads a
// go searches and the other reads on, so every go must still be answered
// exactly once, in order, with isready answered between, also when the input
// ends without quit.
TEST(UciAdapter, ABurstOfCommandsIsAnsweredOnceEachInOrder) {
    VELORIN_NEEDS_POSITIONS();
    const char* positions[] = {"position startpos moves e2e4", "position startpos moves d2d4",
                               "position startpos moves e2e4 e7e5 g1f3"};
    std::string script = "uci\nsetoption name Level value 0\n";
    for (int round = 0; round < 8; ++round) {
        for (const char* position : positions) {
            script += std::string(position) + "\ngo\nisready\n";
        }
    }
    for (const std::string& end : {std::string("quit\n"), std::string()}) {
        const std::vector<std::string> lines = Talk(script + end);
        const std::vector<std::string> moves = BestMoves(lines);
        ASSERT_EQ(moves.size(), 24u) << end;
        EXPECT_EQ(LinesStarting(lines, "readyok").size(), 24u) << end;
        for (std::size_t i = 3; i < moves.size(); ++i) {
            EXPECT_EQ(moves[i], moves[i % 3]) << "answer " << i; // the same position, the same move
        }
        EXPECT_NE(moves[0], moves[1]);
    }
    // Without a position the answer comes at once, while the other thread reads.
    std::string instant;
    for (int i = 0; i < 40; ++i) {
        instant += "position startpos moves e2e5\ngo\n";
    }
    const std::vector<std::string> lines = Talk(instant + "quit\n");
    EXPECT_EQ(BestMoves(lines), std::vector<std::string>(40, "0000"));
    EXPECT_EQ(LinesStarting(lines, "info string refused move e2e5").size(), 40u);
}

TEST(UciAdapter, TemporaryFilesArePrivateAndRemoved) {
    VELORIN_NEEDS_POSITIONS();
    std::string pattern = (fs::temp_directory_path() / "corvane-uci-tmp-XXXXXX").string();
    const fs::path scratch = mkdtemp(pattern.data());
    // TMPDIR usable: the files go there and nothing is left after quit or the
    // end of the input. TMPDIR missing: another temporary folder serves.
    const std::string script = "position startpos moves e2e4\ngo\n";
    for (const std::string& environment :
         {"TMPDIR='" + scratch.string() + "'", "TMPDIR='" + (scratch / "missing").string() + "'"}) {
        for (const std::string& end : {std::string("quit\n"), std::string()}) {
            const std::vector<std::string> lines = Talk(script + end, environment);
            const std::vector<std::string> moves = BestMoves(lines);
            ASSERT_EQ(moves.size(), 1u) << environment;
            EXPECT_EQ(FirstMoves(false).count(moves[0]), 1u) << environment << " " << moves[0];
            EXPECT_TRUE(fs::is_empty(scratch)) << environment;
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

namespace {

// SearchInfo: an info line of a search, "info depth D score cp S nodes N nps
// R time T pv M...", read word by word; depth 0 for any other line.
struct SearchInfo {
    int depth = 0;
    long score = 0;
    long nodes = 0;
    std::vector<std::string> pv;
};

SearchInfo ReadInfo(const std::string& line) {
    static const std::regex form("info depth ([0-9]+) score cp (-?[0-9]+) nodes ([0-9]+) nps "
                                 "[0-9]+ time [0-9]+ pv ((?:[a-h][1-8][a-h][1-8]q? ?)+)");
    std::smatch match;
    SearchInfo info;
    if (!std::regex_match(line, match, form)) {
        return info;
    }
    info.depth = std::stoi(match[1]);
    info.score = std::stol(match[2]);
    info.nodes = std::stol(match[3]);
    std::istringstream moves(match[4].str());
    for (std::string move; moves >> move;) {
        info.pv.push_back(move);
    }
    return info;
}

// Searches: the info lines of searches, in order.
std::vector<SearchInfo> Searches(const std::vector<std::string>& lines) {
    std::vector<SearchInfo> found;
    for (const std::string& line : lines) {
        const SearchInfo info = ReadInfo(line);
        if (info.depth > 0) {
            found.push_back(info);
        }
    }
    return found;
}

} // namespace

// Every bestmove of a search follows its info line; the line starts with the
// bestmove and its second move is the ponder move.
TEST(UciAdapter, EveryBestmoveFollowsTheSearchsReport) {
    VELORIN_NEEDS_POSITIONS();
    const char* positions[] = {
        "position startpos",
        "position startpos moves e2e4",
        "position fen r3k2r/pppppppp/8/8/8/8/8/4K3 b kq - 0 1",
        "position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
        "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", // mate in one on the back rank
    };
    for (const char* level : {"0", "1", "2"}) {
        for (const char* position : positions) {
            const std::vector<std::string> lines = Talk(std::string("setoption name Level value ") +
                                                        level + "\n" + position + "\ngo\nquit\n");
            const int best = IndexOf(lines, "bestmove ");
            ASSERT_GT(best, 0) << position;
            const SearchInfo info = ReadInfo(lines[static_cast<std::size_t>(best) - 1]);
            ASSERT_EQ(info.depth, 2 + 2 * (level[0] - '0')) << position << " " << level;
            EXPECT_GT(info.nodes, 0) << position;
            std::istringstream words(lines[static_cast<std::size_t>(best)]);
            std::string bestmove;
            std::string move;
            std::string ponder;
            std::string reply;
            words >> bestmove >> move >> ponder >> reply;
            ASSERT_FALSE(info.pv.empty()) << position;
            EXPECT_EQ(info.pv[0], move) << position << " " << level;
            if (info.pv.size() > 1) {
                EXPECT_EQ(ponder, "ponder") << position;
                EXPECT_EQ(reply, info.pv[1]) << position;
            } else {
                EXPECT_EQ(ponder, "") << position;
            }
        }
    }
    // The mate on the back rank: the engine sees the king won, far above any material.
    const std::vector<SearchInfo> mate =
        Searches(Talk("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo\nquit\n"));
    ASSERT_EQ(mate.size(), 1u);
    EXPECT_EQ(mate[0].pv[0], "d1d8");
    EXPECT_GT(mate[0].score, 10000);
}

// go depth N plays the level whose depth is the largest not above N, for
// that search only; the next go plays the Level option again.
TEST(UciAdapter, GoDepthPicksTheLevelOfOneSearch) {
    VELORIN_NEEDS_POSITIONS();
    struct Case {
        const char* depth;
        int plies;
        const char* level; // the Level whose move it must be
    };
    const Case cases[] = {
        {"1", 2, "0"}, {"3", 2, "0"}, {"4", 4, "1"}, {"5", 4, "1"}, {"6", 6, "2"}, {"10", 6, "2"},
    };
    const std::string position = "position startpos moves e2e4 e7e5 g1f3\n";
    for (const Case& c : cases) {
        const std::vector<std::string> lines =
            Talk(position + "go depth " + c.depth + "\n" + position + "go\nquit\n");
        const std::vector<SearchInfo> searches = Searches(lines);
        ASSERT_EQ(searches.size(), 2u) << c.depth;
        EXPECT_EQ(searches[0].depth, c.plies) << c.depth;
        EXPECT_EQ(searches[1].depth, 4) << c.depth; // the default Level 1 again
        const std::vector<std::string> atLevel = BestMoves(Talk(
            std::string("setoption name Level value ") + c.level + "\n" + position + "go\nquit\n"));
        EXPECT_EQ(BestMoves(lines)[0], atLevel.at(0)) << c.depth;
    }
    EXPECT_TRUE(Said(Talk("position startpos\ngo depth x\nquit\n"),
                     "info string go depth takes a number of half-moves: x"));
}

// searchmoves keeps the engine's search to the listed moves; where its rules
// refuse all of them the adapter plays the first and says why, claiming no depth.
TEST(UciAdapter, SearchmovesRestrictTheRoot) {
    VELORIN_NEEDS_POSITIONS();
    struct Case {
        const char* script;
        std::set<std::string> allowed;
        const char* said; // an info string the case must give, or ""
    };
    const Case cases[] = {
        {"position startpos\ngo searchmoves a2a3\n", {"a2a3"}, ""},
        {"position startpos\ngo searchmoves a2a3 h2h4 wtime 1000\n", {"a2a3", "h2h4"}, ""},
        {"position startpos moves e2e4\ngo depth 6 searchmoves a7a6\n", {"a7a6"}, ""},
        {"position fen r3k2r/pppppppp/8/8/8/8/8/4K3 b kq - 0 1\ngo searchmoves e8c8 a8b8\n",
         {"e8c8", "a8b8"},
         ""},
        {"position startpos\ngo searchmoves e2e5 b1c3\n",
         {"b1c3"},
         "searchmoves: e2e5 is not a legal move here, left out"},
        // No listed move is legal: every move is searched.
        {"position startpos\ngo searchmoves e2e5\n", {}, "searchmoves names no legal move"},
        // The only listed move leaves black's king without a square: the
        // engine's rules refuse it, the adapter plays it.
        {"position fen 7k/8/5K2/8/8/8/8/6Q1 w - - 0 1\ngo searchmoves g1g6\n",
         {"g1g6"},
         "the engine's rules refuse every move of searchmoves; the adapter plays the first move "
         "of searchmoves, g1g6"},
        // The engine promotes to a queen only.
        {"position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\ngo searchmoves b7b8n\n",
         {"b7b8n"},
         "the engine promotes to a queen only"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Talk(std::string(c.script) + "quit\n");
        const std::vector<std::string> moves = BestMoves(lines);
        ASSERT_EQ(moves.size(), 1u) << c.script;
        if (!c.allowed.empty()) {
            EXPECT_EQ(c.allowed.count(moves[0]), 1u) << c.script << " plays " << moves[0];
        } else {
            EXPECT_EQ(FirstMoves(true).count(moves[0]), 1u) << c.script;
        }
        if (*c.said != '\0') {
            EXPECT_TRUE(Said(lines, "info string " + std::string(c.said))) << c.script;
        }
        // The adapter's own choice claims no search.
        const bool adapters = std::string(c.said).find("the adapter plays") != std::string::npos ||
                              std::string(c.said).find("queen only") != std::string::npos;
        EXPECT_EQ(Searches(lines).size(), adapters ? 0u : 1u) << c.script;
    }
    // A list longer than other commands' arguments is read whole: the one
    // legal move comes after forty that are not.
    std::string longList = "position startpos\ngo searchmoves";
    for (int i = 0; i < 40; ++i) {
        longList += " e2e5";
    }
    const std::vector<std::string> moves = BestMoves(Talk(longList + " a2a3\nquit\n"));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], "a2a3");
}

// go infinite analyses at depths 2, 4 and 6, each line as it comes, and
// gives the deepest search's move at stop; go ponder reports its search at
// once and holds only the bestmove.
TEST(UciAdapter, InfiniteAnalysesAtTheThreeDepths) {
    VELORIN_NEEDS_POSITIONS();
    const std::vector<std::string> lines =
        Talk("position startpos moves e2e4\ngo infinite\nisready\nstop\n"
             "position startpos moves e2e4 e7e5\ngo infinite depth 4 searchmoves g1f3 b1c3\n"
             "stop\nposition startpos moves d2d4\ngo ponder\nponderhit\nquit\n");
    const std::vector<SearchInfo> searches = Searches(lines);
    ASSERT_EQ(searches.size(), 6u);
    const int expected[] = {2, 4, 6, 2, 4, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(searches[static_cast<std::size_t>(i)].depth, expected[i]) << i;
    }
    const std::vector<std::string> moves = BestMoves(lines);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0], searches[2].pv[0]);
    EXPECT_TRUE(moves[1] == "g1f3" || moves[1] == "b1c3") << moves[1];
    EXPECT_EQ(moves[1], searches[4].pv[0]);
    EXPECT_EQ(moves[2], searches[5].pv[0]);
    // The analysis is said before stop asks for the move.
    EXPECT_LT(IndexOf(lines, "info depth 6 "), IndexOf(lines, "bestmove "));
}
