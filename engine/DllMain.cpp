// DllMain: the engine does no work on load or unload; its tables are static
// and set up by the first ChessNewGame.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
