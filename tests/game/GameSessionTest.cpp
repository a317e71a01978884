// The window's game over the real engine, linked: moves typed in real chess
// squares for both colours, the computer's turn split off for the worker
// thread, the marks of the last move, take-back, the move list the window
// shows and the captured pieces.
#include <gtest/gtest.h>

#include <string>

#include "LinkedEngine.h"
#include "play/GameSession.h"

namespace {

using game::EngineSquare;

// Each test gets a fresh fixture, so no session or record carries over. The session keeps a
// pointer to the api member beside it, and so both have to live equally long.
class GameSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        api = frontend::LinkedEngineApi();
        session.Api = &api;
    }
    frontend::EngineApi api;
    game::GameSession session;
    // Refusals and take-back answers are compared as English sentences, so the tests pass this
    // table to the session calls themselves.
    const frontend::TextTable texts = frontend::EnglishTexts();
};

// Squares are compared field by field, as column and row both count from 1 on the engine's board.
bool Same(EngineSquare a, EngineSquare b) { return a.Column == b.Column && a.Row == b.Row; }

// The engine's rows count from the player's own side. As black the file keeps its column and the
// row is 9 minus the rank: g8 becomes column 7, row 1, and f6 becomes column 6, row 3.
TEST(GameTypedMoves, RealChessSquaresForBothColours) {
    const struct {
        const char* Text;
        bool White;
        bool Valid;
        EngineSquare From;
        // Spaces, a dash and capitals are accepted. A trailing q passes on a move that ends on row
        // 8 and is refused on d2d4; n is refused even there. Rows marked invalid leave both
        // squares empty, as they are not compared.
        EngineSquare To;
    } cases[] = {
        {"e2e4", true, true, {5, 2}, {5, 4}},   {"E2-E4", true, true, {5, 2}, {5, 4}},
        {" e2 e4 ", true, true, {5, 2}, {5, 4}}, {"e7e5", false, true, {5, 2}, {5, 4}},
        {"g8f6", false, true, {7, 1}, {6, 3}},  {"e7e8q", true, true, {5, 7}, {5, 8}},
        {"e2e1q", false, true, {5, 7}, {5, 8}}, {"d2d4q", true, false, {}, {}},
        {"e2e4e5", true, false, {}, {}},        {"e9e4", true, false, {}, {}},
        {"i2i4", true, false, {}, {}},          {"e2", true, false, {}, {}},
        {"", true, false, {}, {}},              {"e7e8n", true, false, {}, {}},
    };
    for (const auto& c : cases) {
        EngineSquare from;
        EngineSquare to;
        EXPECT_EQ(game::ParseTypedMove(c.Text, c.White, from, to), c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_TRUE(Same(from, c.From) && Same(to, c.To)) << c.Text;
        }
    }
}

// The order matters: the player's move hands over the turn, the search works from the record
// alone, and applying its reply changes the shown board and gives the turn back.
TEST_F(GameSessionTest, PlayerMoveAndTheSplitComputerTurnMarkTheirSquares) {
    game::StartNewGame(session, true, 0);
    EXPECT_TRUE(game::PlayerToMove(session));
    const game::PlayerMoveOutcome played = game::TryPlayerMove(session, texts, {5, 2}, {5, 4});
    ASSERT_TRUE(played.Played) << played.Reason;
    EXPECT_TRUE(session.HasLastMove && Same(session.LastFrom, {5, 2}) && Same(session.LastTo, {5, 4}));
    // The sign of a cell tells the side: negative is the player's, positive the computer's, 0 is
    // empty. A pawn counts 10, so -10 here is the player's pawn on e4.
    EXPECT_EQ(game::CellAt(session.Cells, {5, 4}), -10);
    ASSERT_TRUE(game::ComputerToMove(session));

    const game::ComputerReply reply = game::RunComputerSearch(api, session.Record);
    // The board the window shows is its own copy until the reply is applied.
    EXPECT_EQ(game::CellAt(session.Cells, {5, 7}), 10);
    const game::ComputerMoveOutcome answer = game::ApplyComputerReply(session, texts, reply);
    ASSERT_TRUE(answer.Moved);
    EXPECT_TRUE(Same(session.LastFrom, answer.From) && Same(session.LastTo, answer.To));
    // The start square must be emptied and the target must hold a piece of the computer, whichever
    // move the engine chose.
    EXPECT_EQ(game::CellAt(session.Cells, answer.From), 0);
    EXPECT_GT(game::CellAt(session.Cells, answer.To), 0);
    // The engine's own report of the move names the same squares.
    EngineSquare from;
    EngineSquare to;
    // The engine numbers its squares from 1 at column 1, row 8 to 64 at column 8, row 1. A number
    // outside that range gives false, so the squares are compared only after a successful
    // conversion.
    ASSERT_TRUE(game::FromComputerNumber(api.ChessCompFrom(), from));
    ASSERT_TRUE(game::FromComputerNumber(api.ChessCompTo(), to));
    EXPECT_TRUE(Same(from, answer.From) && Same(to, answer.To));
    // The second character is the rank of the starting square. Only a pawn can start from rank 7
    // here; a knight's reply would start from rank 8.
    EXPECT_EQ(answer.Coordinates.substr(1, 1), "7") << "black's answer from rank 7: " << answer.Coordinates;
    EXPECT_TRUE(game::PlayerToMove(session));
    EXPECT_EQ(frontend::NumberedMoves(session.Record),
              std::vector<std::string>{"1. e4 " + answer.San});

    // One call takes back both half-moves: the move list is empty again, the pawn is back on e2
    // and the marks are gone. The second call therefore finds nothing left.
    EXPECT_EQ(game::TakeBack(session, texts), frontend::Say(texts, frontend::TextId::TakenBack));
    EXPECT_FALSE(session.HasLastMove);
    EXPECT_EQ(game::CellAt(session.Cells, {5, 2}), -10);
    EXPECT_TRUE(frontend::NumberedMoves(session.Record).empty());
    EXPECT_EQ(game::TakeBack(session, texts), frontend::Say(texts, frontend::TextId::NothingToTakeBack));
}

