// PositionFile: saved games written from chess positions.
#include "PositionFile.h"

#include "BoardMapping.h"

#include <cstdint>

namespace frontend {

namespace {

// A saved game lists 144 cells per position: columns and rows -1..10, the 64
// squares inside a border two cells deep.
constexpr int FirstFileIndex = -1;
constexpr int LastFileIndex = 10;

// Writes a saved game as decimal numbers, one to a line. Three header numbers come first, then 144
// cells for each entry, then seven state numbers for each entry. Both loops walk the same entry
// list, so boards and state records stay in step: two positions make 4 entries and 3 + 576 + 28 =
// 607 lines.
void Line(std::string& text, std::int32_t value) {
    text += std::to_string(value);
    text += "\r\n";
}

} // namespace

std::vector<ChessPosition> WhiteFirst(const std::vector<ChessPosition>& positions,
                                      std::size_t& added) {
    std::vector<ChessPosition> first;
    first.reserve(positions.size() + 1);
    added = 0;
    if (!positions.empty() && !positions.front().whiteToMove) {
        ChessPosition pad = positions.front();
        pad.whiteToMove = true;
        pad.enPassantFile = 0;
        first.push_back(pad);
        added = 1;
    }
    for (const ChessPosition& position : positions) {
        first.push_back(position);
    }
    return first;
}

std::string SavedGameText(const std::vector<ChessPosition>& positions, bool playerWhite,
                          int level) {
    std::vector<const ChessPosition*> entries;
    for (const ChessPosition& position : positions) {
        entries.push_back(&position);
    }
    std::string text;
    Line(text, static_cast<std::int32_t>(entries.size()) - 1);
    Line(text, playerWhite ? 0 : 1); // the colour flag: 1 when the computer has white
    Line(text, level);
    for (const ChessPosition* entry : entries) {
        const EngineCells cells = CellsOfPosition(*entry, playerWhite);
        // 144 cells, border included: row -1 first, within a row column -1 first.
        for (int row = FirstFileIndex; row <= LastFileIndex; ++row) {
            for (int column = FirstFileIndex; column <= LastFileIndex; ++column) {
                const bool inside = row >= 1 && row <= 8 && column >= 1 && column <= 8;
                Line(text, inside ? CellAt(cells, {column, row}) : BorderCell);
            }
        }
    }
    for (const ChessPosition* entry : entries) {
        const bool computerKingSide = playerWhite ? entry->blackKingSide : entry->whiteKingSide;
        const bool computerQueenSide = playerWhite ? entry->blackQueenSide : entry->whiteQueenSide;
        const bool playerKingSide = playerWhite ? entry->whiteKingSide : entry->blackKingSide;
        const bool playerQueenSide = playerWhite ? entry->whiteQueenSide : entry->blackQueenSide;
        Line(text, CORVANE_STATE_NEW_GAME); // a game in progress: the next search sets the phase
        Line(text, computerKingSide ? 1 : 0);
        Line(text, computerQueenSide ? 1 : 0);
        Line(text, playerKingSide ? 1 : 0);
        Line(text, playerQueenSide ? 1 : 0);
        Line(text, 0);
        Line(text, 0);
    }
    return text;
}

} // namespace frontend
