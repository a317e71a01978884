// SavedGames: placeholder until saved games are built; both calls fail.
#include "state/SavedGames.h"

namespace corvane {

std::int32_t SaveGame(const char*) { return 0; }

std::int32_t LoadGame(const char*) { return 0; }

} // namespace corvane
