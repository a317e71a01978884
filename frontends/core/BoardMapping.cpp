// BoardMapping: between the engine's board and real chess.
#include "BoardMapping.h"

namespace frontend {

namespace {

// One entry serves both signs of a code: ChessPiece searches the table by code and EngineCode by
// letter. Kings have no entry, so both functions must settle them before the search.
struct Kind {
    std::int32_t code;
    char letter; // lower case
};

constexpr Kind Kinds[] = {{Pawn, 'p'}, {Knight, 'n'}, {Bishop, 'b'}, {Rook, 'r'}, {Queen, 'q'}};

} // namespace

// Since 9 - x undoes itself, ToEngineSquare can use the same formula: with black, row 3 becomes
// rank 6, and rank 6 becomes row 3 again.
ChessSquare ToChessSquare(EngineSquare square, bool playerWhite) {
    return {square.column, playerWhite ? square.row : 9 - square.row};
}

EngineSquare ToEngineSquare(ChessSquare square, bool playerWhite) {
    return {square.file, playerWhite ? square.rank : 9 - square.rank};
}

char ChessPiece(std::int32_t code, bool playerWhite) {
    if (code == 0) {
        return '.';
    }
    // The kings' codes are not each other's negation, so they are told apart first.
    if (code == PlayerKing || code == ComputerKing) {
        // Comparing the two flags gives the colour: when the player has black, his king yields
        // true == false, so 'k', and the computer's false == false, so 'K'.
        return ColouredPiece('k', (code == PlayerKing) == playerWhite);
    }
    const bool playerPiece = code < 0;
    const std::int32_t size = playerPiece ? -code : code;
    for (const Kind& kind : Kinds) {
        if (kind.code == size) {
            return ColouredPiece(kind.letter, playerPiece == playerWhite);
        }
    }
    return '?';
}

std::int32_t EngineCode(char piece, bool playerWhite) {
    const char kind = PieceKind(piece);
    if (kind == '.') {
        return 0;
    }
    const bool playerPiece = IsWhitePiece(piece) == playerWhite;
    if (kind == 'k') {
        return playerPiece ? PlayerKing : ComputerKing;
    }
    for (const Kind& entry : Kinds) {
        if (entry.letter == kind) {
            return playerPiece ? -entry.code : entry.code;
        }
    }
    // Reached by a letter outside the table. The '?' of ChessPiece never gets here, because
    // PieceKind already turns it into '.'.
    return 0;
}

ChessPosition PositionOfCells(const EngineCells& cells, bool playerWhite, bool whiteToMove) {
    ChessPosition position = EmptyPosition();
    position.whiteToMove = whiteToMove;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const EngineSquare square{column, row};
            PutPiece(position, ToChessSquare(square, playerWhite),
                     ChessPiece(CellAt(cells, square), playerWhite));
        }
    }
    // The engine's board shows no rights: every one its king and rook allow.
    position.whiteKingSide = position.whiteQueenSide = true;
    // KeepPossibleRights can only clear flags and EmptyPosition leaves them false, so all four
    // must be set before the call.
    position.blackKingSide = position.blackQueenSide = true;
    KeepPossibleRights(position);
    return position;
}

// Only the placement is carried over. Side to move, castling rights and en passant file are
// dropped, so PositionOfCells cannot recover them from the result.
EngineCells CellsOfPosition(const ChessPosition& position, bool playerWhite) {
    EngineCells cells;
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            const ChessSquare square{file, rank};
            SetCell(cells, ToEngineSquare(square, playerWhite),
                    EngineCode(PieceAt(position, square), playerWhite));
        }
    }
    return cells;
}

} // namespace frontend
