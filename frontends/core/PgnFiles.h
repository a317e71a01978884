// PgnFiles: the game saved as PGN, and games from PGN files and FEN texts
// handed to the engine, which continues them against the player. A game
// from outside becomes the engine's saved game (its positions, mapped with
// the player on the side to move), loaded, the load itself continuing in the
// castling rights and state of its last position; the record lists its moves
// as if they had been played here. A failure leaves the game as it was.
#pragma once

#include "EngineApi.h"
#include "GameFiles.h"
#include "GamePlay.h"
#include "GameTexts.h"
#include "Pgn.h"

#include <string>

namespace frontend {

// PgnOfGame: the game as a PGN game: the seven-tag roster (the player's and
// the computer's names on their colours, today's date, the result), SetUp
// and FEN where the list does not begin at the standard start, the listed
// moves in standard notation with English letters.
PgnGame PgnOfGame(const GameRecord& game, const std::string& playerName);

// PgnFileText: the whole text of a PGN file holding the game.
std::string PgnFileText(const GameRecord& game, const std::string& playerName);

// SavePgnFile writes the game as PGN as the engine writes its saved games: a
// link is followed to the file it names, a read-only or other than regular
// target is refused, the replaced file keeps its permission bits, and it is
// replaced only when the whole new one is written. A failure names its
// reason as a failed save of a saved game does (SaveFailure).
SaveOutcome SavePgnFile(const GameRecord& game, const TextTable& texts, const std::string& path,
                        const std::string& playerName);

struct PgnLoadOutcome {
    bool loaded = false;
    std::string reason; // why not, for "Cannot load 'FILE': REASON."
    int games = 0;      // the games the file holds
    int chosen = 0;     // the one loaded, 1 for the first
};

// LoadPgnFile loads game number which (1 for the first) of the file. Only a
// regular file is read (a FIFO is refused at once); a file that cannot be
// read names its reason as a failed load of a saved game does (ReadProblem).
PgnLoadOutcome LoadPgnFile(const EngineApi& api, GameRecord& game, const TextTable& texts,
                           const std::string& path, int which);

// StartFromFen starts a game at the position; false with the reason when it
// is not a FEN or the position is impossible.
bool StartFromFen(const EngineApi& api, GameRecord& game, const std::string& fen,
                  std::string& reason);

// CurrentFen: the game's position as FEN, with its counts.
std::string CurrentFen(const EngineApi& api, const GameRecord& game);

// SystemUserName: the user's name as the system knows it, "Player" when it does not.
std::string SystemUserName();

} // namespace frontend
