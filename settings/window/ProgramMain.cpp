// ProgramMain: the program's entry (the window comes in its own step).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
