// The UCI adapter through its input and output: each case runs the built
// corvane-uci with GUI commands on standard input and reads its answers.
#include <gtest/gtest.h>

#include "VelorinVersion.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Talk runs the adapter with the script and returns its output lines;
// environment holds NAME=value settings for it, given to env(1).
std::vector<std::string> Talk(const std::string& script, const std::string& environment = "") {
    std::string pattern = (fs::temp_directory_path() / "corvane-uci-test-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    { std::ofstream(folder / "script.txt", std::ios::binary) << script; }
    const std::string command = "cd '" + folder.string() + "' && env " + environment + " '" +
                                VELORIN_UCI_PROGRAM "' < script.txt > output.txt 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
    std::ifstream output(folder / "output.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(output, line);) {
        lines.push_back(line);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return lines;
}

std::vector<std::string> BestMoves(const std::vector<std::string>& lines) {
    std::vector<std::string> moves;
    for (const std::string& line : lines) {
        if (line.rfind("bestmove ", 0) == 0) {
            moves.push_back(line.substr(9));
        }
    }
    return moves;
}

bool Said(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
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

TEST(UciAdapter, RefusesWhatTheEngineRefuses) {
    VELORIN_NEEDS_POSITIONS();
    struct Case {
        const char* position;
        const char* refused;
    };
    const Case cases[] = {
        {"position startpos moves e2e5", "refused move e2e5: the rules refuse it"},
        {"position startpos moves e2e4 e7e5 e1e3", "refused move e1e3: the rules refuse it"},
        // Too late for en passant: black's pawn made its double step two moves ago.
        {"position startpos moves e2e4 a7a6 e4e5 d7d5 d2d3 h7h6 e5d6", "refused move e5d6"},
        {"position startpos moves e2e4 e7e5 d1h5 b8c6 h5f7 e8f7", ""},
        {"position startpos moves e9e4", "refused move e9e4: not a move"},
        {"position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e8e7", "refused move e8e7"},
        {"position fen nonsense", "cannot read the position"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Talk(std::string(c.position) + "\ngo\nquit\n");
        if (*c.refused == '\0') {
            EXPECT_FALSE(Said(lines, "refused")) << c.position;
        } else {
            EXPECT_TRUE(Said(lines, c.refused)) << c.position;
        }
        EXPECT_EQ(BestMoves(lines).size(), 1u) << c.position;
    }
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
