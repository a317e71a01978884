// PGN written and read back over whole random games, files with every
// feature of the syntax, games that cannot be played, the moves other
// programs write, and FEN written and read back.
#include "Pgn.h"
#include "ChessRules.h"
#include "MoveNotation.h"
#include "PositionFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace frontend;
using fixtures::Fen;

namespace {

// Sends games through PgnText, ReadPgn and PlayPgn and compares what comes out with what went in.
// ReadPgn only splits the text into tags, moves and a result; PlayPgn then plays the moves from
// the start position, so an illegal move is refused there and not while reading. The helpers keep
// these two stages apart for the tests. SamePosition compares board, side to move, castling rights
// and en passant file, but not the move counters, which have checks of their own.
bool SamePosition(const ChessPosition& a, const ChessPosition& b) {
    return a.square == b.square && a.whiteToMove == b.whiteToMove &&
           a.whiteKingSide == b.whiteKingSide && a.whiteQueenSide == b.whiteQueenSide &&
           a.blackKingSide == b.blackKingSide && a.blackQueenSide == b.blackQueenSide &&
           a.enPassantFile == b.enPassantFile;
}

// Uses EXPECT, because the ASSERT macros return without a value and do not compile in a function
// that returns one. After a failed read it hands back an empty game, so the caller goes on without
// touching a missing element.
PgnGame OnlyGame(const std::string& text) {
    std::vector<PgnGame> games;
    std::string reason;
    EXPECT_TRUE(ReadPgn(text, games, reason)) << reason;
    EXPECT_EQ(games.size(), 1u);
    return games.empty() ? PgnGame{} : games.front();
}

// The text must pass ReadPgn, so a refusal seen here comes from playing the game. The reason is
// returned for an exact comparison.
std::string Refusal(const std::string& text) {
    PlayedPgn played;
    std::string reason;
    EXPECT_FALSE(PlayPgn(OnlyGame(text), played, reason)) << text;
    return reason;
}

} // namespace

TEST(Pgn, WhatIsWrittenReadsBackOverRandomGames) {
    std::mt19937 random(20270104);
    for (int round = 0; round < 40; ++round) {
        // Every other game from a position with black to move and a move number of its own.
        const bool fromFen = round % 2 == 1;
        // Chosen so that rare moves turn up soon: both sides have both castling rights, the pawns
        // on b7 and g2 can promote at once by capturing a rook, and c7c5 lets the pawn on d5 take
        // en passant. The last two fields, 7 and 31, are the counters expected back at the end.
        const char* fen = "r3k2r/pPp2ppp/8/3Pp3/8/8/P1P2PpP/R3K2R b KQkq - 7 31";
        std::vector<ChessPosition> positions{fromFen ? Fen(fen) : StartPosition()};
        PgnGame game;
        game.tags = {{"Event", "Test \"quoted\" \\ event"}, {"Site", "?"}, {"Date", "2027.01.03"},
                     {"Round", "1"}, {"White", "A"}, {"Black", "B"}, {"Result", "*"}};
        // Without these two tags the reader would have no way to know that the game does not begin
        // from the usual position.
        if (fromFen) {
            game.tags.push_back({"SetUp", "1"});
            game.tags.push_back({"FEN", fen});
        }
        for (int ply = 0; ply < 300; ++ply) {
            const std::vector<ChessMove> moves = LegalMoves(positions.back());
            if (moves.empty()) {
                break;
            }
            const ChessMove move = moves[random() % moves.size()];
            game.moves.push_back(SanText(positions.back(), move));
            ChessPosition next = positions.back();
            ApplyMove(next, move);
            positions.push_back(next);
        }
        // The result is set by the round number, not by the board: rounds 0, 3, 6 and so on state
        // a draw whatever position was reached. Reading must return what was written, not judge
        // it.
        game.result = round % 3 == 0 ? "1/2-1/2" : "*";
        const std::string text = PgnText(game, fromFen ? 31 : 1, fromFen);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            ASSERT_LE(line.size(), 79u) << line;
        }
        // The blank line ends the tags, and three dots after the number show that black moves
        // first. Searching for both together pins the first move to its place.
        if (fromFen) {
            EXPECT_NE(text.find("\n\n31... "), std::string::npos) << text.substr(0, 400);
        }
        const PgnGame read = OnlyGame(text);
        EXPECT_EQ(read.result, game.result);
        ASSERT_EQ(read.tags.size(), game.tags.size());
        EXPECT_EQ(read.tags[0].value, game.tags[0].value);
        PlayedPgn played;
        std::string reason;
        ASSERT_TRUE(PlayPgn(read, played, reason)) << reason << "\n" << text;
        EXPECT_EQ(played.san, game.moves) << "round " << round;
        ASSERT_EQ(played.positions.size(), positions.size());
        // The sizes were asserted equal above, so one index serves both lists. The first
        // difference ends the test, since the positions after it would differ as well.
        for (std::size_t i = 0; i < positions.size(); ++i) {
            ASSERT_TRUE(SamePosition(played.positions[i], positions[i])) << round << " " << i;
        }
        EXPECT_EQ(played.moveNumberAtStart, fromFen ? 31 : 1);
        EXPECT_EQ(played.quietAtStart, fromFen ? 7 : 0);
    }
}

