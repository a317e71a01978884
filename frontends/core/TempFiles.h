// TempFiles: the program's private temporary files, for the saved-game round
// trips of the front ends (handing the engine a position, keeping a game
// aside during a load). The first use makes a private folder (only the user
// may enter it) under TMPDIR, or under the next usable temporary folder; each
// file in it is created exclusively under a new unique name and removed after
// its use. The folder and whatever it still holds are removed at exit and
// when the program is interrupted or told to end.
#pragma once

#include <string>

namespace frontend {

// SetTemporaryPrefix names the private folder's beginning, such as
// "corvane-play-"; call it before the first use.
void SetTemporaryPrefix(const std::string& prefix);

// WritePrivateFile creates a new file named after stem (such as "game.sav")
// in the private folder and writes bytes to it; path receives its name. False
// with the reason (for the user: which folders were tried and why each failed)
// when no file could be made.
bool WritePrivateFile(const std::string& stem, const std::string& bytes, std::string& path,
                      std::string& reason);

// RemovePrivateFile removes a file made by WritePrivateFile, with the
// ".saving" file the engine may have left beside it.
void RemovePrivateFile(const std::string& path);

// RemovePrivateFolder removes every private file left and the folder; a later
// use makes a new folder. It also runs at exit.
void RemovePrivateFolder();

// PrivateFolderPath: the folder made, empty before the first use.
std::string PrivateFolderPath();

} // namespace frontend
