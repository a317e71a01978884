// The game flow of the front-end core, over a recording double of the
// exports where the calls themselves show a fault, and over the real engine
// (linked, reached through LinkedEngineApi) for whole games, loads and the
// ends of games.
#include "GamePlay.h"
#include "BoardMapping.h"
#include "ChessRules.h"
#include "GameFiles.h"
#include "Hint.h"
#include "PgnFiles.h"
#include "LinkedEngine.h"
#include "MoveNotation.h"
#include "PositionFile.h"
#include "PositionFixtures.h"
#include "TempFiles.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace frontend;
using fixtures::Fen;
using fixtures::Move;

namespace {

// ---- A recording double of the twelve exports ----------------------------

struct DoubleEngine {
    // Player-relative board, as CellsOfPosition lays it out: ResetDouble fills it for the colour
    // the player has, and DoubleCompSearch overwrites it with afterSearch.
    EngineCells cells;       // what ChessGetBoard shows
    EngineCells afterSearch; // what it shows after ChessCompSearch
    // The answer DoubleIsAllowed gives to any pair of squares. The double knows no rules, so a
    // test chooses the verdict itself and sees what the front end makes of it.
    std::int32_t verdict = answer::AllowedMove;
    std::int32_t played = answer::Played;
    // DoubleCompSearch copies this into state, so a test that wants another state after the search
    // must set it before it calls PlayComputerMove.
    std::int32_t stateAfterSearch = 1;
    // The computer's squares count from 1, while the player's squares in IsAllowed and UserMove
    // count from 0. The corner h1, seen by a black player, is 8 here and would be 7 there.
    // NoSquare stands until a test gives the search a move.
    std::int32_t compFrom = answer::NoSquare;
    std::int32_t compTo = answer::NoSquare;
    std::int32_t state = 0;
    // The calls in the order they came, with their arguments. NewGame, IsAllowed, UserMove,
    // MoveBack and CompSearch write here; the getters, Save and Load do not, so reading the board
    // does not disturb a test that counts calls.
    std::vector<std::string> calls;
};

// The exports are plain functions without a context argument, so what they answer has to live in
// one object outside them. Tests share it, and each double test starts from ResetDouble to shed
// what the one before left.
DoubleEngine Double;

std::int32_t CORVANE_CALL DoubleNewGame(std::int32_t colour, std::int32_t level, const char*) {
    Double.calls.push_back("NewGame " + std::to_string(colour) + " " + std::to_string(level));
    return 1;
}
// The export counts columns and rows from 0 and the cells count from 1, hence the plus one: x 4, y
// 1 reads column 5, row 2. Coordinates off the board get the border value instead of a cell.
std::int32_t CORVANE_CALL DoubleGetBoard(std::int32_t x, std::int32_t y) {
    if (x < 0 || x > 7 || y < 0 || y > 7) {
        return BorderCell;
    }
    return CellAt(Double.cells, {x + 1, y + 1});
}
std::int32_t CORVANE_CALL DoubleGetGamestate() {
    return Double.state;
}
// This answers white even when ResetDouble gave the player black. In the double tests the colour
// comes from game.turn.playerWhite.
std::int32_t CORVANE_CALL DoubleGetPlayerColor() {
    return answer::ColourWhite;
}
std::int32_t CORVANE_CALL DoubleIsAllowed(std::int32_t from, std::int32_t to) {
    Double.calls.push_back("IsAllowed " + std::to_string(from) + " " + std::to_string(to));
    return Double.verdict;
}
std::int32_t CORVANE_CALL DoubleUserMove(std::int32_t from, std::int32_t to) {
    Double.calls.push_back("UserMove " + std::to_string(from) + " " + std::to_string(to));
    return Double.played;
}
std::int32_t CORVANE_CALL DoubleMoveBack() {
    Double.calls.push_back("MoveBack");
    return 1;
}
// Save and Load answer 0 and do nothing, so tests that need files use the real engine.
std::int32_t CORVANE_CALL DoubleSave(const char*) {
    return 0;
}
std::int32_t CORVANE_CALL DoubleLoad(const char*) {
    return 0;
}
// The search is a switch of scenery: the prepared board and state become the current ones, and
// later reads of the board show the position after the computer's move. The state changes here and
// not earlier, so a caller that reads it before the search sees the old one.
std::int32_t CORVANE_CALL DoubleCompSearch() {
    Double.calls.push_back("CompSearch");
    Double.cells = Double.afterSearch;
    Double.state = Double.stateAfterSearch;
    return Double.compTo;
}
std::int32_t CORVANE_CALL DoubleCompFrom() {
    return Double.compFrom;
}
std::int32_t CORVANE_CALL DoubleCompTo() {
    return Double.compTo;
}

// Every one of the twelve pointers is set, so a front-end function may call any export on the
// double without meeting an empty pointer.
EngineApi DoubleApi() {
    EngineApi api;
    api.ChessNewGame = DoubleNewGame;
    api.ChessGetBoard = DoubleGetBoard;
    api.ChessGetGamestate = DoubleGetGamestate;
    api.ChessGetPlayerColor = DoubleGetPlayerColor;
    api.ChessIsAllowed = DoubleIsAllowed;
    api.ChessUserMove = DoubleUserMove;
    api.ChessMoveBack = DoubleMoveBack;
    api.ChessSave = DoubleSave;
    api.ChessLoad = DoubleLoad;
    api.ChessCompSearch = DoubleCompSearch;
    api.ChessCompFrom = DoubleCompFrom;
    api.ChessCompTo = DoubleCompTo;
    return api;
}

// ResetDouble shows the position (the player on the colour given) and starts
// the record of a game of half-moves half-moves.
GameRecord ResetDouble(const char* fen, bool playerWhite, int halfMoves) {
    // A fresh object drops the recorded calls and puts verdict, squares and states back to their
    // defaults. Tests must therefore set their own answers after ResetDouble, or they are lost.
    Double = DoubleEngine{};
    Double.cells = CellsOfPosition(Fen(fen), playerWhite);
    // Without this a search would replace the board by empty scenery. With it, a test that sets
    // nothing more gets a search that leaves the position as it was.
    Double.afterSearch = Double.cells;
    GameRecord game;
    game.turn.playerWhite = playerWhite;
    // The parity has to agree with the side to move in fen: an even number means white moves, an
    // odd one black. The callers pass 0 with white to move and 1 with black to move.
    game.turn.halfMoves = halfMoves;
    return game;
}

} // namespace

