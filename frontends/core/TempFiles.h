// TempFiles: the program's private temporary files, for the saved-game round
// trips of the front ends (handing the engine a position, keeping a game
// aside during a load). The first use makes a private folder (only the user
// may enter it) under TMPDIR, or under the next usable temporary folder; each
// file in it is created exclusively under a new unique name and removed after
// its use. When a file there cannot be written or read back (a full or
// broken file system), the folder is given up and made again in the next
// usable temporary folder. The folder and whatever it still holds, whatever
// its names, are removed at exit and when the program is interrupted, told
// to end or finds its output pipe closed.
#pragma once

#include <functional>
#include <string>

namespace frontend {

// SetTemporaryPrefix names the private folder's beginning, such as
// "corvane-play-", and sets up the removal at exit and on the signals; call
// it before the first use.
void SetTemporaryPrefix(const std::string& prefix);

// WritePrivateFile creates a new file named after stem (such as "game.sav")
// in the private folder and writes bytes to it; path receives its name. A
// folder where that fails is given up for the next one. False with the reason
// (for the user: which folders were tried and why each failed) when no file
// could be made in any.
bool WritePrivateFile(const std::string& stem, const std::string& bytes, std::string& path,
                      std::string& reason);

// WithPrivateFile writes bytes to a new private file, hands its path to use
// and removes the file again. When use fails (the engine could not write or
// read the file), the folder is given up and the whole round is tried again
// in the next usable temporary folder (see GiveUpPrivateFolder). True when
// use succeeded somewhere;
// otherwise false with the reason of the last failure (failure names it when
// use fails in every folder).
bool WithPrivateFile(const std::string& stem, const std::string& bytes,
                     const std::function<bool(const std::string& path)>& use,
                     const std::string& failure, std::string& reason);

// GiveUpPrivateFolder gives up the private folder after the engine could not
// write or read a file in it: the folder and what it holds are removed and
// the next use makes a folder in the next usable temporary folder. False, and
// the folder kept, when other private files are still in use in it, and
// when no temporary folder is left to try (the next use then starts again
// with the first).
bool GiveUpPrivateFolder();

// RemovePrivateFile removes a file made by WritePrivateFile.
void RemovePrivateFile(const std::string& path);

// RemovePrivateFolder removes whatever the private folder holds and the
// folder; a later use makes a new folder. It also runs at exit.
void RemovePrivateFolder();

// PrivateFolderPath: the folder made, empty before the first use.
std::string PrivateFolderPath();

} // namespace frontend
