// GameNotes: provisional texts until the front-end core supplies them.
#include "play/GameNotes.h"

namespace game {

// Puts a move, a refusal and the end of a game into words from the session's copied board and
// colour, without asking the engine.
std::string MoveSan(const GameSession& session, const BoardCells&, const BoardCells&,
                    EngineSquare from, EngineSquare to, bool) {
    return SquareName(from, session.PlayerWhite) + SquareName(to, session.PlayerWhite);
}

std::string RefusalText(const GameSession& session, EngineSquare from, EngineSquare,
                        std::int32_t verdict) {
    const std::int32_t code = CellAt(session.Cells, from);
    // The order matters: the end of the game outranks what stands on the square, and verdict 8 is
    // explained only once the square is known to hold the player's piece, whose code is negative.
    if (verdict == 1 || verdict == 2) {
        return "The game is over.";
    }
    if (code == 0) {
        return "There is no piece on " + SquareName(from, session.PlayerWhite) + ".";
    }
    if (code > 0) {
        return "That is not your piece.";
    }
    if (verdict == 8) {
        return "Your king is in check: that move does not save it.";
    }
    return "That move is not allowed.";
}

std::string EndOfGameText(const GameSession&, std::int32_t state) {
    return state == 9 ? "Checkmate or stalemate: the game is over."
                      : "The computer has no move it may make. The game ends.";
}

} // namespace game
