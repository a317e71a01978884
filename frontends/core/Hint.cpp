// Hint: the engine's move for the player on an exchanged copy of the game.
#include "Hint.h"

#include "BoardMapping.h"
#include "EngineBoard.h"
#include "MoveNotation.h"
#include "PositionFile.h"
#include "TempFiles.h"

#include <fstream>
#include <sstream>

namespace frontend {

namespace {

constexpr std::size_t CellsPerBlock = 144;
constexpr std::size_t FieldsPerRecord = 7;
// The copy and the restored game each take two half-moves more for a moment.
constexpr int LatestHalfMove = LastHalfMove - 2;

bool ReadFileText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = bytes.str();
    return static_cast<bool>(file) || file.eof();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// WithTwoCopies: the engine's save of n half-moves made one of n + 2, its
// last block and record written twice more; false when it is no such save.
bool WithTwoCopies(const std::string& text, int halfMoves, std::string& longer) {
    const std::vector<std::string> lines = Lines(text);
    const auto entries = static_cast<std::size_t>(halfMoves) + 1;
    if (lines.size() != 3 + entries * (CellsPerBlock + FieldsPerRecord) ||
        lines[0] != std::to_string(halfMoves)) {
        return false;
    }
    auto add = [&longer](const std::string& line) { longer += line + "\r\n"; };
    add(std::to_string(halfMoves + 2));
    add(lines[1]);
    add(lines[2]);
    const std::size_t blocks = 3;
    const std::size_t records = blocks + entries * CellsPerBlock;
    for (std::size_t i = blocks; i < records; ++i) {
        add(lines[i]);
    }
    for (int copy = 0; copy < 2; ++copy) {
        for (std::size_t i = records - CellsPerBlock; i < records; ++i) {
            add(lines[i]);
        }
    }
    for (std::size_t i = records; i < lines.size(); ++i) {
        add(lines[i]);
    }
    for (int copy = 0; copy < 2; ++copy) {
        for (std::size_t i = lines.size() - FieldsPerRecord; i < lines.size(); ++i) {
            add(lines[i]);
        }
    }
    return true;
}

// LoadWithTakeBack loads a game of n + 2 half-moves and takes the copies back.
bool LoadWithTakeBack(const EngineApi& api, const std::string& text, int halfMoves,
                      bool playerWhite, int level) {
    std::string path;
    std::string reason;
    if (!WritePrivateFile("game.sav", text, path, reason)) {
        return false;
    }
    api.ChessNewGame(playerWhite ? answer::ColourWhite : answer::ColourBlack, level, "");
    const bool taken = api.ChessLoad(path.c_str()) == halfMoves + 2 && api.ChessMoveBack() == 1;
    RemovePrivateFile(path);
    return taken;
}

// SearchExchanged lets the engine play the player's side of the positions.
bool SearchExchanged(const EngineApi& api, const GameRecord& game, ChessMove& move) {
    std::size_t added = 0;
    const std::vector<ChessPosition> positions = WhiteFirst(game.positions, added);
    const bool computerWhite = game.turn.playerWhite;
    const int entries = static_cast<int>(positions.size());
    const std::string text = SavedGameText(positions, !computerWhite, game.level);
    if (!LoadWithTakeBack(api, text, entries - 1, !computerWhite, game.level)) {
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
    if (game.turn.halfMoves > LatestHalfMove ||
        static_cast<int>(game.positions.size()) > LatestHalfMove) {
        outcome.reason = "the game is too near the engine's last half-move";
        return outcome;
    }
    std::string path;
    std::string saved;
    if (!WritePrivateFile("real.sav", "", path, outcome.reason)) {
        return outcome;
    }
    const bool kept = api.ChessSave(path.c_str()) == 1 && ReadFileText(path, saved);
    RemovePrivateFile(path);
    std::string longer;
    if (!kept || !WithTwoCopies(saved, game.turn.halfMoves, longer)) {
        outcome.reason = "the engine's game could not be kept aside";
        return outcome;
    }
    outcome.found = SearchExchanged(api, game, outcome.move);
    if (outcome.found) {
        outcome.san = SanText(game.positions.back(), outcome.move);
    } else {
        outcome.reason = "the engine finds no move it would play here";
    }
    outcome.restored =
        LoadWithTakeBack(api, longer, game.turn.halfMoves, game.turn.playerWhite, game.level);
    if (!outcome.restored) {
        // At least the history and the board, as a load brings them.
        if (WritePrivateFile("real.sav", saved, path, outcome.reason)) {
            api.ChessNewGame(game.turn.playerWhite ? answer::ColourWhite : answer::ColourBlack,
                             game.level, "");
            api.ChessLoad(path.c_str());
            RemovePrivateFile(path);
        }
    }
    return outcome;
}

} // namespace frontend
