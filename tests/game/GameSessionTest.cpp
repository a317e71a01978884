// The window's game over the real engine, linked: moves typed in real chess
// squares for both colours, the computer's turn split off for the worker
// thread, the marks of the last move, take-back, the move list the window
// shows and the captured pieces.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "LinkedEngine.h"
#include "PositionFile.h"
#include "TempFiles.h"
#include "play/GameSentences.h"
#include "play/GameSession.h"
#include "texts/WindowTexts.h"

namespace {

using game::EngineSquare;

// Fixture for the tests that need the linked engine: gtest builds a fresh object for each TEST_F,
// so no session or game carries over from one test to the next. The members are destroyed in
// reverse order, and api is declared before session because session keeps a pointer to it.
class GameSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        api = frontend::LinkedEngineApi();
        session.Api = &api;
    }
    frontend::EngineApi api;
    game::GameSession session;
    // Handed to the calls that take a text table. TurnLine, EndBlock and similar calls take none,
    // so the tests that check their wording call LoadTexts first.
    const frontend::TextTable texts = frontend::EnglishTexts();
};

bool Same(EngineSquare a, EngineSquare b) { return a.column == b.column && a.row == b.row; }

// Typed squares are real chess squares, the results engine squares counted from the player's side.
// For white the two agree. For black the file stays and the row is 9 minus the rank: e7e5 gives
// rows 9 - 7 = 2 and 9 - 5 = 4, the same {5, 2} to {5, 4} as white's e2e4. A trailing q is
// accepted on a move to the last row and refused on d2d4q; the letter n is refused even on e7e8.
TEST(GameTypedMoves, RealChessSquaresForBothColours) {
    const struct {
        const char* Text;
        bool White;
        bool Valid;
        EngineSquare From;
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
        // Rejected rows carry empty squares as fillers, so from and to are compared only where the
        // text is a valid move.
        if (c.Valid) {
            EXPECT_TRUE(Same(from, c.From) && Same(to, c.To)) << c.Text;
        }
    }
}

// Follows one full turn in the order the window needs: the player's move, the search on a copy of
// the record, then the reply applied to the session. A take-back at the end undoes the turn.
TEST_F(GameSessionTest, PlayerMoveAndTheSplitComputerTurnMarkTheirSquares) {
    game::StartNewGame(session, true, 0);
    EXPECT_TRUE(game::PlayerToMove(session));
    const game::PlayerMoveOutcome played = game::TryPlayerMove(session, texts, {5, 2}, {5, 4});
    ASSERT_TRUE(played.Played) << played.Reason;
    EXPECT_TRUE(session.HasLastMove && Same(session.LastFrom, {5, 2}) && Same(session.LastTo, {5, 4}));
    // The player's pieces are negative in the cells and the computer's positive, whatever their
    // colours; a pawn counts 10. The player's pawn on e4 is therefore -10 and the computer's on e7
    // is 10.
    EXPECT_EQ(game::BoardCell(session.Cells, {5, 4}), -10);
    ASSERT_TRUE(game::ComputerToMove(session));

    // The search gets the record, not the session, and returns its result in reply.Record. That is
    // what lets it run away from the window: the session still counts one half-move while the
    // reply already counts two.
    const game::ComputerReply reply = game::RunComputerSearch(api, session.Record);
    // The board and the record the window shows are its own until the reply is applied.
    EXPECT_EQ(game::BoardCell(session.Cells, {5, 7}), 10);
    EXPECT_EQ(session.Record.turn.halfMoves, 1);
    EXPECT_EQ(reply.Record.turn.halfMoves, 2);
    const game::ComputerMoveOutcome answer = game::ApplyComputerReply(session, reply);
    ASSERT_TRUE(answer.Moved);
    EXPECT_TRUE(Same(session.LastFrom, answer.From) && Same(session.LastTo, answer.To));
    // A move empties the square it left, and the square it reached must hold a positive value, a
    // piece of the computer's.
    EXPECT_EQ(game::BoardCell(session.Cells, answer.From), 0);
    EXPECT_GT(game::BoardCell(session.Cells, answer.To), 0);
    // The engine's own report of the move names the same squares.
    EngineSquare from;
    EngineSquare to;
    // The engine numbers its squares from 1 at {1, 8} to 64 at {8, 1}, row by row. A pawn leaving
    // {5, 7} would be (8 - 7) * 8 + 5 = 13. Numbers outside 1 to 64 make the conversion return
    // false, which ends the test here.
    ASSERT_TRUE(frontend::SquareOfComputerNumber(api.ChessCompFrom(), from));
    ASSERT_TRUE(frontend::SquareOfComputerNumber(api.ChessCompTo(), to));
    EXPECT_TRUE(Same(from, answer.From) && Same(to, answer.To));
    // The second character of the coordinates is the rank the move starts from. Only pawns stand
    // on rank 7 at this point, so the check expects a pawn move; a knight move such as g8f6 would
    // fail it.
    EXPECT_EQ(answer.Coordinates.substr(1, 1), "7") << "black's answer from rank 7: " << answer.Coordinates;
    EXPECT_TRUE(game::PlayerToMove(session));
    EXPECT_EQ(frontend::NumberedMoves(session.Record),
              std::vector<std::string>{"1. e4 " + answer.San});

    // One take-back removes two half-moves, the computer's answer and the player's move before it:
    // the pawn is on e2 again and the list is empty. That leaves nothing for the second call.
    EXPECT_EQ(game::TakeBack(session), frontend::TextId::TakenBack);
    EXPECT_FALSE(session.HasLastMove);
    EXPECT_EQ(game::BoardCell(session.Cells, {5, 2}), -10);
    EXPECT_TRUE(frontend::NumberedMoves(session.Record).empty());
    EXPECT_EQ(game::TakeBack(session), frontend::TextId::NothingToTakeBack);
}

