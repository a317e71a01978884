// UiDriver: drives the real preferences program from outside, as a user would.
//
//   settings_ui_driver.exe PROGRAM FIXTURES WORK PICTURE SCREEN DEPTH
//   settings_ui_driver.exe --read-only FOLDER WORK
//
// Each scenario copies PROGRAM and the fixture files into a fresh folder under
// WORK, starts it there (from another current folder) with a command line,
// finds its window by class and checks through the Windows API what a user
// sees and does: title, size, every control, the proposed and read states,
// the language list (its names read back as wide text), the keyboard (Tab,
// the arrows in the radio groups, the focus cues), the buttons, the close
// command, the exit code and the bytes of "player.ini" afterwards; also in a
// folder named outside the ANSI code page and with two other frame measures
// of the Wine prefix, and the program's manifest. SCREEN and DEPTH are the
// captions of the radio buttons the display mode must propose ("1024 x 768",
// "32 bbp"). With --read-only the program lies in FOLDER, which may not be
// written: "Done" must tell so in a message box and keep the window open.
// Screenshots of the windows go to WORK as BMP files. Prints one line per
// check; the exit code is 0 when every check passed, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "WindowsTestSupport.h"

namespace {

using wintest::Check;

std::string Hex(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08lx", value);
    return text;
}

using wintest::ReadFileBytes;
using wintest::Wide;
using wintest::WindowsPath;

// Printable shows file bytes on one line, line ends as \r\n.
std::string Printable(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else {
            text += c;
        }
    }
    return text;
}

// --- What the window must show ----------------------------------------------------

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD Picture = Child | SS_BITMAP | SS_NOTIFY | WS_BORDER | WS_TABSTOP;
constexpr DWORD Group = Child | BS_GROUPBOX | BS_LEFT | BS_NOTIFY;
constexpr DWORD Radio =
    Child | BS_AUTORADIOBUTTON | BS_LEFT | BS_VCENTER | BS_NOTIFY | WS_TABSTOP | WS_CLIPSIBLINGS;
constexpr DWORD Check_ =
    Child | BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER | BS_NOTIFY | WS_TABSTOP | WS_CLIPSIBLINGS;
constexpr DWORD Push = Child | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_NOTIFY | WS_TABSTOP;
constexpr DWORD List = Child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD Text = Child | SS_NOTIFY | WS_CLIPSIBLINGS;

const char* const Message = "Change the preferences or leave them at their default. Press 'Done' "
                            "when ready, or 'Cancel' to exit the app without storing the "
                            "preferences.";

struct Expected {
    const char* ClassName;
    const char* Caption; // null: not compared (the notice, the picture)
    int X, Y, Width, Height;
    int Id;
    DWORD Style;
    DWORD ExStyle;
    const char* German; // the text after switching to the fixture's "de", null: unchanged
};

// The 26 controls in creation order. The list's height is checked apart.
const Expected Controls[] = {
    // The picture and the first control after the colour depths start groups:
    // the arrow keys go round each radio group only.
    {"Static", nullptr, 8, 8, 166, 316, 1018, Picture | WS_GROUP, 0, nullptr},
    {"Button", "Video", 184, 64, 360, 120, 1006, Group, WS_EX_TRANSPARENT, "Grafik"},
    {"Button", "800 x 600", 208, 104, 80, 24, 1019, Radio | WS_GROUP, 0, nullptr},
    {"Button", "1024 x 768", 208, 124, 80, 24, 1016, Radio, 0, nullptr},
    {"Button", "1280 x 1024", 208, 144, 80, 24, 1015, Radio, 0, nullptr},
    {"Button", "16 bpp", 392, 104, 56, 24, 1014, Radio | WS_GROUP, 0, nullptr},
    {"Button", "32 bbp", 392, 124, 56, 24, 1013, Radio, 0, nullptr},
    {"Button", "", 352, 214, 24, 16, 1012, Check_ | WS_GROUP, 0, nullptr},
    {"Button", "", 352, 238, 24, 18, 1011, Check_, 0, nullptr},
    {"Button", "", 352, 296, 24, 16, 1010, Check_, 0, nullptr},
    {"Button", "", 352, 320, 16, 16, 1009, Check_, 0, nullptr},
    {"Button", "Done", 440, 416, 104, 24, 1008, Push, 0, "Fertig"},
    {"Button", "Cancel", 328, 416, 104, 24, 1007, Push, 0, "Abbrechen"},
    {"Button", "Performance", 184, 192, 360, 72, 1005, Group, WS_EX_TRANSPARENT, "Leistung"},
    {"Button", "Sound", 184, 272, 360, 72, 1004, Group, WS_EX_TRANSPARENT, "Klang"},
    {"Button", "Locale", 184, 352, 360, 56, 1003, Group, WS_EX_TRANSPARENT, "Region"},
    // The combo box hands its scroll bar and edge to its drop-down part.
    {"ComboBox", "", 352, 374, 136, -1, 1002, List & ~static_cast<DWORD>(WS_VSCROLL), 0, nullptr},
    {"Button", "Color depth", 376, 80, 160, 96, 1000, Group, WS_EX_TRANSPARENT, "Farbtiefe"},
    {"Button", "Screen size", 192, 80, 160, 96, 1001, Group, WS_EX_TRANSPARENT, "Bildschirm"},
    {"Static", Message, 184, 8, 360, 56, 1024, Text, 0,
     "Aendern Sie die Einstellungen oder lassen Sie sie, wie sie sind. Druecken Sie am Ende auf "
     "Fertig."},
    {"Static", nullptr, 8, 432, 184, 16, 1025, Text, 0, nullptr},
    {"Static", "Language", 200, 376, 152, 16, 1026, Text, 0, "Sprache"},
    {"Static", "Sound:", 200, 320, 152, 16, 1023, Text, 0, "Toene:"},
    // The fixture's "de" has no msg1005: the label keeps its English text.
    {"Static", "Show shadows:", 200, 214, 152, 16, 1020, Text, 0, nullptr},
    {"Static", "Extended graphic effects:", 200, 239, 152, 16, 1021, Text, 0, "Grafikeffekte:"},
    {"Static", "Music:", 200, 296, 152, 16, 1022, Text, 0, "Musik:"},
};

constexpr int Radio800 = 1019, Radio1024 = 1016, Radio1280 = 1015, Radio16 = 1014, Radio32 = 1013;
constexpr int Shadows = 1012, Effects = 1011, MusicBox = 1010, Sounds = 1009;

