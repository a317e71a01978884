// WriteSeeds: writes real saved games, made by the engine itself, into an
// emptied folder, as the starting corpus of the load fuzzer.
//   fuzz_seed_writer FOLDER
#include "TestBoards.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"
#include "state/SavedGames.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

using namespace corvane;
using testboards::PlayAndRecord;

namespace {

bool Save(const std::filesystem::path& folder, const char* name) {
    const std::string path = (folder / name).string();
    if (SaveGame(path.c_str()) != 1) {
        std::fprintf(stderr, "cannot save %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_writer FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    StartNewGame(-1, 2);
    bool saved = Save(folder, "new-game.sav");

    PlayAndRecord(5, 2, 5, 4);
    GameState = 1;
    PlayAndRecord(5, 7, 5, 5);
    saved = saved && Save(folder, "two-half-moves.sav");

    PlayAndRecord(7, 1, 6, 3);
    GameState = 3;
    PlayAndRecord(2, 8, 3, 6);
    PlayAndRecord(8, 1, 7, 1); // the player's rook leaves home
    saved = saved && Save(folder, "five-half-moves.sav");

    // Values only a loaded file brings: other border cells, spare reals.
    At(PositionHistory[2], 0, 0) = 2;
    At(PositionHistory[3], 10, 9) = -7;
    StateHistory[1].Spare1 = 12345;
    StateHistory[4].Spare2 = -3;
    saved = saved && Save(folder, "loaded-values.sav");

    StartNewGame(1, 0);
    PlayAndRecord(2, 1, 3, 3);
    saved = saved && Save(folder, "one-half-move.sav");
    return saved ? 0 : 1;
}