TEST(GamePlayDouble, BlacksMovesReachTheEngineOnItsOwnSquares) {
    // As black, e7e5 is the engine's column 5 from row 2 to row 4: squares 52 and 36.
    GameRecord game =
        ResetDouble("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", false, 1);
    const PlayerMoveOutcome outcome =
        PlayPlayerMove(DoubleApi(), game, EnglishTexts(), Move("e7e5"));
    ASSERT_EQ(outcome.result, PlayerMoveResult::Played) << outcome.text;
    // Squares run from 0, eight to a row, starting at the engine's row 8: (8 - 2) * 8 + 4 is 52
    // for e7 and (8 - 4) * 8 + 4 is 36 for e5. The rows are turned for black but the columns are
    // not. The verdict must be asked for before the move is played.
    EXPECT_EQ(Double.calls, (std::vector<std::string>{"IsAllowed 52 36", "UserMove 52 36"}));
    EXPECT_EQ(outcome.facts.san, "e5");
    EXPECT_EQ(game.turn.halfMoves, 2);
    // Two half-moves played means white is to move, and white is the computer's here.
    EXPECT_TRUE(ComputerToMove(game.turn));
}

TEST(GamePlayDouble, RefusalsAreExplainedInRealSquares) {
    struct Case {
        const char* move;
        std::int32_t verdict;
        const char* text;
    };
    // The text depends on the board as well as on the verdict. An empty square or a piece of the
    // computer's is named first, and the check is added behind it; a piece of the player's own
    // gets the general refusal or the one about check. The last case is a number outside the known
    // answers, which must be shown and not taken for permission.
    const Case cases[] = {
        {"e6e5", answer::Refused, "There is no piece on e6."},
        {"d2d4", answer::Refused, "The pawn on d2 is the computer's, not yours."},
        {"g1f3", answer::RefusedInCheck,
         "The knight on g1 is the computer's, not yours. Your king is in check."},
        {"e8e7", answer::Refused, "The rules do not allow e8e7"},
        {"d7d5", answer::RefusedInCheck, "d7d5 is refused: your king is in check"},
        {"d7d5", 11, "The engine answered 11 for d7d5, which this game does not know"},
    };
    for (const Case& c : cases) {
        GameRecord game =
            ResetDouble("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", false, 1);
        // Set after ResetDouble, which puts the verdict back to AllowedMove for each case.
        Double.verdict = c.verdict;
        const PlayerMoveOutcome outcome =
            PlayPlayerMove(DoubleApi(), game, EnglishTexts(), Move(c.move));
        EXPECT_NE(outcome.result, PlayerMoveResult::Played) << c.move;
        // Position 0 means that the answer begins with the expected text; whatever follows it is
        // left open.
        EXPECT_EQ(outcome.text.find(c.text), 0u) << c.move << ": " << outcome.text;
        // The one call is IsAllowed. The engine is asked even when the board already shows that
        // the square is empty, and UserMove must not follow.
        EXPECT_EQ(Double.calls.size(), 1u) << "nothing is played after a refusal";
        EXPECT_EQ(game.turn.halfMoves, 1);
    }
}

TEST(GamePlayDouble, TheComputersCastlingIsTheKingsMove) {
    // The engine reports castling by the rook's and the king's squares; the
    // board after it tells the king's move. The computer has white here.
    GameRecord game = ResetDouble("4k3/8/8/8/8/8/8/4K2R w K - 0 1", false, 0);
    // The king has gone from e1 to g1 and the rook from h1 to f1. Read literally, the squares 8
    // and 6 would be a rook move h1f1, so the front end has to compare the boards before and after
    // the search.
    Double.afterSearch = CellsOfPosition(Fen("4k3/8/8/8/8/8/8/5RK1 b - - 0 1"), false);
    Double.compFrom = 8; // h1: column 8 of the engine's row 8, plus one
    Double.compTo = 6;   // f1
    const ComputerMoveOutcome outcome = PlayComputerMove(DoubleApi(), game);
    ASSERT_TRUE(outcome.moved) << outcome.problem;
    EXPECT_TRUE(outcome.facts.castling);
    EXPECT_EQ(CoordinateText(outcome.facts.move), "e1g1");
    EXPECT_EQ(outcome.facts.san, "O-O");
    EXPECT_EQ(game.end, GameEnd::None);
}

TEST(GamePlayDouble, TheComputerWithoutAMoveIsJudgedFromTheBoard) {
    struct Case {
        const char* fen; // the computer (black) to move
        GameEnd end;
    };
    // In the first two cases the queen on f7 shuts in the king on h8 and the pawns are blocked,
    // which leaves d4xe3 alone in the first and two captures on d3, from c4 and from e4, in the
    // second. In the third the king on h8 has free squares, so the refusal is the engine's own.
    // The last two differ in the check: the queen on b6 takes every square from the king on a8
    // without attacking it, the one on b7 gives mate.
    const Case cases[] = {
        {"7k/5Q2/8/8/3pP3/3B4/8/K7 b - e3 0 1", GameEnd::ComputerOnlyEnPassant},
        {"7k/5Q2/8/8/2pPp3/2N1N3/8/K7 b - d3 0 1", GameEnd::ComputerOnlyEnPassantMoves},
        {"7k/8/8/8/8/8/8/K7 b - - 0 1", GameEnd::ComputerRulesRefuse},
        {"k7/8/1Q6/8/8/8/8/4K3 b - - 0 1", GameEnd::ComputerStalemated},
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", GameEnd::ComputerCheckmated},
    };
    for (const Case& c : cases) {
        GameRecord game = ResetDouble(c.fen, true, 1);
        // The player's double step that allows en passant was seen by the game.
        HalfMoveRecord doubleStep;
        doubleStep.byPlayer = true;
        doubleStep.moved = true;
        doubleStep.enPassantFile = Fen(c.fen).enPassantFile;
        game.moves.push_back(doubleStep);
        // The board stays the same through the search, because ResetDouble made afterSearch equal
        // to cells; this state alone says that no move was found.
        Double.stateAfterSearch = answer::StateComputerHasNoMove;
        const ComputerMoveOutcome outcome = PlayComputerMove(DoubleApi(), game);
        EXPECT_FALSE(outcome.moved) << c.fen;
        EXPECT_EQ(game.end, c.end) << c.fen;
        // The half-move count has to keep step with the engine's own. The search counts as
        // half-move 2 although nothing moved, and a take-back relies on that.
        EXPECT_EQ(game.turn.halfMoves, 2) << "the engine records the search all the same";
        // Taken back, the player's move goes with the search that found nothing.
        EXPECT_EQ(TakeBack(DoubleApi(), game), TakeBackResult::TakenNoAnswer) << c.fen;
        // The end was judged for a position that is now gone, so the take-back must clear it or
        // the game would refuse further moves.
        EXPECT_EQ(game.end, GameEnd::None);
    }
}