// --- The program under test ---------------------------------------------------------

struct Program {
    PROCESS_INFORMATION Process;
    HWND Window;
    std::wstring Folder;
};

std::string ProgramPath;
std::string Fixtures;
std::string Work;

// PrepareFolder makes WORK\name afresh with the program and the named fixtures.
std::wstring PrepareFolder(const std::wstring& name, bool withPlayer, bool withLanguage) {
    const std::wstring work = Wide(Work);
    CreateDirectoryW(work.c_str(), nullptr);
    const std::wstring folder = work + L"\\" + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* file : {L"player.ini", L"language.ini", L"VelorinSettings.exe"}) {
        DeleteFileW((folder + L"\\" + file).c_str());
    }
    CopyFileW(Wide(ProgramPath).c_str(), (folder + L"\\VelorinSettings.exe").c_str(), FALSE);
    if (withPlayer) {
        CopyFileW(Wide(Fixtures + "\\player.ini").c_str(), (folder + L"\\player.ini").c_str(),
                  FALSE);
    }
    if (withLanguage) {
        CopyFileW(Wide(Fixtures + "\\language.ini").c_str(), (folder + L"\\language.ini").c_str(),
                  FALSE);
    }
    return folder;
}

// Start runs the program with its argument text from the work folder (not
// its own) and waits for its window.
bool Start(const std::wstring& folder, const std::string& arguments, Program& program) {
    program = {};
    program.Folder = folder;
    std::wstring commandLine = L"\"" + folder + L"\\VelorinSettings.exe\"";
    if (!arguments.empty()) {
        commandLine += L" " + Wide(arguments);
    }
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        Wide(Work).c_str(), &startup, &program.Process)) {
        Check(false, "start the program with \"" + arguments + "\"");
        return false;
    }
    WaitForInputIdle(program.Process.hProcess, 10000);
    HWND found = nullptr;
    for (int tries = 0; tries < 200 && found == nullptr; ++tries) {
        found =
            wintest::TopWindowOf(program.Process.dwProcessId, "VELORINSETTINGS_MAINFORM", false);
        if (found == nullptr) {
            Sleep(50);
        }
    }
    program.Window = found;
    Check(program.Window != nullptr, "the window of class VELORINSETTINGS_MAINFORM appears");
    if (program.Window == nullptr) {
        TerminateProcess(program.Process.hProcess, 1);
        return false;
    }
    Sleep(300);
    return true;
}

// Finish waits for the program's end and checks its exit code.
void Finish(Program& program, const std::string& after) {
    const DWORD waited = WaitForSingleObject(program.Process.hProcess, 10000);
    Check(waited == WAIT_OBJECT_0, "the program ends after " + after);
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(program.Process.hProcess, 1);
        WaitForSingleObject(program.Process.hProcess, 5000);
    }
    DWORD code = 1;
    GetExitCodeProcess(program.Process.hProcess, &code);
    Check(code == 0, "exit code 0 after " + after + " (got " + std::to_string(code) + ")");
    CloseHandle(program.Process.hThread);
    CloseHandle(program.Process.hProcess);
}

void StillOpen(const Program& program, const std::string& after) {
    Sleep(500);
    Check(IsWindow(program.Window) &&
              WaitForSingleObject(program.Process.hProcess, 0) == WAIT_TIMEOUT,
          "the window stays open after " + after);
}

std::string TextOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

bool Checked(HWND window, int id) {
    return SendMessageA(GetDlgItem(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// PressKey posts a key press to the focused control, as the keyboard does.
void PressKey(HWND window, WPARAM key) {
    HWND target = FocusOf(window);
    if (target == nullptr) {
        target = window;
    }
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), 0);
    PostMessageA(target, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
    Sleep(300);
}

void Click(HWND window, int id) {
    SendMessageA(GetDlgItem(window, id), BM_CLICK, 0, 0);
    Sleep(100);
}

// ClickWithMouse moves the real mouse over the control and clicks there.
void ClickWithMouse(HWND window, int id) {
    RECT place{};
    GetWindowRect(GetDlgItem(window, id), &place);
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    Sleep(100);
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    Sleep(400);
}

void Screenshot(HWND window, const std::string& name) {
    wintest::Screenshot(window, Work + "\\" + name + ".bmp");
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
    const int dr = static_cast<int>(GetRValue(a)) - static_cast<int>(GetRValue(b));
    const int dg = static_cast<int>(GetGValue(a)) - static_cast<int>(GetGValue(b));
    const int db = static_cast<int>(GetBValue(a)) - static_cast<int>(GetBValue(b));
    return dr <= tolerance && -dr <= tolerance && dg <= tolerance && -dg <= tolerance &&
           db <= tolerance && -db <= tolerance;
}

// --- Checks -------------------------------------------------------------------------

void CheckControls(HWND window) {
    HWND child = GetWindow(window, GW_CHILD);
    int index = 0;
    for (const Expected& expected : Controls) {
        const std::string name =
            "control " + std::to_string(index + 1) + " (" + std::to_string(expected.Id) + ")";
        ++index;
        Check(child != nullptr, name + " exists in creation order");
        if (child == nullptr) {
            return;
        }
        char className[64] = {};
        GetClassNameA(child, className, sizeof(className));
        Check(lstrcmpiA(className, expected.ClassName) == 0,
              name + " class " + expected.ClassName + " (got " + className + ")");
        if (expected.Caption != nullptr) {
            const std::string caption = TextOf(child);
            Check(caption == expected.Caption,
                  name + " caption \"" + expected.Caption + "\" (got \"" + caption + "\")");
        }
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&place), 2);
        const int width = place.right - place.left;
        const int height = place.bottom - place.top;
        const bool sized =
            width == expected.Width && (expected.Height < 0 || height == expected.Height);
        Check(place.left == expected.X && place.top == expected.Y && sized,
              name + " at " + std::to_string(expected.X) + "," + std::to_string(expected.Y) +
                  " size " + std::to_string(expected.Width) + "x" +
                  std::to_string(expected.Height) + " (got " + std::to_string(place.left) + "," +
                  std::to_string(place.top) + " " + std::to_string(width) + "x" +
                  std::to_string(height) + ")");
        Check(GetDlgCtrlID(child) == expected.Id, name + " identifier");
        auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        if (std::strcmp(expected.ClassName, "Button") == 0 &&
            (expected.Style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            // A radio button is a tab stop while it is checked (the platform
            // moves WS_TABSTOP with the check mark).
            const bool checked = SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
            Check(((style & WS_TABSTOP) != 0) == checked, name + " is a tab stop when checked");
            style |= WS_TABSTOP;
        }
        Check(style == expected.Style,
              name + " style " + Hex(expected.Style) + " (got " + Hex(style) + ")");
        const auto exStyle = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
        Check(exStyle == expected.ExStyle,
              name + " extended style " + Hex(expected.ExStyle) + " (got " + Hex(exStyle) + ")");
        child = GetWindow(child, GW_HWNDNEXT);
    }
    Check(child == nullptr, "no control beyond the 26");
}

void CheckWindow(HWND window) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof(className));
    Check(std::strcmp(className, "VELORINSETTINGS_MAINFORM") == 0, "window class");
    Check(TextOf(window) == "Velorin Preferences",
          "title \"Velorin Preferences\" (got \"" + TextOf(window) + "\")");
    RECT place{};
    GetWindowRect(window, &place);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - 558) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - 482) / 2;
    Check(place.right - place.left == 558 && place.bottom - place.top == 482,
          "window 558 x 482 (got " + std::to_string(place.right - place.left) + " x " +
              std::to_string(place.bottom - place.top) + ")");
    RECT client{};
    GetClientRect(window, &client);
    Check(client.right == 550 && client.bottom == 455, "client area 550 x 455 (got " +
                                                           std::to_string(client.right) + " x " +
                                                           std::to_string(client.bottom) + ")");
    Check(place.left == x && place.top == y,
          "window centred at " + std::to_string(x) + "," + std::to_string(y) + " (got " +
              std::to_string(place.left) + "," + std::to_string(place.top) + ")");
    const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    Check((style & (WS_OVERLAPPEDWINDOW | WS_VISIBLE)) == (WS_OVERLAPPEDWINDOW | WS_VISIBLE),
          "window style overlapped and visible (got " + Hex(style) + ")");
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    Check((exStyle & (WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT)) ==
              (WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT),
          "window extended style (got " + Hex(exStyle) + ")");
    Check(GetClassLongA(window, GCL_STYLE) == (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS),
          "class styles");
}

