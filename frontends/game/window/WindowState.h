// WindowState: everything the game window keeps between messages, in one
// record owned by the window's thread. While Thinking is set the worker
// thread searches in the engine on a copy of the record; the window thread
// then calls no export.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "EngineApi.h"
#include "resource.h"
#include "layout/BoardLayout.h"
#include "play/GameSession.h"
#include "prefs/GamePreferences.h"
#include "window/PieceImages.h"

namespace game {

// Child controls of the window and the menu's commands, by the identifiers
// of resource.h that the driver program finds them by too.
inline constexpr int StatusLineId = VELORIN_STATUS_LINE;
inline constexpr int TurnLabelId = VELORIN_TURN_LABEL;
inline constexpr int PlayersLabelId = VELORIN_PLAYERS_LABEL;
inline constexpr int MovesHeadingId = VELORIN_MOVES_HEADING;
inline constexpr int MoveListId = VELORIN_MOVE_LIST;
inline constexpr int CapturedLabelId = VELORIN_CAPTURED_LABEL;
inline constexpr int EndLabelId = VELORIN_END_LABEL;

enum MenuCommand : int {
    CommandNewWhite = VELORIN_NEW_WHITE,
    CommandNewBlack = VELORIN_NEW_BLACK,
    CommandNewGame = VELORIN_NEW_GAME,
    CommandStrength0 = VELORIN_STRENGTH_0,
    CommandStrength1 = VELORIN_STRENGTH_1,
    CommandStrength2 = VELORIN_STRENGTH_2,
    CommandTakeBack = VELORIN_TAKE_BACK,
    CommandResign = VELORIN_RESIGN,
    CommandRedo = VELORIN_REDO,
    CommandHint = VELORIN_HINT,
    CommandFlip = VELORIN_FLIP,
    CommandOpen = VELORIN_OPEN,
    CommandSave = VELORIN_SAVE,
    CommandPreferences = VELORIN_PREFERENCES,
    CommandExit = VELORIN_EXIT,
    CommandHowToPlay = VELORIN_HOW_TO_PLAY,
    CommandAbout = VELORIN_ABOUT,
    CommandCopyFen = VELORIN_COPY_FEN,
    CommandPasteFen = VELORIN_PASTE_FEN,
};

// Messages the window posts to itself.
inline constexpr UINT ComputerDoneMessage = WM_APP + 1;
inline constexpr UINT PreferencesDoneMessage = WM_APP + 2;

inline constexpr UINT_PTR AnimationTimer = 1;

inline constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// The smallest client the player may drag the window to, at 96 DPI: every
// text of every shipped language fits there.
inline constexpr int MinimumClientWidth = 640;
inline constexpr int MinimumClientHeight = 480;

struct WindowState {
    HWND Window = nullptr;
    HINSTANCE Instance = nullptr;
    velorin::PathText Folder; // the program's folder, ending in a backslash (wide: any name)
    frontend::EngineApi Api;
    GameSession Session;
    GamePreferences Preferences;
    int NextLevel = 1;
    BoardGeometry Geometry;
    int ClientHeight = 0;

    // The back buffer everything is drawn into first.
    HDC BufferDc = nullptr;
    HBITMAP BufferBitmap = nullptr;
    HGDIOBJ BufferOld = nullptr;
    int BufferWidth = 0;
    int BufferHeight = 0;
    int BufferDepth = 0;

    PieceSet Pieces;

    // Fonts of the panel, the status line and the coordinates.
    HFONT PanelFont = nullptr;
    HFONT HeadingFont = nullptr;
    HFONT CoordinateFont = nullptr;
    int PanelFontHeight = 0;
    int CoordinateFontHeight = 0;

    HMENU Menu = nullptr;
    HACCEL Accelerators = nullptr;

    // The player's selection and its allowed destinations.
    bool Selected = false;
    EngineSquare SelectedSquare;
    SquareMarks Allowed{};

    // Dragging a piece with the mouse.
    bool MouseDown = false;
    bool ClickDeselects = false; // the button went down on the piece selected already
    bool Dragging = false;
    POINT DownPoint{};
    POINT DragPoint{};

    // The move being typed.
    std::string Typed;

    // The computer's turn on the worker thread.
    bool Thinking = false;
    HANDLE Worker = nullptr;
    DWORD ThinkingSince = 0;

    // A sliding piece and the fading marks of the last move (effects on).
    bool Sliding = false;
    EngineSquare SlideFrom;
    EngineSquare SlideTo;
    std::int32_t SlideCode = 0;
    DWORD SlideStart = 0;
    DWORD MarkStart = 0;

    // The preferences program while it runs.
    HANDLE PreferencesProcess = nullptr;
    HANDLE PreferencesWaiter = nullptr;

    bool Flipped = false; // the board seen from the other side (view only)
    // The hinted move, shown while the board is the one it was asked on.
    bool HasHint = false;
    frontend::EngineCells HintCells;
    EngineSquare HintFrom;
    EngineSquare HintTo;

    bool KingInCheck = false; // a king stands in check on the board shown, on CheckedKingSquare
    EngineSquare CheckedKingSquare;
    // How the status line's sentence is made, in the texts loaded when it is
    // shown, and the wide path of the file it names.
    std::function<std::string()> Status;
    std::wstring StatusPath;
    bool Closing = false;
};

// The one game window's state, owned by the window's thread (GameWindow.cpp).
extern WindowState State;

} // namespace game
