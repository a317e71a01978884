// The reading of the player's lines: moves, commands, malformed input and
// the excerpts of it that are echoed back.
#include "CommandInput.h"

#include "MoveNotation.h"

#include <gtest/gtest.h>

#include <sstream>

using terminal::Command;
using terminal::CommandKind;
using terminal::ParseCommand;

// Each line of the table goes through ParseCommand alone, with no board, so a move counts here by
// its form and not by whether it could be played. EXPECT rather than ASSERT lets the remaining
// rows run after a mismatch.
TEST(ReadingInput, MovesAndCommands) {
    struct Case {
        const char* line;
        CommandKind kind;
        const char* from;
        const char* to;
    };
    // Blanks, a trailing carriage return, a hyphen and capitals do not matter: "  E2-E4 \r" gives
    // e2 and e4. A promotion needs exactly one accepted letter, so "e7e8=" (no letter), "e7e8qq"
    // (two) and "e7e8k" (a king) are all refused.
    const Case cases[] = {
        {"e2e4", CommandKind::Move, "e2", "e4"},
        {"  E2-E4 \r", CommandKind::Move, "e2", "e4"},
        {"e7e8q", CommandKind::Move, "e7", "e8"},
        {"a7a8=Q", CommandKind::Move, "a7", "a8"},
        {"e7e8n", CommandKind::Move, "e7", "e8"},
        {"e9e4", CommandKind::Invalid, "", ""},
        {"e2e4e5", CommandKind::Invalid, "", ""},
        {"e7e8qq", CommandKind::Invalid, "", ""},
        {"e7e8=", CommandKind::Invalid, "", ""},
        {"e7e8k", CommandKind::Invalid, "", ""},
        {"new white black", CommandKind::Invalid, "", ""},
        {"new 1 2", CommandKind::Invalid, "", ""},
        {"\x1b[A", CommandKind::Invalid, "", ""},
        {"moves", CommandKind::Moves, "", ""},
        {"i2i4", CommandKind::Invalid, "", ""},
        {"e2e4 e7e5", CommandKind::Invalid, "", ""},
        {"e2", CommandKind::Invalid, "", ""},
        {"", CommandKind::Empty, "", ""},
        {"back", CommandKind::TakeBack, "", ""},
        {"UNDO", CommandKind::TakeBack, "", ""},
        {"back 2", CommandKind::Invalid, "", ""},
        {"save", CommandKind::Invalid, "", ""},
        {"new purple", CommandKind::Invalid, "", ""},
        {"new 3", CommandKind::Invalid, "", ""},
        {"quit", CommandKind::Quit, "", ""},
        {"frobnicate", CommandKind::Invalid, "", ""},
    };
    for (const Case& c : cases) {
        const Command command = ParseCommand(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        if (c.kind == CommandKind::Move) {
            EXPECT_EQ(frontend::SquareName(command.move.from), c.from) << c.line;
            EXPECT_EQ(frontend::SquareName(command.move.to), c.to) << c.line;
        }
        // A refusal must carry a reason for the player; its wording is left open here.
        if (c.kind == CommandKind::Invalid) {
            EXPECT_FALSE(command.error.empty()) << c.line;
        }
    }
}

TEST(ReadingInput, NewGameAndFileNames) {
    const Command black = ParseCommand("new black 2");
    // The fields below are only checked for a new game, so a wrong kind ends the test at once.
    ASSERT_EQ(black.kind, CommandKind::NewGame);
    EXPECT_TRUE(black.colourGiven);
    EXPECT_FALSE(black.playerWhite);
    EXPECT_EQ(black.level, 2);

    const Command keep = ParseCommand("new");
    ASSERT_EQ(keep.kind, CommandKind::NewGame);
    EXPECT_FALSE(keep.colourGiven);
    // -1 says that no strength was given; it cannot be mistaken for a level, since 0 is itself a
    // strength.
    EXPECT_EQ(keep.level, -1);

    // A file name is the rest of the line and may hold blanks.
    const Command save = ParseCommand("save  my game.sav ");
    ASSERT_EQ(save.kind, CommandKind::Save);
    // The two blanks before the name and the one after it are dropped, while the one inside stays.
    EXPECT_EQ(save.argument, "my game.sav");
}

TEST(ReadingInput, PromotionLettersAreKeptForTheGameToJudge) {
    // Whether a letter belongs to the move depends on the board: the game judges it.
    struct Case {
        const char* line;
        char promotion;
    };
    // 0 means that no letter was written, and "=Q" is stored as a lower-case 'q'. b1c3n and d2d4q
    // keep their letters although neither move reaches the last rank.
    const Case cases[] = {
        {"e7e8", 0}, {"e7e8q", 'q'}, {"e7e8=Q", 'q'}, {"b1c3n", 'n'}, {"d2d4q", 'q'}};
    for (const Case& c : cases) {
        const Command command = ParseCommand(c.line);
        ASSERT_EQ(command.kind, CommandKind::Move) << c.line;
        EXPECT_EQ(command.move.promotion, c.promotion) << c.line;
    }
}

TEST(ReadingInput, EchoesOnlyAShortPrintableExcerpt) {
    struct Case {
        std::string text;
        std::string excerpt;
    };
    // Each byte outside printable ASCII becomes one '?', so the two UTF-8 bytes of the accented
    // letter give two. The length 3 keeps the NUL inside the string, which would otherwise end
    // after "a". Of 30 letters 24 stay, followed by three dots.
    const Case cases[] = {
        {"frobnicate", "frobnicate"},
        {"\x1b[A", "?[A"},
        {std::string("a\0b", 3), "a?b"},
        {"caf\xc3\xa9", "caf??"},
        {std::string(30, 'x'), std::string(24, 'x') + "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal::Excerpt(c.text), c.excerpt) << c.excerpt;
    }
    // A word that is too long is cut in the message.
    const Command unknown = ParseCommand(std::string(100000, 'z'));
    ASSERT_EQ(unknown.kind, CommandKind::Invalid);
    // With 100000 letters typed, a message below 200 bytes cannot hold the whole word.
    EXPECT_LT(unknown.error.size(), 200u);
    // Control bytes anywhere make the line refused without an echo.
    for (const char* line : {"\x1b[A", "e2e4\x07", "save a\x1b[Db"}) {
        const Command command = ParseCommand(line);
        EXPECT_EQ(command.kind, CommandKind::Invalid) << terminal::Excerpt(line);
        EXPECT_NE(command.error.find("control characters"), std::string::npos);
        // The reason itself must not pass the escape byte on to the terminal.
        EXPECT_EQ(command.error.find('\x1b'), std::string::npos);
    }
}

TEST(ReadingInput, LinesAreReadToABoundedLength) {
    // Three lines: a short one, one 10 characters over the limit, and a last one without a line
    // end.
    std::istringstream in("e2e4\n" + std::string(terminal::LongestLine + 10, 'y') + "\nquit");
    std::string line;
    // Starts as true so that the first read has to clear it.
    bool tooLong = true;
    ASSERT_TRUE(terminal::ReadLine(in, line, tooLong));
    EXPECT_EQ(line, "e2e4");
    EXPECT_FALSE(tooLong);
    ASSERT_TRUE(terminal::ReadLine(in, line, tooLong));
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(line.size(), terminal::LongestLine);
    // Reading "quit" next shows that the 10 surplus characters were consumed with their line and
    // not handed out as another one.
    ASSERT_TRUE(terminal::ReadLine(in, line, tooLong));
    EXPECT_EQ(line, "quit"); // the last line may lack its line end
    EXPECT_FALSE(terminal::ReadLine(in, line, tooLong));
}