std::wstring ListItem(HWND list, int index) {
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) {
        return L"<none>";
    }
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    return std::wstring(text.data());
}

std::wstring Padded(const wchar_t* name) {
    std::wstring text = name;
    text.resize(64, L' ');
    return text;
}

void CheckLanguageList(HWND window, int selected) {
    HWND list = GetDlgItem(window, 1002);
    Check(SendMessageA(list, CB_GETCOUNT, 0, 0) == 3, "three languages listed");
    Check(ListItem(list, 0) == Padded(L"English"), "item 0 \"English\" padded to 64");
    Check(ListItem(list, 1) == Padded(L"Deutsch"), "item 1 \"Deutsch\" padded to 64");
    Check(ListItem(list, 2) == Padded(L""), "item 2 (no name) 64 blanks");
    const LRESULT selection = SendMessageA(list, CB_GETCURSEL, 0, 0);
    Check(selection == selected,
          "selected item " + std::to_string(selected) + " (got " + std::to_string(selection) + ")");
    // The list is 200 pixels high in total, its drop-down part included. The
    // drop-down shows no more lines than there are items, so the height is
    // asked of the combo box: Wine reports the list part only.
    RECT place{};
    GetWindowRect(list, &place);
    RECT dropped{};
    SendMessageA(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const int total = (place.bottom - place.top) + (dropped.bottom - dropped.top);
    Check(total == 200, "language list 200 pixels high with its drop-down part (got " +
                            std::to_string(total) + ")");
    // Dropped down, the list part shows every item.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HWND dropDown = wintest::TopWindowOf(processId, "ComboLBox", false);
    SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
    Sleep(200);
    const bool shown = dropDown != nullptr && IsWindowVisible(dropDown);
    const LRESULT lines = dropDown != nullptr ? SendMessageA(dropDown, LB_GETCOUNT, 0, 0) : 0;
    SendMessageA(list, CB_SHOWDROPDOWN, FALSE, 0);
    Check(shown && lines == 3, "the list drops down with its three items");
}

void CheckStartStates(HWND window, const std::string& screen, const std::string& depth,
                      bool shadows, bool effects, bool music, bool sounds) {
    Check(Checked(window, Radio800) == (screen == "800 x 600") &&
              Checked(window, Radio1024) == (screen == "1024 x 768") && !Checked(window, Radio1280),
          "screen size proposed: " + screen);
    Check(Checked(window, Radio16) == (depth == "16 bpp") &&
              Checked(window, Radio32) == (depth == "32 bbp"),
          "colour depth proposed: " + depth);
    Check(Checked(window, Shadows) == shadows, std::string("shadows ") + (shadows ? "on" : "off"));
    Check(Checked(window, Effects) == effects, std::string("effects ") + (effects ? "on" : "off"));
    Check(Checked(window, MusicBox) == music, std::string("music ") + (music ? "on" : "off"));
    Check(Checked(window, Sounds) == sounds, std::string("sounds ") + (sounds ? "on" : "off"));
}

// CheckPicture compares a few screen pixels of the picture with its bitmap file.
void CheckPicture(HWND window, const std::string& bitmapFile) {
    auto* bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, bitmapFile.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    Check(bitmap != nullptr, "picture file readable");
    if (bitmap == nullptr) {
        return;
    }
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HDC screen = GetDC(nullptr);
    POINT origin{0, 0};
    ClientToScreen(GetDlgItem(window, 1018), &origin);
    const POINT samples[] = {{4, 4}, {82, 40}, {82, 180}, {30, 290}, {140, 100}, {150, 300}};
    int matching = 0;
    for (const POINT& p : samples) {
        const COLORREF expected = GetPixel(memory, p.x, p.y);
        const COLORREF shown = GetPixel(screen, origin.x + p.x, origin.y + p.y);
        // 16-bit screens keep 5 or 6 bits per channel.
        if (Near(expected, shown, 12)) {
            ++matching;
        } else {
            std::printf("     picture pixel %ld,%ld: file %06lx screen %06lx\n", p.x, p.y,
                        static_cast<unsigned long>(expected), static_cast<unsigned long>(shown));
        }
    }
    Check(matching == static_cast<int>(sizeof(samples) / sizeof(samples[0])),
          "the picture is shown unscaled at the control's client origin");
    ReleaseDC(nullptr, screen);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// ProposedVideo: the [video] lines "player.ini" gets for the display mode the
// program proposes on this screen (SCREEN and DEPTH of the command line).
std::string ProposedVideo(const std::string& screen, const std::string& depth) {
    const bool wide = screen == "1024 x 768";
    const bool deep = depth == "32 bbp";
    return std::string("[video]\r\nmodex=") + (wide ? "1024" : "800") +
           "\r\nmodey=" + (wide ? "768" : "600") + "\r\ndepth=" + (deep ? "32" : "16") +
           "\r\nwbuffer=" + (deep ? "0" : "1") + "\r\n";
}

void CheckPlayerFile(const Program& program, const std::string& expected,
                     const std::string& after) {
    bool exists = false;
    const std::string bytes = ReadFileBytes(program.Folder + L"\\player.ini", exists);
    Check(exists && bytes == expected, "player.ini after " + after + ":\n       want " +
                                           Printable(expected) + "\n       got  " +
                                           Printable(bytes));
}

// --- Scenarios ----------------------------------------------------------------------

std::string FixturePlayer() {
    bool exists = false;
    return ReadFileBytes(Wide(Fixtures + "\\player.ini"), exists);
}

// What the first look shows, the keyboard, the groups, a language change and "Done".
void LookAndDone(const std::string& screen, const std::string& depth, const std::string& picture) {
    std::printf("--- look, keyboard, language change, Done\n");
    Program program;
    if (!Start(PrepareFolder(L"done", true, true), "en", program)) {
        return;
    }
    HWND window = program.Window;
    CheckWindow(window);
    CheckControls(window);
    char notice[256] = {};
    GetWindowTextA(GetDlgItem(window, 1025), notice, sizeof(notice));
    std::printf("     maker's notice: \"%s\"\n", notice);
    Check(notice[0] != '\0' && std::strchr(notice, '\n') == nullptr, "a one-line maker's notice");
    // "player.ini" says shadows=0, effects= (empty), music=1 and no sounds key.
    CheckStartStates(window, screen, depth, false, false, true, true);
    CheckLanguageList(window, 0);
    CheckPicture(window, picture);
    Screenshot(window, "MAINFORM-" + screen.substr(0, screen.find(' ')) + "-en");

    // The keyboard works from the start: the focus is on the picture and Tab
    // moves it on to the next tab stop.
    HWND pictureControl = GetDlgItem(window, 1018);
    Check(FocusOf(window) == pictureControl, "the picture has the focus at start");
    HWND next = GetNextDlgTabItem(window, pictureControl, FALSE);
    PressKey(window, VK_TAB);
    Check(FocusOf(window) == next && next != pictureControl,
          "Tab moves the focus from the picture to the next tab stop");
    PressKey(window, VK_ESCAPE);
    StillOpen(program, "Escape");
    PressKey(window, VK_RETURN);
    StillOpen(program, "Enter");

    // Maximised, the controls keep their places and sizes.
    SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Sleep(300);
    Check(IsZoomed(window) != FALSE, "the window maximises");
    CheckControls(window);
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    Sleep(300);

    // The two radio groups are apart.
    Click(window, Radio16);
    Check(Checked(window, Radio16) && !Checked(window, Radio32), "16 bpp chosen");
    Check(Checked(window, screen == "800 x 600" ? Radio800 : Radio1024),
          "choosing a depth leaves the screen size alone");
    Click(window, Radio1280);
    Check(Checked(window, Radio1280) && !Checked(window, Radio800) && !Checked(window, Radio1024),
          "1280 x 1024 chosen");
    Check(Checked(window, Radio16), "choosing a screen size leaves the depth alone");
    Click(window, Shadows);
    Check(Checked(window, Shadows), "shadows ticked by a click");
    ClickWithMouse(window, MusicBox);
    Check(!Checked(window, MusicBox), "music cleared by a mouse click");
    StillOpen(program, "the clicks");

    // Language change: the user picks "Deutsch".
    HWND list = GetDlgItem(window, 1002);
    SendMessageA(list, CB_SETCURSEL, 1, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1002, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    Sleep(300);
    Check(TextOf(window) == "Velorin Einstellungen",
          "title after the change (got \"" + TextOf(window) + "\")");
    for (const Expected& expected : Controls) {
        if (expected.Caption == nullptr) {
            continue;
        }
        const char* want = expected.German != nullptr ? expected.German : expected.Caption;
        const std::string shown = TextOf(GetDlgItem(window, expected.Id));
        Check(shown == want, "after the change " + std::to_string(expected.Id) + " shows \"" +
                                 want + "\" (got \"" + shown + "\")");
    }
    Check(TextOf(GetDlgItem(window, 1025)) == notice, "the notice stays");
    Screenshot(window, "MAINFORM-" + screen.substr(0, screen.find(' ')) + "-de");

    PostMessageA(GetDlgItem(window, 1008), BM_CLICK, 0, 0);
    Finish(program, "Done");
    CheckPlayerFile(program,
                    "[video]\r\nmodex=1280\r\nmodey=1024\r\ndepth=16\r\nwbuffer=1\r\n"
                    "[performance]\r\nshadows=1\r\neffects=0\r\n"
                    "[audio]\r\nmusic=0\r\nsounds=1\r\n"
                    "[common]\r\nlanguage=de\r\n"
                    "[game]\r\ndifficulty=3\r\n",
                    "Done");
}

// Cancel, the close command and Alt+F4 store nothing.
void LeaveWithoutStoring() {
    struct Way {
        const char* Name;
        int Kind;
    };
    const Way ways[] = {{"Cancel", 0}, {"the close command", 1}, {"Alt+F4", 2}};
    for (const Way& way : ways) {
        std::printf("--- %s\n", way.Name);
        Program program;
        if (!Start(PrepareFolder(L"leave" + std::to_wstring(way.Kind), true, true), "de",
                   program)) {
            continue;
        }
        HWND window = program.Window;
        if (way.Kind == 0) {
            // Started in "de": its texts from the start, "Deutsch" selected.
            Check(TextOf(window) == "Velorin Einstellungen", "the start language's title");
            CheckLanguageList(window, 1);
            Click(window, 1012);
            PostMessageA(GetDlgItem(window, 1007), BM_CLICK, 0, 0);
        } else if (way.Kind == 1) {
            // As from the title bar: SC_CLOSE with the low bits the platform may set.
            PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE | 0x2, 0);
        } else {
            PostMessageA(FocusOf(window), WM_SYSKEYDOWN, VK_F4,
                         static_cast<LPARAM>(1 | (MapVirtualKeyA(VK_F4, 0) << 16) | (1u << 29)));
        }
        Finish(program, way.Name);
        CheckPlayerFile(program, FixturePlayer(), way.Name);
    }
}

// A start language no entry lists: no selection, and "Done" leaves the stored
// language as it was; the display is proposed again whatever the file says.
void NoSelection(const std::string& screen, const std::string& depth) {
    std::printf("--- a start language that is not listed, then Done\n");
    Program program;
    if (!Start(PrepareFolder(L"unlisted", true, true), "it", program)) {
        return;
    }
    HWND window = program.Window;
    Check(SendMessageA(GetDlgItem(window, 1002), CB_GETCURSEL, 0, 0) == CB_ERR,
          "no language selected");
    Check(TextOf(window) == "Velorin Preferences", "built-in title");
    PostMessageA(GetDlgItem(window, 1008), BM_CLICK, 0, 0);
    Finish(program, "Done");
    CheckPlayerFile(program,
                    ProposedVideo(screen, depth) + "[performance]\r\nshadows=0\r\neffects=0\r\n"
                                                   "[audio]\r\nmusic=1\r\nsounds=1\r\n"
                                                   "[common]\r\nlanguage=ru\r\n"
                                                   "[game]\r\ndifficulty=3\r\n",
                    "Done without a selected language");
}

// No files at all: built-in texts, an empty list, everything on, and "Done"
// makes "player.ini" with eight keys.
void NoFiles(const std::string& screen, const std::string& depth) {
    std::printf("--- no player.ini and no language.ini, then Done\n");
    Program program;
    if (!Start(PrepareFolder(L"nofiles", false, false), "", program)) {
        return;
    }
    HWND window = program.Window;
    Check(SendMessageA(GetDlgItem(window, 1002), CB_GETCOUNT, 0, 0) == 0, "empty language list");
    CheckStartStates(window, screen, depth, true, true, true, true);
    PostMessageA(GetDlgItem(window, 1008), BM_CLICK, 0, 0);
    Finish(program, "Done");
    CheckPlayerFile(program,
                    ProposedVideo(screen, depth) + "[performance]\r\nshadows=1\r\neffects=1\r\n"
                                                   "[audio]\r\nmusic=1\r\nsounds=1\r\n",
                    "Done without files");
}

// ShowsFocusCue: whether the dotted frame of the focus runs along the top of
// the control's client area, its dots alternating in the text and the
// button-face colours.
bool ShowsFocusCue(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    const COLORREF colours[2] = {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE)};
    HDC screen = GetDC(nullptr);
    bool shown = client.right > 2;
    for (int x = 0; x < client.right - 1 && x < 12; ++x) {
        if (!Near(GetPixel(screen, origin.x + x, origin.y), colours[x % 2], 12)) {
            shown = false;
        }
    }
    ReleaseDC(nullptr, screen);
    return shown;
}

std::string CaptionOf(HWND window, int id) {
    return TextOf(GetDlgItem(window, id));
}

// FocusNote names the control that has the focus, for the failure messages.
std::string FocusNote(HWND window) {
    return " (focus on " + std::to_string(GetDlgCtrlID(FocusOf(window))) + ")";
}

// OnlyChecked: the button at index is the one set of its group, and focused.
bool OnlyChecked(HWND window, const int* group, int count, int index) {
    for (int i = 0; i < count; ++i) {
        if (Checked(window, group[i]) != (i == index)) {
            return false;
        }
    }
    return FocusOf(window) == GetDlgItem(window, group[index]);
}

struct ArrowStep {
    WPARAM Key;
    int Move;
    const char* Name;
};

// WalkGroup presses each arrow in turn, from the button at index, and checks
// that each moves the focus and the choice one button on, round the group.
int WalkGroup(HWND window, const int* group, int count, int index, const ArrowStep* steps,
              int stepCount) {
    for (int i = 0; i < stepCount; ++i) {
        const int from = index;
        index = (index + steps[i].Move + count) % count;
        PressKey(window, steps[i].Key);
        Check(OnlyChecked(window, group, count, index),
              std::string(steps[i].Name) + " on \"" + CaptionOf(window, group[from]) +
                  "\" chooses and focuses \"" + CaptionOf(window, group[index]) + "\"" +
                  FocusNote(window));
    }
    return index;
}

// The keyboard alone: Tab to each radio group, the arrows both ways and round
// each group, Tab on through the check boxes to "Done", Space presses it.
void KeyboardChoices(const std::string& screen, const std::string& depth) {
    std::printf("--- the keyboard alone: Tab, arrows in both groups, Done\n");
    Program program;
    if (!Start(PrepareFolder(L"keyboard", true, true), "en", program)) {
        return;
    }
    HWND window = program.Window;
    const std::string mode = screen.substr(0, screen.find(' '));
    HWND picture = GetDlgItem(window, 1018);
    Check(FocusOf(window) == picture && ShowsFocusCue(picture),
          "the picture has the focus at start and shows a dotted frame");
    Screenshot(window, "MAINFORM-" + mode + "-focus-picture");
    PressKey(window, VK_DOWN);
    PressKey(window, VK_RIGHT);
    Check(FocusOf(window) == picture && ShowsFocusCue(picture),
          "arrows on the picture keep the focus where it shows" + FocusNote(window));

    const int sizes[] = {Radio800, Radio1024, Radio1280};
    int size = screen == "800 x 600" ? 0 : 1;
    PressKey(window, VK_TAB);
    Check(OnlyChecked(window, sizes, 3, size),
          "Tab reaches the chosen screen size" + FocusNote(window));
    Check(!ShowsFocusCue(picture), "the picture's frame goes with the focus");
    const ArrowStep sizeSteps[] = {
        {VK_DOWN, 1, "Down"},  {VK_DOWN, 1, "Down"}, {VK_DOWN, 1, "Down"},
        {VK_UP, -1, "Up"},     {VK_UP, -1, "Up"},    {VK_RIGHT, 1, "Right"},
        {VK_LEFT, -1, "Left"}, {VK_UP, -1, "Up"},    {VK_DOWN, 1, "Down"}};
    size = WalkGroup(window, sizes, 3, size, sizeSteps, 9);

    const int depths[] = {Radio16, Radio32};
    int colour = depth == "16 bpp" ? 0 : 1;
    PressKey(window, VK_TAB);
    Check(OnlyChecked(window, depths, 2, colour),
          "Tab reaches the chosen colour depth" + FocusNote(window));
    const ArrowStep depthSteps[] = {
        {VK_DOWN, 1, "Down"},  {VK_DOWN, 1, "Down"},   {VK_UP, -1, "Up"},   {VK_UP, -1, "Up"},
        {VK_LEFT, -1, "Left"}, {VK_RIGHT, 1, "Right"}, {VK_DOWN, 1, "Down"}};
    colour = WalkGroup(window, depths, 2, colour, depthSteps, 7);
    Check(Checked(window, sizes[size]), "the arrows in the depths leave the screen size alone");

    HWND shadows = GetDlgItem(window, Shadows);
    PressKey(window, VK_TAB);
    Check(FocusOf(window) == shadows && ShowsFocusCue(shadows),
          "Tab goes on to the shadows check box, which shows a dotted frame");
    Screenshot(window, "MAINFORM-" + mode + "-focus-check");
    PressKey(window, VK_SPACE);
    Check(Checked(window, Shadows) && ShowsFocusCue(shadows),
          "Space ticks the box and the frame stays");
    for (int i = 0; i < 3; ++i) {
        PressKey(window, VK_TAB);
    }
    Check(FocusOf(window) == GetDlgItem(window, Sounds) && !ShowsFocusCue(shadows),
          "Tab on through the check boxes; the frame goes with the focus");
    PressKey(window, VK_TAB);
    Check(FocusOf(window) == GetDlgItem(window, 1008), "Tab reaches \"Done\"");
    PressKey(window, VK_SPACE);
    Finish(program, "Space on Done");
    const char* const modeX[] = {"800", "1024", "1280"};
    const char* const modeY[] = {"600", "768", "1024"};
    CheckPlayerFile(program,
                    std::string("[video]\r\nmodex=") + modeX[size] + "\r\nmodey=" + modeY[size] +
                        "\r\ndepth=" + (colour == 0 ? "16" : "32") +
                        "\r\nwbuffer=" + (colour == 0 ? "1" : "0") +
                        "\r\n[performance]\r\nshadows=1\r\neffects=0\r\n"
                        "[audio]\r\nmusic=1\r\nsounds=1\r\n"
                        "[common]\r\nlanguage=en\r\n"
                        "[game]\r\ndifficulty=3\r\n",
                    "the keyboard's choices and Done");
}

// A folder whose name the ANSI code page cannot spell behaves like any other:
// the switches are read, the languages listed, and "Done" stores.
void FolderOutsideTheCodePage(const std::string& screen, const std::string& depth) {
    std::printf("--- a folder named in letters outside the ANSI code page\n");
    const std::wstring name = L"\x0418\x0433\x0440\x0430"; // Igra, in Cyrillic
    BOOL lost = FALSE;
    WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, nullptr, 0, nullptr, &lost);
    Check(lost != FALSE,
          "the ANSI code page (" + std::to_string(GetACP()) + ") cannot spell the folder's name");
    Program program;
    if (!Start(PrepareFolder(name, true, true), "en", program)) {
        return;
    }
    HWND window = program.Window;
    CheckStartStates(window, screen, depth, false, false, true, true);
    CheckLanguageList(window, 0);
    Click(window, Shadows);
    PostMessageA(GetDlgItem(window, 1008), BM_CLICK, 0, 0);
    Finish(program, "Done");
    CheckPlayerFile(program,
                    ProposedVideo(screen, depth) + "[performance]\r\nshadows=1\r\neffects=0\r\n"
                                                   "[audio]\r\nmusic=1\r\nsounds=1\r\n"
                                                   "[common]\r\nlanguage=en\r\n"
                                                   "[game]\r\ndifficulty=3\r\n",
                    "Done in that folder");
}

