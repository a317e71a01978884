// SavedGameFiles: scratch folders, file contents and a picture of the whole
// engine state, for the tests of saving and loading games.
#pragma once

#include "TestBoards.h"
#include "state/EngineState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace savedfiles {

using testboards::PlayAndRecord;

// ScratchFolder gives an empty folder of its own for the running test.
std::string ScratchFolder();

// ReadBytes gives the whole content of a file ("" when it cannot be read);
// WriteBytes replaces a file by the given content.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// NamesIn lists the names of the entries of a folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder);

// EngineSnapshot: every table and scalar a load or save could touch.
struct EngineSnapshot {
    corvane::Board GameBoard;
    corvane::Board WorkBoard;
    corvane::Board AttackMap;
    corvane::Board PositionHistory[corvane::HistoryEntries];
    corvane::StateRecord StateHistory[corvane::HistoryEntries];
    corvane::CastlingRights ComputerCastlingRights;
    corvane::CastlingRights PlayerCastlingRights;
    std::int16_t MoveNumber;
    std::int16_t GameState;
    std::int16_t PlayerColorFlag;
    std::int16_t SearchLevel;
};

std::unique_ptr<EngineSnapshot> TakeSnapshot();

// Unchanged tells whether the engine state still equals the snapshot, and
// names the first difference when it does not.
::testing::AssertionResult Unchanged(const EngineSnapshot& before);

// PlayOpening starts a game (colour -1, level 2) and records four half-moves,
// e2-e4 e7-e5 Ng1-f3 Nb8-c6 seen from the player, with the phases a search
// would leave in GameState (1 before the computer's first reply, 3 before its second).
void PlayOpening();

} // namespace savedfiles
