// LoadGameFuzz: loads arbitrary bytes as a saved game. A load must either
// change nothing at all, or make a consistent game of n half-moves in the game
// state and castling flags recorded with half-move n, that leaves the scratch
// boards and the stale history entries alone, and whose save loads again and
// saves to the same bytes.
#include "TestBoards.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"
#include "state/SavedGames.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace corvane;
using testboards::PlayAndRecord;

namespace {

// EngineCopy: every table and scalar a load could touch.
struct EngineCopy {
    Board Game;
    Board Work;
    Board Attack;
    Board Positions[HistoryEntries];
    StateRecord Records[HistoryEntries];
    CastlingRights Computer;
    CastlingRights Player;
    std::int16_t MoveNumber;
    std::int16_t GameState;
    std::int16_t PlayerColorFlag;
    std::int16_t SearchLevel;
};

// Before: the game every input is loaded into.
EngineCopy Before;

void Remember(EngineCopy& copy) {
    copy.Game = GameBoard;
    copy.Work = WorkBoard;
    copy.Attack = AttackMap;
    std::memcpy(copy.Positions, PositionHistory, sizeof PositionHistory);
    for (int h = 0; h < HistoryEntries; ++h) {
        copy.Records[h] = StateHistory[h];
    }
    copy.Computer = ComputerCastlingRights;
    copy.Player = PlayerCastlingRights;
    copy.MoveNumber = MoveNumber;
    copy.GameState = GameState;
    copy.PlayerColorFlag = PlayerColorFlag;
    copy.SearchLevel = SearchLevel;
}

void Restore(const EngineCopy& copy) {
    GameBoard = copy.Game;
    WorkBoard = copy.Work;
    AttackMap = copy.Attack;
    std::memcpy(PositionHistory, copy.Positions, sizeof PositionHistory);
    for (int h = 0; h < HistoryEntries; ++h) {
        StateHistory[h] = copy.Records[h];
    }
    ComputerCastlingRights = copy.Computer;
    PlayerCastlingRights = copy.Player;
    MoveNumber = copy.MoveNumber;
    GameState = copy.GameState;
    PlayerColorFlag = copy.PlayerColorFlag;
    SearchLevel = copy.SearchLevel;
}

bool SameBoard(const Board& a, const Board& b) {
    return std::memcmp(a.Cells, b.Cells, sizeof a.Cells) == 0;
}

bool SameRecord(const StateRecord& a, const StateRecord& b) {
    return a.ComputerKingSide == b.ComputerKingSide && a.PlayerKingSide == b.PlayerKingSide &&
           a.ComputerQueenSide == b.ComputerQueenSide && a.PlayerQueenSide == b.PlayerQueenSide &&
           a.State == b.State && a.Spare1 == b.Spare1 && a.Spare2 == b.Spare2;
}

// What a load never touches, whether it succeeds or not.
bool UntouchedByLoad(const EngineCopy& copy, int firstStale) {
    if (!SameBoard(copy.Work, WorkBoard) || !SameBoard(copy.Attack, AttackMap)) {
        return false;
    }
    for (int i = 0; i < BoardCells; ++i) {
        const int column = i % BoardSide - 1;
        const int row = i / BoardSide - 1;
        const bool playing = column >= 1 && column <= 8 && row >= 1 && row <= 8;
        if (!playing && copy.Game.Cells[i] != GameBoard.Cells[i]) {
            return false; // GameBoard's border
        }
    }
    for (int h = firstStale; h < HistoryEntries; ++h) {
        if (!SameBoard(copy.Positions[h], PositionHistory[h]) ||
            !SameRecord(copy.Records[h], StateHistory[h])) {
            return false;
        }
    }
    return true;
}

// StateIs: GameState and the four castling flags are those given.
bool StateIs(std::int16_t state, CastlingRights computer, CastlingRights player) {
    return GameState == state && ComputerCastlingRights.KingSide == computer.KingSide &&
           ComputerCastlingRights.QueenSide == computer.QueenSide &&
           PlayerCastlingRights.KingSide == player.KingSide &&
           PlayerCastlingRights.QueenSide == player.QueenSide;
}

bool Unchanged(const EngineCopy& copy) {
    return UntouchedByLoad(copy, 0) && StateIs(copy.GameState, copy.Computer, copy.Player) &&
           SameBoard(copy.Game, GameBoard) &&
           copy.MoveNumber == MoveNumber && copy.PlayerColorFlag == PlayerColorFlag &&
           copy.SearchLevel == SearchLevel;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "load fuzzer: %s\n", what);
        std::abort();
    }
}

// SetUpBefore makes a game unlike any seed: six half-moves of which two were
// taken back (stale entries above MoveNumber), odd flags and spare reals.
void SetUpBefore() {
    StartNewGame(1, 1);
    PlayAndRecord(4, 2, 4, 4);
    PlayAndRecord(4, 7, 4, 5);
    PlayAndRecord(5, 1, 4, 2);
    PlayAndRecord(5, 8, 4, 7);
    PlayAndRecord(4, 2, 5, 1);
    PlayAndRecord(4, 7, 5, 8);
    MoveBack();
    GameState = 6;
    StateHistory[3].Spare1 = 0.25;
    Remember(Before);
}

std::FILE* OpenBytes(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return std::fopen("/dev/null", "rb");
    }
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

// SaveToMemory writes the game with the engine's writer into a buffer the caller frees.
char* SaveToMemory(std::size_t& size) {
    char* bytes = nullptr;
    std::FILE* file = open_memstream(&bytes, &size);
    Check(file != nullptr, "open_memstream failed");
    Check(WriteSavedGame(file), "the loaded game cannot be saved");
    std::fclose(file);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (SetUpBefore(), true);
    (void)ready;
    Restore(Before);

    std::FILE* file = OpenBytes(data, size);
    Check(file != nullptr, "cannot open the input");
    const std::int32_t result = LoadGameFrom(file);
    std::fclose(file);

    if (result == LoadFailed) {
        Check(Unchanged(Before), "a failed load changed the engine");
        return 0;
    }
    Check(result >= 0 && result <= LastHalfMove, "result outside 0..500");
    Check(MoveNumber == result, "MoveNumber is not the result");
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            Check(At(GameBoard, column, row) == At(PositionHistory[result], column, row),
                  "GameBoard is not the last loaded position");
        }
    }
    Check(UntouchedByLoad(Before, result + 1), "a load touched what it must leave alone");
    const StateRecord& last = StateHistory[result];
    Check(StateIs(last.State, {last.ComputerKingSide, last.ComputerQueenSide},
                  {last.PlayerKingSide, last.PlayerQueenSide}),
          "the game state or castling flags are not those of the last loaded half-move");

    // The engine's file of the loaded game loads to the same game and is a fixed point.
    std::size_t firstSize = 0;
    char* first = SaveToMemory(firstSize);
    std::FILE* again = fmemopen(first, firstSize, "rb");
    Check(again != nullptr, "cannot reopen the saved game");
    Check(LoadGameFrom(again) == result, "the saved game does not load");
    std::fclose(again);
    std::size_t secondSize = 0;
    char* second = SaveToMemory(secondSize);
    Check(firstSize == secondSize && std::memcmp(first, second, firstSize) == 0,
          "saving a loaded save gives other bytes");
    std::free(first);
    std::free(second);
    return 0;
}
