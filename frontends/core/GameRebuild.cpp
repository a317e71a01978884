// GameRebuild: moves from consecutive positions.
#include "GameRebuild.h"

#include "BoardMapping.h"
#include "ChessRules.h"
#include "DrawRules.h"
#include "MoveNotation.h"
#include "TempFiles.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace frontend {

namespace {

// Indexes -1 to 10 are 12 rows of 12 columns, 144 values a position; SavedPositions uses only rows
// and columns 1 to 8 of them.
constexpr int CellsPerBlock = 144; // rows and columns -1..10
// KeepRecordedRights reads fields 1 to 4 of a record, but the stride has to count all seven, or
// the second record and those after it would be read out of place.
constexpr int FieldsPerRecord = 7;

// Values reads one whole number per line.
bool Values(const std::string& text, std::vector<int>& values) {
    // An empty text gives true and no values, so the caller has to check how many came. A newline
    // at the very end adds nothing, while an empty line in between is refused. Numbers read before
    // a refusal stay in values.
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::size_t last = end;
        // A carriage return before the newline is left out, since the parse below must end exactly
        // at last.
        if (last > at && text[last - 1] == '\r') {
            --last;
        }
        int value = 0;
        const char* first = text.data() + at;
        const std::from_chars_result parsed = std::from_chars(first, text.data() + last, value);
        // The error code covers a line without a number and one too large for an int; the pointer
        // test refuses a number with something after it, such as "12x".
        if (parsed.ec != std::errc{} || parsed.ptr != text.data() + last) {
            return false;
        }
        values.push_back(value);
        at = end + 1;
    }
    return true;
}

// record is the index of the record's first field; the caller has already checked that the whole
// record lies within values.
void KeepRecordedRights(ChessPosition& position, const std::vector<int>& values, std::size_t record,
                        bool playerWhite) {
    // Fields: state, computer king side, computer queen side, player king side, player queen side.
    const bool computerKingSide = values[record + 1] != 0;
    const bool computerQueenSide = values[record + 2] != 0;
    const bool playerKingSide = values[record + 3] != 0;
    const bool playerQueenSide = values[record + 4] != 0;
    // The save keeps the rights by player and computer, the position by colour: when the player is
    // black, the computer's king side flag becomes white's.
    position.whiteKingSide = playerWhite ? playerKingSide : computerKingSide;
    position.whiteQueenSide = playerWhite ? playerQueenSide : computerQueenSide;
    position.blackKingSide = playerWhite ? computerKingSide : playerKingSide;
    position.blackQueenSide = playerWhite ? computerQueenSide : playerQueenSide;
    KeepPossibleRights(position);
}

// Half-move 1 is white's, so odd numbers are. With the player white, half-move 1 gives false and
// half-move 2 gives true.
bool ComputersHalfMove(const GameRecord& game, int halfMove) {
    const bool whites = halfMove % 2 == 1;
    return whites != game.turn.playerWhite;
}

} // namespace

