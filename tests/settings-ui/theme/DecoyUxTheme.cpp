// DecoyUxTheme: a library named UxTheme.dll laid beside a test program, as an
// attacker might lay one beside the preferences program. It exports nothing
// and only shows that it was loaded: its module path is the test's folder.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
