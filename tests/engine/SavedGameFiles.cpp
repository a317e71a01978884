// SavedGameFiles: helpers of the saved-game tests.
#include "SavedGameFiles.h"

#include "FileBytes.h"

#include "state/MoveHistory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace savedfiles {

using namespace corvane;

namespace {

// The id goes into the ScratchFolder name, so two runs of the same test at the same time don't
// share a folder.
int ProcessId() {
#if defined(_WIN32)
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

// Compares the whole Cells array, border cells included, so a stray write outside the playing
// squares counts as a change.
bool SameBoard(const Board& a, const Board& b) {
    return std::equal(std::begin(a.Cells), std::end(a.Cells), std::begin(b.Cells));
}

// The spare reals are compared with ==: 0.0 equals -0.0, but NaN never equals itself. A test that
// puts NaN in a spare must reset it before TakeSnapshot, or Unchanged reports a difference that
// isn't there.
bool SameRecord(const StateRecord& a, const StateRecord& b) {
    return a.ComputerKingSide == b.ComputerKingSide && a.PlayerKingSide == b.PlayerKingSide &&
           a.ComputerQueenSide == b.ComputerQueenSide && a.PlayerQueenSide == b.PlayerQueenSide &&
           a.State == b.State && a.Spare1 == b.Spare1 && a.Spare2 == b.Spare2;
}

bool SameRights(const CastlingRights& a, const CastlingRights& b) {
    return a.KingSide == b.KingSide && a.QueenSide == b.QueenSide;
}

} // namespace

// Must be called while a test runs, since current_test_info() is null otherwise. A second call in
// the same test yields the same path and empties it again.
std::string ScratchFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("corvane-saves-") + test->test_suite_name() + "-" +
                       test->name() + "-" + std::to_string(ProcessId());
    // Names of parameterized tests contain '/', which would turn the single folder into nested
    // ones: "Suite/0" becomes "Suite-0".
    std::replace(name.begin(), name.end(), '/', '-');
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error) / name;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    // Each filesystem call resets error, so this judges create_directories alone. EXPECT is used
    // because ASSERT can't return from a function with a result.
    EXPECT_FALSE(error) << "cannot create " << folder.string();
    return folder.string();
}

std::string ReadBytes(const std::string& path) { return testfiles::ReadFileOr(path, ""); }

void WriteBytes(const std::string& path, const std::string& bytes) {
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(testfiles::WriteFileBytes(path, bytes)) << "cannot write " << path;
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so sorting lets tests compare against a fixed
    // list. A folder that can't be opened gives an empty list, just like an empty one.
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<EngineSnapshot> TakeSnapshot() {
    // The snapshot holds two complete history tables, so it lives on the heap instead of the
    // test's stack.
    auto s = std::make_unique<EngineSnapshot>();
    s->GameBoard = GameBoard;
    s->WorkBoard = WorkBoard;
    s->AttackMap = AttackMap;
    std::copy(std::begin(PositionHistory), std::end(PositionHistory), s->PositionHistory);
    std::copy(std::begin(StateHistory), std::end(StateHistory), s->StateHistory);
    s->ComputerCastlingRights = ComputerCastlingRights;
    s->PlayerCastlingRights = PlayerCastlingRights;
    s->MoveNumber = MoveNumber;
    s->GameState = GameState;
    s->PlayerColorFlag = PlayerColorFlag;
    s->SearchLevel = SearchLevel;
    return s;
}

::testing::AssertionResult Unchanged(const EngineSnapshot& before) {
    if (!SameBoard(before.GameBoard, GameBoard)) {
        return ::testing::AssertionFailure() << "GameBoard changed";
    }
    if (!SameBoard(before.WorkBoard, WorkBoard) || !SameBoard(before.AttackMap, AttackMap)) {
        return ::testing::AssertionFailure() << "a scratch board changed";
    }
    // Covers entries beyond MoveNumber too, so a failed load that wrote only into unused history
    // is still caught.
    for (int h = 0; h < HistoryEntries; ++h) {
        if (!SameBoard(before.PositionHistory[h], PositionHistory[h])) {
            return ::testing::AssertionFailure() << "PositionHistory entry " << h << " changed";
        }
        if (!SameRecord(before.StateHistory[h], StateHistory[h])) {
            return ::testing::AssertionFailure() << "StateHistory entry " << h << " changed";
        }
    }
    if (!SameRights(before.ComputerCastlingRights, ComputerCastlingRights) ||
        !SameRights(before.PlayerCastlingRights, PlayerCastlingRights)) {
        return ::testing::AssertionFailure() << "castling flags changed";
    }
    if (before.MoveNumber != MoveNumber || before.GameState != GameState ||
        before.PlayerColorFlag != PlayerColorFlag || before.SearchLevel != SearchLevel) {
        // The values printed are the current ones, not those of the snapshot.
        return ::testing::AssertionFailure()
               << "a scalar changed: MoveNumber " << MoveNumber << ", GameState " << GameState
               << ", PlayerColorFlag " << PlayerColorFlag << ", SearchLevel " << SearchLevel;
    }
    return ::testing::AssertionSuccess();
}

void PlayOpening() {
    StartNewGame(-1, 2);
    PlayAndRecord(5, 2, 5, 4);
    // Set before the reply because PlayAndRecord stores the phase with the half-move it records:
    // record 2 gets 1 and record 4 gets 3. Taking back from half-move 4 to 2 therefore restores
    // GameState 1.
    GameState = 1;
    PlayAndRecord(5, 7, 5, 5);
    PlayAndRecord(7, 1, 6, 3);
    GameState = 3;
    PlayAndRecord(2, 8, 3, 6);
}

} // namespace savedfiles
