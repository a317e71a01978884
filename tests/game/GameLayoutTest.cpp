// The board's place at every screen size, the square under a point, and the
// mapping of the squares on the screen to the engine's board and real chess.
#include <gtest/gtest.h>

#include "layout/BoardLayout.h"

namespace {

using game::BoardGeometry;
using game::ChessSquare;
using game::EngineSquare;
using game::ViewSquare;

struct ClientCase {
    int Width;
    int Height;
};

// The three screen sizes, sizes scaled down to a small work area, and odd shapes.
const ClientCase ClientSizes[] = {{800, 600},  {1024, 768}, {1280, 1024}, {640, 480},
                                  {1000, 750}, {801, 599},  {1600, 500},  {500, 900}};

TEST(GameLayout, BoardPanelAndStatusShareTheClientWithoutOverlap) {
    for (const ClientCase& c : ClientSizes) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        const BoardGeometry g = game::LayoutBoard(c.Width, c.Height);
        EXPECT_GT(g.Square, 20);
        EXPECT_EQ(g.Board.Width, 8 * g.Square);
        EXPECT_EQ(g.Board.Height, 8 * g.Square);
        // The coordinates fit beside and below the board.
        EXPECT_GE(g.Board.Left, g.Margin);
        EXPECT_LE(g.Board.Top + g.Board.Height + g.Margin, g.Status.Top);
        // The panel lies right of the board's coordinates, at least a quarter wide.
        EXPECT_GE(g.Panel.Left, g.Board.Left + g.Board.Width);
        EXPECT_GE(g.Panel.Width, c.Width / 4 - g.Margin);
        EXPECT_LE(g.Panel.Left + g.Panel.Width, c.Width);
        EXPECT_LE(g.Panel.Top + g.Panel.Height, g.Status.Top);
        // The status line is the bottom strip of the whole width.
        EXPECT_EQ(g.Status.Left, 0);
        EXPECT_EQ(g.Status.Width, c.Width);
        EXPECT_EQ(g.Status.Top + g.Status.Height, c.Height);
    }
}

TEST(GameLayout, LargerScreensGiveLargerSquares) {
    const int small = game::LayoutBoard(800, 600).Square;
    const int middle = game::LayoutBoard(1024, 768).Square;
    const int large = game::LayoutBoard(1280, 1024).Square;
    EXPECT_LT(small, middle);
    EXPECT_LT(middle, large);
    // The pictures are 128 pixels: the largest board never scales them up.
    EXPECT_LE(large, 128);
}

TEST(GameLayout, EveryPixelOfASquareHitsThatSquareAndNothingOutsideHits) {
    for (const ClientCase& c : ClientSizes) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        const BoardGeometry g = game::LayoutBoard(c.Width, c.Height);
        for (int column = 0; column < 8; ++column) {
            for (int row = 0; row < 8; ++row) {
                const game::Rect box = game::SquareRect(g, {column, row});
                const int corners[4][2] = {{box.Left, box.Top},
                                           {box.Left + box.Width - 1, box.Top},
                                           {box.Left, box.Top + box.Height - 1},
                                           {box.Left + box.Width - 1, box.Top + box.Height - 1}};
                for (const auto& corner : corners) {
                    ViewSquare hit{-1, -1};
                    ASSERT_TRUE(game::SquareAt(g, corner[0], corner[1], hit));
                    EXPECT_EQ(hit.column, column);
                    EXPECT_EQ(hit.row, row);
                }
            }
        }
        ViewSquare hit;
        EXPECT_FALSE(game::SquareAt(g, g.Board.Left - 1, g.Board.Top, hit));
        EXPECT_FALSE(game::SquareAt(g, g.Board.Left, g.Board.Top - 1, hit));
        EXPECT_FALSE(game::SquareAt(g, g.Board.Left + g.Board.Width, g.Board.Top, hit));
        EXPECT_FALSE(game::SquareAt(g, g.Board.Left, g.Board.Top + g.Board.Height, hit));
        EXPECT_FALSE(game::SquareAt(g, g.Panel.Left + 1, g.Panel.Top + 1, hit));
    }
}

TEST(GameLayout, TinyClientHasNoSquaresToHit) {
    const BoardGeometry g = game::LayoutBoard(30, 20);
    ViewSquare hit;
    EXPECT_EQ(g.Square, 0);
    EXPECT_FALSE(game::SquareAt(g, 0, 0, hit));
}

struct MappingCase {
    bool White;
    ViewSquare View;
    EngineSquare Engine;
    ChessSquare Chess;
};

// The player's side at the bottom; as black, rank 8 at the bottom and the
// files h to a from the left. The kings keep the e-file, the queens the d-file.
const MappingCase Mappings[] = {
    {true, {0, 7}, {1, 1}, {1, 1}},  // a1 bottom left
    {true, {7, 7}, {8, 1}, {8, 1}},  // h1 bottom right
    {true, {0, 0}, {1, 8}, {1, 8}},  // a8 top left
    {true, {4, 7}, {5, 1}, {5, 1}},  // the player's king on e1
    {false, {0, 7}, {8, 1}, {8, 8}}, // h8 bottom left
    {false, {7, 7}, {1, 1}, {1, 8}}, // a8 bottom right
    {false, {3, 7}, {5, 1}, {5, 8}}, // the player's king on e8, fourth from the left
    {false, {4, 7}, {4, 1}, {4, 8}}, // the player's queen on d8
    {false, {7, 0}, {1, 8}, {1, 1}}, // a1 top right
};

