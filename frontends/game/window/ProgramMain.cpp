// ProgramMain: the entry of the game program.
#include <windows.h>

#include "window/GameWindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return game::RunGame(instance);
}
