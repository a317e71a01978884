// Sounds: the move, capture, check and end-of-game sounds, and the quiet
// background music as a loop. Without a sound device both stay silent.
#pragma once

#include <windows.h>

namespace game {

enum class SoundEffect { Move, Capture, Check, End };

// PlayEffect plays one of the embedded sounds, cutting off the one before.
void PlayEffect(HINSTANCE instance, SoundEffect effect);

// StartMusic plays the embedded music over and over on a wave device of its
// own, so that effects sound over it; StopMusic ends it. Both may be called again.
void StartMusic(HINSTANCE instance);
void StopMusic();

} // namespace game
