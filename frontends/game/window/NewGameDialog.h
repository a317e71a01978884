// NewGameDialog: the new game's colour and strength chosen together.
#pragma once

namespace game {

// AskNewGame shows the dialog with the colour played now and the strength
// for the next game chosen; false when the player cancels.
bool AskNewGame(bool& white, int& level);

} // namespace game
