// WindowsTestSupport: what the Windows test programs share: their checks, paths handed over
// from the Unix side, text conversions, whole files read and written through
// the wide-character calls, and screenshots of a window.
#pragma once

#include <windows.h>

#include <string>

namespace wintest {

// Check prints one line for the check, "ok" or "FAIL", and counts the failures;
// CheckSummary prints their number and gives the driver's exit code, 0 when
// every check passed and 1 otherwise (only the low byte of an exit code
// reaches the Unix side under Wine).
void Check(bool ok, const std::string& what);
int CheckSummary();

// WindowsPath turns a Unix path (as CTest hands it over) into one on drive Z:.
std::string WindowsPath(std::string path);

// Wide turns ANSI text into UTF-16, as the ANSI file calls would read it.
std::wstring Wide(const std::string& text);

// Utf8 turns UTF-16 text into UTF-8.
std::string Utf8(const std::wstring& text);

// ReadFileBytes gives the whole file; exists tells whether it could be opened.
std::string ReadFileBytes(const std::wstring& path, bool& exists);
std::string ReadFileBytes(const std::string& path, bool& exists);

// WriteFileBytes makes the file hold exactly bytes, replacing what was there;
// WriteNewFileBytes only creates a file that does not exist yet. Both give
// false when that failed.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool WriteNewFileBytes(const std::wstring& path, const std::string& bytes);

// TopWindowOf: a top-level window of the class (any letter case) that the
// process owns (any process for 0), only a visible one when visibleOnly;
// nullptr when there is none.
HWND TopWindowOf(DWORD processId, const char* className, bool visibleOnly);

// Screenshot writes the window's place on the screen to path as a 24-bit BMP
// file and prints a line naming it.
void Screenshot(HWND window, const std::string& path);

} // namespace wintest
