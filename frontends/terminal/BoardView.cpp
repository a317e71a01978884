// BoardView: drawing the board as text.
#include "BoardView.h"

#include "Text.h"

namespace terminal {

namespace {

bool SameSquare(Square a, Square b) {
    return a.column == b.column && a.row == b.row;
}

std::string FileLabels() {
    std::string labels = "   ";
    for (char file = 'a'; file <= 'h'; ++file) {
        labels += ' ';
        labels += file;
        if (file != 'h') {
            labels += ' ';
        }
    }
    return labels;
}

} // namespace

std::int32_t CellAt(const BoardCells& board, Square square) {
    return board.cell[static_cast<std::size_t>((square.row - 1) * 8 + square.column - 1)];
}

bool FindPiece(const BoardCells& board, std::int32_t code, Square& square) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (CellAt(board, {column, row}) == code) {
                square = {column, row};
                return true;
            }
        }
    }
    return false;
}

std::string PieceSymbol(std::int32_t code, const DrawOptions& options) {
    if (code == 0) {
        return ".";
    }
    // The kings' codes are not each other's negation, so they are told apart first.
    int kind = 0; // 0 pawn, 1 knight, 2 bishop, 3 rook, 4 queen, 5 king, 6 unknown
    const std::int32_t size = code < 0 ? -code : code;
    if (code == ComputerKing || code == PlayerKing) {
        kind = 5;
    } else if (size == Pawn) {
        kind = 0;
    } else if (size == Knight) {
        kind = 1;
    } else if (size == Bishop) {
        kind = 2;
    } else if (size == Rook) {
        kind = 3;
    } else if (size == Queen) {
        kind = 4;
    } else {
        return "?";
    }
    const bool white = (code < 0) == options.playerWhite;
    if (options.unicode) {
        static constexpr const char* whiteSymbols[] = {"♙", "♘", "♗", "♖", "♕", "♔"};
        static constexpr const char* blackSymbols[] = {"♟", "♞", "♝", "♜", "♛", "♚"};
        return white ? whiteSymbols[kind] : blackSymbols[kind];
    }
    static constexpr char letters[] = "PNBRQK";
    const char letter = letters[kind];
    return std::string(1, white ? letter : static_cast<char>(letter - 'A' + 'a'));
}

std::vector<std::string> DrawBoard(const BoardCells& board, const DrawOptions& options,
                                   const MoveMark& lastMove) {
    std::vector<std::string> lines;
    lines.push_back(FileLabels());
    for (int row = 8; row >= 1; --row) {
        std::string line = Cat({" ", std::to_string(row), " "});
        for (int column = 1; column <= 8; ++column) {
            const Square square{column, row};
            const bool marked = lastMove.present && (SameSquare(square, lastMove.from) ||
                                                     SameSquare(square, lastMove.to));
            line += marked ? '[' : ' ';
            line += PieceSymbol(CellAt(board, square), options);
            line += marked ? ']' : ' ';
        }
        line += Cat({" ", std::to_string(row)});
        lines.push_back(line);
    }
    lines.push_back(FileLabels());
    return lines;
}

} // namespace terminal
