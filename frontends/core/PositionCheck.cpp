// PositionCheck: the kings and the check of a position handed in.
#include "PositionCheck.h"

#include "ChessRules.h"
#include "MoveNotation.h"

namespace frontend {

// Tests run from the simplest to the one that needs a sound board: king counts, pawns on the edge
// ranks, then check. The first failure is returned, white's kings being named before black's. The
// position is changed in place, but only once kings and pawns have passed; a position refused
// earlier keeps its castling rights as given.
std::string PositionProblem(ChessPosition& position) {
    int whiteKings = 0;
    int blackKings = 0;
    for (char piece : position.square) {
        whiteKings += piece == 'K' ? 1 : 0;
        blackKings += piece == 'k' ? 1 : 0;
    }
    if (whiteKings != 1 || blackKings != 1) {
        const bool white = whiteKings != 1;
        const int kings = white ? whiteKings : blackKings;
        return std::string(white ? "white" : "black") +
               (kings == 0 ? " has no king" : " has more than one king");
    }
    for (int file = 1; file <= 8; ++file) {
        for (int rank : {1, 8}) {
            const char piece = PieceAt(position, {file, rank});
            if (PieceKind(piece) == 'p') {
                return std::string(IsWhitePiece(piece) ? "white" : "black") + " has a pawn on " +
                       SquareName({file, rank}) +
                       ", and no pawn stands on the first or the eighth rank";
            }
        }
    }
    KeepPossibleRights(position);
    // By now each side has exactly one king. The side that just moved cannot have left its own in
    // check.
    if (IsInCheck(position, !position.whiteToMove)) {
        return std::string(position.whiteToMove ? "black" : "white") +
               " is in check but not to move";
    }
    return {};
}

} // namespace frontend