TEST(GameLayout, ScreenEngineAndChessSquaresMapBothColours) {
    for (const MappingCase& m : Mappings) {
        SCOPED_TRACE(std::string(m.White ? "white " : "black ") + std::to_string(m.View.column) +
                     "," + std::to_string(m.View.row));
        const EngineSquare engine = game::EngineSquareOf(m.View, m.White);
        EXPECT_EQ(engine.column, m.Engine.column);
        EXPECT_EQ(engine.row, m.Engine.row);
        const ChessSquare chess = frontend::ToChessSquare(engine, m.White);
        EXPECT_EQ(chess.file, m.Chess.file);
        EXPECT_EQ(chess.rank, m.Chess.rank);
    }
}

TEST(GameLayout, MappingsRoundTripAndLightSquareIsAtEachPlayersRight) {
    for (const bool white : {true, false}) {
        for (int column = 0; column < 8; ++column) {
            for (int row = 0; row < 8; ++row) {
                const EngineSquare engine = game::EngineSquareOf(ViewSquare{column, row}, white);
                const ViewSquare back = game::ViewSquareOf(engine, white);
                EXPECT_EQ(back.column, column);
                EXPECT_EQ(back.row, row);
                const EngineSquare again = frontend::ToEngineSquare(frontend::ToChessSquare(engine, white), white);
                EXPECT_EQ(again.column, engine.column);
                EXPECT_EQ(again.row, engine.row);
            }
        }
        const EngineSquare bottomRight = game::EngineSquareOf(ViewSquare{7, 7}, white);
        EXPECT_TRUE(game::IsLightSquare(frontend::ToChessSquare(bottomRight, white)));
        const EngineSquare bottomLeft = game::EngineSquareOf(ViewSquare{0, 7}, white);
        EXPECT_FALSE(game::IsLightSquare(frontend::ToChessSquare(bottomLeft, white)));
    }
    EXPECT_FALSE(game::IsLightSquare({1, 1})); // a1
    EXPECT_TRUE(game::IsLightSquare({8, 1}));  // h1
    EXPECT_TRUE(game::IsLightSquare({1, 8}));  // a8
    EXPECT_TRUE(game::IsLightSquare({4, 1}));  // d1, the white queen's square
    EXPECT_FALSE(game::IsLightSquare({5, 1})); // e1, the white king's square
    EXPECT_FALSE(game::IsLightSquare({4, 8})); // d8, the black queen's square
}

TEST(GameLayout, AFlippedBoardShowsEachSquareTurnedRound) {
    // Flipped, the player's home row is at the top and a1 at the top right for white.
    const struct {
        bool White;
        ViewSquare View;
        ChessSquare Chess;
    } corners[] = {{true, {7, 0}, {1, 1}}, {true, {0, 7}, {8, 8}}, {false, {0, 0}, {1, 8}}, {false, {7, 7}, {8, 1}}};
    for (const auto& c : corners) {
        const ChessSquare chess = frontend::ToChessSquare(game::EngineSquareOf(c.View, c.White, true), c.White);
        EXPECT_EQ(chess.file, c.Chess.file);
        EXPECT_EQ(chess.rank, c.Chess.rank);
    }
    for (const bool white : {true, false}) {
        for (int column = 0; column < 8; ++column) {
            for (int row = 0; row < 8; ++row) {
                const EngineSquare engine = game::EngineSquareOf(ViewSquare{column, row}, white, true);
                const ViewSquare back = game::ViewSquareOf(engine, white, true);
                EXPECT_EQ(back.column, column);
                EXPECT_EQ(back.row, row);
                const ViewSquare plain = game::ViewSquareOf(engine, white);
                EXPECT_EQ(plain.column, 7 - column);
                EXPECT_EQ(plain.row, 7 - row);
            }
        }
    }
}

TEST(GameLayout, EngineSquareNumbers) {
    EXPECT_EQ(frontend::PlayerSquareNumber({1, 8}), 0);
    EXPECT_EQ(frontend::PlayerSquareNumber({8, 1}), 63);
    EXPECT_EQ(frontend::PlayerSquareNumber({5, 2}), 52);
    const struct {
        int Number;
        bool Valid;
        EngineSquare Square;
    } cases[] = {{1, true, {1, 8}}, {64, true, {8, 1}}, {53, true, {5, 2}},
                 {0, false, {}},    {65, false, {}},    {-1, false, {}}};
    for (const auto& c : cases) {
        EngineSquare square;
        EXPECT_EQ(frontend::SquareOfComputerNumber(c.Number, square), c.Valid) << c.Number;
        if (c.Valid) {
            EXPECT_EQ(square.column, c.Square.column);
            EXPECT_EQ(square.row, c.Square.row);
            EXPECT_EQ(frontend::PlayerSquareNumber(square) + 1, c.Number);
        }
    }
}

} // namespace