TEST(GamePlayDouble, TheEnginesGameOverVerdictsAreToldInChessTerms) {
    struct Case {
        const char* fen;
        std::int32_t verdict;
        GameEnd end;
    };
    // The engine says only which side is stuck; mate or stalemate follows from whether that side's
    // king is attacked. With the black king on b3, a queen on b2 attacks a1 and mates, while a
    // queen on c2 covers a2, b1 and b2 without giving check. In the third case the stuck side is
    // the computer, although white is to move.
    const Case cases[] = {
        {"8/8/8/8/8/1k6/1q6/K7 w - - 0 1", answer::OverPlayerStuck, GameEnd::PlayerCheckmated},
        {"8/8/8/8/8/1k6/2q5/K7 w - - 0 1", answer::OverPlayerStuck, GameEnd::PlayerStalemated},
        {"k7/8/1Q6/8/8/8/8/4K3 w - - 0 1", answer::OverComputerStuck, GameEnd::ComputerStalemated},
    };
    for (const Case& c : cases) {
        GameRecord game = ResetDouble(c.fen, true, 0);
        Double.verdict = c.verdict;
        // The same move serves all the cases, even the third, where a1 is empty: a verdict that
        // the game is over comes before any question about the move itself.
        const PlayerMoveOutcome outcome =
            PlayPlayerMove(DoubleApi(), game, EnglishTexts(), Move("a1a2"));
        EXPECT_EQ(outcome.result, PlayerMoveResult::GameOver) << c.fen;
        EXPECT_EQ(game.end, c.end) << c.fen;
        // A move that meets a finished game is not played, so it must not be counted.
        EXPECT_EQ(game.turn.halfMoves, 0) << c.fen;
    }
}

// ---- The real engine --------------------------------------------------------

namespace {

// LoadPosition hands the real engine a position through a saved game of its
// own, with the player on the colour given and the side to move as in fen.
GameRecord LoadPosition(const char* fen, bool playerWhite, int level = 1) {
    const ChessPosition position = Fen(fen);
    std::vector<ChessPosition> positions{position};
    // The number of half-moves tells whose turn it is: white's when even.
    if ((positions.size() - 1) % 2 != (position.whiteToMove ? 0u : 1u)) {
        positions.push_back(position);
    }
    std::string path;
    std::string reason;
    // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and cannot
    // stand in a function that returns a GameRecord. After a failure the helper goes on and
    // returns the game as it is.
    EXPECT_TRUE(
        WritePrivateFile("fixture.sav", SavedGameText(positions, playerWhite, level), path, reason))
        << reason;
    GameRecord game;
    // The position lands in the engine that the callers then play through their own api value, so
    // a second LoadPosition replaces the first game. Finish with one returned record before
    // loading the next.
    const LoadOutcome outcome = LoadGameFile(LinkedEngineApi(), game, EnglishTexts(), path);
    EXPECT_TRUE(outcome.loaded) << outcome.reason;
    RemovePrivateFile(path);
    return game;
}

} // namespace

TEST(GamePlayEngine, BlackPlaysInRealCoordinates) {
    const EngineApi api = LinkedEngineApi();
    for (int level : {0, 1, 2}) {
        GameRecord game;
        NewGame(api, game, false, level);
        // Squares alone are compared. The player has black here, so this fails if the engine's
        // turned board is not turned back to real ranks.
        EXPECT_EQ(CurrentPosition(api, game).square, StartPosition().square);
        const ComputerMoveOutcome opening = PlayComputerMove(api, game);
        ASSERT_TRUE(opening.moved) << opening.problem;
        EXPECT_TRUE(IsWhitePiece(opening.facts.piece)) << opening.facts.san;
        // White's pieces start on ranks 1 and 2. Rank 7 or 8 would mean that the move was reported
        // in the engine's turned rows.
        EXPECT_TRUE(opening.facts.move.from.rank == 1 || opening.facts.move.from.rank == 2);
        // A second board kept by the rules code alone. Each move is first checked against it and
        // then applied to it, so an error in reading the engine's board cannot hide itself.
        ChessPosition expected = StartPosition();
        ASSERT_TRUE(IsLegalMove(expected, opening.facts.move)) << opening.facts.san;
        ApplyMove(expected, opening.facts.move);
        // The player answers e7e5 or, where that is not possible, a legal move of black's.
        ChessMove answer = Move("e7e5");
        if (!IsLegalMove(expected, answer)) {
            answer = LegalMoves(expected).front();
        }
        const PlayerMoveOutcome played = PlayPlayerMove(api, game, EnglishTexts(), answer);
        ASSERT_EQ(played.result, PlayerMoveResult::Played) << played.text;
        ApplyMove(expected, answer);
        EXPECT_EQ(CurrentPosition(api, game).square, expected.square);
        // The computer's next move is white's again, legal in the real position.
        const ComputerMoveOutcome second = PlayComputerMove(api, game);
        ASSERT_TRUE(second.moved) << second.problem;
        EXPECT_TRUE(IsWhitePiece(second.facts.piece));
        EXPECT_TRUE(IsLegalMove(expected, second.facts.move)) << second.facts.san;
        ChessMove read;
        // The notation is read back against the position before the move, which fails if it names
        // no legal move or is ambiguous.
        EXPECT_TRUE(ParseSan(expected, second.facts.san, read)) << second.facts.san;
        EXPECT_EQ(game.moves.size(), 3u);
        const std::vector<std::string> listed = NumberedMoves(game);
        // Three half-moves make two numbered lines: the computer's opening with the player's
        // answer, then the computer's second move alone.
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0], "1. " + opening.facts.san + " " + played.facts.san);
        EXPECT_EQ(listed[1], "2. " + second.facts.san);
        // Take-back: the player's move and the computer's answer.
        EXPECT_EQ(TakeBack(api, game), TakeBackResult::TakenBack);
        // Three half-moves less two leave 1: the opening stands and black, the player, is to move
        // again.
        EXPECT_EQ(game.turn.halfMoves, 1);
        EXPECT_FALSE(ComputerToMove(game.turn));
    }
}

