// Coordinate notation and standard algebraic notation against positions whose
// answers the rules of chess give, and round trips over whole random games.
#include "MoveNotation.h"
#include "ChessRules.h"
#include "OracleBridge.h"
#include "PositionFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace frontend;
using fixtures::Fen;

// Takes moves from text to ChessMove and back, in coordinate form and in standard notation. Fixed
// tables give the expected answers first; random games then repeat the round trip on positions
// nobody wrote down. Standard notation depends on the position before the move, so SanText,
// ParseSan and SanBetween all receive it and the games advance only after their checks. The last
// test swaps piece letters in finished notation and needs no position.
TEST(MoveNotation, CoordinateNotation) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The parser sees no board, so a1h8 is valid here whatever stands between. What counts is the
    // form: files a to h and ranks 1 to 8 in lower case, no separator, and at most one promotion
    // letter, which may not be k.
    const Case cases[] = {
        {"e2e4", true},   {"e7e8q", true},  {"a1h8", true},    {"h7h8n", true},
        {"e2e4k", false}, {"e2e", false},   {"e9e4", false},   {"i2i4", false},
        {"E2E4", false},  {"e2-e4", false}, {"e2e4qq", false}, {"", false},
    };
    for (const Case& c : cases) {
        ChessMove move;
        EXPECT_EQ(ParseCoordinateMove(c.text, move), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(CoordinateText(move), c.text);
        }
    }
}

