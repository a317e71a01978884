// GameFiles: saving and loading the engine's saved games from a front end,
// with the reason of a failure named for the user. The engine alone judges a
// file's contents; what is checked here is what the engine cannot tell (a
// folder, a missing file, no permission, no space left). A load keeps the current game
// aside in a private temporary file and brings it back when the engine
// refuses the file; a strength outside 0..2 is replaced by the one the engine
// plays it as.
#pragma once

#include "EngineApi.h"
#include "GamePlay.h"
#include "GameTexts.h"

#include <cstddef>
#include <string>

namespace frontend {

struct LoadOutcome {
    bool loaded = false;
    std::string reason;        // why it failed, for "Cannot load 'FILE': REASON."
    int fileLevel = 0;         // the strength the file held
    bool levelChanged = false; // the file held a strength outside 0..2
    // The half-move whose position follows the one before by no legal move
    // (a file edited by hand): the moves are listed from it on; 0 for none.
    int brokenAt = 0;
};

// LoadGameFile loads the file into the engine and, on success, makes the
// record follow it, its moves rebuilt from the file's positions. On failure the engine holds the game it held before (a
// new game, when the record had started none).
LoadOutcome LoadGameFile(const EngineApi& api, GameRecord& game, const TextTable& texts,
                         const std::string& path);

struct SaveOutcome {
    bool saved = false;
    std::string reason; // why it failed, for "Could not save the game to 'FILE': REASON."
};

// SaveGameFile saves the whole game of halfMoves half-moves with the
// engine's ChessSave; a failure names its reason (WriteProblem).
SaveOutcome SaveGameFile(const EngineApi& api, const TextTable& texts, const std::string& path,
                         int halfMoves = 500);

// KeepGameAside saves the engine's game into a new private file named after
// stem, path; a temporary folder where the engine cannot write it (a full
// file system) is given up for the next one. False with the reason.
bool KeepGameAside(const EngineApi& api, const std::string& stem, std::string& path,
                   std::string& reason);

// ReadProblem: why the file cannot be read (missing, a folder, not a regular
// file, no permission, a name too long), empty when it can be read. It never
// waits (a FIFO is refused at once).
std::string ReadProblem(const TextTable& texts, const std::string& path);

// WriteProblem: why a save of halfMoves half-moves to the file fails, found
// after the engine failed (no such folder, no permission, a read-only file,
// not a regular file, a name too long, no space left); empty when nothing is
// found.
std::string WriteProblem(const TextTable& texts, const std::string& path, int halfMoves = 500);

// SaveFailure: why a save of about bytes bytes to the file failed, for any
// file the front ends write: what the system shows (as WriteProblem finds
// it), else that it could not be written, with why.
std::string SaveFailure(const TextTable& texts, const std::string& path, std::size_t bytes,
                        const std::string& why);

} // namespace frontend