TEST(GamePlayEngine, AWholeGameAsBlackFollowsTheRulesOfChess) {
    // The player (black) plays the first legal move the rules list; every
    // computer move must be a legal white move of the real position, and the
    // notation must name it.
    const EngineApi api = LinkedEngineApi();
    GameRecord game;
    NewGame(api, game, false, 0);
    ChessPosition expected = StartPosition();
    for (int move = 0; move < 60 && game.end == GameEnd::None; ++move) {
        const ComputerMoveOutcome computer = PlayComputerMove(api, game);
        // No move means that the search found none, so there is nothing to compare with the rules.
        if (!computer.moved) {
            break;
        }
        ASSERT_TRUE(computer.problem.empty()) << computer.problem;
        ChessMove read;
        ASSERT_TRUE(ParseSan(expected, computer.facts.san, read)) << computer.facts.san;
        // The notation and the reported move come by different paths out of the same outcome. Both
        // must name the same move before the expected board goes on with it.
        ASSERT_TRUE(SameMove(read, computer.facts.move)) << computer.facts.san;
        ApplyMove(expected, read);
        if (game.end != GameEnd::None) {
            break;
        }
        std::vector<ChessMove> moves = LegalMoves(expected);
        // The game has not ended, so the rules must still give the player a move. An empty list
        // here would be a mate or stalemate that PlayComputerMove missed.
        ASSERT_FALSE(moves.empty());
        // The index moves on by 7 each turn and wraps at the length of the list, which varies the
        // play yet repeats it exactly on every run. On turn 3 with 20 legal moves it is 21 % 20,
        // the second move of the list.
        const ChessMove answer = moves[static_cast<std::size_t>(move * 7) % moves.size()];
        const PlayerMoveOutcome played = PlayPlayerMove(api, game, EnglishTexts(), answer);
        ASSERT_EQ(played.result, PlayerMoveResult::Played)
            << CoordinateText(answer) << ": " << played.text;
        ApplyMove(expected, played.facts.move);
        // Checked after every pair of moves, so that a failure names the turn where the boards
        // parted and not a later one.
        ASSERT_EQ(CurrentPosition(api, game).square, expected.square) << "move " << move;
    }
}

