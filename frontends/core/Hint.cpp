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

// LoadGameText hands the engine a saved game of the half-moves given, which
// it continues in the state and castling flags of the last one; a game of
// half-move 0 is answered 0 as a refused file is, and the board tells them apart.
bool LoadGameText(const EngineApi& api, const std::string& text, int halfMoves, bool playerWhite,
                  int level, const EngineCells& board) {
    std::string path;
    std::string reason;
    if (!WritePrivateFile("game.sav", text, path, reason)) {
        return false;
    }
    api.ChessNewGame(playerWhite ? answer::ColourWhite : answer::ColourBlack, level, "");
    const bool taken =
        api.ChessLoad(path.c_str()) == halfMoves && ReadEngineBoard(api).cell == board.cell;
    RemovePrivateFile(path);
    return taken;
}

// SearchExchanged lets the engine play the player's side of the positions.
bool SearchExchanged(const EngineApi& api, const GameRecord& game, ChessMove& move) {
    std::size_t added = 0;
    const std::vector<ChessPosition> positions = WhiteFirst(game.positions, added);
    const bool computerWhite = game.turn.playerWhite;
    const int last = static_cast<int>(positions.size()) - 1;
    const std::string text = SavedGameText(positions, !computerWhite, game.level);
    if (!LoadGameText(api, text, last, !computerWhite, game.level,
                      CellsOfPosition(positions.back(), !computerWhite))) {
        return false;
    }
    api.ChessCompSearch();
    if (api.ChessGetGamestate() == answer::StateComputerHasNoMove) {
        return false;
    }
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
    outcome.restored =
        LoadGameText(api, saved, game.turn.halfMoves, game.turn.playerWhite, game.level, board);
    return outcome;
}

} // namespace frontend