// Every language's name reads rightly whatever the system's code page: each
// is read in its own language's code page and kept as wide text by the list.
void NamesInTheirOwnCodePages(const std::string& screen, const std::string& depth) {
    std::printf("--- the language names, each in its own code page\n");
    Check(GetACP() == 1252,
          "the prefix's ANSI code page is 1252 (got " + std::to_string(GetACP()) + ")");
    const std::wstring folder = PrepareFolder(L"codepages", true, false);
    // French in Windows-1252, Polish in Windows-1250, Russian in Windows-1251;
    // "xx" is no shipped language and is read in the system's code page.
    const std::string langs = "[common]\r\nlangs=en,English;fr,Fran\347ais;pl,J\xeazyk polski;"
                              "ru,\xd0\xf3\xf1\xf1\xea\xe8\xe9;xx,Caf\xe9\r\n";
    Check(wintest::WriteFileBytes(folder + L"\\language.ini", langs), "language.ini written");
    Program program;
    if (!Start(folder, "pl", program)) {
        return;
    }
    HWND window = program.Window;
    HWND list = GetDlgItem(window, 1002);
    Check(IsWindowUnicode(list) != FALSE, "the language list is a Unicode window");
    const wchar_t* const names[] = {L"English", L"Fran\u00e7ais", L"J\x0119zyk polski",
                                    L"\x0420\x0443\x0441\x0441\x043a\x0438\x0439", L"Caf\x00e9"};
    Check(SendMessageW(list, CB_GETCOUNT, 0, 0) == 5, "five languages listed");
    int index = 0;
    for (const wchar_t* name : names) {
        const std::wstring item = ListItem(list, index);
        Check(item == Padded(name), "item " + std::to_string(index) + " reads \"" +
                                        wintest::Utf8(name) + "\" (got \"" + wintest::Utf8(item) +
                                        "\")");
        ++index;
    }
    // The closed list shows the selected name, the start language's.
    Check(SendMessageW(list, CB_GETCURSEL, 0, 0) == 2, "\"J\xc4\x99zyk polski\" selected at start");
    SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
    Sleep(300);
    Screenshot(window, "MAINFORM-" + screen.substr(0, screen.find(' ')) + "-languages");
    SendMessageA(list, CB_SHOWDROPDOWN, FALSE, 0);
    // The user picks Russian; the stored code is the listed one.
    SendMessageW(list, CB_SETCURSEL, 3, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1002, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    Sleep(200);
    PostMessageA(GetDlgItem(window, 1008), BM_CLICK, 0, 0);
    Finish(program, "Done");
    CheckPlayerFile(program,
                    ProposedVideo(screen, depth) + "[performance]\r\nshadows=0\r\neffects=0\r\n"
                                                   "[audio]\r\nmusic=1\r\nsounds=1\r\n"
                                                   "[common]\r\nlanguage=ru\r\n"
                                                   "[game]\r\ndifficulty=3\r\n",
                    "Done with Russian chosen");
}

// --- A folder the program may not write --------------------------------------------

// MessageBoxOf waits (up to 5 seconds) for a visible message box of the program.
HWND MessageBoxOf(const Program& program) {
    for (int tries = 0; tries < 100; ++tries) {
        if (HWND box = wintest::TopWindowOf(program.Process.dwProcessId, "#32770", true)) {
            Sleep(200);
            return box;
        }
        Sleep(50);
    }
    return nullptr;
}

std::wstring WideTextOf(HWND window) {
    std::vector<wchar_t> text(2048, L'\0');
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// BoxMessage is the longest text of the box's static controls: its message.
std::wstring BoxMessage(HWND box) {
    std::wstring message;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[64] = {};
        GetClassNameA(child, className, sizeof(className));
        const std::wstring text = WideTextOf(child);
        if (lstrcmpiA(className, "Static") == 0 && text.size() > message.size()) {
            message = text;
        }
    }
    return message;
}

// SystemReason is the system's sentence for error without its full stop and
// line end, as the program puts it into its message.
std::wstring SystemReason(DWORD error) {
    wchar_t words[512] = {};
    const DWORD count = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                       nullptr, error, 0, words, 512, nullptr);
    std::wstring reason(words, count < 512 ? count : 0);
    while (!reason.empty() && (reason.back() == L'.' || reason.back() == L'\r' ||
                               reason.back() == L'\n' || reason.back() == L' ')) {
        reason.pop_back();
    }
    return reason.empty() ? L"error " + std::to_wstring(error) : reason;
}

