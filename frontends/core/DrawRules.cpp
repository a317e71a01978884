// DrawRules: repetition, the fifty-move rule and insufficient material.
#include "DrawRules.h"

#include "ChessRules.h"

namespace frontend {

namespace {

// EnPassantOpen: whether the side to move can take en passant now.
bool EnPassantOpen(const ChessPosition& position) {
    // The file is set after every double step, so it alone proves nothing; but without it no
    // capture is open, and the costly list of legal moves is spared.
    if (position.enPassantFile == 0) {
        return false;
    }
    for (const ChessMove& move : LegalMoves(position)) {
        if (IsEnPassant(position, move)) {
            return true;
        }
    }
    return false;
}

int PieceCount(const ChessPosition& position) {
    int count = 0;
    for (char piece : position.square) {
        count += piece != '.' ? 1 : 0;
    }
    return count;
}

} // namespace

bool SameForRepetition(const ChessPosition& a, const ChessPosition& b) {
    return a.square == b.square && a.whiteToMove == b.whiteToMove &&
           a.whiteKingSide == b.whiteKingSide && a.whiteQueenSide == b.whiteQueenSide &&
           a.blackKingSide == b.blackKingSide && a.blackQueenSide == b.blackQueenSide &&
           EnPassantOpen(a) == EnPassantOpen(b);
}

int Occurrences(const std::vector<ChessPosition>& positions) {
    if (positions.empty()) {
        return 0;
    }
    const ChessPosition& last = positions.back();
    int count = 0;
    // The last position is compared with itself too, so a list that is not empty gives at least 1.
    for (const ChessPosition& position : positions) {
        // Cheap tests first: the en passant test lists legal moves.
        if (position.square == last.square && position.whiteToMove == last.whiteToMove &&
            SameForRepetition(position, last)) {
            ++count;
        }
    }
    return count;
}

bool IsIrreversible(const ChessPosition& before, const ChessPosition& after) {
    // A capture, en passant included, lowers the count by one. A promotion without capture keeps
    // it, but the loop below sees the pawn leave its square.
    if (PieceCount(after) < PieceCount(before)) {
        return true;
    }
    for (std::size_t i = 0; i < before.square.size(); ++i) {
        const bool pawnBefore = PieceKind(before.square[i]) == 'p';
        const bool pawnAfter = PieceKind(after.square[i]) == 'p';
        if ((pawnBefore || pawnAfter) && before.square[i] != after.square[i]) {
            return true;
        }
    }
    return false;
}

int QuietHalfMoves(const std::vector<ChessPosition>& positions, int quietBefore) {
    // quietBefore matters only until the first capture or pawn move: from 98, two quiet half-moves
    // give 100, but a capture as the second gives 0.
    int quiet = quietBefore;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        quiet = IsIrreversible(positions[i - 1], positions[i]) ? 0 : quiet + 1;
    }
    return quiet;
}

bool InsufficientMaterial(const ChessPosition& position) {
    int knights = 0;
    int bishops = 0;
    int bishopsOnLight = 0;
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            switch (PieceKind(PieceAt(position, {file, rank}))) {
            case 'p':
            case 'r':
            case 'q':
                return false;
            case 'n':
                ++knights;
                break;
            case 'b':
                ++bishops;
                // An odd sum is a light square: h1 gives 8 + 1 = 9, a1 gives 2.
                bishopsOnLight += (file + rank) % 2 == 1 ? 1 : 0; // a1 is dark
                break;
            default:
                break;
            }
        }
    }
    if (knights + bishops <= 1) {
        return true;
    }
    // Two or more minor pieces are left here, so any knight means no draw. With bishops only, none
    // on light means all on dark, and a count equal to bishops means all on light.
    return knights == 0 && (bishopsOnLight == 0 || bishopsOnLight == bishops);
}

DrawRule DrawOf(const std::vector<ChessPosition>& positions, int quietBefore) {
    // The empty test must stand first, as back() needs an element. When several draws hold at
    // once, the order of the tests below decides which is reported: material, then repetition,
    // then fifty moves.
    if (positions.empty() || LegalMoves(positions.back()).empty()) {
        return DrawRule::None;
    }
    if (InsufficientMaterial(positions.back())) {
        return DrawRule::Material;
    }
    if (Occurrences(positions) >= 3) {
        return DrawRule::Repetition;
    }
    if (QuietHalfMoves(positions, quietBefore) >= QuietHalfMovesForDraw) {
        return DrawRule::FiftyMoves;
    }
    return DrawRule::None;
}

} // namespace frontend
