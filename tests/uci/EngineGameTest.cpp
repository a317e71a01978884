// The adapter's game against the rules and against itself: positions that
// cannot be played from, moves checked for either side, the move the adapter
// makes where the engine has none, and games in which the engine's game is
// continued move by move giving the same moves and positions as the same
// games handed to the engine afresh before every move.
#include "EngineGame.h"
#include "BoardMapping.h"
#include "ChessRules.h"
#include "EngineBoard.h"
#include "LinkedEngine.h"
#include "MoveNotation.h"
#include "PositionFixtures.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using frontend::ChessMove;
using frontend::ChessPosition;

// Checks positions, single moves and the adapter's own replies against fixed cases, then plays
// whole games to show that an engine game carried on from move to move gives the same moves as one
// handed over before each search. Api fills one engine table on first use, and the links made here
// share it. GameAt turns a FEN into a game, PlayChecked adds moves to it, and BestMove searches it
// through an EngineLink, which also counts the games handed over and continued.
const frontend::EngineApi& Api() {
    static const frontend::EngineApi api = [] {
        // The initialiser of a local static runs once, so the prefix is set and a first game
        // started before a test can get the table.
        frontend::SetTemporaryPrefix("corvane-engine-game-test-");
        frontend::EngineApi linked = frontend::LinkedEngineApi();
        linked.ChessNewGame(frontend::answer::ColourBlack, 1, "");
        return linked;
    }();
    return api;
}

uci::ChessGame GameAt(const std::string& fen) {
    ChessPosition position;
    ChessPosition previous;
    EXPECT_TRUE(frontend::ParseFen(fen, position, previous)) << fen;
    EXPECT_EQ(uci::PositionFault(position), "") << fen;
    // Called for its effect on the position, not its answer: it drops castling rights whose king
    // or rook is away, as it did for the current position just above.
    uci::PositionFault(previous);
    return uci::NewGame(position, previous);
}

using frontend::fixtures::Move;

} // namespace

TEST(EngineGame, PositionsThatCannotBePlayedFrom) {
    struct Case {
        const char* fen;
        const char* fault;
    };
    // The rook cases come in pairs: a rook on e2 gives check along the open e-file, which is a
    // fault only when the checked side is not the one to move.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", ""},
        {"4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", "black is in check but not to move"},
        {"4k3/8/8/8/8/8/4r3/4K3 b - - 0 1", "white is in check but not to move"},
        {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", ""}, // the side to move may stand in check
        {"8/8/8/8/8/8/8/4K3 w - - 0 1", "black has no king"},
        {"4k3/8/8/8/8/8/8/8 b - - 0 1", "white has no king"},
        {"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "white has more than one king"},
        {"4kk2/8/8/8/8/8/8/4K3 w - - 0 1", "black has more than one king"},
        {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1",
         "white has a pawn on a1, and no pawn stands on the first or the eighth rank"},
        {"4k2p/8/8/8/8/8/8/4K3 b - - 0 1",
         "black has a pawn on h8, and no pawn stands on the first or the eighth rank"},
        {"4k3/8/8/8/8/8/8/4K2p w - - 0 1",
         "black has a pawn on h1, and no pawn stands on the first or the eighth rank"},
    };
    for (const Case& c : cases) {
        ChessPosition position;
        ChessPosition previous;
        // ASSERT stops the test here, since a fault told about a position that was not read would
        // mean nothing.
        ASSERT_TRUE(frontend::ParseFen(c.fen, position, previous)) << c.fen;
        EXPECT_EQ(uci::PositionFault(position), c.fault) << c.fen;
    }
    // Rights whose king or rook is away are dropped.
    ChessPosition position;
    ChessPosition previous;
    ASSERT_TRUE(frontend::ParseFen("4k3/8/8/8/8/8/8/R3K3 w KQkq - 0 1", position, previous));
    EXPECT_EQ(uci::PositionFault(position), "");
    // The FEN claims all four rights, but only the white king on e1 and the rook on a1 stand at
    // home. h1, a8 and h8 are empty, so K, k and q go and Q stays.
    EXPECT_FALSE(position.whiteKingSide || position.blackKingSide || position.blackQueenSide);
    EXPECT_TRUE(position.whiteQueenSide);
}

TEST(EngineGame, MovesOfEitherSideAreChecked) {
    struct Case {
        const char* fen;
        const char* move;
        const char* reason; // empty when the move is legal
    };
    // The two e5d6 cases differ only in the FEN's en passant field: with d6 the capture is legal,
    // with a dash it is not. On e1 the king may take the unguarded rook on e2, but d2 is still
    // covered by it.
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", ""},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e1e5", "not a legal move"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e7e5",
         "no white piece on e7"},
        {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "e1g1",
         "not a legal move"},
        {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "e1d2", "not a legal move: the king is in check"},
        {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "e1e2", ""},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", ""},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5d6", "not a legal move"},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", ""},
    };
    for (const Case& c : cases) {
        uci::ChessGame game = GameAt(c.fen);
        const std::size_t before = game.positions.size();
        std::string reason;
        const bool played = uci::PlayChecked(game, Move(c.move), reason);
        EXPECT_EQ(played, *c.reason == '\0') << c.fen << " " << c.move;
        EXPECT_EQ(reason, c.reason) << c.fen << " " << c.move;
        // A played move adds exactly one position, and a refused one leaves the count as it was.
        EXPECT_EQ(game.positions.size(), before + (played ? 1 : 0));
    }
}