// With the player as black the computer is to move straight after StartNewGame, so the search runs
// on a record without any moves.
TEST_F(GameSessionTest, AsBlackTheComputerOpensWithAWhiteMove) {
    game::StartNewGame(session, false, 0);
    ASSERT_TRUE(game::ComputerToMove(session));
    const game::ComputerMoveOutcome answer =
        game::ApplyComputerReply(session, game::RunComputerSearch(api, session.Record));
    ASSERT_TRUE(answer.Moved);
    // Coordinates are in real chess squares. White's first move can only start on rank 2 with a
    // pawn or on rank 1 with a knight, although the computer's pieces stand on the engine's rows 7
    // and 8.
    const char rank = answer.Coordinates[1];
    EXPECT_TRUE(rank == '1' || rank == '2') << answer.Coordinates;
    EXPECT_EQ(frontend::NumberedMoves(session.Record), std::vector<std::string>{"1. " + answer.San});
    // The player answers e7e5 in real squares: the engine's row 2.
    EngineSquare from;
    EngineSquare to;
    ASSERT_TRUE(game::ParseTypedMove("e7e5", false, from, to));
    ASSERT_TRUE(game::TryPlayerMove(session, texts, from, to).Played);
    // Black's move joins the entry that white's move opened, so the list still has one line, for
    // example "1. d4 e5".
    EXPECT_EQ(frontend::NumberedMoves(session.Record), std::vector<std::string>{"1. " + answer.San + " e5"});
}

TEST_F(GameSessionTest, RefusedMovesSayWhyAndChangeNothing) {
    game::StartNewGame(session, true, 0);
    // A copy, not a reference, so that the comparison after each refusal is with the board as it
    // was before the first attempt.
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
        // rfind with position 0 tests only whether the text begins with the reason. The expected
        // reason may thus be just the opening words, as in the e2e5 case.
        EXPECT_EQ(outcome.Reason.rfind(c.Reason, 0), 0u) << outcome.Reason;
        EXPECT_EQ(session.Cells.cell, before.cell);
        EXPECT_TRUE(game::PlayerToMove(session));
    }
}

