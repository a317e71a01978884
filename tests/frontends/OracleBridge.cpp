// OracleBridge: with the player as white, rank = row and file = column, so
// the oracle's cells take the engine codes of the real pieces unchanged.
#include "OracleBridge.h"

#include "BoardMapping.h"

namespace bridge {

// Turns a front-end position into the oracle's, and the oracle's moves back into front-end moves.
// OracleMoves joins the two: it converts the position, asks the oracle for the legal moves and
// converts each one. White is the oracle's Player and black its Computer throughout.
oracle::Position ToOracle(const frontend::ChessPosition& position) {
    oracle::Position result{};
    for (int file = 1; file <= 8; ++file) {
        for (int rank = 1; rank <= 8; ++rank) {
            // Files and ranks count from 1 but Cells from 0, so e4, file 5 and rank 4, goes to
            // Cells[4][3].
            result.Cells[file - 1][rank - 1] =
                frontend::EngineCode(frontend::PieceAt(position, {file, rank}), true);
        }
    }
    result.ToMove = position.whiteToMove ? oracle::Mover::Player : oracle::Mover::Computer;
    result.PlayerKingSide = position.whiteKingSide;
    result.PlayerQueenSide = position.whiteQueenSide;
    result.ComputerKingSide = position.blackKingSide;
    result.ComputerQueenSide = position.blackQueenSide;
    result.EnPassantColumn = position.enPassantFile;
    return result;
}

frontend::ChessMove FromOracle(const oracle::Move& move) {
    frontend::ChessMove result{{move.FromColumn, move.FromRow}, {move.ToColumn, move.ToRow}, 0};
    // The code is read with the player as white, the same view in which ToOracle writes the
    // pieces.
    if (move.Promotion != 0) {
        result.promotion = frontend::PieceKind(frontend::ChessPiece(move.Promotion, true));
    }
    return result;
}

std::vector<frontend::ChessMove> OracleMoves(const frontend::ChessPosition& position) {
    std::vector<frontend::ChessMove> moves;
    for (const oracle::Move& move : oracle::LegalMoves(ToOracle(position))) {
        moves.push_back(FromOracle(move));
    }
    return moves;
}

} // namespace bridge
