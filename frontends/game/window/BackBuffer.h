// BackBuffer: the bitmap everything is drawn into first, the painting of the
// client from it, and the timer of the slides, fading marks and thinking mark.
#pragma once

#include <windows.h>

namespace game {

// RedrawBoard has the board area painted again.
void RedrawBoard();

// StartTimer runs the animation timer (slides, fading marks, thinking mark).
void StartTimer();

// ReleaseBuffer frees the back buffer.
void ReleaseBuffer();

// OnPaint draws the board and the panel's background into the back buffer and copies what is due.
void OnPaint();

// OnTimer moves the animations on and stops the timer when none is left.
void OnTimer();

} // namespace game