TEST_F(GameSessionTest, AllowedTargetsOfAPieceAndOfNone) {
    game::StartNewGame(session, true, 0);
    const game::SquareMarks knight = game::AllowedTargets(session, {7, 1});
    int count = 0;
    for (const auto& column : knight) {
        for (const bool allowed : column) {
            count += allowed ? 1 : 0;
        }
    }
    EXPECT_EQ(count, 2);
    // The marks are indexed by column and row, both from 0, while an EngineSquare counts from 1:
    // f3 is {6, 3} and so [5][2]. The knight's third square on the board, e2, is held by the
    // player's own pawn and stays unmarked.
    EXPECT_TRUE(knight[5][2] && knight[7][2]); // f3 and h3
    // The piece on e7 is the computer's, so it gets no marks, just as TryPlayerMove refuses to
    // move it.
    const game::SquareMarks none = game::AllowedTargets(session, {5, 7});
    for (const auto& column : none) {
        for (const bool allowed : column) {
            EXPECT_FALSE(allowed);
        }
    }
}

// The lists come from counting pieces against a full set, so the squares chosen here need not make
// a possible game.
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
    // Two queens are one more than a full set. The surplus must neither appear in the list nor
    // hide another missing piece: the computer's side still lacks RRBBNN.
    cells.cell[60] = 90;
    cells.cell[61] = 90;
    const game::CapturedLists lists = game::MissingPieces(cells, true);
    EXPECT_EQ(lists.ByBlack, "RRBBNNPPPPPP"); // the player's (white) pieces black took
    EXPECT_EQ(lists.ByWhite, "RRBBNN");
    // The flag says whether the player is white. With false the negative pieces are black's, so
    // the same missing ones move to the list of what white took.
    EXPECT_EQ(game::MissingPieces(cells, false).ByWhite, "RRBBNNPPPPPP");
}

// LoadPosition loads a position (white to move) into the session through a
// saved game in a file of its own.
void LoadPosition(game::GameSession& session, const frontend::TextTable& texts, const char* fen) {
    frontend::ChessPosition position;
    frontend::ChessPosition previous;
    // The helper returns void because gtest's ASSERT macros end the function with a plain return.
    // That return leaves only the helper, and the calling test runs on with whatever game the
    // session holds.
    ASSERT_TRUE(frontend::ParseFen(fen, position, previous)) << fen;
    std::string path;
    std::string reason;
    ASSERT_TRUE(frontend::WritePrivateFile("position.sav", frontend::SavedGameText({position}, true, 0),
                                           path, reason))
        << reason;
    const bool loaded = game::LoadGame(session, texts, path, reason);
    // The file goes before the result is asserted, so a failed load leaves nothing behind on the
    // disk.
    frontend::RemovePrivateFile(path);
    ASSERT_TRUE(loaded) << reason;
}

TEST_F(GameSessionTest, CapturedListsWhatWasTakenNotWhatAPromotionReplaced) {
    // Black lacks a rook and a pawn; white's a-pawn stands on a7, about to promote.
    LoadPosition(session, texts, "1nbqkbnr/Pppppppp/8/8/8/8/1PPPPPPP/RNBQKBNR w KQk - 0 1");
    // White has eight pawns here, seven on rank 2 and one on a7, so nothing of white's is missing.
    // Black has one rook and seven pawns, which gives "RP".
    const game::CapturedLists loaded = game::CapturedPieces(session);
    EXPECT_EQ(loaded.ByWhite, "RP") << "missing when loaded";
    EXPECT_EQ(loaded.ByBlack, "");
    ASSERT_TRUE(game::TryPlayerMove(session, texts, {1, 7}, {1, 8}).Played);
    const game::CapturedLists promoted = game::CapturedPieces(session);
    EXPECT_EQ(promoted.ByWhite, "RP");
    // After a7a8 white has seven pawns and two queens. Counting the board alone would now report a
    // white pawn as taken; the expected empty list shows that the moves decide, on top of what was
    // missing at the load.
    EXPECT_EQ(promoted.ByBlack, "") << "a promotion takes nothing";
    // A new game must also drop what was missing from the loaded position.
    game::StartNewGame(session, true, 0);
    EXPECT_TRUE(game::CapturedPieces(session).ByWhite.empty());
    EXPECT_TRUE(game::CapturedPieces(session).ByBlack.empty());
}

