// The engine's board as real chess, for both colours of the player: squares,
// the square numbers of the exports, pieces, and the moves whose squares
// matter most (castling both ways, en passant, promotion).
#include "BoardMapping.h"
#include "ChessRules.h"
#include "MoveNotation.h"
#include "PositionFixtures.h"

#include <gtest/gtest.h>

using namespace frontend;
using fixtures::Fen;
using fixtures::Named;

TEST(BoardMapping, SquaresAndTheEngineNumbersForBothColours) {
    struct Case {
        const char* square;
        bool playerWhite;
        int column, row;
        std::int32_t playerNumber; // ChessIsAllowed / ChessUserMove, 0..63
    };
    const Case cases[] = {
        // The player's home row 1 is rank 1 with white, rank 8 with black.
        {"a1", true, 1, 1, 56},  {"h1", true, 8, 1, 63},  {"a8", true, 1, 8, 0},
        {"e2", true, 5, 2, 52},  {"e4", true, 5, 4, 36},  {"d6", true, 4, 6, 19},
        {"a8", false, 1, 1, 56}, {"h8", false, 8, 1, 63}, {"a1", false, 1, 8, 0},
        {"e7", false, 5, 2, 52}, {"e5", false, 5, 4, 36}, {"d3", false, 4, 6, 19},
        {"e1", false, 5, 8, 4},  {"e8", false, 5, 1, 60},
    };
    for (const Case& c : cases) {
        const EngineSquare engine = ToEngineSquare(Named(c.square), c.playerWhite);
        EXPECT_EQ(engine.column, c.column) << c.square << " " << c.playerWhite;
        EXPECT_EQ(engine.row, c.row) << c.square << " " << c.playerWhite;
        EXPECT_EQ(PlayerSquareNumber(engine), c.playerNumber) << c.square;
        EXPECT_EQ(SquareName(ToChessSquare(engine, c.playerWhite)), c.square);
        // The computer-move calls answer the same square plus one.
        EngineSquare back;
        ASSERT_TRUE(SquareOfComputerNumber(c.playerNumber + 1, back)) << c.square;
        EXPECT_TRUE(SameSquare(back, engine)) << c.square;
    }
    EngineSquare unused;
    for (std::int32_t outside : {0, 65, -1}) {
        EXPECT_FALSE(SquareOfComputerNumber(outside, unused)) << outside;
    }
}

TEST(BoardMapping, TheEnginesStartIsTheChessStartInBothColours) {
    // The engine's new game: the player's pieces on rows 1 and 2, the kings on
    // column 5 and the queens on column 4, whatever the colour.
    EngineCells cells;
    const std::int32_t back[8] = {Rook, Knight, Bishop, Queen, 0, Bishop, Knight, Rook};
    for (int column = 1; column <= 8; ++column) {
        const std::int32_t piece = column == 5 ? 0 : back[column - 1];
        SetCell(cells, {column, 1}, column == 5 ? PlayerKing : -piece);
        SetCell(cells, {column, 2}, -Pawn);
        SetCell(cells, {column, 7}, Pawn);
        SetCell(cells, {column, 8}, column == 5 ? ComputerKing : piece);
    }
    for (bool playerWhite : {true, false}) {
        const ChessPosition position = PositionOfCells(cells, playerWhite, true);
        EXPECT_EQ(position.square, StartPosition().square) << playerWhite;
        EXPECT_TRUE(position.whiteKingSide && position.whiteQueenSide && position.blackKingSide &&
                    position.blackQueenSide);
        EXPECT_EQ(CellsOfPosition(position, playerWhite).cell, cells.cell) << playerWhite;
    }
}

TEST(BoardMapping, PiecesAndTheirCodes) {
    struct Case {
        std::int32_t code;
        bool playerWhite;
        char piece;
    };
    const Case cases[] = {
        {PlayerKing, true, 'K'},    {PlayerKing, false, 'k'}, {ComputerKing, true, 'k'},
        {ComputerKing, false, 'K'}, {-Pawn, true, 'P'},       {-Pawn, false, 'p'},
        {Knight, true, 'n'},        {Bishop, false, 'B'},     {-Rook, false, 'r'},
        {Queen, true, 'q'},         {0, true, '.'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChessPiece(c.code, c.playerWhite), c.piece) << c.code;
        EXPECT_EQ(EngineCode(c.piece, c.playerWhite), c.code) << c.piece;
    }
    EXPECT_EQ(ChessPiece(-15000, true), '?'); // not a code of the engine's
    EXPECT_EQ(ChessPiece(11, false), '?');
}

TEST(BoardMapping, CastlingEnPassantAndPromotionKeepTheirSquares) {
    // Each move is written in real chess and in the engine's terms: the
    // engine's origin and destination (column, row) for the player with the
    // colour given, and the kind of move the rules see on the real board.
    struct Case {
        const char* fen;
        bool playerWhite;
        const char* move;
        int fromColumn, fromRow, toColumn, toRow;
        const char* san;
    };
    const Case cases[] = {
        // The player's castling: king side and queen side, white and black.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1g1", 5, 1, 7, 1, "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1c1", 5, 1, 3, 1, "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", false, "e8g8", 5, 1, 7, 1, "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", false, "e8c8", 5, 1, 3, 1, "O-O-O"},
        // The computer's castling lands on the engine's row 8.
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", true, "e8g8", 5, 8, 7, 8, "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "e1c1", 5, 8, 3, 8, "O-O-O"},
        // En passant: the player's pawn goes from the engine's row 5 to row 6.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", true, "e5d6", 5, 5, 4, 6, "exd6"},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", false, "e4d3", 5, 5, 4, 6, "exd3"},
        // Promotion on the engine's row 8, which is rank 1 for black.
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", true, "b7b8q", 2, 7, 2, 8, "b8=Q+"},
        {"4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", false, "b2b1q", 2, 7, 2, 8, "b1=Q+"},
    };
    for (const Case& c : cases) {
        const ChessPosition position = Fen(c.fen);
        ChessMove move;
        ASSERT_TRUE(ParseCoordinateMove(c.move, move)) << c.move;
        ASSERT_TRUE(IsLegalMove(position, move)) << c.fen << " " << c.move;
        const EngineSquare from = ToEngineSquare(move.from, c.playerWhite);
        const EngineSquare to = ToEngineSquare(move.to, c.playerWhite);
        EXPECT_EQ(from.column, c.fromColumn) << c.fen << " " << c.move;
        EXPECT_EQ(from.row, c.fromRow) << c.fen << " " << c.move;
        EXPECT_EQ(to.column, c.toColumn) << c.fen << " " << c.move;
        EXPECT_EQ(to.row, c.toRow) << c.fen << " " << c.move;
        EXPECT_EQ(SanText(position, move), c.san) << c.fen << " " << c.move;
        // The position after the move, read back through the engine's cells,
        // is the same real position.
        ChessPosition after = position;
        ASSERT_TRUE(ApplyMove(after, move));
        const ChessPosition back = PositionOfCells(CellsOfPosition(after, c.playerWhite),
                                                   c.playerWhite, after.whiteToMove);
        EXPECT_EQ(back.square, after.square) << c.fen << " " << c.move;
    }
}
