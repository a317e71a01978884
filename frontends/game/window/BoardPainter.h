// BoardPainter: draws the board, its coordinates, the marks, the pieces and
// the thinking mark into the back buffer.
#pragma once

#include "window/WindowState.h"

namespace game {

// PaintBoard draws the whole board area of the client into dc at time now
// (GetTickCount), for the fading marks and the sliding piece.
void PaintBoard(HDC dc, const WindowState& state, DWORD now);

// The length of a slide and of the fading of the last move's marks.
inline constexpr DWORD SlideMilliseconds = 260;
inline constexpr DWORD FadeMilliseconds = 500;

} // namespace game