TEST_F(GameSessionTest, CapturesOfBothSidesFromTheMoves) {
    // White takes the knight on d5; the computer answers, taking back where it can.
    LoadPosition(session, texts, "4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1");
    ASSERT_TRUE(game::TryPlayerMove(session, texts, {5, 4}, {4, 5}).Played);
    // Black starts with a king and one knight, so QRRBBN and eight pawns are missing at the load.
    // The captured knight is added in its place by rank, before the pawns, not at the end.
    EXPECT_EQ(game::CapturedPieces(session).ByWhite, "QRRBBNNPPPPPPPP");
}

TEST_F(GameSessionTest, RefusalsSayWhichRuleRefusedTheMove) {
    const struct {
        const char* Fen;
        EngineSquare From;
        EngineSquare To;
        const char* Reason;
    } cases[] = {
        // The knight on d2 shields its king on e1 from the bishop on b4.
        {"4k3/8/8/8/1b6/8/3N4/4K3 w - - 0 1", {4, 2}, {6, 3}, "The rules do not allow d2f3: the knight is pinned"},
        // The king would step onto a square the rook on f8 holds.
        {"4kr2/8/8/8/8/8/8/4K3 w - - 0 1", {5, 1}, {6, 1}, "The rules do not allow e1f1: your king would move into check."},
        // Castling across f1, which the rook on f8 holds.
        {"4kr2/8/8/8/8/8/8/4K2R w K - 0 1", {5, 1}, {7, 1}, "The rules do not allow e1g1: the king may not castle across"},
        // A rook does not move diagonally.
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", {1, 1}, {2, 2}, "The rules do not allow a1b2: the rook cannot move there."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fen);
        LoadPosition(session, texts, c.Fen);
        const game::PlayerMoveOutcome outcome = game::TryPlayerMove(session, texts, c.From, c.To);
        EXPECT_FALSE(outcome.Played);
        // A move that breaks the rules sets Refused as well as leaving Played false.
        EXPECT_TRUE(outcome.Refused);
        EXPECT_EQ(outcome.Reason.rfind(c.Reason, 0), 0u) << outcome.Reason;
        // Said again in other texts, from the same board, and nothing played.
        frontend::TextTable german = texts;
        frontend::SetText(german, frontend::TextId::PieceKnight, "Springer");
        frontend::SetText(german, frontend::TextId::PieceRook, "Turm");
        // Only the two piece names differ in the other table, so the expected sentence is the
        // English one with the name exchanged: "the knight is pinned" becomes "the Springer is
        // pinned". The king cases contain neither word and stay as they are.
        std::string expected = c.Reason;
        for (const auto& [english, other] : {std::pair<std::string, std::string>{"knight", "Springer"}, {"rook", "Turm"}}) {
            if (const std::size_t at = expected.find(english); at != std::string::npos) {
                expected = expected.substr(0, at) + other + expected.substr(at + english.size());
            }
        }
        // The sentence is worked out again from the session and the two squares. This depends on
        // the refused move having left the board untouched.
        const std::string again = game::RefusalSentence(session, german, c.From, c.To);
        EXPECT_EQ(again.rfind(expected, 0), 0u) << again;
        EXPECT_TRUE(game::PlayerToMove(session));
    }
}

TEST_F(GameSessionTest, TheKingInCheckIsFoundForEitherSide) {
    LoadPosition(session, texts, "4k3/8/8/8/8/8/8/4K2R w - - 0 1");
    EngineSquare king;
    EXPECT_FALSE(game::CheckedKing(session, king));
    // The rook goes from h1 to h8 and attacks e8 along the empty squares g8 and f8. No reply is
    // searched, so the check still stands when the king is looked up.
    ASSERT_TRUE(game::TryPlayerMove(session, texts, {8, 1}, {8, 8}).Played); // Rh8+
    ASSERT_TRUE(game::CheckedKing(session, king));
    EXPECT_TRUE(Same(king, {5, 8})) << "the computer's king on e8";
}

