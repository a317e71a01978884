// ChessPosition: a position of real chess, white and black, as a chess player
// or a chess program outside sees it, and the moves played on it. Pure
// procedures, no engine calls.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace frontend {

// ChessSquare: file 1..8 for a..h, rank 1..8.
struct ChessSquare {
    int file = 0;
    int rank = 0;
};

inline bool SameSquare(ChessSquare a, ChessSquare b) {
    return a.file == b.file && a.rank == b.rank;
}

inline bool OnBoard(ChessSquare square) {
    return square.file >= 1 && square.file <= 8 && square.rank >= 1 && square.rank <= 8;
}

// ChessPosition: piece letters as in FEN (upper case white, "PNBRQK"), '.' for
// an empty square, square[(rank - 1) * 8 + file - 1].
struct ChessPosition {
    std::array<char, 64> square{};
    bool whiteToMove = true;
    bool whiteKingSide = true;
    bool whiteQueenSide = true;
    bool blackKingSide = true;
    bool blackQueenSide = true;
    int enPassantFile = 0; // file of a pawn that has just made its double step, 0 if none
};

// ChessMove: a move in real coordinates; promotion is 'q', 'r', 'b', 'n' or 0.
struct ChessMove {
    ChessSquare from;
    ChessSquare to;
    char promotion = 0;
};

bool SameMove(const ChessMove& a, const ChessMove& b);

ChessPosition StartPosition();
ChessPosition EmptyPosition(); // no pieces, white to move, no rights

// The accessors below are inline: the rules of chess call them for every
// square they look at.
inline std::size_t SquareIndex(ChessSquare square) {
    return static_cast<std::size_t>((square.rank - 1) * 8 + square.file - 1);
}

inline char PieceAt(const ChessPosition& position, ChessSquare square) {
    return position.square[SquareIndex(square)];
}

inline void PutPiece(ChessPosition& position, ChessSquare square, char piece) {
    position.square[SquareIndex(square)] = piece;
}

inline bool IsWhitePiece(char piece) { // 'A'..'Z'
    return piece >= 'A' && piece <= 'Z';
}

inline bool IsBlackPiece(char piece) { // 'a'..'z'
    return piece >= 'a' && piece <= 'z';
}

// ColouredPiece: the letter of a piece of the kind ('p', 'n', ...) and colour.
inline char ColouredPiece(char kind, bool white) {
    return white ? static_cast<char>(kind - 'a' + 'A') : kind;
}

// PieceKind: the lower-case letter, '.' for none.
inline char PieceKind(char piece) {
    if (IsWhitePiece(piece)) {
        return static_cast<char>(piece - 'A' + 'a');
    }
    return IsBlackPiece(piece) ? piece : '.';
}

// ParseFen reads the first four fields of a FEN (placement, side to move,
// castling rights, en passant square); the remaining fields are ignored. When
// the en passant field names a square behind a pawn that has just made its
// double step, previous receives the position before that step (the engine
// finds en passant captures by comparing the last two positions); otherwise
// previous is the position itself.
bool ParseFen(std::string_view fen, ChessPosition& position, ChessPosition& previous);

// FenText writes the position as a FEN of six fields: the en passant square
// behind a pawn that has just made its double step, quiet the half-moves
// since the last capture or pawn move, moveNumber the number of the next move.
std::string FenText(const ChessPosition& position, int quiet, int moveNumber);

// FenCounters reads the fifth and sixth fields of a FEN (the half-moves since
// a capture or a pawn move, the number of the next move); 0 and 1 where they
// are missing, false where they are there but no counts.
bool FenCounters(std::string_view fen, int& quiet, int& moveNumber);

// KeepPossibleRights drops every castling right whose king or rook is not on
// its home square.
void KeepPossibleRights(ChessPosition& position);

// ApplyMove plays the move of the side to move: castling when a king moves two
// files, en passant when a pawn moves diagonally onto an empty square, the
// promotion piece (a queen when none is given) on the last rank, the castling
// rights that the move ends and the double step that allows en passant next.
// It checks no rule but one: false when the origin holds no piece of the side
// to move, and the position is then unchanged.
bool ApplyMove(ChessPosition& position, const ChessMove& move);

} // namespace frontend
