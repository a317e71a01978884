// SavePrompt: "Save the current game?" before a command throws away an
// unfinished game with moves not saved yet (Yes saves through the save
// dialog first, No goes on, Cancel keeps the game).
#pragma once

namespace game {

// MayDiscardGame asks when the game has unsaved moves; true when the
// command may go on (nothing to ask, saved, or No), false for Cancel, a save
// dialog left without a file, or a save that failed.
bool MayDiscardGame();

} // namespace game
