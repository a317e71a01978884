// The square numbers the game hands to the engine and reads back, and the
// reading of moves, against the engine's documented numbering.
#include "Notation.h"

#include <gtest/gtest.h>

using terminal::Command;
using terminal::CommandKind;
using terminal::ParseCommand;
using terminal::Square;

// Numbers run from a8 along each rank and then down the board: (8 - row) * 8 + column - 1. For e2
// that is 6 * 8 + 4 = 52, and for d6 it is 2 * 8 + 3 = 19. Each row is followed from name to
// square to number, then back to the name.
TEST(SquareNumbers, MatchTheEngineNumbering) {
    struct Case {
        const char* name;
        int column, row;
        std::int32_t playerNumber; // ChessIsAllowed / ChessUserMove, 0..63
    };
    const Case cases[] = {
        {"a8", 1, 8, 0},  {"h8", 8, 8, 7},  {"a1", 1, 1, 56}, {"h1", 8, 1, 63},
        {"e2", 5, 2, 52}, {"e4", 5, 4, 36}, {"d6", 4, 6, 19}, {"e5", 5, 5, 28},
    };
    for (const Case& c : cases) {
        Square square;
        // The square is only meaningful after a successful parse, so a failure here ends the test,
        // later rows included.
        ASSERT_TRUE(terminal::ParseSquare(c.name, square)) << c.name;
        EXPECT_EQ(square.column, c.column) << c.name;
        EXPECT_EQ(square.row, c.row) << c.name;
        EXPECT_EQ(terminal::InterfaceSquare(square), c.playerNumber) << c.name;
        EXPECT_EQ(terminal::SquareName(square), c.name);
        // The computer-move calls answer the same square plus one.
        Square back;
        // For e2 the player's number 52 is answered as 53, so the computer's numbers run from 1 to
        // 64. Mixing the two scales would shift a square by one column.
        ASSERT_TRUE(terminal::ComputerSquare(c.playerNumber + 1, back)) << c.name;
        EXPECT_EQ(terminal::SquareName(back), c.name);
    }
    Square unused;
    // 0 and 65 lie just outside that range on either side; 0 is a valid player's number (a8) but
    // must be refused here.
    for (std::int32_t outside : {0, 65, -1}) {
        EXPECT_FALSE(terminal::ComputerSquare(outside, unused)) << outside;
    }
}

TEST(ReadingInput, MovesAndCommands) {
    struct Case {
        const char* line;
        CommandKind kind;
        const char* from;
        const char* to;
    };
    // A queen's letter is accepted with or without '=', but a knight's makes the whole line
    // invalid instead of being passed on. Ranks and files are bounded too: e9 and i2 are no
    // squares.
    const Case cases[] = {
        {"e2e4", CommandKind::Move, "e2", "e4"},      {"  E2-E4 \r", CommandKind::Move, "e2", "e4"},
        {"e7e8q", CommandKind::Move, "e7", "e8"},     {"a7a8=Q", CommandKind::Move, "a7", "a8"},
        {"e7e8n", CommandKind::Invalid, "", ""},      {"e9e4", CommandKind::Invalid, "", ""},
        {"i2i4", CommandKind::Invalid, "", ""},       {"e2e4 e7e5", CommandKind::Invalid, "", ""},
        {"e2", CommandKind::Invalid, "", ""},         {"", CommandKind::Empty, "", ""},
        {"back", CommandKind::TakeBack, "", ""},      {"UNDO", CommandKind::TakeBack, "", ""},
        {"back 2", CommandKind::Invalid, "", ""},     {"save", CommandKind::Invalid, "", ""},
        {"new purple", CommandKind::Invalid, "", ""}, {"new 3", CommandKind::Invalid, "", ""},
        {"quit", CommandKind::Quit, "", ""},          {"frobnicate", CommandKind::Invalid, "", ""},
    };
    for (const Case& c : cases) {
        const Command command = ParseCommand(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        // Only moves have squares to compare; the empty names in the other rows are fillers.
        if (c.kind == CommandKind::Move) {
            EXPECT_EQ(terminal::SquareName(command.from), c.from) << c.line;
            EXPECT_EQ(terminal::SquareName(command.to), c.to) << c.line;
        }
        if (c.kind == CommandKind::Invalid) {
            EXPECT_FALSE(command.error.empty()) << c.line;
        }
    }
}

TEST(ReadingInput, NewGameAndFileNames) {
    const Command black = ParseCommand("new black 2");
    ASSERT_EQ(black.kind, CommandKind::NewGame);
    // The colour counts only together with this flag: a bare "new" leaves it false, and
    // playerWhite is then not checked.
    EXPECT_TRUE(black.colourGiven);
    EXPECT_FALSE(black.playerWhite);
    EXPECT_EQ(black.level, 2);

    const Command keep = ParseCommand("new");
    ASSERT_EQ(keep.kind, CommandKind::NewGame);
    EXPECT_FALSE(keep.colourGiven);
    // A missing strength is reported as -1, outside the levels a player can type ("new 3" is
    // already refused).
    EXPECT_EQ(keep.level, -1);

    // A file name is the rest of the line and may hold blanks.
    const Command save = ParseCommand("save  my game.sav ");
    ASSERT_EQ(save.kind, CommandKind::Save);
    EXPECT_EQ(save.argument, "my game.sav");
}