TEST_F(GameSessionTest, ThePanelAndStatusSentencesOfAGame) {
    // The built-in English, as without a language file.
    const std::string absent = "no-such-folder-of-velorin/language.ini";
    game::LoadTexts(velorin::PathText(absent.begin(), absent.end()), "en");
    game::StartNewGame(session, false, 2);
    EXPECT_EQ(game::TurnLine(session), "White to move");
    EXPECT_EQ(game::PlayersLine(session), "You play Black, Strength 2");
    EXPECT_EQ(game::CapturedBlock(session), "Captured:\r\nWhite took: -\r\nBlack took: -");
    EXPECT_EQ(game::EndBlock(session), "");
    EXPECT_EQ(game::NewGameSentence(false, 2), "New game: you play Black at strength 2.");
    // The outcomes are filled in by hand, so the wording is checked without depending on what the
    // engine would play.
    game::ComputerMoveOutcome moved;
    moved.Moved = true;
    moved.Coordinates = "e2e4";
    moved.San = "e4";
    EXPECT_EQ(game::ComputerMoveSentence(session, moved, ""), "The computer played e2e4 (e4). Your move.");
    moved.Check = true;
    // A remark about the engine's report is put in unchanged between the move and the check, and
    // the check sentence takes the place of "Your move."
    EXPECT_EQ(game::ComputerMoveSentence(session, moved, "its report named no piece"),
              "The computer played e2e4 (e4). its report named no piece. Check! Your king is attacked.");
    game::PlayerMoveOutcome promoted;
    promoted.Promotion = true;
    promoted.Check = true;
    EXPECT_EQ(game::PlayerMoveSentence(promoted),
              "Your pawn became a queen. Check! The computer's king is attacked.");
    // Mated: the panel's end and no side to move.
    LoadPosition(session, texts, "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    // Ra8 mates: the king on g8 is shut in by its own pawns on f7, g7 and h7.
    ASSERT_TRUE(game::TryPlayerMove(session, texts, {1, 1}, {1, 8}).Played);
    // The session still waits for the computer after the mate. Only the search finds that there is
    // no move, and applying that reply with Moved false is what brings the end of the game into
    // the panel's sentences.
    ASSERT_TRUE(game::ComputerToMove(session));
    const game::ComputerMoveOutcome none = game::ApplyComputerReply(session, game::RunComputerSearch(api, session.Record));
    EXPECT_FALSE(none.Moved);
    EXPECT_EQ(game::TurnLine(session), "");
    EXPECT_EQ(game::EndBlock(session), "Checkmate, you win!\r\nStart a new game from the Game menu.");
    EXPECT_EQ(game::ComputerMoveSentence(session, none, ""), "Checkmate, you win!");
    // The loaded position is the list's start: no loaded-game line, the result after the mate.
    EXPECT_EQ(game::LoadedGameLine(session), "");
    EXPECT_EQ(game::MoveListLines(session, texts), std::vector<std::string>{"1. Ra8# 1-0"});
}

TEST_F(GameSessionTest, AReopenedGameShowsItsMovesAsPlayedAndALineOnlyWhereItBreaks) {
    const std::string absent = "no-such-folder-of-velorin/language.ini";
    game::LoadTexts(velorin::PathText(absent.begin(), absent.end()), "en");
    game::StartNewGame(session, true, 0);
    for (const auto& [from, to] : {std::pair<EngineSquare, EngineSquare>{{5, 2}, {5, 4}}, {{7, 1}, {6, 3}}}) {
        ASSERT_TRUE(game::TryPlayerMove(session, texts, from, to).Played);
        game::ApplyComputerReply(session, game::RunComputerSearch(api, session.Record));
    }
    EXPECT_TRUE(game::AskToSave(session));
    const std::vector<std::string> played = game::MoveListLines(session, texts);
    // Copied now, because the new game and the load below overwrite the session's own marks.
    const EngineSquare lastFrom = session.LastFrom;
    const EngineSquare lastTo = session.LastTo;
    frontend::TextTable german = texts;
    frontend::SetText(german, frontend::TextId::LetterKnight, "S");
    const std::vector<std::string> inGerman = game::MoveListLines(session, german);
    // The letters come from the table passed in, not from the stored game: with S for the knight,
    // the second entry begins "2. Sf3".
    EXPECT_EQ(inGerman[1].rfind("2. Sf3", 0), 0u) << inGerman[1];

    std::string path;
    std::string reason;
    // Written empty just to obtain a path for a file of the test's own; SaveGame then fills it.
    ASSERT_TRUE(frontend::WritePrivateFile("reopened.sav", "", path, reason)) << reason;
    ASSERT_TRUE(game::SaveGame(session, texts, path, reason)) << reason;
    // A game of the other colour and another strength lies between save and load, so the checks
    // below cannot pass on what was left in the session.
    game::StartNewGame(session, false, 1);
    const bool loaded = game::LoadGame(session, texts, path, reason);
    frontend::RemovePrivateFile(path);
    ASSERT_TRUE(loaded) << reason;
    EXPECT_FALSE(game::AskToSave(session)) << "nothing new since the load";
    EXPECT_EQ(game::MoveListLines(session, texts), played);
    EXPECT_EQ(game::LoadedGameLine(session), "");
    EXPECT_TRUE(session.HasLastMove && Same(session.LastFrom, lastFrom) && Same(session.LastTo, lastTo));

    // Two positions no legal move apart: the line names the half-move, the list begins there.
    frontend::ChessPosition start = frontend::StartPosition();
    frontend::ChessPosition jumped = start;
    // The white pawn jumps from e2 to e5, which no legal move does, while black's e7 to e6 after
    // it is legal. Of the two half-moves only the first is broken.
    jumped.square[frontend::SquareIndex({5, 2})] = '.';
    jumped.square[frontend::SquareIndex({5, 5})] = 'P';
    jumped.whiteToMove = false;
    frontend::ChessPosition answered = jumped;
    answered.square[frontend::SquareIndex({5, 7})] = '.';
    answered.square[frontend::SquareIndex({5, 6})] = 'p';
    answered.whiteToMove = true;
    ASSERT_TRUE(frontend::WritePrivateFile("broken.sav", frontend::SavedGameText({start, jumped, answered}, true, 0),
                                           path, reason))
        << reason;
    const bool brokenLoaded = game::LoadGame(session, texts, path, reason);
    frontend::RemovePrivateFile(path);
    ASSERT_TRUE(brokenLoaded) << reason;
    EXPECT_EQ(session.BrokenAt, 1);
    EXPECT_EQ(game::LoadedGameLine(session),
              "(Half-move 1 does not follow from the one before: the moves from there on)");
    // The list starts from the position after the break, where black is to move, hence "1..."
    // before the only move that follows.
    EXPECT_EQ(game::MoveListLines(session, texts), std::vector<std::string>{"1... e6"});
    EXPECT_TRUE(session.HasLastMove);
    game::StartNewGame(session, true, 0);
    EXPECT_EQ(game::LoadedGameLine(session), "");
}

} // namespace