TEST(GamePlayEngine, GameEndsInChessTerms) {
    const EngineApi api = LinkedEngineApi();
    struct Case {
        const char* fen;
        bool playerWhite;
        const char* move;
        GameEnd end;
    };
    // Each move leaves the computer without an answer. After e2e4 the pawn on d4 is blocked by the
    // bishop and could only take on e3. The two mates are the same back-rank mate with the colours
    // exchanged, so a mix-up of sides or ranks shows in one of them.
    const Case cases[] = {
        // The engine never captures en passant: here that is the only legal move.
        {"7k/5Q2/8/8/3p4/3B4/4P3/K7 w - - 0 1", true, "e2e4", GameEnd::ComputerOnlyEnPassant},
        // The player mates, as white and as black.
        {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", true, "a1a8", GameEnd::ComputerCheckmated},
        {"r3k3/8/8/8/8/8/5PPP/6K1 b - - 0 1", false, "a8a1", GameEnd::ComputerCheckmated},
        // The player stalemates the computer.
        {"k7/8/8/1Q6/8/8/8/4K3 w - - 0 1", true, "b5b6", GameEnd::ComputerStalemated},
    };
    for (const Case& c : cases) {
        GameRecord game = LoadPosition(c.fen, c.playerWhite);
        const PlayerMoveOutcome played = PlayPlayerMove(api, game, EnglishTexts(), Move(c.move));
        ASSERT_EQ(played.result, PlayerMoveResult::Played) << c.fen << ": " << played.text;
        const ComputerMoveOutcome outcome = PlayComputerMove(api, game);
        EXPECT_FALSE(outcome.moved) << c.fen << " " << outcome.facts.san;
        EXPECT_EQ(game.end, c.end) << c.fen;
        // The search that found nothing is taken back together with the player's move, which this
        // result tells apart from an ordinary take-back of a move and its answer.
        EXPECT_EQ(TakeBack(api, game), TakeBackResult::TakenNoAnswer) << c.fen;
    }
    // The computer mates the player.
    GameRecord mated = LoadPosition("2k4r/8/8/8/8/8/PP6/K7 b - - 0 1", true, 2);
    const ComputerMoveOutcome mate = PlayComputerMove(api, mated);
    ASSERT_TRUE(mate.moved);
    EXPECT_EQ(mate.facts.san, "Rh1#");
    // Here the computer did move, so the end has to be found after its move and not from a failed
    // search. The player's next try must then be answered with GameOver.
    EXPECT_EQ(mated.end, GameEnd::PlayerCheckmated);
    EXPECT_EQ(PlayPlayerMove(api, mated, EnglishTexts(), Move("a2a3")).result,
              PlayerMoveResult::GameOver);
}

TEST(GamePlayEngine, LoadsKeepTheGameWhenTheEngineRefusesAFile) {
    const EngineApi api = LinkedEngineApi();
    GameRecord game;
    NewGame(api, game, true, 2);
    ASSERT_EQ(PlayPlayerMove(api, game, EnglishTexts(), Move("e2e4")).result,
              PlayerMoveResult::Played);
    ASSERT_TRUE(PlayComputerMove(api, game).moved);
    const ChessPosition before = CurrentPosition(api, game);
    std::string path;
    std::string reason;
    // Three lines and no board at all: enough for a head, too short for a position.
    ASSERT_TRUE(WritePrivateFile("broken.sav", "2\r\n0\r\n1\r\n", path, reason)) << reason;
    const LoadOutcome refused = LoadGameFile(api, game, EnglishTexts(), path);
    RemovePrivateFile(path);
    EXPECT_FALSE(refused.loaded);
    EXPECT_NE(refused.reason.find("is not a saved game"), std::string::npos) << refused.reason;
    // Board, half-move count and level are checked apart, since a load that fails halfway could
    // leave the record and the engine telling different games.
    EXPECT_EQ(CurrentPosition(api, game).square, before.square);
    EXPECT_EQ(game.turn.halfMoves, 2);
    EXPECT_EQ(game.level, 2);
    // A saved game of half-move 0, which the engine answers with 0 as it
    // answers a refused file, loads: the head, one position, one record.
    const ChessPosition rook = Fen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    const std::string zero = SavedGameText({rook}, true, 0);
    // Three lines of head, 144 cells for a board of 12 by 12 with its border, and 7 lines for the
    // record make 154.
    ASSERT_EQ(std::count(zero.begin(), zero.end(), '\n'), 3 + 151);
    ASSERT_TRUE(WritePrivateFile("zero.sav", zero, path, reason)) << reason;
    const LoadOutcome loaded = LoadGameFile(api, game, EnglishTexts(), path);
    RemovePrivateFile(path);
    EXPECT_TRUE(loaded.loaded) << loaded.reason;
    EXPECT_EQ(game.turn.halfMoves, 0);
    // The level comes from the file: the game before was played at 2 and the saved one says 0.
    EXPECT_EQ(game.level, 0);
    EXPECT_EQ(CurrentPosition(api, game).square, rook.square);
    RemovePrivateFolder();
}

TEST(GamePlayEngine, DrawsEndTheGameAndTheResultFollowsTheLastMove) {
    const EngineApi api = LinkedEngineApi();
    // The player takes the last piece: king against king, after 1. Ke2 Qd2+.
    std::vector<ChessPosition> positions{Fen("4k3/8/8/8/8/8/8/2q1K3 w - - 0 1")};
    // Each position is built from the one before, so the file holds three positions joined by
    // legal moves and stands at half-move 2, with white to move. The loader can then name both
    // moves in the list.
    for (const char* text : {"e1e2", "c1d2"}) {
        ChessPosition next = positions.back();
        ApplyMove(next, Move(text));
        positions.push_back(next);
    }
    std::string path;
    std::string reason;
    ASSERT_TRUE(WritePrivateFile("draw.sav", SavedGameText(positions, true, 1), path, reason));
    GameRecord game;
    ASSERT_TRUE(LoadGameFile(api, game, EnglishTexts(), path).loaded);
    RemovePrivateFile(path);
    const PlayerMoveOutcome taken = PlayPlayerMove(api, game, EnglishTexts(), Move("e2d2"));
    ASSERT_EQ(taken.result, PlayerMoveResult::Played) << taken.text;
    EXPECT_EQ(game.end, GameEnd::DrawMaterial);
    EXPECT_EQ(GameResult(game), "1/2-1/2");
    // The first line was worked out from the positions in the file, the second from the move just
    // played. The result stands behind the last move, in the line of that move.
    EXPECT_EQ(NumberedMoves(game), (std::vector<std::string>{"1. Ke2 Qd2+", "2. Kxd2 1/2-1/2"}));
    EXPECT_FALSE(PlayComputerMove(api, game).moved) << "the computer does not move after a draw";
    EXPECT_EQ(PlayPlayerMove(api, game, EnglishTexts(), Move("d2d3")).result,
              PlayerMoveResult::GameOver);
    // A take-back reopens the game.
    EXPECT_EQ(TakeBack(api, game), TakeBackResult::TakenBack);
    EXPECT_EQ(game.end, GameEnd::None);
    // The record holds the starting position and one more for each move. A take-back has to
    // shorten both lists together, or later moves would be read against the wrong board.
    EXPECT_EQ(game.positions.size(), game.moves.size() + 1);
    // Mates: the computer's search that found nothing is no "--" but the
    // result; an end by the computer's own rules has none and no "--" either.
    struct Case {
        const char* fen;
        bool playerWhite;
        const char* move;
        const char* listed;
    };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", true, "a1a8", "Ra8# 1-0"},
        {"r3k3/8/8/8/8/8/5PPP/6K1 b - - 0 1", false, "a8a1", "Ra1# 0-1"},
        {"7k/5Q2/8/8/3p4/3B4/4P3/K7 w - - 0 1", true, "e2e4", "1. e4"},
    };
    for (const Case& c : cases) {
        GameRecord mate = LoadPosition(c.fen, c.playerWhite);
        ASSERT_EQ(PlayPlayerMove(api, mate, EnglishTexts(), Move(c.move)).result,
                  PlayerMoveResult::Played);
        EXPECT_FALSE(PlayComputerMove(api, mate).moved);
        const std::string last = NumberedMoves(mate).back();
        // Only the tail is compared, because the number before the move depends on how the
        // position was loaded. In the last case the tail is the whole line, which shows that
        // neither a result nor a "--" was added.
        EXPECT_EQ(last.substr(last.size() - std::string(c.listed).size()), c.listed) << last;
    }
    RemovePrivateFolder();
}

namespace {

// PlayOn plays the game on up to the half-move given or its end, the player
// choosing among his legal moves by pick.
void PlayOn(const EngineApi& api, GameRecord& game, int halfMoves, std::size_t pick) {
    while (game.end == GameEnd::None && game.turn.halfMoves < halfMoves) {
        if (ComputerToMove(game.turn)) {
            PlayComputerMove(api, game);
            // When the computer finds no move, PlayComputerMove sets the end and the loop stops at
            // its condition.
            continue;
        }
        const std::vector<ChessMove> moves = LegalMoves(CurrentPosition(api, game));
        bool played = false;
        // The engine may refuse a move that the rules allow, so others are tried, each 7 further
        // on: with pick 3 and 20 moves the order is 3, 10, 17, 4. The step is also taken after a
        // success, so the next turn starts elsewhere in its list.
        for (std::size_t i = 0; i < moves.size() && !played; ++i, pick += 7) {
            played = PlayPlayerMove(api, game, EnglishTexts(), moves[pick % moves.size()]).result ==
                     PlayerMoveResult::Played;
        }
        // A turn without a move played is accepted only if the attempt showed that the game is
        // over; otherwise the loop could spin forever. ASSERT leaves PlayOn, not the test that
        // called it.
        ASSERT_TRUE(played || game.end != GameEnd::None);
    }
}

} // namespace