TEST(Pgn, FilesWithEveryFeatureOfTheSyntax) {
    // The results 1-0 and * end the first two games, which is how the last line can begin a third
    // one without tags. The variations hold legal-looking moves of their own, so a reader that let
    // one slip into the main line would fail the move list below. Line ends are mixed, and two
    // tags may share a line.
    const std::string file =
        "\xEF\xBB\xBF% an escape line, passed over\r\n"
        "[Event \"Club \\\"night\\\"\"]\r\n"
        "[Site \"?\"] [Date \"2027.01.03\"]\r\n"
        "[Round \"1\"][White \"A\"]\r\n"
        "[Black \"B\"]\r\n"
        "[Result \"1-0\"]\r\n"
        "\r\n"
        "{A comment before the first move} 1. e4 $1 e5!? 2.Nf3 Nc6 ; a rest-of-line comment\r\n"
        "3. Bb5 (3. Bc4 Bc5 (3... Nf6 {nested} 4. Ng5) 4. c3) 3... a6 $14 4. Ba4 Nf6 5. O-O\r\n"
        "Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 1-0\r\n"
        "\r\n"
        "[Event \"Second\"]\n"
        "[SetUp \"1\"]\n"
        "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 12\"]\n"
        "\n"
        "12... Kd7 13. e4 Ke6 14 . e5 *\n"
        "\n"
        "1. d4 d5 {a game with neither tags nor result}\n";
    std::vector<PgnGame> games;
    std::string reason;
    ASSERT_TRUE(ReadPgn(file, games, reason)) << reason;
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(TagValue(games[0], "Event"), "Club \"night\"");
    EXPECT_EQ(TagValue(games[0], "Date"), "2027.01.03");
    EXPECT_EQ(games[0].tags.size(), 7u);
    EXPECT_EQ(games[0].result, "1-0");
    const std::vector<std::string> ruyLopez = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6",
                                               "O-O", "Be7", "Re1", "b5", "Bb3", "d6", "c3", "O-O"};
    EXPECT_EQ(games[0].moves, ruyLopez);
    PlayedPgn played;
    ASSERT_TRUE(PlayPgn(games[0], played, reason)) << reason;
    EXPECT_EQ(played.san, ruyLopez);
    ASSERT_TRUE(PlayPgn(games[1], played, reason)) << reason;
    EXPECT_EQ(played.san, (std::vector<std::string>{"Kd7", "e4", "Ke6", "e5"}));
    EXPECT_EQ(played.moveNumberAtStart, 12);
    EXPECT_FALSE(played.positions.front().whiteToMove);
    // A game that states no result gets the one for an unfinished game.
    EXPECT_EQ(games[2].result, "*");
    EXPECT_EQ(games[2].moves, (std::vector<std::string>{"d4", "d5"}));
    // A text without a game holds none; broken syntax says where.
    ASSERT_TRUE(ReadPgn("% nothing\n  {only a comment}\n", games, reason));
    EXPECT_TRUE(games.empty());
    const struct {
        const char* text;
        const char* said;
    } broken[] = {
        {"1. e4 {never closed", "a comment opened on line 1 is never closed"},
        {"1. e4 (1. d4 d5", "a variation opened on line 1 is never closed"},
        {"1. e4 e5)", "a ) closes no variation"},
        {"[Event \"x]\n1. e4", "the value of the tag Event has no closing quote (line 1)"},
        {"[Event x]", "a tag pair is not a name and a quoted value"},
        {"1. e4 $ e5", "a $ without its annotation number"},
        {"\n\n1. e4 & e5", "the character '&' belongs to no move (line 3)"},
    };
    for (const auto& b : broken) {
        EXPECT_FALSE(ReadPgn(b.text, games, reason)) << b.text;
        EXPECT_NE(reason.find(b.said), std::string::npos) << b.text << ": " << reason;
    }
}

