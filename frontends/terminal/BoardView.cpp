// BoardView: drawing the board as text.
#include "BoardView.h"

#include "Text.h"

namespace terminal {

namespace {

// FileAt: the file of the n-th column from the left (1..8), seen from the player's side.
int FileAt(int column, bool playerWhite) {
    // For black the files run backwards: column 1 gives 8, the h file, and column 8 gives 1, the a
    // file.
    return playerWhite ? column : 9 - column;
}

int RankAt(int line, bool playerWhite) {
    return playerWhite ? 9 - line : line; // line 1 is the top
}

std::string FileLabels(bool playerWhite) {
    // Three blanks match the rank label that starts each board line. Each column then takes three
    // characters with the letter in the middle, so the letters stand above the pieces.
    std::string labels = "   ";
    for (int column = 1; column <= 8; ++column) {
        labels += ' ';
        labels += static_cast<char>('a' + FileAt(column, playerWhite) - 1);
        if (column != 8) {
            labels += ' ';
        }
    }
    return labels;
}

} // namespace

std::string PieceSymbol(char piece, const DrawOptions& options) {
    // The position in this string is the index into both symbol tables below, so all three must
    // keep the same order.
    const std::string_view kinds = "pnbrqk";
    const std::size_t kind = kinds.find(frontend::PieceKind(piece));
    if (piece == '.') {
        return ".";
    }
    if (kind == std::string_view::npos) {
        return "?";
    }
    if (options.unicode) {
        static constexpr const char* whiteSymbols[] = {"♙", "♘", "♗", "♖", "♕", "♔"};
        static constexpr const char* blackSymbols[] = {"♟", "♞", "♝", "♜", "♛", "♚"};
        return frontend::IsWhitePiece(piece) ? whiteSymbols[kind] : blackSymbols[kind];
    }
    // The letter goes out unchanged, its case telling the colour.
    return std::string(1, piece);
}

std::vector<std::string> DrawBoard(const frontend::ChessPosition& position,
                                   const DrawOptions& options, const MoveMark& lastMove) {
    std::vector<std::string> lines;
    lines.push_back(FileLabels(options.playerWhite));
    for (int line = 1; line <= 8; ++line) {
        const int rank = RankAt(line, options.playerWhite);
        std::string text = Cat({" ", std::to_string(rank), " "});
        for (int column = 1; column <= 8; ++column) {
            const frontend::ChessSquare square{FileAt(column, options.playerWhite), rank};
            const bool marked = lastMove.present && (frontend::SameSquare(square, lastMove.from) ||
                                                     frontend::SameSquare(square, lastMove.to));
            // The brackets take the place of the blanks around the piece, so a marked square is as
            // wide as the others and the columns stay aligned.
            text += marked ? '[' : ' ';
            text += PieceSymbol(frontend::PieceAt(position, square), options);
            text += marked ? ']' : ' ';
        }
        text += Cat({" ", std::to_string(rank)});
        lines.push_back(text);
    }
    lines.push_back(FileLabels(options.playerWhite));
    return lines;
}

} // namespace terminal