std::wstring Filled(const std::wstring& pattern, const std::wstring& file,
                    const std::wstring& reason) {
    std::wstring text = pattern;
    text.replace(text.find(L"%1"), 2, file);
    text.replace(text.find(L"%2"), 2, reason);
    return text;
}

// FolderNames lists the folder's entries.
std::vector<std::wstring> FolderNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0) {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// TellsTheFailure presses "Done" and checks the message box: over the window,
// titled as the window, its text the pattern with the file and the reason.
// The box is closed with its button; the window stays open.
void TellsTheFailure(const Program& program, const std::wstring& title, const std::wstring& pattern,
                     const std::wstring& reason, const std::string& shot) {
    HWND window = program.Window;
    PostMessageA(GetDlgItem(window, 1008), BM_CLICK, 0, 0);
    HWND box = MessageBoxOf(program);
    Check(box != nullptr, "a message box tells that the preferences were not stored");
    if (box == nullptr) {
        return;
    }
    Screenshot(box, shot);
    Check(GetWindow(box, GW_OWNER) == window, "the box belongs to the preferences window");
    Check(WideTextOf(box) == title, "the box's title \"" + wintest::Utf8(title) + "\" (got \"" +
                                        wintest::Utf8(WideTextOf(box)) + "\")");
    const std::wstring expected = Filled(pattern, program.Folder + L"\\player.ini", reason);
    const std::wstring shown = BoxMessage(box);
    Check(shown == expected, "the box names the file and the reason:\n       want " +
                                 wintest::Utf8(expected) + "\n       got  " + wintest::Utf8(shown));
    Check(IsWindow(window) && WaitForSingleObject(program.Process.hProcess, 0) == WAIT_TIMEOUT,
          "the window is still open behind the box");
    PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    for (int tries = 0; tries < 100 && IsWindow(box); ++tries) {
        Sleep(50);
    }
    Check(!IsWindow(box), "the box closes with its button");
    StillOpen(program, "the message");
}

// ReadOnlyFolder: FOLDER holds the program, "player.ini" and "language.ini"
// and may not be written at all (bound read-only by the test's script).
// "Done" tells why nothing was stored, in the window's language, and the
// window stays; "Cancel" then ends the program with 0 and nothing is written.
void ReadOnlyFolder(const std::wstring& folder) {
    std::printf("--- a folder the program may not write\n");
    HANDLE probe = CreateFileW((folder + L"\\probe.tmp").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool refused = probe == INVALID_HANDLE_VALUE;
    if (!refused) {
        CloseHandle(probe);
        DeleteFileW((folder + L"\\probe.tmp").c_str());
    }
    Check(refused, "nothing can be created in the folder");
    // The reason the program meets when it opens "player.ini" to write it.
    HANDLE player = CreateFileW((folder + L"\\player.ini").c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    Check(player == INVALID_HANDLE_VALUE,
          "player.ini cannot be opened to write (error " + std::to_string(error) + ")");
    if (player != INVALID_HANDLE_VALUE) {
        CloseHandle(player);
        return;
    }
    const std::wstring reason = SystemReason(error);
    bool exists = false;
    const std::string before = ReadFileBytes(folder + L"\\player.ini", exists);
    const std::vector<std::wstring> names = FolderNames(folder);

    Program program;
    if (!Start(folder, "de", program)) {
        return;
    }
    HWND window = program.Window;
    Click(window, Shadows);
    // In German, the fixture's text; then in English, which the fixture
    // leaves to the built-in text (and the title to German).
    TellsTheFailure(program, L"Velorin Einstellungen",
                    L"Nicht gespeichert in %1: %2. Fertig versucht es noch einmal.", reason,
                    "MAINFORM-readonly-de");
    HWND list = GetDlgItem(window, 1002);
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1002, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    Sleep(200);
    TellsTheFailure(program, L"Velorin Einstellungen",
                    L"The preferences could not be stored in %1: %2. Press 'Done' to try again, "
                    L"or 'Cancel' to exit without storing them.",
                    reason, "MAINFORM-readonly-en");
    Screenshot(window, "MAINFORM-readonly-after");
    PostMessageA(GetDlgItem(window, 1007), BM_CLICK, 0, 0);
    Finish(program, "Cancel in the read-only folder");
    bool still = false;
    Check(ReadFileBytes(folder + L"\\player.ini", still) == before && still,
          "player.ini unchanged");
    Check(FolderNames(folder) == names, "no file added to or taken from the folder");
}

// --- Frame measures of the Wine prefix ---------------------------------------------

// The prefix's title bar height and border width; a fresh process reads them
// at its start. The prefix's own values are kept beside them under names of
// our own while a test runs, so that a run cut short is put right by the next.
const wchar_t* const MetricsKey = L"Control Panel\\Desktop\\WindowMetrics";
const wchar_t* const MetricNames[] = {L"CaptionHeight", L"BorderWidth"};

bool ReadValue(HKEY key, const std::wstring& name, std::wstring& value) {
    wchar_t buffer[256] = {};
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                         &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return false;
    }
    value = buffer;
    return true;
}

bool WriteValue(HKEY key, const std::wstring& name, const std::wstring& value) {
    return RegSetValueExW(
               key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// RestoreFrameMetrics puts the prefix's own values back, if any were kept.
void RestoreFrameMetrics() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, MetricsKey, 0, KEY_READ | KEY_WRITE, &key) !=
        ERROR_SUCCESS) {
        return;
    }
    for (const wchar_t* name : MetricNames) {
        const std::wstring kept = std::wstring(L"VelorinTestKept") + name;
        std::wstring value;
        if (!ReadValue(key, kept, value)) {
            continue;
        }
        if (!value.empty() && value[0] == L'=') {
            WriteValue(key, name, value.substr(1));
        } else {
            RegDeleteValueW(key, name);
        }
        RegDeleteValueW(key, kept.c_str());
    }
    RegCloseKey(key);
}

bool SetFrameMetrics(int caption, int border) {
    RestoreFrameMetrics();
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, MetricsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    bool ok = true;
    for (const wchar_t* name : MetricNames) {
        std::wstring old;
        ok = WriteValue(key, std::wstring(L"VelorinTestKept") + name,
                        ReadValue(key, name, old) ? L"=" + old : L"") &&
             ok;
    }
    ok = WriteValue(key, MetricNames[0], std::to_wstring(caption)) && ok;
    ok = WriteValue(key, MetricNames[1], std::to_wstring(border)) && ok;
    RegCloseKey(key);
    return ok;
}

// Other frames: with a taller title bar and thicker borders the client area
// stays 550 x 455 and every control lies inside it.
void FrameMetrics(const std::string& screen) {
    struct Frame {
        const char* Name;
        int Caption;
        int Border;
    };
    const Frame frames[] = {{"a frame like Windows 10's (title 22, border 5)", 22, 5},
                            {"a thick frame (title 40, border 12)", 40, 12}};
    int index = 0;
    for (const Frame& frame : frames) {
        std::printf("--- %s\n", frame.Name);
        ++index;
        const bool set = SetFrameMetrics(frame.Caption, frame.Border);
        Check(set, "the prefix's frame measures set");
        Program program;
        if (set &&
            Start(PrepareFolder(L"frame" + std::to_wstring(index), false, true), "en", program)) {
            HWND window = program.Window;
            RECT place{};
            GetWindowRect(window, &place);
            RECT client{};
            GetClientRect(window, &client);
            const int width = place.right - place.left;
            const int height = place.bottom - place.top;
            Check(width != 558 || height != 482,
                  "the window's outer size follows the frame (window " + std::to_string(width) +
                      " x " + std::to_string(height) + ")");
            Check(client.right == 550 && client.bottom == 455,
                  "client area 550 x 455 (got " + std::to_string(client.right) + " x " +
                      std::to_string(client.bottom) + ")");
            for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                RECT inside{};
                GetWindowRect(child, &inside);
                MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&inside), 2);
                Check(inside.left >= 0 && inside.top >= 0 && inside.right <= client.right &&
                          inside.bottom <= client.bottom,
                      "control " + std::to_string(GetDlgCtrlID(child)) + " inside the client area");
            }
            Screenshot(window, "MAINFORM-" + screen.substr(0, screen.find(' ')) + "-frame" +
                                   std::to_string(index));
            PostMessageA(GetDlgItem(window, 1007), BM_CLICK, 0, 0);
            Finish(program, "Cancel");
        }
        RestoreFrameMetrics();
    }
}