TEST_F(GameSessionTest, AsBlackTheComputerOpensWithAWhiteMove) {
    game::StartNewGame(session, false, 0);
    ASSERT_TRUE(game::ComputerToMove(session));
    const game::ComputerMoveOutcome answer =
        game::ApplyComputerReply(session, texts, game::RunComputerSearch(api, session.Record));
    ASSERT_TRUE(answer.Moved);
    // The coordinates are in real squares although the player is black, so an opening move starts
    // on rank 1 with a knight or on rank 2 with a pawn.
    const char rank = answer.Coordinates[1];
    EXPECT_TRUE(rank == '1' || rank == '2') << answer.Coordinates;
    EXPECT_EQ(frontend::NumberedMoves(session.Record), std::vector<std::string>{"1. " + answer.San});
    // The player answers e7e5 in real squares: the engine's row 2.
    EngineSquare from;
    EngineSquare to;
    ASSERT_TRUE(game::ParseTypedMove("e7e5", false, from, to));
    // No first move of white blocks e6 or e5 or gives check, so e7e5 is legal whatever the engine
    // opened with.
    ASSERT_TRUE(game::TryPlayerMove(session, texts, from, to).Played);
    EXPECT_EQ(frontend::NumberedMoves(session.Record), std::vector<std::string>{"1. " + answer.San + " e5"});
}

TEST_F(GameSessionTest, RefusedMovesSayWhyAndChangeNothing) {
    game::StartNewGame(session, true, 0);
    const frontend::EngineCells before = session.Cells;
    const struct {
        EngineSquare From;
        EngineSquare To;
        const char* Reason;
    } cases[] = {
        {{5, 4}, {5, 5}, "There is no piece on e4."},
        {{5, 7}, {5, 5}, "The pawn on e7 is the computer's, not yours."},
        {{5, 2}, {5, 5}, "The rules do not allow e2e5"},
    };
    for (const auto& c : cases) {
        const game::PlayerMoveOutcome outcome = game::TryPlayerMove(session, texts, c.From, c.To);
        EXPECT_FALSE(outcome.Played);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The third reason may go on after the text given here.
        EXPECT_EQ(outcome.Reason.rfind(c.Reason, 0), 0u) << outcome.Reason;
        EXPECT_EQ(session.Cells.cell, before.cell);
        EXPECT_TRUE(game::PlayerToMove(session));
    }
}

TEST_F(GameSessionTest, AllowedTargetsOfAPieceAndOfNone) {
    game::StartNewGame(session, true, 0);
    // The marks are indexed from 0 while squares count from 1: f3 is column 6, row 3, and is found
    // at [5][2].
    const game::SquareMarks knight = game::AllowedTargets(session, {7, 1});
    int count = 0;
    for (const auto& column : knight) {
        for (const bool allowed : column) {
            count += allowed ? 1 : 0;
        }
    }
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(knight[5][2] && knight[7][2]); // f3 and h3
    // A square holding the computer's pawn gives no targets, so the window has nothing to mark for
    // it.
    const game::SquareMarks none = game::AllowedTargets(session, {5, 7});
    for (const auto& column : none) {
        for (const bool allowed : column) {
            EXPECT_FALSE(allowed);
        }
    }
}

TEST(GameCaptured, MissingPiecesOfEachSide) {
    frontend::EngineCells cells;
    cells.cell.fill(0);
    // The player keeps a king, a queen and two pawns; the computer a king,
    // eight pawns and a second queen from a promotion.
    cells.cell[0] = -10000;
    cells.cell[1] = -90;
    cells.cell[2] = -10;
    cells.cell[3] = -10;
    cells.cell[63] = 15000;
    for (int i = 48; i < 56; ++i) {
        cells.cell[static_cast<std::size_t>(i)] = 10;
    }
    cells.cell[60] = 90;
    cells.cell[61] = 90;
    const game::CapturedLists lists = game::CapturedPieces(cells);
    // The list is the starting set less what still stands: two pawns of eight are left, so six are
    // missing, and the queen is not listed. Kings never appear in this list.
    EXPECT_EQ(lists.Player, "RRBBNNPPPPPP");
    // Two queens are one more than the starting set. The surplus adds nothing to the list and
    // takes nothing from the other pieces.
    EXPECT_EQ(lists.Computer, "RRBBNN");
}

} // namespace
