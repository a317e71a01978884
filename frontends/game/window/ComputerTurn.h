// ComputerTurn: the computer's search on a worker thread that gets its own
// copy of the record and hands back the reply in ComputerDoneMessage, and
// what the window shows and plays when it comes.
#pragma once

#include <windows.h>

namespace game {

// StartComputerTurn starts the search when the computer is to move.
void StartComputerTurn();

// PlaySounds plays the sound of a move, a capture, a check or the end, when sounds are on.
void PlaySounds(bool capture, bool check);

// OnComputerDone takes the worker's reply (ComputerDoneMessage's lParam, owned from here on) into the game.
void OnComputerDone(LPARAM posted);

} // namespace game
