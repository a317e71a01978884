// ProgramMain: the entry of the preferences program. The exit code is 0 on
// every path: after "Done", "Cancel", closing, and when no window could be made.
#include <windows.h>

#include "window/MainForm.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return velorin::RunPreferencesProgram(instance, GetCommandLineA());
}
