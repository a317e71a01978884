// PositionCheck: the kings and the check of a position handed in.
#include "PositionCheck.h"

#include "ChessRules.h"

namespace frontend {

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
    KeepPossibleRights(position);
    if (IsInCheck(position, !position.whiteToMove)) {
        return std::string(position.whiteToMove ? "black" : "white") +
               " is in check but not to move";
    }
    return {};
}

} // namespace frontend