TEST(GamePlayEngine, AResignationIsThePlayersLossUntilATakeBack) {
    const EngineApi api = LinkedEngineApi();
    for (const bool white : {true, false}) {
        GameRecord game;
        // A record on which NewGame has not been called yet has nothing to resign.
        EXPECT_FALSE(Resign(game)) << "no game to resign";
        NewGame(api, game, white, 0);
        // With the player black, the computer has white and must open before the player can
        // answer.
        if (!white) {
            PlayComputerMove(api, game);
        }
        ASSERT_EQ(PlayPlayerMove(api, game, EnglishTexts(), Move(white ? "e2e4" : "e7e5")).result,
                  PlayerMoveResult::Played);
        PlayComputerMove(api, game);
        ASSERT_TRUE(Resign(game));
        EXPECT_FALSE(Resign(game)) << "a game ends once";
        EXPECT_EQ(game.end, GameEnd::PlayerResigned);
        EXPECT_EQ(Say(EnglishTexts(), EndText(game.end)), "You resigned: the computer wins.");
        // The result is written from white's side, so a player with white who resigns gives 0-1.
        const std::string result = white ? "0-1" : "1-0";
        EXPECT_EQ(GameResult(game), result);
        const std::string last = NumberedMoves(game).back();
        // One character more than the result is cut off, so that the space before it is checked
        // too.
        EXPECT_EQ(last.substr(last.size() - result.size() - 1), " " + result) << last;
        EXPECT_EQ(PlayPlayerMove(api, game, EnglishTexts(), Move(white ? "d2d4" : "d7d5")).result,
                  PlayerMoveResult::GameOver);
        EXPECT_EQ(TakeBack(api, game), TakeBackResult::TakenBack);
        EXPECT_EQ(game.end, GameEnd::None) << "a take-back reopens the game";
    }
}

TEST(GamePlayEngine, ALoadedGameListsEveryMoveAsPlayedAndSaysWhereAFileWasEdited) {
    const EngineApi api = LinkedEngineApi();
    for (bool playerWhite : {true, false}) {
        GameRecord game;
        NewGame(api, game, playerWhite, 0);
        PlayOn(api, game, 60, 3);
        std::string path;
        std::string reason;
        // The empty file is written for its path; SaveGameFile then fills it.
        ASSERT_TRUE(WritePrivateFile("whole.sav", "", path, reason)) << reason;
        ASSERT_TRUE(SaveGameFile(api, EnglishTexts(), path).saved);
        GameRecord loaded;
        // Both records speak for the same engine. Starting another game, with another level, takes
        // the played one out of it, so what is compared below must have come from the file.
        NewGame(api, loaded, true, 1);
        const LoadOutcome outcome = LoadGameFile(api, loaded, EnglishTexts(), path);
        ASSERT_TRUE(outcome.loaded) << outcome.reason;
        EXPECT_EQ(outcome.brokenAt, 0);
        EXPECT_EQ(loaded.firstListed, 0);
        EXPECT_EQ(NumberedMoves(loaded), NumberedMoves(game));
        ASSERT_EQ(loaded.positions.size(), game.positions.size());
        for (std::size_t i = 0; i < game.positions.size(); ++i) {
            EXPECT_EQ(loaded.positions[i].square, game.positions[i].square) << i;
            // The castling rights are not on the squares: a king that went out and came home looks
            // as if it had not moved. They have to agree after every half-move, not just at the
            // end.
            EXPECT_EQ(loaded.positions[i].whiteKingSide, game.positions[i].whiteKingSide) << i;
            EXPECT_EQ(loaded.positions[i].blackQueenSide, game.positions[i].blackQueenSide) << i;
        }
        // By hand: a piece that stands on its square from half-move edit - 1
        // to the end is taken off from half-move edit on; the list starts
        // again there.
        bool read = false;
        const std::string text = testfiles::ReadFileBytes(path, read);
        ASSERT_TRUE(read);
        std::vector<std::string> lines;
        // Each line must end in CR LF, the last one too; then the loop ends with at equal to the
        // length of the text.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        const int last = game.turn.halfMoves;
        // The search below starts three half-moves before the end and goes down to 3, so the game
        // must be long enough to leave it some room.
        ASSERT_GT(last, 8);
        int edit = last - 3;
        // The index, from 0, of one cell in the lines: three lines of head, 144 for each earlier
        // position, then rows of 12 with a border of two before the first row and column. Column
        // 1, row 1 of position 0 is 3 + 2 * 12 + 2, which is 29.
        auto line = [](int h, int column, int row) {
            return static_cast<std::size_t>(3 + h * 144 + (row + 1) * 12 + column + 1);
        };
        int column = 0;
        int row = 0;
        // Goes back from the latest half-move until some piece qualifies. Column 0 means nothing
        // found, as real columns start at 1.
        for (; edit > 2 && column == 0; --edit) {
            for (int c = 1; c <= 8 && column == 0; ++c) {
                for (int r = 1; r <= 8 && column == 0; ++r) {
                    const int code = std::stoi(lines[line(edit, c, r)]);
                    // Empty cells have nothing to clear, and kings are passed over so that every
                    // edited position keeps both of them.
                    bool stays = code != 0 && code != PlayerKing && code != ComputerKing;
                    // The test starts at edit - 1 because the piece must be there just before it
                    // vanishes. Had it only arrived at edit, clearing it would not take it off a
                    // square where it had stood.
                    for (int h = edit - 1; h <= last && stays; ++h) {
                        stays = lines[line(h, c, r)] == lines[line(edit, c, r)];
                    }
                    if (stays) {
                        column = c;
                        row = r;
                    }
                }
            }
        }
        ++edit; // the loop stepped once past the half-move found
        ASSERT_NE(column, 0) << "no piece but a king stands still at the end";
        std::string edited;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bool cleared = false;
            for (int h = edit; h <= last; ++h) {
                // The piece goes from every position up to the last. Cleared in one position alone
                // it would come back in the next, and the file would be broken in two places.
                cleared = cleared || i == line(h, column, row);
            }
            edited += (cleared ? std::string("0") : lines[i]) + "\r\n";
        }
        RemovePrivateFile(path);
        ASSERT_TRUE(WritePrivateFile("edited.sav", edited, path, reason)) << reason;
        const LoadOutcome broken = LoadGameFile(api, loaded, EnglishTexts(), path);
        RemovePrivateFile(path);
        ASSERT_TRUE(broken.loaded) << broken.reason;
        EXPECT_EQ(broken.brokenAt, edit);
        EXPECT_EQ(loaded.firstListed, edit);
        // The list starts from the position at edit, so the moves that lead there are gone: with
        // 60 half-moves and an edit at 57, the moves 58, 59 and 60 remain.
        EXPECT_EQ(loaded.moves.size(), static_cast<std::size_t>(last - edit));
    }
    RemovePrivateFolder();
}