namespace {

TEST(GamePgnNames, EveryGameOfAFileIsNamedForTheChoice) {
    std::vector<std::string> names;
    // The second game has no White or Black tag, and each missing name is shown as "?". The names
    // are numbered from 1, the same count LoadPgn takes to choose a game.
    ASSERT_TRUE(game::PgnGameNames("[White \"Anna\"]\n[Black \"Boris\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n"
                                   "[Event \"?\"]\n\n1. d4 {no names} *\n",
                                   names));
    EXPECT_EQ(names, (std::vector<std::string>{"1. Anna - Boris, 1-0", "2. ? - ?, *"}));
    // A brace comment that is never closed makes the whole text fail, not just one game.
    EXPECT_FALSE(game::PgnGameNames("1. e4 {never closed", names));
    const struct {
        const wchar_t* Name;
        bool Pgn;
    } cases[] = {{L"game.pgn", true}, {L"C:\\Games\\OLD.PGN", true}, {L"game.sav", false},
                 {L"pgn", false},     {L"game.pgn.sav", false},      {L".pgn", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::IsPgnName(c.Name), c.Pgn);
    }
}

} // namespace

TEST_F(GameSessionTest, APgnSaveOpensAgainWithTheWholeList) {
    game::StartNewGame(session, true, 1);
    ASSERT_TRUE(game::TryPlayerMove(session, texts, {5, 2}, {5, 4}).Played);
    game::ApplyComputerReply(session, game::RunComputerSearch(api, session.Record));
    const std::vector<std::string> played = game::MoveListLines(session, texts);
    std::string path;
    std::string reason;
    ASSERT_TRUE(frontend::WritePrivateFile("played.pgn", "", path, reason)) << reason;
    ASSERT_TRUE(game::SavePgn(session, texts, path, reason)) << reason;
    game::StartNewGame(session, false, 0);
    const bool loaded = game::LoadPgn(session, texts, path, 1, reason);
    // Asking for a game the file does not hold must fail and leave the first load in place; the
    // checks on the list and the side to move come after this call for that reason. It also
    // overwrites reason, so the assertion on loaded prints none.
    const bool second = game::LoadPgn(session, texts, path, 2, reason);
    frontend::RemovePrivateFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(second) << "the file holds one game";
    EXPECT_NE(reason.find("no game 2"), std::string::npos) << reason;
    EXPECT_EQ(game::MoveListLines(session, texts), played);
    EXPECT_TRUE(game::PlayerWhite(session) && game::PlayerToMove(session));
    EXPECT_TRUE(session.HasLastMove);
    EXPECT_FALSE(game::AskToSave(session));
}