bool EngineSaveText(const EngineApi& api, std::string& text, std::string& reason) {
    return WithPrivateFile(
        "engine.sav", "",
        [&api, &text](const std::string& path) {
            if (api.ChessSave(path.c_str()) != 1) {
                return false;
            }
            std::ifstream file(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            text = bytes.str();
            // A stream that could not be opened has failed without being at its end, so this gives
            // false for it.
            return static_cast<bool>(file) || file.eof();
        },
        "the engine could not save its game in a temporary folder", reason);
}

bool LoadGameText(const EngineApi& api, const std::string& text, int halfMoves, bool playerWhite,
                  int level, const EngineCells& board, std::string& reason) {
    std::string path;
    // The file is written before the engine is touched: when this fails, the engine still has the
    // game it had.
    if (!WritePrivateFile("game.sav", text, path, reason)) {
        return false;
    }
    // From here on the engine's former game is replaced, even when the load below is refused.
    api.ChessNewGame(playerWhite ? answer::ColourWhite : answer::ColourBlack, level, "");
    const bool taken =
        api.ChessLoad(path.c_str()) == halfMoves && ReadEngineBoard(api).cell == board.cell;
    RemovePrivateFile(path);
    if (!taken) {
        reason = "the engine did not take the game it was handed";
    }
    return taken;
}

bool SavedPositions(const std::string& text, std::vector<ChessPosition>& positions,
                    bool& playerWhite, int& level) {
    std::vector<int> values;
    // The head is half-move count, colour and strength. The size is tested before values[0] is
    // read, and the count is bounded before it is used in the sum below.
    if (!Values(text, values) || values.size() < 3 || values[0] < 0 || values[0] > LastHalfMove) {
        return false;
    }
    const auto entries = static_cast<std::size_t>(values[0]) + 1;
    // The starting position counts as an entry too: 2 half-moves make 3 entries, so 3 + 3 * (144 +
    // 7) = 456 values. With this exact size the indexes below stay in range.
    if (values.size() != 3 + entries * (CellsPerBlock + FieldsPerRecord)) {
        return false;
    }
    // The checks are over, so a refused text leaves positions, playerWhite and level as they were.
    playerWhite = values[1] == 0;
    level = values[2];
    positions.clear();
    for (std::size_t h = 0; h < entries; ++h) {
        EngineCells cells;
        // The boards come first, one after another, and the records follow the last board. With 3
        // entries, board 1 starts at 3 + 144 = 147 and its record at 3 + 432 + 7 = 442.
        const std::size_t block = 3 + h * CellsPerBlock;
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 8; ++column) {
                // The + 1 on row and column skips the border: row 1, column 1 is offset 2 * 12 + 2
                // = 26 in the block, row 8, column 8 is 117.
                SetCell(cells, {column, row},
                        values[block + static_cast<std::size_t>((row + 1) * 12 + column + 1)]);
            }
        }
        ChessPosition position = PositionOfCells(cells, playerWhite, h % 2 == 0);
        KeepRecordedRights(position, values,
                           3 + entries * CellsPerBlock + h * FieldsPerRecord, playerWhite);
        positions.push_back(position);
    }
    return true;
}

// listedFrom must be an index into positions, and positions must not be game.positions, which is
// overwritten here. game.turn.playerWhite must be set already, as it decides whose each half-move
// is.
int RebuildMoves(GameRecord& game, const std::vector<ChessPosition>& positions,
                 std::size_t listedFrom, int quietBefore) {
    int brokenAt = 0;
    game.firstListed = static_cast<int>(listedFrom);
    game.moves.clear();
    game.positions.assign(1, positions[listedFrom]);
    game.quietBefore = quietBefore;
    for (std::size_t h = listedFrom + 1; h < positions.size(); ++h) {
        const int halfMove = static_cast<int>(h);
        // The position the listed moves led to is used, not positions[h - 1], because it carries
        // the en passant file that the next capture may depend on.
        const ChessPosition before = game.positions.back();
        ChessPosition after = positions[h];
        HalfMoveRecord record;
        record.byPlayer = !ComputersHalfMove(game, halfMove);
        ChessMove move;
        // Unchanged squares count as a search without a move only on the computer's half-move; on
        // the player's they break the list below.
        if (after.square == before.square && !record.byPlayer) {
            after = before; // the computer's search that found no move
            after.whiteToMove = !before.whiteToMove;
            after.enPassantFile = 0;
        } else if (after.square != before.square && FindMoveBetween(before, after, move)) {
            record.moved = true;
            record.facts = MoveFactsOf(before, move);
            // The position is played forward from before instead of taken from positions, so its
            // rights and en passant file are those the move leaves.
            after = before;
            ApplyMove(after, record.facts.move);
        } else {
            // A later break overwrites an earlier one, so the answer is the last break, where the
            // list that remains begins.
            brokenAt = halfMove;
            game.firstListed = halfMove;
            game.moves.clear();
            game.positions.assign(1, after);
            game.quietBefore = 0;
            continue;
        }
        record.enPassantFile = after.enPassantFile;
        // Both lists grow together, which keeps positions one longer than moves.
        game.moves.push_back(record);
        game.positions.push_back(after);
    }
    return brokenAt;
}

int RebuildLoadedGame(const EngineApi& api, GameRecord& game) {
    std::string text;
    std::vector<ChessPosition> positions;
    bool playerWhite = true;
    int level = 0;
    std::string reason;
    // The save must agree with the adopted record in length and colour before anything in game is
    // changed.
    if (!EngineSaveText(api, text, reason) ||
        !SavedPositions(text, positions, playerWhite, level) ||
        static_cast<int>(positions.size()) != game.turn.halfMoves + 1 ||
        playerWhite != game.turn.playerWhite) {
        return 0;
    }
    const int brokenAt = RebuildMoves(game, positions, 0, 0);
    // An end set when the game was adopted, such as the player's checkmate, takes precedence over
    // a draw.
    if (game.end == GameEnd::None) {
        JudgeDraw(game);
    }
    return brokenAt;
}

} // namespace frontend
