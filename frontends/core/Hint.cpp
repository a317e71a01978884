// Hint: the engine's move for the player on an exchanged copy of the game.
#include "Hint.h"

#include "BoardMapping.h"
#include "EngineBoard.h"
#include "GameRebuild.h"
#include "MoveNotation.h"
#include "PositionFile.h"
#include "TempFiles.h"

namespace frontend {

namespace {

// SearchExchanged lets the engine play the player's side of the positions.
bool SearchExchanged(const EngineApi& api, const GameRecord& game, ChessMove& move) {
    std::size_t added = 0;
    const std::vector<ChessPosition> positions = WhiteFirst(game.positions, added);
    // The computer takes the player's colour in the copy, so its search answers for the player: a
    // player with white gives a computer with white here, and false for the player's side in the
    // calls below.
    const bool computerWhite = game.turn.playerWhite;
    // The start position counts too, so five positions mean four half-moves played.
    const int last = static_cast<int>(positions.size()) - 1;
    const std::string text = SavedGameText(positions, !computerWhite, game.level);
    std::string reason;
    if (!LoadGameText(api, text, last, !computerWhite, game.level,
                      CellsOfPosition(positions.back(), !computerWhite), reason)) {
        return false;
    }
    api.ChessCompSearch();
    if (api.ChessGetGamestate() == answer::StateComputerHasNoMove) {
        return false;
    }
    // The move is not asked of the engine but worked out from the boards: the position before the
    // search is compared with the one read back after it.
    const ChessPosition& before = positions.back();
    const ChessPosition after =
        PositionOfCells(ReadEngineBoard(api), !computerWhite, !before.whiteToMove);
    return FindMoveBetween(before, after, move);
}

} // namespace

HintOutcome HintMove(const EngineApi& api, const GameRecord& game) {
    HintOutcome outcome;
    if (!game.started || game.end != GameEnd::None) {
        outcome.reason = "the game is over";
        return outcome;
    }
    if (ComputerToMove(game.turn)) {
        outcome.reason = "it is the computer's turn";
        return outcome;
    }
    if (HistoryFull(game.turn)) {
        outcome.reason = "the game has reached the engine's last half-move";
        return outcome;
    }
    std::string saved;
    // The board has to be read before the search, which replaces the engine's game; the reload at
    // the end is given these cells.
    const EngineCells board = ReadEngineBoard(api);
    if (!EngineSaveText(api, saved, outcome.reason)) {
        outcome.reason = "the engine's game could not be kept aside: " + outcome.reason;
        return outcome;
    }
    outcome.found = SearchExchanged(api, game, outcome.move);
    if (outcome.found) {
        outcome.san = SanText(game.positions.back(), outcome.move);
    } else {
        outcome.reason = "the engine finds no move it would play here";
    }
    std::string reason;
    // The reload runs whether or not a move was found. Its own reason stays in the local string,
    // so outcome.reason keeps telling why there is no hint, and only restored tells of a failed
    // reload.
    outcome.restored = LoadGameText(api, saved, game.turn.halfMoves, game.turn.playerWhite,
                                    game.level, board, reason);
    return outcome;
}

} // namespace frontend
