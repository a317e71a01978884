// Whole games through the UCI session as a GUI sends them: the position list
// grows by the engine's reply and the opponent's move, and the session
// continues the engine's game; the same game replayed from scratch at every
// move (ucinewgame, the whole list) gives the same moves, and the engine's
// board is the game's position after each of them.
#include "BoardMapping.h"
#include "ChessRules.h"
#include "EngineBoard.h"
#include "EngineGame.h"
#include "LinkedEngine.h"
#include "MoveNotation.h"
#include "TempFiles.h"
#include "UciDriving.h"
#include "UciSession.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using ucidrive::Go;
using ucidrive::PositionCommand;

// Two sessions play each seeded game. The first gets a growing move list, while a separate
// ChessGame checks every move and supplies the expected board; the second is asked again at each
// recorded turn after ucinewgame and must repeat the first one's replies.
TEST(UciSessionGame, ContinuedAndFromScratchGiveTheSameMovesAndPositions) {
    frontend::SetTemporaryPrefix("corvane-uci-session-test-");
    const frontend::EngineApi api = frontend::LinkedEngineApi();
    struct Case {
        bool engineWhite;
        int level;
        unsigned seed;
    };
    for (const Case& c : {Case{true, 0, 21u}, Case{false, 1, 22u}, Case{true, 2, 23u}}) {
        const std::string level = "setoption name Level value " + std::to_string(c.level);
        std::mt19937 random(c.seed);
        std::ostringstream out;
        uci::UciSession* session = uci::StartUci(api, out);
        uci::UciLine(*session, level);
        uci::ChessGame game = uci::NewGame(frontend::StartPosition(), frontend::StartPosition());
        std::vector<std::string> moves;
        std::vector<std::size_t> turns;
        // Level 2 plays at most 30 half-moves, the other levels 60.
        for (int ply = 0; ply < (c.level == 2 ? 30 : 60); ++ply) {
            const std::vector<frontend::ChessMove> legal = frontend::LegalMoves(uci::Current(game));
            // Mate or stalemate ends the game early; stopping here also keeps the modulo below
            // from dividing by zero.
            if (legal.empty()) {
                break;
            }
            // Drawn on the engine's turns too, where the parsed bestmove then overwrites it, so
            // each half-move uses one draw.
            frontend::ChessMove move = legal[random() % legal.size()];
            if (uci::Current(game).whiteToMove == c.engineWhite) {
                // The count before the reply is both the length of the list to send and the index
                // of the reply in moves: 1, 3, 5 when the engine is black.
                turns.push_back(moves.size());
                const std::string best = Go(*session, out, PositionCommand(moves, moves.size()));
                ASSERT_TRUE(frontend::ParseCoordinateMove(best, move)) << out.str();
                ASSERT_TRUE(frontend::IsLegalMove(uci::Current(game), move)) << best;
            }
            std::string reason;
            ASSERT_TRUE(uci::PlayChecked(game, move, reason)) << reason;
            moves.push_back(frontend::CoordinateText(move));
            // True only right after the engine's own move: turn 4 is checked when moves holds 5.
            // After the opponent's move the session has not yet been sent the new position.
            if (turns.size() > 0 && turns.back() + 1 == moves.size() &&
                uci::UciEngineLink(*session).holds) {
                EXPECT_EQ(frontend::ReadEngineBoard(api).cell,
                          frontend::CellsOfPosition(uci::Current(game), !c.engineWhite).cell)
                    << "after " << moves.back();
            }
        }
        // Copied while the session still exists, because EndUci comes before the checks.
        const uci::EngineLink link = uci::UciEngineLink(*session);
        uci::EndUci(session);
        EXPECT_EQ(link.handedOver, 1) << "level " << c.level;
        // The first turn hands the position over and each later one continues it, so 30 turns give
        // 29.
        EXPECT_EQ(link.continued, static_cast<long>(turns.size()) - 1) << "level " << c.level;

        session = uci::StartUci(api, out);
        uci::UciLine(*session, level);
        for (std::size_t turn : turns) {
            uci::UciLine(*session, "ucinewgame");
            EXPECT_EQ(Go(*session, out, PositionCommand(moves, turn)), moves[turn])
                << "half-move " << turn;
        }
        // Zero shows that no replayed answer came from a continued game, which keeps the two runs
        // independent.
        EXPECT_EQ(uci::UciEngineLink(*session).continued, 0);
        uci::EndUci(session);
    }
}
