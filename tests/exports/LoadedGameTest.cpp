// What a loaded game continues with, through the library's exports: the game
// state and castling flags recorded with its last half-move (whatever the game
// before held), and a search after the load that reports the move it made.
#include "EngineLibrary.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
int ProcessId() {
    return _getpid();
}
#else
int ProcessId() {
    return static_cast<int>(getpid());
}
#endif

// ScratchFolder: a folder of the running test, made new (never one that
// exists already) and removed again.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::error_code error;
        path = std::filesystem::temp_directory_path(error) /
               ("corvane-loaded-" + std::string(test->name()) + "-" + std::to_string(ProcessId()));
        EXPECT_TRUE(std::filesystem::create_directory(path, error)) << path << " " << error.message();
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string File(const std::string& name, const std::string& bytes) const {
        const std::string file = (path / name).string();
        EXPECT_TRUE(testfiles::WriteFileBytes(file, bytes)) << file;
        return file;
    }
};

// PieceCode: the cell of a placement letter; lower case is the computer's
// (positive), upper case the player's.
int32_t PieceCode(char letter) {
    int32_t code = CORVANE_EMPTY;
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'p':
        code = CORVANE_COMPUTER_PAWN;
        break;
    case 'n':
        code = CORVANE_COMPUTER_KNIGHT;
        break;
    case 'b':
        code = CORVANE_COMPUTER_BISHOP;
        break;
    case 'r':
        code = CORVANE_COMPUTER_ROOK;
        break;
    case 'q':
        code = CORVANE_COMPUTER_QUEEN;
        break;
    case 'k':
        code = CORVANE_COMPUTER_KING;
        break;
    default:
        ADD_FAILURE() << "bad piece letter " << letter;
    }
    if (std::isupper(static_cast<unsigned char>(letter))) {
        code = code == CORVANE_COMPUTER_KING ? CORVANE_PLAYER_KING : -code;
    }
    return code;
}

// GameFile: a saved game (colour -1, level 0) whose history entries hold the
// placements (row 8 first, as in FEN), each record with the four castling
// flags castling and game state 0 but the last record's, lastState.
std::string GameFile(const std::vector<std::string>& placements, int32_t lastState,
                     int32_t castling) {
    std::string text;
    const auto line = [&text](int32_t value) { text += std::to_string(value) + "\r\n"; };
    line(static_cast<int32_t>(placements.size()) - 1);
    line(0);
    line(CORVANE_LEVEL_WEAK);
    for (const std::string& placement : placements) {
        std::vector<int32_t> cells(144, CORVANE_BORDER);
        int row = 8;
        int column = 1;
        for (char c : placement) {
            if (c == '/') {
                --row;
                column = 1;
            } else if (c >= '1' && c <= '8') {
                for (int i = 0; i < c - '0'; ++i) {
                    cells[static_cast<std::size_t>((row + 1) * 12 + column++ + 1)] = CORVANE_EMPTY;
                }
            } else {
                cells[static_cast<std::size_t>((row + 1) * 12 + column++ + 1)] = PieceCode(c);
            }
        }
        for (int32_t cell : cells) {
            line(cell);
        }
    }
    for (std::size_t h = 0; h < placements.size(); ++h) {
        line(h + 1 == placements.size() ? lastState : CORVANE_STATE_NEW_GAME);
        for (int flag = 0; flag < 4; ++flag) {
            line(castling);
        }
        line(0);
        line(0);
    }
    return text;
}

// Square numbers of the player's moves, 0..63.
constexpr int32_t Square(char file, int rank) { return (8 - rank) * 8 + (file - 'a'); }

// PlayTurns plays each of the player's moves and the computer's answer.
void PlayTurns(const EngineLibrary& e, const std::vector<std::pair<int32_t, int32_t>>& moves) {
    for (const auto& [from, to] : moves) {
        ASSERT_EQ(e.UserMove(from, to), CORVANE_PLAYED) << from << "-" << to;
        ASSERT_NE(e.CompSearch(), CORVANE_NO_MOVE);
    }
}

// The rook mate of the computer's king, with the computer to move.
const std::vector<std::string> MatedComputer = {"7k/1R6/R7/8/8/8/8/K7", "1R5k/R7/8/8/8/8/8/K7"};
// The computer's knight can take the player's queen.
const std::string KnightTakesQueen = "1n5k/8/2Q5/8/8/8/8/K7";

} // namespace

// The king walked e1-e2-e1: the record of the last half-move holds the
// player's castling flags as 0, and a load of that game, into a new game, a
// game that still has its rights or after a refused load, keeps them lost.
TEST(LoadedGameExport, KeepsTheCastlingRightsOfItsLastHalfMove) {
    const EngineLibrary& e = Engine();
    const ScratchFolder folder;
    const std::string path = (folder.path / "moved.sav").string();
    const int32_t e1 = Square('e', 1), g1 = Square('g', 1);
    ASSERT_EQ(e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, ""), CORVANE_DONE);
    PlayTurns(e, {{Square('e', 2), Square('e', 4)},
                  {Square('g', 1), Square('f', 3)},
                  {Square('f', 1), Square('c', 4)},
                  {e1, Square('e', 2)},
                  {Square('e', 2), e1}});
    ASSERT_EQ(e.IsAllowed(e1, g1), CORVANE_REFUSED);
    ASSERT_EQ(e.Save(path.c_str()), CORVANE_DONE);

    ASSERT_EQ(e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, ""), CORVANE_DONE);
    ASSERT_EQ(e.Load(path.c_str()), 10);
    EXPECT_EQ(e.IsAllowed(e1, g1), CORVANE_REFUSED);
    EXPECT_EQ(e.UserMove(e1, g1), CORVANE_NOT_PLAYED);
    // A refused load changes nothing.
    const std::string refused = folder.File("refused.sav", "not a saved game\r\n");
    EXPECT_EQ(e.Load(refused.c_str()), 0);
    EXPECT_EQ(e.IsAllowed(e1, g1), CORVANE_REFUSED);
    // A take-back restores the same record's flags as the load.
    ASSERT_EQ(e.MoveBack(), CORVANE_DONE);
    ASSERT_EQ(e.UserMove(Square('e', 2), e1), CORVANE_PLAYED);
    EXPECT_EQ(e.IsAllowed(e1, g1), CORVANE_REFUSED);
}