TEST(EngineGame, WhereTheEngineHasNoMoveTheAdapterPlaysALegalOne) {
    struct Case {
        const char* fen;
        const char* moves;
        const char* expected;
    };
    // After e2e4 the queen on f7 covers g8, g7 and h7, and the bishop on d3 blocks the d4 pawn, so
    // d4e3 en passant is black's only legal move. The second case is the same with colours
    // exchanged.
    const Case cases[] = {
        {"7k/5Q2/8/8/3p4/3B4/4P3/K7 w - - 0 1", "e2e4", "d4e3"},
        {"k7/4p3/3b4/3P4/8/8/5q2/7K b - - 0 1", "e7e5", "d5e6"},
    };
    for (const Case& c : cases) {
        // The reply is forced, so the level must make no difference to it.
        for (int level = 0; level <= 2; ++level) {
            uci::ChessGame game = GameAt(c.fen);
            std::string reason;
            ASSERT_TRUE(uci::PlayChecked(game, Move(c.moves), reason)) << reason;
            uci::EngineLink link;
            link.api = &Api();
            std::string error;
            const uci::SearchResult result = uci::BestMove(link, game, level, error);
            EXPECT_EQ(error, "");
            ASSERT_TRUE(result.found) << c.fen;
            EXPECT_EQ(frontend::CoordinateText(result.move), c.expected)
                << c.fen << " level " << level;
            EXPECT_NE(result.note.find("en passant"), std::string::npos) << result.note;
        }
    }
    // Mate and stalemate: no move, nothing asked of the engine.
    for (const char* fen :
         {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "k7/8/1Q6/8/8/8/8/4K3 b - - 0 1"}) {
        uci::EngineLink link;
        link.api = &Api();
        std::string error;
        EXPECT_FALSE(uci::BestMove(link, GameAt(fen), 1, error).found) << fen;
    }
}

