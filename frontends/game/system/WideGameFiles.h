// WideGameFiles: saved games under any name the file system takes. The
// engine's ChessSave and ChessLoad take ANSI names, which cannot spell every
// name: a save goes into a private file that is then moved onto the chosen
// one, and a load reads a copy of the chosen file made in a private file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameTexts.h"
#include "play/GameSentences.h"
#include "play/GameSession.h"

namespace game {

// SaveGameTo saves the game to target; on failure reason says why, with
// PathMark where shown (the file, or the folder the reason names) goes.
bool SaveGameTo(const GameSession& session, const frontend::TextTable& texts,
                const std::wstring& target, std::string& reason, std::wstring& shown);

// LoadGameFrom loads the game from source; on failure the game is as it was
// and reason says why, with PathMark where shown goes. On success reason may
// tell what the file held that the engine plays otherwise.
bool LoadGameFrom(GameSession& session, const frontend::TextTable& texts,
                  const std::wstring& source, std::string& reason, std::wstring& shown);

// SavePgnTo saves the game as PGN to target, as SaveGameTo does.
bool SavePgnTo(const GameSession& session, const frontend::TextTable& texts, const std::wstring& target,
               std::string& reason, std::wstring& shown);

// LoadPgnFrom loads a game of the PGN file source: the only one, or the one
// choose picks from the games' names (1 for the first; 0 when the player
// picks none, which leaves chosen false and the game as it was).
bool LoadPgnFrom(GameSession& session, const frontend::TextTable& texts, const std::wstring& source,
                 const std::function<int(const std::vector<std::string>&)>& choose, std::string& reason,
                 std::wstring& shown, bool& chosen);

} // namespace game
