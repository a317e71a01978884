// PgnChoice: the dialog that chooses one game of a PGN file that holds several.
#pragma once

#include <string>
#include <vector>

namespace game {

// ChoosePgnGame shows the games' names and answers the number of the one
// chosen (1 for the first), 0 when the player cancels.
int ChoosePgnGame(const std::vector<std::string>& names);

} // namespace game