// The manifest: common controls of version 6, and the execution level
// "asInvoker" that keeps Windows from redirecting the program's writes
// beside itself to a per-user copy the game would not read.
void CheckManifest() {
    std::printf("--- the manifest\n");
    HMODULE image = LoadLibraryExW(Wide(ProgramPath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC found = image != nullptr ? FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))
                                   : nullptr;
    std::string text;
    if (found != nullptr) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(image, found)));
        if (bytes != nullptr) {
            text.assign(bytes, SizeofResource(image, found));
        }
    }
    if (image != nullptr) {
        FreeLibrary(image);
    }
    Check(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"") !=
              std::string::npos,
          "the manifest asks for the common controls of version 6");
    const std::size_t trust = text.find("<trustInfo");
    Check(trust != std::string::npos &&
              text.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
                        trust) != std::string::npos,
          "the manifest requests the execution level asInvoker in its trustInfo");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--read-only") == 0) {
        Work = WindowsPath(argv[3]);
        ReadOnlyFolder(Wide(WindowsPath(argv[2])));
        return wintest::CheckSummary();
    }
    if (argc != 7) {
        std::printf("usage: settings_ui_driver PROGRAM FIXTURES WORK PICTURE SCREEN DEPTH\n"
                    "       settings_ui_driver --read-only FOLDER WORK\n");
        return 2;
    }
    ProgramPath = WindowsPath(argv[1]);
    Fixtures = WindowsPath(argv[2]);
    Work = WindowsPath(argv[3]);
    const std::string picture = WindowsPath(argv[4]);
    const std::string screen = argv[5];
    const std::string depth = argv[6];
    std::printf("screen %d x %d, proposal expected: %s, %s\n", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), screen.c_str(), depth.c_str());

    RestoreFrameMetrics();
    CheckManifest();
    LookAndDone(screen, depth, picture);
    KeyboardChoices(screen, depth);
    LeaveWithoutStoring();
    NoSelection(screen, depth);
    NoFiles(screen, depth);
    FolderOutsideTheCodePage(screen, depth);
    NamesInTheirOwnCodePages(screen, depth);
    FrameMetrics(screen);

    return wintest::CheckSummary();
}
