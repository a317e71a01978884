// BoardMapping: between the engine's board and real chess.
#include "BoardMapping.h"

namespace frontend {

namespace {

struct Kind {
    std::int32_t code;
    char letter; // lower case
};

constexpr Kind Kinds[] = {{Pawn, 'p'}, {Knight, 'n'}, {Bishop, 'b'}, {Rook, 'r'}, {Queen, 'q'}};

char InColour(char letter, bool white) {
    return white ? static_cast<char>(letter - 'a' + 'A') : letter;
}

} // namespace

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
        return InColour('k', (code == PlayerKing) == playerWhite);
    }
    const bool playerPiece = code < 0;
    const std::int32_t size = playerPiece ? -code : code;
    for (const Kind& kind : Kinds) {
        if (kind.code == size) {
            return InColour(kind.letter, playerPiece == playerWhite);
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
    auto at = [&position](int file, int rank, char piece) {
        return PieceAt(position, {file, rank}) == piece;
    };
    position.whiteKingSide = at(5, 1, 'K') && at(8, 1, 'R');
    position.whiteQueenSide = at(5, 1, 'K') && at(1, 1, 'R');
    position.blackKingSide = at(5, 8, 'k') && at(8, 8, 'r');
    position.blackQueenSide = at(5, 8, 'k') && at(1, 8, 'r');
    return position;
}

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