TEST(Pgn, GamesThatCannotBePlayedAreRefusedWithTheMoveNumber) {
    EXPECT_EQ(Refusal("1. e4 e5 2. Ke3 *"), "move 2 (white): Ke3 is not a legal move");
    EXPECT_EQ(Refusal("1. e4 e5 2. Nf3 Nf3 *"), "move 2 (black): Nf3 is not a legal move");
    EXPECT_EQ(Refusal("1. f3 e5 2. g4 Qh4# 3. a3 0-1"),
              "move 3 (white): a3 comes after the end of the game");
    // Ambiguous: both knights reach d2.
    EXPECT_EQ(Refusal("[SetUp \"1\"][FEN \"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1\"] 1. Nd2 *"),
              "move 1 (white): Nd2 is not a legal move");
    // The start position is judged even when the game has no moves, so these texts are refused
    // before any move is looked at.
    EXPECT_EQ(Refusal("[SetUp \"1\"][FEN \"8/8/8/8/8/8/8/4K3 w - - 0 1\"] *"),
              "the start position is impossible: black has no king");
    EXPECT_EQ(Refusal("[SetUp \"1\"][FEN \"4k3/4R3/8/8/8/8/8/4K3 w - - 0 1\"] *"),
              "the start position is impossible: black is in check but not to move");
    // 1. e4 would be legal from the usual start, but the game is refused rather than played from a
    // position the tag says is not meant.
    EXPECT_EQ(Refusal("[SetUp \"1\"] 1. e4 *"),
              "the SetUp tag asks for a start position, but there is no FEN tag");
    EXPECT_EQ(Refusal("[SetUp \"1\"][FEN \"not a fen\"] *"), "the FEN 'not a fen' is not a position");
}

