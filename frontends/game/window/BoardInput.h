// BoardInput: the player's moves on the board: a click on a piece and then
// on its square, a drag, or a typed move; the selection and its marks.
#pragma once

#include <windows.h>

#include "layout/BoardLayout.h"

namespace game {

// ClearSelection lets the selected piece go and ends a drag.
void ClearSelection();

// RefreshCheck finds the king in check on the board shown, of either side.
void RefreshCheck();

// PlayMove plays the player's move and shows what it did (or why not), then
// lets the computer answer.
void PlayMove(EngineSquare from, EngineSquare to);

// The mouse on the board, in client coordinates: select, click a destination, drag.
void OnLeftButtonDown(int x, int y);

void OnMouseMove(int x, int y);

void OnLeftButtonUp(int x, int y);

// OnChar: a typed move (Enter plays it, Backspace, Esc lets go).
void OnChar(char c);

} // namespace game
