// MainForm: the preferences window, its controls and their records, and the
// program's start and message loop.
#pragma once

#include <windows.h>

#include <string>

#include "window/ControlTable.h"

namespace velorin {

// ControlRecord: what each control owns for its lifetime, attached to it as
// the window property ControlRecordProperty. Font, brush (when OwnsBrush) and
// bitmap are deleted with the record when the control is destroyed; the
// stock hollow brush is never owned.
struct ControlRecord {
    WNDPROC ClassProcedure; // the procedure of the control's class, called on
    ControlKind Kind;
    HFONT Font; // null for the picture
    bool HasColours;
    ColourSetting Colours;
    COLORREF TextColour; // resolved from Colours
    HBRUSH Brush;        // background answered to WM_CTLCOLOR*
    bool OwnsBrush;
    HBITMAP Bitmap; // the picture's bitmap, null for other controls
    bool Wide;      // a Unicode window (the language list), subclassed by the wide calls
};

// WindowRecord: the window's own record, the control that last had the focus
// and the start language (whose texts show while no entry is selected).
struct WindowRecord {
    HWND LastFocus;
    std::string StartCode;
};

inline constexpr const char* ControlRecordProperty = "VELORIN_CONTROL_RECORD";
inline constexpr const char* WindowRecordProperty = "VELORIN_MAINFORM_RECORD";

// DialogWindow is the window whose keyboard messages the message loop hands
// to IsDialogMessageA: set at creation and at each activation, cleared when
// the window is destroyed.
HWND DialogWindow();

// RegisterMainFormClass registers the window class unless the platform knows it.
bool RegisterMainFormClass(HINSTANCE instance);

// MainFormOuterSize is the window's outer size for its client area of
// MainFormClientWidth x MainFormClientHeight with the system's frame.
SIZE MainFormOuterSize();

// CreateMainForm creates the window; commandLine is the whole command line,
// whose argument text is the start language. Null when it cannot be created.
HWND CreateMainForm(HINSTANCE instance, const char* commandLine);

// StoreFailureMessage is the text told when the store failed: the shown
// language's pattern (in the ANSI code page, as the window's texts) with the
// file's full path and the system's words for error.
std::wstring StoreFailureMessage(const std::string& pattern, const std::wstring& file, DWORD error);

// CreateControl creates one control of the table as a child of window,
// subclassed with its record, its font and its colours. Null on failure.
HWND CreateControl(HWND window, const ControlRow& row, BYTE fontCharset);

// WindowFontCharset is the character set that font enumeration reports for
// "Tahoma" on the screen (the last face reported), ANSI_CHARSET for none.
BYTE WindowFontCharset();

// LiveControlRecords counts the control records not yet released.
int LiveControlRecords();

// LoadThemeLibrary loads the visual-styles library "UxTheme.dll" from the
// system folder by its full path, so that a library of that name beside the
// program is never taken. Null when it is not there.
HMODULE LoadThemeLibrary();

// RunPreferencesProgram is the whole program: common controls, the theme
// library, the window and the message loop. Always returns 0.
int RunPreferencesProgram(HINSTANCE instance, const char* commandLine);

} // namespace velorin