TEST(MoveNotation, StandardAlgebraicNotation) {
    struct Case {
        const char* fen;
        const char* move;
        const char* san;
    };
    // The three queens on e4, h4 and h1 all reach e1. The one on h4 shares its file with h1 and
    // its rank with e4, so it needs both: Qh4e1. The one on e4 is alone on its file, so Qee1 is
    // enough. The one on h1 shares file h, but its rank settles it: Q1e1.
    const Case cases[] = {
        // Pawns, pieces and captures.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", "e4"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", "Nf3"},
        {"rnbqkbnr/pppp1ppp/8/4p3/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 2", "d4e5", "dxe5"},
        {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2", "d5e4", "dxe4"},
        {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "f1b5", "Bb5+"},
        {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", "a1a8", "Qa8+"},
        // En passant is written as the pawn's capture on the square it passes.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
        // Disambiguation: by file, by rank, by both; a pinned rival does not count.
        {"1n2k3/8/5n2/8/8/8/8/4K3 b - - 0 1", "b8d7", "Nbd7"},
        {"1n2k3/8/5n2/8/8/8/8/4K3 b - - 0 1", "f6d7", "Nfd7"},
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "R1a3"},
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a5a3", "R5a3"},
        {"8/2k5/8/8/4Q2Q/8/8/K6Q w - - 0 1", "h4e1", "Qh4e1"},
        {"8/2k5/8/8/4Q2Q/8/8/K6Q w - - 0 1", "e4e1", "Qee1"},
        {"8/2k5/8/8/4Q2Q/8/8/K6Q w - - 0 1", "h1e1", "Q1e1"},
        {"4k3/8/8/8/4b3/5N2/8/1N5K w - - 0 1", "b1d2", "Nd2"},
        {"4k2K/8/8/3r4/8/8/8/3r4 b - - 0 1", "d5d3", "R5d3"},
        // Castling both ways for both colours.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
        {"r4k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
        // Promotion, with capture, to any piece.
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", "b8=Q+"},
        {"2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7c8q", "bxc8=Q+"},
        {"2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7c8n", "bxc8=N"},
        {"4k3/8/8/8/8/8/6p1/4K3 b - - 0 1", "g2g1r", "g1=R+"},
        // Mates.
        {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7", "Qxf7#"},
        {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "d8h4", "Qh4#"},
        {"6k1/5ppp/8/8/8/8/8/R3K3 w Q - 0 1", "a1a8", "Ra8#"},
        {"4k3/8/8/8/8/1r6/r7/4K3 b - - 0 1", "b3b1", "Rb1#"},
    };
    for (const Case& c : cases) {
        const ChessPosition position = Fen(c.fen);
        ChessMove move;
        ASSERT_TRUE(ParseCoordinateMove(c.move, move)) << c.move;
        // Proves the row itself first: a mistyped FEN or move stops here instead of showing up as
        // a wrong notation.
        ASSERT_TRUE(IsLegalMove(position, move)) << c.fen << " " << c.move;
        EXPECT_EQ(SanText(position, move), c.san) << c.fen << " " << c.move;
        // Read back, the notation names the move.
        ChessMove read;
        ASSERT_TRUE(ParseSan(position, c.san, read)) << c.san;
        EXPECT_EQ(CoordinateText(read), c.move) << c.san;
        // Worked out from the boards before and after, it is the same.
        ChessPosition after = position;
        ASSERT_TRUE(ApplyMove(after, move));
        std::string between;
        // promotion is 0 for an ordinary move and a lower-case letter for either colour. Only
        // ordinary moves and queen promotions are asked back from the two boards; rows such as
        // bxc8=N and g1=R+ end before this step.
        if (move.promotion == 0 || move.promotion == 'q') {
            ASSERT_TRUE(SanBetween(position, after, between)) << c.san;
            EXPECT_EQ(between, c.san);
        }
    }
}

TEST(MoveNotation, ReadingRefusesWhatNamesNoSingleMove) {
    const ChessPosition start = StartPosition();
    ChessMove move;
    // Some name a move no piece can make, such as Nbd2 with a pawn of its own on d2. e2e4 is a
    // legal move but in coordinate form, which ParseSan refuses.
    for (const char* text : {"e5", "Nf4", "O-O", "Ke2", "exd5", "", "e2e4", "Nbd2"}) {
        EXPECT_FALSE(ParseSan(start, text, move)) << text;
    }
    const ChessPosition knights = Fen("1n2k3/8/5n2/8/8/8/8/4K3 b - - 0 1");
    EXPECT_FALSE(ParseSan(knights, "Nd7", move)); // ambiguous
    EXPECT_TRUE(ParseSan(knights, "Nbd7", move));
    // Castling written with zeros is read too. The next line inspects the move stored by this
    // call, so the two must stay together.
    EXPECT_TRUE(ParseSan(Fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"), "0-0", move));
    EXPECT_EQ(CoordinateText(move), "e1g1");
}

TEST(MoveNotation, RoundTripsOverWholeRandomGames) {
    std::mt19937 random(1812);
    for (int game = 0; game < 30; ++game) {
        ChessPosition position = StartPosition();
        for (int ply = 0; ply < 200; ++ply) {
            // The oracle chooses the move, so that the notation is checked on
            // moves the front ends' rules did not produce.
            const std::vector<ChessMove> moves = bridge::OracleMoves(position);
            if (moves.empty()) {
                break;
            }
            const ChessMove move = moves[random() % moves.size()];
            const std::string san = SanText(position, move);
            ChessMove read;
            ASSERT_TRUE(ParseSan(position, san, read)) << san << " game " << game << " ply " << ply;
            ASSERT_TRUE(SameMove(read, move)) << san << " game " << game << " ply " << ply;
            EXPECT_EQ(SanText(position, read), san);
            ChessPosition after = position;
            ASSERT_TRUE(ApplyMove(after, move));
            // The marks follow the rules: "#" when the other side has no move
            // and stands in check, "+" when it stands in check otherwise.
            const bool check = IsInCheck(after, after.whiteToMove);
            // Only the oracle decides whether a reply exists, so a mate mark is not checked
            // against the rules that may have produced it. In stalemate there is no reply but no
            // check either, and neither mark may appear.
            const bool mate = check && bridge::OracleMoves(after).empty();
            EXPECT_EQ(san.back() == '#', mate) << san;
            EXPECT_EQ(san.back() == '+', check && !mate) << san;
            if (move.promotion == 0 || move.promotion == 'q') {
                std::string between;
                ASSERT_TRUE(SanBetween(position, after, between)) << san;
                EXPECT_EQ(between, san);
            }
            // Comes last because the checks above still need the position before the move.
            position = after;
        }
    }
}

TEST(MoveNotation, PieceLettersOfTheLanguage) {
    // The order is king, queen, rook, bishop, knight, as the rows show: Q becomes D, the second
    // entry, and N becomes S, the fifth. A letter may be longer than one byte, like the Russian
    // king.
    const std::string german[5] = {"K", "D", "T", "L", "S"};
    const std::string russian[5] = {"\xCA\xF0", "\xD4", "\xCB", "\xD1", "\xCA"}; // Windows-1251
    struct Case {
        const char* san;
        const std::string (&letters)[5];
        const char* written;
    };
    // Only capital piece letters change: the b in Nbd7 and Bxb5+ is a file and stays. A hex escape
    // takes in every hex digit that follows, so a Russian letter directly before a file from a to
    // f would need its string literal split in two; x and h end the escape by themselves.
    const Case cases[] = {
        {"Nbd7", german, "Sbd7"},       {"exd8=Q#", german, "exd8=D#"},
        {"b8=N", german, "b8=S"},       {"O-O-O", german, "O-O-O"},
        {"Bxb5+", german, "Lxb5+"},     {"Rae1", german, "Tae1"},
        {"e4", german, "e4"},           {"Kxe2+", russian, "\xCA\xF0xe2+"},
        {"Qh5", russian, "\xD4h5"},     {"1/2-1/2", russian, "1/2-1/2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SanInLetters(c.san, c.letters), c.written) << c.san;
    }
}
