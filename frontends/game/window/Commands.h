// Commands: the menu's commands and their dialogs: new games, strength,
// take-back, open and save under any file name, the preferences program and
// what changed when it ends, help and about.
#pragma once

#include <windows.h>
#include "prefs/GamePreferences.h"

namespace game {

// OnPreferencesDone: the preferences program ended; what changed is applied.
void OnPreferencesDone();

// OnCommand carries out a menu command (or its shortcut).
void OnCommand(int id);

// OnInitMenuPopup greys what cannot be done now (the engine's commands while it thinks).
void OnInitMenuPopup(HMENU menu);

// SaveByDialog asks for a file in the save dialog and saves the game there;
// true when it was saved.
bool SaveByDialog();

// ReadPreferences reads "player.ini"; a file without a size gives the size
// the preferences program proposes for this display.
GamePreferences ReadPreferences();

// ShowTexts shows every text in the language loaded now: title, menu, panel
// and the status line's sentence.
void ShowTexts();

} // namespace game