TEST(GamePlayEngine, APgnSaveLoadsBackAndTheGameGoesOnAgainstTheComputer) {
    const EngineApi api = LinkedEngineApi();
    // Six rounds meet each pairing of two colours and three levels once, as round % 2 and round %
    // 3 do not repeat together before that.
    for (int round = 0; round < 6; ++round) {
        GameRecord game;
        NewGame(api, game, round % 2 == 0, round % 3);
        // The lengths run 20, 37, 54 and so on to 105. The step is odd, so the parity follows the
        // colour: round 1 has the player black and stops at 37, with black to move. A game that
        // has not ended is thus saved on the player's turn.
        PlayOn(api, game, 20 + 17 * round, static_cast<std::size_t>(round));
        std::string path;
        std::string reason;
        ASSERT_TRUE(WritePrivateFile("game.pgn", "", path, reason)) << reason;
        ASSERT_TRUE(SavePgnFile(game, EnglishTexts(), path, "Tester").saved);
        bool read = false;
        const std::string text = testfiles::ReadFileBytes(path, read);
        EXPECT_NE(text.find(game.turn.playerWhite ? "[White \"Tester\"]" : "[Black \"Tester\"]"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("[Result \"" + GameResult(game) + "\"]"), std::string::npos);
        GameRecord loaded;
        // The engine is given a new game first, so the moves and the position compared below come
        // from the file.
        NewGame(api, loaded, true, round % 3);
        // Games in a file are counted from 1.
        const PgnLoadOutcome outcome = LoadPgnFile(api, loaded, EnglishTexts(), path, 1);
        RemovePrivateFile(path);
        ASSERT_TRUE(outcome.loaded) << outcome.reason << "\n" << text;
        EXPECT_EQ(NumberedMoves(loaded), NumberedMoves(game)) << text;
        EXPECT_EQ(loaded.end, game.end) << text;
        const ChessPosition now = CurrentPosition(api, loaded);
        EXPECT_EQ(now.square, game.positions.back().square);
        // A finished game has no further moves to try, and its end was already compared.
        if (loaded.end != GameEnd::None) {
            continue;
        }
        // The player has the side to move, and the computer answers his move.
        EXPECT_EQ(loaded.turn.playerWhite, now.whiteToMove);
        const int before = loaded.turn.halfMoves;
        // Two half-moves are the player's move and the computer's answer, which shows that the
        // engine itself holds the loaded position and can go on from it.
        PlayOn(api, loaded, before + 2, 1);
        EXPECT_TRUE(loaded.turn.halfMoves == before + 2 || loaded.end != GameEnd::None);
    }
    RemovePrivateFolder();
}

TEST(GamePlayEngine, FenStartsKeepTheirMoveNumbersAndRefusalsKeepTheGame) {
    const EngineApi api = LinkedEngineApi();
    GameRecord game;
    std::string reason;
    ASSERT_TRUE(StartFromFen(api, game, "4k3/8/8/8/8/8/4P3/4K3 b - - 3 12", reason)) << reason;
    // The side to move in the text becomes the player's colour.
    EXPECT_FALSE(game.turn.playerWhite);
    // The text comes back whole, with the counter 3 and the move number 12, neither of which can
    // be read from the board.
    EXPECT_EQ(CurrentFen(api, game), "4k3/8/8/8/8/8/4P3/4K3 b - - 3 12");
    ASSERT_EQ(PlayPlayerMove(api, game, EnglishTexts(), Move("e8d7")).result,
              PlayerMoveResult::Played);
    ASSERT_TRUE(PlayComputerMove(api, game).moved);
    const std::vector<std::string> listed = NumberedMoves(game);
    ASSERT_EQ(listed.size(), 2u);
    // Black's move opens the list, so it stands alone behind "12..." and white's answer begins
    // move 13.
    EXPECT_EQ(listed[0], "12... Kd7");
    EXPECT_EQ(listed[1].substr(0, 4), "13. ");
    EXPECT_NE(CurrentFen(api, game).find(" b - "), std::string::npos);
    EXPECT_EQ(CurrentFen(api, game).substr(CurrentFen(api, game).size() - 3), " 13");
    // En passant open at the start: the engine's player takes it.
    ASSERT_TRUE(StartFromFen(api, game, "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", reason)) << reason;
    const PlayerMoveOutcome passant = PlayPlayerMove(api, game, EnglishTexts(), Move("d4e3"));
    ASSERT_EQ(passant.result, PlayerMoveResult::Played) << passant.text;
    // The engine's search does not take en passant, but the player may. The right comes from the
    // e3 in the start text, since no double step was played in this game.
    EXPECT_TRUE(passant.facts.enPassant);
    // Refused starts and games change nothing.
    const ChessPosition kept = CurrentPosition(api, game);
    const int halfMoves = game.turn.halfMoves;
    EXPECT_FALSE(StartFromFen(api, game, "8/8/8/8/8/8/8/4K3 w - - 0 1", reason));
    EXPECT_EQ(reason, "the start position is impossible: black has no king");
    std::string path;
    // The first three moves are legal; the king cannot go from e1 to e3 in one step. The fault
    // comes late on purpose of the check: moves read before it must not reach the running game.
    ASSERT_TRUE(WritePrivateFile("bad.pgn", "1. e4 e5 2. Ke3 *\n", path, reason)) << reason;
    const PgnLoadOutcome refused = LoadPgnFile(api, game, EnglishTexts(), path, 1);
    EXPECT_FALSE(refused.loaded);
    EXPECT_NE(refused.reason.find("move 2 (white): Ke3 is not a legal move"), std::string::npos)
        << refused.reason;
    // The same file is asked for a second game, so it may be removed only after this call.
    const PgnLoadOutcome missing = LoadPgnFile(api, game, EnglishTexts(), path, 2);
    EXPECT_NE(missing.reason.find("holds 1 game, no game 2"), std::string::npos) << missing.reason;
    RemovePrivateFile(path);
    EXPECT_EQ(CurrentPosition(api, game).square, kept.square);
    EXPECT_EQ(game.turn.halfMoves, halfMoves);
    RemovePrivateFolder();
}

TEST(GamePlayEngine, AHintIsTheEnginesOwnChoiceAndLeavesTheGameExactlyAsItWas) {
    // The player who follows every hint plays the game the engine plays for
    // his colour: played again with the colours exchanged, the computer's
    // moves are the hints.
    const EngineApi api = LinkedEngineApi();
    for (int level : {0, 1, 2}) {
        for (bool playerWhite : {true, false}) {
            GameRecord game;
            NewGame(api, game, playerWhite, level);
            std::vector<ChessMove> hints;
            std::vector<ChessMove> answers;
            // At most 16 half-moves, which gives up to eight hints and eight answers for each
            // pairing of level and colour.
            while (game.end == GameEnd::None && game.turn.halfMoves < 16) {
                if (ComputerToMove(game.turn)) {
                    const ComputerMoveOutcome answer = PlayComputerMove(api, game);
                    if (answer.moved) {
                        answers.push_back(answer.facts.move);
                    }
                    continue;
                }
                std::string before;
                std::string after;
                std::string path;
                std::string reason;
                ASSERT_TRUE(WritePrivateFile("before.sav", "", path, reason)) << reason;
                // The engine's own save is the widest view of its state that the exports give.
                // Comparing the bytes before and after the hint catches changes that the visible
                // board would not show.
                ASSERT_EQ(api.ChessSave(path.c_str()), 1);
                bool read = false;
                before = testfiles::ReadFileBytes(path, read);
                const HintOutcome hint = HintMove(api, game);
                ASSERT_TRUE(hint.found) << hint.reason;
                EXPECT_TRUE(hint.restored);
                ASSERT_EQ(api.ChessSave(path.c_str()), 1);
                after = testfiles::ReadFileBytes(path, read);
                RemovePrivateFile(path);
                ASSERT_EQ(before, after) << "the hint changed the engine's game";
                hints.push_back(hint.move);
                const PlayerMoveOutcome played = PlayPlayerMove(api, game, EnglishTexts(), hint.move);
                ASSERT_EQ(played.result, PlayerMoveResult::Played) << hint.san << played.text;
            }
            GameRecord exchanged;
            // The computer now has the colour the player had. With the player white at first, the
            // hints are half-moves 1, 3, 5 and so on, and the computer must find these moves
            // itself while the old answers are played against it.
            NewGame(api, exchanged, !playerWhite, level);
            std::size_t nextHint = 0;
            std::size_t nextAnswer = 0;
            // Runs until every hint has been met. The answers are fed in their old order, so each
            // search sees the same course of the game in which its hint was given; this holds as
            // long as the engine chooses alike in both games.
            while (nextHint < hints.size()) {
                if (ComputerToMove(exchanged.turn)) {
                    const ComputerMoveOutcome own = PlayComputerMove(api, exchanged);
                    ASSERT_TRUE(own.moved);
                    EXPECT_TRUE(SameMove(own.facts.move, hints[nextHint]))
                        << "level " << level << " hint " << nextHint << ": "
                        << CoordinateText(hints[nextHint]) << " but the engine plays "
                        << CoordinateText(own.facts.move);
                    ++nextHint;
                    continue;
                }
                // The answers must last as long as there are hints left. Running out would mean
                // that the two games no longer alternate in the same way.
                ASSERT_LT(nextAnswer, answers.size());
                ASSERT_EQ(PlayPlayerMove(api, exchanged, EnglishTexts(), answers[nextAnswer++]).result,
                          PlayerMoveResult::Played);
            }
        }
    }
    RemovePrivateFolder();
}

TEST(GamePlayEngine, RedoPlaysTheMovesTakenBackUntilAnotherMoveIsMade) {
    const EngineApi api = LinkedEngineApi();
    GameRecord game;
    NewGame(api, game, true, 1);
    ChessMove move;
    // A new game has nothing to redo.
    EXPECT_FALSE(NextRedo(game, move));
    for (const char* text : {"e2e4", "d2d4"}) {
        ASSERT_EQ(PlayPlayerMove(api, game, EnglishTexts(), Move(text)).result,
                  PlayerMoveResult::Played);
        ASSERT_TRUE(PlayComputerMove(api, game).moved);
    }
    ASSERT_EQ(TakeBack(api, game), TakeBackResult::TakenBack);
    ASSERT_EQ(TakeBack(api, game), TakeBackResult::TakenBack);
    // The latest taken back first: e2e4, then d2d4.
    for (const char* text : {"e2e4", "d2d4"}) {
        // NextRedo gives the player's moves alone: the call after the computer's answer yields
        // d2d4, not that answer. The computer's replies are searched afresh.
        ASSERT_TRUE(NextRedo(game, move));
        EXPECT_EQ(CoordinateText(move), text);
        // Playing the very move that was offered uses it up and keeps the rest, so d2d4 is still
        // there on the next pass.
        ASSERT_EQ(PlayPlayerMove(api, game, EnglishTexts(), move).result, PlayerMoveResult::Played);
        ASSERT_TRUE(PlayComputerMove(api, game).moved);
    }
    EXPECT_FALSE(NextRedo(game, move));
    ASSERT_EQ(TakeBack(api, game), TakeBackResult::TakenBack);
    ASSERT_EQ(TakeBack(api, game), TakeBackResult::TakenBack);
    // Two moves wait to be redone, e2e4 first. A different move starts another course of the game,
    // where the waiting ones no longer belong, so both must be dropped.
    ASSERT_EQ(PlayPlayerMove(api, game, EnglishTexts(), Move("c2c4")).result,
              PlayerMoveResult::Played);
    EXPECT_FALSE(NextRedo(game, move)) << "another move ends the redo";
}