// The rights and the state come from the file in both directions: a file
// that keeps every right lets the king castle, one that holds none does not.
TEST(LoadedGameExport, TakesStateAndCastlingFlagsFromTheFile) {
    const EngineLibrary& e = Engine();
    const ScratchFolder folder;
    const int32_t e1 = Square('e', 1), g1 = Square('g', 1);
    const std::string home = "k7/8/8/8/8/8/8/4K2R";
    const std::string withRights = folder.File("rights.sav", GameFile({home, home}, 0, 1));
    const std::string without = folder.File("none.sav", GameFile({home, home}, 0, 0));
    const std::string stateFive = folder.File("five.sav", GameFile({home, home}, 5, 1));
    ASSERT_EQ(e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, ""), CORVANE_DONE);
    ASSERT_EQ(e.Load(without.c_str()), 1);
    EXPECT_EQ(e.IsAllowed(e1, g1), CORVANE_REFUSED);
    ASSERT_EQ(e.Load(withRights.c_str()), 1);
    EXPECT_EQ(e.IsAllowed(e1, g1), CORVANE_ALLOWED_CASTLING);
    ASSERT_EQ(e.Load(without.c_str()), 1);
    EXPECT_EQ(e.IsAllowed(e1, g1), CORVANE_REFUSED);
    ASSERT_EQ(e.Load(stateFive.c_str()), 1);
    EXPECT_EQ(e.GetGamestate(), CORVANE_STATE_MIDDLE_GAME);
}

// An ended game (state 10) does not carry its end into the game loaded after it.
TEST(LoadedGameExport, AnEndedGameDoesNotEndTheLoadedOne) {
    const EngineLibrary& e = Engine();
    const ScratchFolder folder;
    const std::string mated = folder.File("mated.sav", GameFile(MatedComputer, 0, 0));
    const std::string knight =
        folder.File("knight.sav", GameFile({KnightTakesQueen, KnightTakesQueen}, 0, 0));
    ASSERT_EQ(e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, ""), CORVANE_DONE);
    ASSERT_EQ(e.Load(mated.c_str()), 1);
    ASSERT_EQ(e.CompSearch(), CORVANE_NO_MOVE);
    ASSERT_EQ(e.GetGamestate(), CORVANE_STATE_COMPUTER_HAS_NO_MOVE);

    ASSERT_EQ(e.Load(knight.c_str()), 1);
    EXPECT_EQ(e.GetGamestate(), CORVANE_STATE_NEW_GAME);
    EXPECT_EQ(e.IsAllowed(Square('a', 1), Square('a', 2)), CORVANE_ALLOWED_MOVE);
}

// A search that moves reports its move, also while a state 10 is held: after
// the mate above, and after a load whose last record holds state 10 itself.
// The knight on b8 (square 2) takes the queen on c6 (square 19).
TEST(LoadedGameExport, ASearchThatMovesReportsItsMove) {
    const EngineLibrary& e = Engine();
    const ScratchFolder folder;
    const std::string mated = folder.File("mated.sav", GameFile(MatedComputer, 0, 0));
    const std::vector<std::string> knightGame = {KnightTakesQueen, KnightTakesQueen};
    const std::string knightFiles[] = {
        folder.File("knight.sav", GameFile(knightGame, CORVANE_STATE_NEW_GAME, 0)),
        folder.File("ended.sav", GameFile(knightGame, CORVANE_STATE_COMPUTER_HAS_NO_MOVE, 0))};
    for (const std::string& knight : knightFiles) {
        ASSERT_EQ(e.NewGame(CORVANE_COLOUR_WHITE, CORVANE_LEVEL_WEAK, ""), CORVANE_DONE);
        ASSERT_EQ(e.Load(mated.c_str()), 1);
        ASSERT_EQ(e.CompSearch(), CORVANE_NO_MOVE) << knight;
        EXPECT_EQ(e.CompFrom(), CORVANE_NO_MOVE) << knight;
        EXPECT_EQ(e.CompTo(), CORVANE_NO_MOVE) << knight;

        ASSERT_EQ(e.Load(knight.c_str()), 1) << knight;
        EXPECT_EQ(e.CompSearch(), 19) << knight;
        EXPECT_EQ(e.GetBoard(2, 5), CORVANE_COMPUTER_KNIGHT) << knight;
        EXPECT_EQ(e.GetBoard(1, 7), CORVANE_EMPTY) << knight;
        EXPECT_EQ(e.CompFrom(), 2) << knight;
        EXPECT_EQ(e.CompTo(), 19) << knight;
    }
}
