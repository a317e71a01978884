// GameWindow: the window procedure dispatches each message to the handler
// of its concern (board input, commands, the computer's turn, the panel, the
// back buffer); here are the window's creation, sizing and end, and the
// program's start and message loop.
#include "window/GameWindow.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <string>

#include "TempFiles.h"
#include "ProfileCalls.h"
#include "system/EngineLibrary.h"
#include "system/Sounds.h"
#include "texts/WindowTexts.h"
#include "window/BackBuffer.h"
#include "window/BoardInput.h"
#include "window/Commands.h"
#include "window/ComputerTurn.h"
#include "window/GameMenu.h"
#include "window/PanelView.h"
#include "window/SavePrompt.h"
#include "window/WindowPlace.h"
#include "window/WindowSize.h"
#include "window/WindowState.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace game {

// Runs the game window from start to end: RunGame loads preferences, texts and engine, creates the
// window and pumps messages, and the handlers work on this one State. A player's move goes from
// the mouse handlers or OnChar through PlayMove to StartComputerTurn, and the answer comes back
// through OnComputerDone. While State.Thinking is set, the worker searches on the session's
// record, so commands and clicks that would change it are refused. Layout, fonts, pieces and back
// buffer follow the window's size and the preferences, and OnDestroy releases them.
WindowState State;

namespace {

void OnSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return; // minimised
    }
    const int oldSquare = State.Geometry.Square;
    State.ClientHeight = height;
    State.Geometry = LayoutBoard(width, height);
    if (State.Geometry.Square != oldSquare || State.Pieces.Size == 0) {
        BuildPieceSet(State.Pieces, State.Instance, State.Geometry.Square);
    }
    MakeFonts();
    ShowStatus(); // the path it names may now be shortened otherwise
    PlaceControls();
    FillMoveList(); // its long lines wrap at the new width
    // Every control whole, not only what the resize uncovered: a maximised
    // window moves labels that would otherwise keep pieces of their old text.
    RedrawWindow(State.Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HWND MakeControl(const char* className, DWORD style, DWORD exStyle, int id) {
    // The size is provisional, since PlaceControls sets the real one. For a child window the menu
    // argument carries its identifier.
    return CreateWindowExA(exStyle, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                           State.Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           State.Instance, nullptr);
}

bool OnCreate(HWND window) {
    State.Window = window;
    MakeControl("Static", SS_LEFT | SS_NOPREFIX, 0, TurnLabelId);
    MakeControl("Static", SS_LEFT | SS_NOPREFIX, 0, PlayersLabelId);
    MakeControl("Static", SS_LEFT | SS_NOPREFIX, 0, MovesHeadingId);
    MakeControl("ListBox", LBS_NOSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE,
                MoveListId);
    MakeControl("Static", SS_LEFT | SS_NOPREFIX, 0, CapturedLabelId);
    MakeControl("Static", SS_LEFT | SS_NOPREFIX, 0, EndLabelId);
    MakeControl("Static", SS_LEFT | SS_NOPREFIX, WS_EX_STATICEDGE, StatusLineId);
    StartNewGame(State.Session, true, State.NextLevel);
    SetStatus(TextId::YourMove);
    ShowTexts();
    if (State.Preferences.Music) {
        StartMusic(State.Instance);
    }
    return true;
}

void OnDestroy() {
    State.Closing = true;
    RememberWindowPlace(State.Window, State.Preferences.ScreenWidth, State.Preferences.ScreenHeight);
    KillTimer(State.Window, AnimationTimer);
    StopMusic();
    PlaySoundA(nullptr, nullptr, 0);
    HMENU menu = State.Menu;
    State.Menu = nullptr;
    SetMenu(State.Window, nullptr);
    if (menu != nullptr) {
        DestroyMenu(menu);
    }
    ReleaseBuffer();
    ReleaseFonts();
    ReleasePieceSet(State.Pieces);
    PostQuitMessage(0);
}

LRESULT CALLBACK GameWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(window) ? 0 : -1;
    case WM_SIZE:
        OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // The smallest client at which every text of every language fits.
        RECT smallest{0, 0, Scaled(MinimumClientWidth), Scaled(MinimumClientHeight)};
        AdjustWindowRectEx(&smallest, WindowStyle, TRUE, 0);
        info->ptMinTrackSize = {smallest.right - smallest.left, smallest.bottom - smallest.top};
        return 0;
    }
    case WM_DPICHANGED: {
        // Moved to a display of another DPI: the size it suggests, laid out afresh.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the back buffer covers everything
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: // a quick second click on the same square is a click all the same
        OnLeftButtonDown(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window && State.MouseDown) {
            State.MouseDown = false;
            State.Dragging = false;
            RedrawBoard();
        }
        return 0;
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == AnimationTimer) {
            OnTimer();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case ComputerDoneMessage:
        OnComputerDone(lParam);
        return 0;
    case PreferencesDoneMessage:
        OnPreferencesDone();
        return 0;
    case WM_CLOSE: // the frame's close button, Alt+F4
        if (MayDiscardGame()) {
            DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int RunGame(HINSTANCE instance) {
    // Libraries are never looked for in the current folder.
    SetDllDirectoryA("");
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    State.Instance = instance;
    frontend::SetTemporaryPrefix("velorin-"); // the private folder of the saved-game round trips
    velorin::ProgramFolder(State.Folder); // empty when it cannot be told
    State.Preferences = ReadPreferences();
    LoadTexts(State.Folder + L"language.ini", State.Preferences.Language);

    EngineLoad load;
    if (!LoadEngineLibrary(State.Folder, State.Api, load)) {
        const std::string text =
            load.Missing.empty() ? FormatText(TextId::EngineMissing, {load.Path})
                                 : FormatText(TextId::EngineCallMissing, {load.Path, load.Missing});
        MessageBoxA(nullptr, text.c_str(), Text(TextId::Title).c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    State.Session.Api = &State.Api;
    PanelBrush = CreateSolidBrush(PanelColour);

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = GameWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageA(instance, "VELORIN_ICON", IMAGE_ICON, 32, 32, LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(LoadImageA(instance, "VELORIN_ICON", IMAGE_ICON, 16, 16, LR_SHARED));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = GameWindowClass;
    if (RegisterClassExA(&windowClass) == 0) {
        return 1;
    }
    HWND window = CreateWindowExA(0, GameWindowClass, Text(TextId::Title).c_str(), WindowStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr, nullptr, instance,
                                  nullptr);
    if (window == nullptr) {
        return 1;
    }
    bool maximised = false;
    if (!RestoreWindowPlace(window, State.Preferences.ScreenWidth, State.Preferences.ScreenHeight, maximised)) {
        ApplyClientSize();
    }
    ShowWindow(window, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(window);
    SetFocus(window);
    State.Accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(VELORIN_ACCELERATORS));

    MSG message{};
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        if (State.Accelerators != nullptr && State.Window != nullptr &&
            TranslateAcceleratorA(State.Window, State.Accelerators, &message)) {
            continue;
        }
        // Keys typed while a panel control has the focus belong to the board.
        if ((message.message == WM_CHAR || message.message == WM_KEYDOWN) &&
            message.hwnd != State.Window && GetParent(message.hwnd) == State.Window) {
            message.hwnd = State.Window;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The worker may still be searching: the engine stays loaded until it is done.
    if (State.Worker != nullptr) {
        WaitForSingleObject(State.Worker, INFINITE);
        CloseHandle(State.Worker);
        State.Worker = nullptr;
    }
    DeleteObject(PanelBrush);
    return 0;
}

} // namespace game