TEST_F(GameSessionTest, AHintChangesNothingAndRedoPlaysTheMoveTakenBack) {
    const std::string absent = "no-such-folder-of-velorin/language.ini";
    game::LoadTexts(velorin::PathText(absent.begin(), absent.end()), "en");
    game::StartNewGame(session, true, 1);
    ASSERT_TRUE(game::TryPlayerMove(session, texts, {5, 2}, {5, 4}).Played);
    game::ApplyComputerReply(session, game::RunComputerSearch(api, session.Record));
    const frontend::EngineCells before = session.Cells;
    const std::vector<std::string> list = game::MoveListLines(session, texts);
    const game::HintResult hint = game::FindHint(session);
    ASSERT_TRUE(hint.Found) << hint.Reason;
    EXPECT_EQ(session.Cells.cell, before.cell);
    EXPECT_EQ(game::MoveListLines(session, texts), list);
    EXPECT_TRUE(game::PlayerToMove(session));
    // The two bounds together mean a player's piece other than the king: a queen is -90, and the
    // king's value of -10000 lies far below -100.
    EXPECT_GT(game::BoardCell(session.Cells, hint.From), -100) << "a piece of the player's";
    EXPECT_LT(game::BoardCell(session.Cells, hint.From), 0);
    EXPECT_EQ(game::HintSentence(hint), "Hint: " + hint.San + " (" + hint.Coordinates + ").");
    EXPECT_TRUE(game::TryPlayerMove(session, texts, hint.From, hint.To).Played) << "the hint is a legal move";

    EngineSquare from;
    EngineSquare to;
    game::ApplyComputerReply(session, game::RunComputerSearch(api, session.Record));
    // The hint was played as a new move, not taken back, so there is nothing to redo yet.
    EXPECT_FALSE(game::NextRedo(session, from, to));
    EXPECT_EQ(game::TakeBack(session), frontend::TextId::TakenBack);
    // NextRedo only names the squares of the player's move that was taken back. The move itself
    // goes through TryPlayerMove like any other, and once it is played the redo is used up.
    ASSERT_TRUE(game::NextRedo(session, from, to));
    EXPECT_TRUE(Same(from, hint.From) && Same(to, hint.To));
    EXPECT_TRUE(game::TryPlayerMove(session, texts, from, to).Played);
    EXPECT_FALSE(game::NextRedo(session, from, to)) << "nothing more to redo";
}
