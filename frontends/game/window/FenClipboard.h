// FenClipboard: the Edit menu's position as FEN on the clipboard, copied
// from the game and pasted to start a game from it.
#pragma once

namespace game {

// CopyFenCommand puts the game's position on the clipboard as FEN text.
void CopyFenCommand();

// PasteFenCommand starts a game from the FEN on the clipboard (asking first
// about unsaved moves); an impossible position is refused with its reason.
void PasteFenCommand();

} // namespace game