namespace {

// One game to play: the side the engine takes, its level, the most half-moves to play, and the
// seed of the opponent's choices.
struct GameSpec {
    const char* fen;
    bool engineWhite;
    int level;
    int plies;
    unsigned seed;
};

// PlayAgainstRandom plays the engine against an opponent choosing legal moves
// at random (seeded); continued keeps one link for the whole game, otherwise
// every search starts from a fresh link, so the game is handed over anew.
// The moves of both sides are returned; the engine's board is compared with
// the game after every move of the engine.
std::vector<std::string> PlayAgainstRandom(const GameSpec& spec, bool continued,
                                           uci::EngineLink& link) {
    // The same seed gives the same numbers, and one is drawn per opponent move, so two runs of a
    // spec stay alike for as long as the engine's moves agree.
    std::mt19937 random(spec.seed);
    uci::ChessGame game = GameAt(spec.fen);
    std::vector<std::string> moves;
    for (int ply = 0; ply < spec.plies; ++ply) {
        const ChessPosition& position = uci::Current(game);
        const std::vector<ChessMove> legal = frontend::LegalMoves(position);
        // Mate or stalemate ends the game early. It also keeps the remainder taken for the
        // opponent's move from dividing by zero.
        if (legal.empty()) {
            break;
        }
        ChessMove move;
        if (position.whiteToMove == spec.engineWhite) {
            // A new link has no game to carry on, so using it makes this search hand the whole
            // game over. It borrows the table of the caller's link.
            uci::EngineLink fresh;
            fresh.api = link.api;
            uci::EngineLink& used = continued ? link : fresh;
            std::string error;
            const uci::SearchResult result = uci::BestMove(used, game, spec.level, error);
            EXPECT_EQ(error, "");
            EXPECT_TRUE(result.found);
            if (!result.found) {
                break;
            }
            move = result.move;
            EXPECT_TRUE(frontend::IsLegalMove(position, move)) << frontend::CoordinateText(move);
            // A note comes with a move the adapter chose itself, such as the forced en passant
            // capture, so the engine's board is compared only when there is none.
            if (result.note.empty()) {
                // The move is applied to a copy, because the game itself takes it only in
                // PlayChecked below.
                ChessPosition after = position;
                frontend::ApplyMove(after, move);
                EXPECT_EQ(frontend::ReadEngineBoard(*link.api).cell,
                          frontend::CellsOfPosition(after, !spec.engineWhite).cell)
                    << "the engine's board after " << frontend::CoordinateText(move);
            }
            if (!continued) {
                // fresh ends with this half-move, so its count is added to the caller's link
                // before it is lost.
                link.handedOver += fresh.handedOver;
            }
        } else {
            // With the twenty legal moves of the start position the remainder picks an index from
            // 0 to 19.
            move = legal[random() % legal.size()];
        }
        std::string reason;
        // Moves of both sides go through the same check, so an illegal engine move fails here too.
        EXPECT_TRUE(uci::PlayChecked(game, move, reason)) << reason;
        moves.push_back(frontend::CoordinateText(move));
    }
    return moves;
}

} // namespace

TEST(EngineGame, ContinuedGamesEqualGamesHandedOverAtEveryMove) {
    // The games cover both engine colours and all three levels. The later ones start with castling
    // rights on both sides, with pawns placed for en passant, and with an en passant capture on f6
    // open at once.
    const GameSpec specs[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true, 0, 80, 11u},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, 1, 80, 12u},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true, 2, 30, 13u},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false, 1, 60, 14u},
        {"4k3/1p1p1p1p/8/P1P1P1P1/8/8/8/4K3 b - - 0 1", true, 1, 60, 15u},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", true, 0, 60, 16u},
    };
    for (const GameSpec& spec : specs) {
        uci::EngineLink continued;
        continued.api = &Api();
        const std::vector<std::string> played = PlayAgainstRandom(spec, true, continued);
        uci::EngineLink afresh;
        afresh.api = &Api();
        // Same spec and seed as the run before, so a difference in the lists comes from the
        // engine's side.
        const std::vector<std::string> replayed = PlayAgainstRandom(spec, false, afresh);
        EXPECT_EQ(played, replayed) << spec.fen << " level " << spec.level;
        // The continued game was handed over once and continued from then on.
        EXPECT_EQ(continued.handedOver, 1) << spec.fen;
        // Needs at least two engine moves in the game, since the first one is the handover.
        EXPECT_GT(continued.continued, 0) << spec.fen;
        EXPECT_EQ(afresh.continued, 0) << spec.fen;
    }
}