TEST(Pgn, MovesAsOtherProgramsWriteThem) {
    struct Case {
        const char* fen;
        const char* text;
        const char* san; // nullptr: refused
    };
    // A missing promotion letter means a queen, so b8 reads as b8=Q+. The check mark is not held
    // against the move: O-O-O+ gives no check here and is still read. Leniency ends where the move
    // is unclear or impossible: Nd2 fits two knights, and a pawn cannot become a king.
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "Ng1f3", "Nf3"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "Ngf3", "Nf3"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "e2-e4", "e4"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "e2e4", "e4"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "e5", nullptr},
        {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b8=N", "b8=N"},
        {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b8N", "b8=N"},
        {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b7b8q", "b8=Q+"},
        {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b8", "b8=Q+"},
        {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b8=K", nullptr},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "exd6e.p.", "exd6"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5xd6", "exd6"},
        {"r3k3/8/8/8/8/8/8/4K3 b q -", "0-0-0", "O-O-O"},
        {"r3k3/8/8/8/8/8/8/4K3 b q -", "O-O-O+", "O-O-O"},
        {"4k3/8/8/8/8/8/8/1N2KN2 w - -", "Nbd2", "Nbd2"},
        {"4k3/8/8/8/8/8/8/1N2KN2 w - -", "Nd2", nullptr},
    };
    for (const Case& c : cases) {
        const ChessPosition position = Fen(c.fen);
        ChessMove move;
        const bool read = ReadMoveLoosely(position, c.text, move);
        EXPECT_EQ(read, c.san != nullptr) << c.fen << " " << c.text;
        // Both halves are needed. EXPECT_EQ above does not stop the test, so a move wrongly read
        // in a refused row would otherwise have its text compared with a null pointer.
        if (read && c.san != nullptr) {
            EXPECT_EQ(SanText(position, move), c.san) << c.fen << " " << c.text;
        }
    }
}

TEST(Pgn, FenIsWrittenAsItIsRead) {
    std::mt19937 random(5);
    ChessPosition position = StartPosition();
    EXPECT_EQ(FenText(position, 0, 1), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    for (int ply = 0; ply < 400; ++ply) {
        const std::vector<ChessMove> moves = LegalMoves(position);
        // A finished game starts over at once, and this turn of the loop passes without a check.
        if (moves.empty()) {
            position = StartPosition();
            continue;
        }
        ApplyMove(position, moves[random() % moves.size()]);
        // The counters come from the loop, not from the game, so they take many values: ply 123
        // gives 23 and 62.
        const std::string fen = FenText(position, ply % 50, ply / 2 + 1);
        ChessPosition read;
        ChessPosition previous;
        ASSERT_TRUE(ParseFen(fen, read, previous)) << fen;
        ASSERT_TRUE(SamePosition(read, position)) << fen;
        // -1 is never an expected value, so a counter left unset is noticed.
        int quiet = -1;
        int number = -1;
        ASSERT_TRUE(FenCounters(fen, quiet, number)) << fen;
        EXPECT_EQ(quiet, ply % 50);
        EXPECT_EQ(number, ply / 2 + 1);
    }
    int quiet = -1;
    int number = -1;
    // A FEN that ends after four fields is accepted and gets the counters 0 and 1. Once counters
    // are there they must be numbers, and nothing may follow them.
    EXPECT_TRUE(FenCounters("8/8/8/8/8/8/8/8 w - -", quiet, number));
    EXPECT_EQ(quiet, 0);
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(FenCounters("8/8/8/8/8/8/8/8 w - - x 1", quiet, number));
    EXPECT_FALSE(FenCounters("8/8/8/8/8/8/8/8 w - - 0 1 more", quiet, number));
}

TEST(Pgn, HostileTextsAreReadOrRefusedWithoutHarm) {
    // Valid games with bytes changed, cut or repeated: every text is read or
    // refused, and every game read is played or refused, with a reason.
    PgnGame game;
    game.tags = {{"Event", "e"}, {"Site", "s"}, {"Date", "d"}, {"Round", "r"},
                 {"White", "w"}, {"Black", "b"}, {"Result", "*"}};
    // The closing exd6 cannot be played, as white's pawn still stands on e4. A first game that
    // comes through unchanged therefore reads well and is refused by PlayPgn at move 6.
    game.moves = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "exd6"};
    const std::string base = "% escape\n" + PgnText(game, 1, false) +
                             "{c} 1. d4 (1. c4 {x} ; y\n e5) d5 $3 2. c4!? *\n";
    // The length is taken with sizeof because the zero byte would end a plain C string early and
    // lose the byte after it. Subtracting 1 drops only the terminator.
    static const char bytes[] = "[]{}()\";%$!?.*-/=+#0123456789KQRBNOxabcdefgh \n\r\t\\\x00\xff";
    const std::string alphabet(bytes, sizeof bytes - 1); // the zero byte included
    std::mt19937 random(77);
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i) {
            // The text cannot run empty, which would make this a division by zero: at most six
            // changes erase at most 7 bytes each, 42 together, and the base is longer than that.
            // at is always inside the text, as erase and substr require.
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                text.erase(at, random() % 8);
                break;
            default:
                text.insert(at, text.substr(at, random() % 16));
                break;
            }
        }
        std::vector<PgnGame> games;
        std::string reason;
        if (!ReadPgn(text, games, reason)) {
            EXPECT_FALSE(reason.empty()) << text;
            continue;
        }
        for (const PgnGame& read : games) {
            PlayedPgn played;
            if (!PlayPgn(read, played, reason)) {
                EXPECT_FALSE(reason.empty());
            } else {
                // The list of positions holds the start as well as the position after each move,
                // so it is one longer than the moves.
                EXPECT_EQ(played.positions.size(), played.moves.size() + 1);
            }
        }
    }
    // Deep nesting and long runs are walked without recursion.
    std::vector<PgnGame> games;
    std::string reason;
    EXPECT_TRUE(ReadPgn("1. e4 " + std::string(200000, '(') + std::string(200000, ')') + " e5 *",
                        games, reason))
        << reason;
    // The first brace opens a comment and the others are only its text, so the refusal comes from
    // reaching the end with that comment still open.
    EXPECT_FALSE(ReadPgn(std::string(100000, '{'), games, reason));
}
