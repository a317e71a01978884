// GameWindow: the window procedure dispatches each message to a named
// handler; the handlers turn what the player does into calls of the game
// session and show what it answers. The computer's turn runs on a worker
// thread that owns the engine until it posts ComputerDoneMessage.
#include "window/GameWindow.h"

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VelorinVersion.h"
#include "platform/Platform.h"
#include "store/PreferencesStore.h"
#include "system/EngineLibrary.h"
#include "system/Sounds.h"
#include "play/GameSentences.h"
#include "system/WideGameFiles.h"
#include "texts/WindowTexts.h"
#include "window/BoardPainter.h"
#include "window/GameMenu.h"
#include "window/WindowPlace.h"
#include "window/WindowState.h"


#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace game {

namespace {

WindowState State;

constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// The smallest client the player may drag the window to, at 96 DPI.
constexpr int MinimumClientWidth = 640;
constexpr int MinimumClientHeight = 480;
constexpr COLORREF PanelColour = RGB(236, 232, 224);
constexpr COLORREF PanelInk = RGB(32, 32, 32);
constexpr COLORREF EndInk = RGB(168, 24, 16);
HBRUSH PanelBrush = nullptr;

// --- Texts on the screen ------------------------------------------------------------

void SetControlText(int id, const std::string& text) {
    if (HWND control = GetDlgItem(State.Window, id)) {
        SetWindowTextA(control, text.c_str());
    }
}

// ShortenedPath: the path as it fits in width pixels of the status line's
// font, shortened in the middle ("C:\Games\...\game.sav") when it must be.
std::wstring ShortenedPath(const std::wstring& path, HWND control, int width) {
    std::vector<wchar_t> text(path.begin(), path.end());
    text.resize(path.size() + 8, L'\0');
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT place{0, 0, std::max(40, width), 100};
    DrawTextW(dc, text.data(), -1, &place,
              DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return text.data();
}

// ShowStatus composes the status sentence in the texts loaded now and shows
// it; a PathMark in it stands for the wide path of the file it names.
void ShowStatus() {
    HWND control = GetDlgItem(State.Window, StatusLineId);
    if (control == nullptr || !State.Status) {
        return;
    }
    const std::string text = State.Status();
    std::wstring wide;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t mark = text.find(PathMark, begin);
        wide += WideFromAnsi(text.substr(begin, mark == std::string::npos ? std::string::npos : mark - begin));
        if (mark == std::string::npos) {
            break;
        }
        RECT client{};
        GetClientRect(control, &client);
        wide += ShortenedPath(State.StatusPath, control, client.right / 2);
        begin = mark + 1;
    }
    SetWindowTextW(control, wide.c_str());
}

// SetStatus keeps how the status sentence is made, so that a change of
// language says it again in the new texts.
void SetStatus(std::function<std::string()> compose) {
    State.Status = std::move(compose);
    ShowStatus();
}

void SetStatus(const std::string& text) {
    SetStatus([text] { return text; });
}

void SetStatus(TextId id) {
    SetStatus([id] { return Text(id); });
}

const frontend::TextTable& Core() { return CoreTexts(); }

// WrappedLines breaks a sentence at blanks into lines that fit the list's
// width in its font (a list box shows each line on one row, cut at its edge).
std::vector<std::string> WrappedLines(HWND list, const std::string& text) {
    RECT client{};
    GetClientRect(list, &client);
    const int width = client.right - GetSystemMetrics(SM_CXVSCROLL) - 6;
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
    const auto fits = [&](const std::string& line) {
        SIZE size{};
        GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
        return size.cx <= width;
    };
    std::vector<std::string> lines;
    std::string line;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t blank = std::min(text.find(' ', begin), text.size());
        const std::string word = text.substr(begin, blank - begin);
        begin = blank + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (line.empty() || fits(longer)) {
            line = longer;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return lines;
}

// FillMoveList shows the moves as numbered pairs, "1. e4 e5".
void FillMoveList() {
    HWND list = GetDlgItem(State.Window, MoveListId);
    if (list == nullptr) {
        return;
    }
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const frontend::GameRecord& record = State.Session.Record;
    for (const std::string& line : WrappedLines(list, LoadedGameLine(State.Session))) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    for (const std::string& line : frontend::NumberedMoves(record)) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    if (count > 0) {
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void PlaceControls();

// UpdatePanel shows whose turn it is, the players, the moves, the captured
// pieces and the end of the game, from the window's own record (the worker
// thread searches on a copy of it).
void UpdatePanel() {
    SetControlText(MovesHeadingId, Text(TextId::MovesHeading));
    const GameSession& session = State.Session;
    SetControlText(TurnLabelId, TurnLine(session));
    SetControlText(PlayersLabelId, PlayersLine(session));
    SetControlText(CapturedLabelId, CapturedBlock(session));
    SetControlText(EndLabelId, EndBlock(session));
    PlaceControls(); // the labels' heights first, then the list fills the room left and shows its end
    FillMoveList();
}

void RedrawBoard() {
    RECT board{0, 0, State.Geometry.Panel.Left, State.Geometry.Status.Top};
    InvalidateRect(State.Window, &board, FALSE);
}

void ClearSelection() {
    State.Selected = false;
    State.Allowed = {};
    State.Dragging = false;
    State.MouseDown = false;
}

// RefreshCheck finds the king in check on the board shown, of either side.
void RefreshCheck() { State.KingInCheck = CheckedKing(State.Session, State.CheckedKingSquare); }

void StartTimer() { SetTimer(State.Window, AnimationTimer, 30, nullptr); }

// --- The computer's turn -----------------------------------------------------------------

// ComputerJob: what the worker thread takes for the computer's turn, its
// own copies; it hands the reply back in ComputerDoneMessage's lParam.
struct ComputerJob {
    frontend::EngineApi Api;
    frontend::GameRecord Record;
    HWND Window = nullptr;
};

// PostReply hands the reply to the window, or drops it when the window is gone.
void PostReply(HWND window, ComputerReply reply) {
    auto* posted = new ComputerReply(std::move(reply));
    if (!PostMessageA(window, ComputerDoneMessage, 0, reinterpret_cast<LPARAM>(posted))) {
        delete posted;
    }
}

DWORD WINAPI ComputerThread(LPVOID parameter) {
    const std::unique_ptr<ComputerJob> job(static_cast<ComputerJob*>(parameter));
    PostReply(job->Window, RunComputerSearch(job->Api, job->Record));
    return 0;
}

void StartComputerTurn() {
    if (State.Thinking || !ComputerToMove(State.Session)) {
        return;
    }
    ClearSelection();
    State.Thinking = true;
    State.ThinkingSince = GetTickCount();
    SetStatus(TextId::Thinking);
    auto job = std::make_unique<ComputerJob>(ComputerJob{State.Api, State.Session.Record, State.Window});
    State.Worker = CreateThread(nullptr, 0, ComputerThread, job.get(), 0, nullptr);
    if (State.Worker != nullptr) {
        job.release(); // the thread owns it now
    } else {
        // No thread to be had: the search runs here, the window waits for it.
        PostReply(State.Window, RunComputerSearch(job->Api, job->Record));
    }
    StartTimer();
    RedrawBoard();
}

void PlaySounds(bool capture, bool check) {
    if (!State.Preferences.Sounds) {
        return;
    }
    if (GameOver(State.Session)) {
        PlayEffect(State.Instance, SoundEffect::End);
    } else if (check) {
        PlayEffect(State.Instance, SoundEffect::Check);
    } else {
        PlayEffect(State.Instance, capture ? SoundEffect::Capture : SoundEffect::Move);
    }
}

void OnComputerDone(LPARAM posted) {
    const std::unique_ptr<ComputerReply> reply(reinterpret_cast<ComputerReply*>(posted));
    if (State.Worker != nullptr) {
        WaitForSingleObject(State.Worker, INFINITE);
        CloseHandle(State.Worker);
        State.Worker = nullptr;
    }
    State.Thinking = false;
    const ComputerMoveOutcome outcome = ApplyComputerReply(State.Session, *reply);
    RefreshCheck();
    const DWORD now = GetTickCount();
    State.MarkStart = now;
    if (outcome.Moved && State.Preferences.Effects) {
        State.Sliding = true;
        State.SlideFrom = outcome.From;
        State.SlideTo = outcome.To;
        State.SlideCode = CellAt(State.Session.Cells, outcome.To);
        State.SlideStart = now;
    }
    const std::string problem = reply->Outcome.problem;
    SetStatus([outcome, problem] { return ComputerMoveSentence(State.Session, outcome, problem); });
    PlaySounds(outcome.Capture, outcome.Check);
    UpdatePanel();
    StartTimer();
    RedrawBoard();
}

// --- The player's moves -------------------------------------------------------------------

void PlayMove(EngineSquare from, EngineSquare to) {
    const PlayerMoveOutcome outcome = TryPlayerMove(State.Session, Core(), from, to);
    ClearSelection();
    if (!outcome.Played) {
        if (GameOver(State.Session)) {
            // The move found the game ended (as at the engine's last half-move).
            SetStatus([] { return EndSentence(State.Session); });
            RefreshCheck();
            PlaySounds(false, false);
        } else {
            // Said again as the engine answers it now, so that a change of
            // language tells the reason in the new texts.
            SetStatus([from, to] {
                return State.Thinking || GameOver(State.Session)
                           ? std::string()
                           : TryPlayerMove(State.Session, Core(), from, to).Reason;
            });
        }
        UpdatePanel();
        RedrawBoard();
        return;
    }
    State.Sliding = false;
    State.MarkStart = GetTickCount();
    RefreshCheck();
    SetStatus([outcome] { return PlayerMoveSentence(outcome); });
    PlaySounds(outcome.Capture, false);
    UpdatePanel();
    RedrawBoard();
    StartComputerTurn();
}

// BoardBusy: the board takes no move now; says why.
bool BoardBusy() {
    if (State.Thinking) {
        SetStatus(TextId::WaitForComputer);
        return true;
    }
    if (GameOver(State.Session)) {
        SetStatus([] { return OverSentence(State.Session); });
        return true;
    }
    return false;
}

bool SquareUnder(int x, int y, EngineSquare& square) {
    ViewSquare view;
    if (!SquareAt(State.Geometry, x, y, view)) {
        return false;
    }
    square = EngineSquareOf(view, PlayerWhite(State.Session));
    return true;
}

void Select(EngineSquare square) {
    State.Selected = true;
    State.SelectedSquare = square;
    State.Allowed = AllowedTargets(State.Session, square);
}

void OnLeftButtonDown(int x, int y) {
    SetFocus(State.Window);
    State.Sliding = false;
    EngineSquare square;
    if (!SquareUnder(x, y, square) || BoardBusy()) {
        return;
    }
    State.Typed.clear();
    const std::int32_t code = CellAt(State.Session.Cells, square);
    if (code < 0) {
        // A click on the selected piece again lets it go (see OnLeftButtonUp).
        State.ClickDeselects = State.Selected && square.Column == State.SelectedSquare.Column &&
                               square.Row == State.SelectedSquare.Row;
        Select(square);
        State.MouseDown = true;
        State.DownPoint = {x, y};
        State.DragPoint = {x, y};
        SetCapture(State.Window);
        SetStatus(std::string());
    } else if (State.Selected) {
        PlayMove(State.SelectedSquare, square);
    } else {
        // Neither a selection nor one of the player's pieces: the reason, as
        // for any refused move.
        PlayMove(square, square);
    }
    RedrawBoard();
}

void OnMouseMove(int x, int y) {
    if (!State.MouseDown) {
        return;
    }
    if (!State.Dragging && (std::abs(x - State.DownPoint.x) > 3 || std::abs(y - State.DownPoint.y) > 3)) {
        State.Dragging = true;
    }
    if (State.Dragging) {
        State.DragPoint = {x, y};
        RedrawBoard();
    }
}

void OnLeftButtonUp(int x, int y) {
    if (!State.MouseDown) {
        return;
    }
    State.MouseDown = false;
    ReleaseCapture();
    if (!State.Dragging) {
        // A click: the piece stays selected for its destination, unless it was selected already.
        if (State.ClickDeselects) {
            ClearSelection();
            RedrawBoard();
        }
        return;
    }
    State.Dragging = false;
    EngineSquare square;
    if (SquareUnder(x, y, square) &&
        (square.Column != State.SelectedSquare.Column || square.Row != State.SelectedSquare.Row)) {
        PlayMove(State.SelectedSquare, square);
    }
    RedrawBoard();
}

void ShowTyped() {
    const std::string typed = State.Typed;
    SetStatus([typed] { return typed.empty() ? std::string() : FormatText(TextId::TypedMove, {typed}); });
}

void OnChar(char c) {
    if (c == '\r') {
        const std::string typed = State.Typed;
        State.Typed.clear();
        if (typed.empty() || BoardBusy()) {
            return;
        }
        EngineSquare from;
        EngineSquare to;
        if (!ParseTypedMove(typed, PlayerWhite(State.Session), from, to)) {
            SetStatus([typed] { return FormatText(TextId::TypedMoveInvalid, {typed}); });
            return;
        }
        PlayMove(from, to);
    } else if (c == '\b') {
        if (!State.Typed.empty()) {
            State.Typed.pop_back();
        }
        ShowTyped();
    } else if (c == 27) {
        State.Typed.clear();
        ClearSelection();
        ShowTyped();
        RedrawBoard();
    } else if (static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 127 &&
               State.Typed.size() < 8) {
        State.Typed += c;
        ShowTyped();
    }
}

// --- Menu and commands ---------------------------------------------------------------

void NewGame(bool white) {
    State.Sliding = false;
    StartNewGame(State.Session, white, State.NextLevel);
    ClearSelection();
    State.Typed.clear();
    const int level = State.NextLevel;
    SetStatus([white, level] { return NewGameSentence(white, level); });
    RefreshCheck();
    UpdatePanel();
    RedrawBoard();
    StartComputerTurn();
}

// FileDialogFilter turns "name|pattern|...|" into the zero-separated form.
std::vector<wchar_t> FileDialogFilter() {
    std::wstring filter = WideFromAnsi(Text(TextId::FileFilter));
    std::vector<wchar_t> result(filter.begin(), filter.end());
    for (wchar_t& c : result) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

// AskFileName asks for a file in the wide dialogs, so that any name the file
// system takes can be chosen.
bool AskFileName(bool save, std::wstring& path) {
    std::vector<wchar_t> name(32768, L'\0');
    const std::vector<wchar_t> filter = FileDialogFilter();
    const std::wstring title = WideFromAnsi(Text(save ? TextId::SaveTitle : TextId::OpenTitle));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = State.Window;
    dialog.lpstrFilter = filter.data();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"sav";
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) {
        return false;
    }
    path = name.data();
    return true;
}

// SetFileStatus shows a sentence that names a file: shown goes where the mark is.
void SetFileStatus(const std::wstring& shown, std::function<std::string()> compose) {
    State.StatusPath = shown;
    SetStatus(std::move(compose));
}

void SaveCommand() {
    std::wstring path;
    if (!AskFileName(true, path)) {
        return;
    }
    std::string reason;
    std::wstring shown;
    const std::string mark(1, PathMark);
    if (SaveGameTo(State.Session, Core(), path, reason, shown)) {
        SetFileStatus(shown, [mark] { return FormatText(TextId::Saved, {mark}); });
    } else {
        // The reason names the file or its folder: the sentence says it once.
        SetFileStatus(shown, [reason] { return FormatText(TextId::SaveFailed, {reason}); });
    }
}

void OpenCommand() {
    std::wstring path;
    if (!AskFileName(false, path)) {
        return;
    }
    std::string reason;
    std::wstring shown;
    const std::string mark(1, PathMark);
    if (!LoadGameFrom(State.Session, Core(), path, reason, shown)) {
        // The reason names the file: the sentence says it once.
        SetFileStatus(shown, [reason] { return FormatText(TextId::LoadFailed, {reason}); });
        UpdatePanel();
        return;
    }
    State.Sliding = false;
    ClearSelection();
    RefreshCheck();
    // A game that has ended shows its end in the panel.
    SetFileStatus(shown, [reason] { return LoadedSentence(reason); });
    UpdatePanel();
    RedrawBoard();
    StartComputerTurn();
}

void TakeBackCommand() {
    State.Sliding = false;
    ClearSelection();
    SetStatus(TakeBack(State.Session, Core()));
    RefreshCheck();
    UpdatePanel();
    RedrawBoard();
    StartComputerTurn();
}

DWORD WINAPI PreferencesWaiter(LPVOID process) {
    WaitForSingleObject(static_cast<HANDLE>(process), INFINITE);
    PostMessageA(State.Window, PreferencesDoneMessage, 0, 0);
    return 0;
}

void PreferencesCommand() {
    if (State.PreferencesProcess != nullptr) {
        return; // already open
    }
    // Wide calls, so that a folder whose name the ANSI code page cannot
    // spell is found; the language code is ANSI text and converted as such.
    const velorin::PathText program = State.Folder + L"VelorinSettings.exe";
    std::wstring commandLine = L"\"" + program + L"\" " + WideFromAnsi(State.Preferences.Language);
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        State.Folder.c_str(), &startup, &process)) {
        SetStatus(FormatText(TextId::NoPreferencesProgram, {AnsiFromWide(program)}));
        return;
    }
    CloseHandle(process.hThread);
    State.PreferencesProcess = process.hProcess;
    State.PreferencesWaiter =
        CreateThread(nullptr, 0, PreferencesWaiter, process.hProcess, 0, nullptr);
}

void ApplyPreferences();

void OnPreferencesDone() {
    if (State.PreferencesWaiter != nullptr) {
        WaitForSingleObject(State.PreferencesWaiter, INFINITE);
        CloseHandle(State.PreferencesWaiter);
        State.PreferencesWaiter = nullptr;
    }
    if (State.PreferencesProcess != nullptr) {
        CloseHandle(State.PreferencesProcess);
        State.PreferencesProcess = nullptr;
    }
    ApplyPreferences();
}

bool EngineCommand(int id) {
    return id == CommandNewWhite || id == CommandNewBlack || id == CommandTakeBack ||
           id == CommandOpen || id == CommandSave;
}

void OnCommand(int id) {
    if (EngineCommand(id) && State.Thinking) {
        SetStatus(Text(TextId::WaitForComputer));
        return;
    }
    switch (id) {
    case CommandNewWhite:
        NewGame(true);
        break;
    case CommandNewBlack:
        NewGame(false);
        break;
    case CommandStrength0:
    case CommandStrength1:
    case CommandStrength2:
        State.NextLevel = id - CommandStrength0;
        CheckMenuRadioItem(State.Menu, CommandStrength0, CommandStrength2, static_cast<UINT>(id),
                           MF_BYCOMMAND);
        SetStatus(FormatText(TextId::StrengthNextGame, {std::to_string(State.NextLevel)}));
        break;
    case CommandTakeBack:
        TakeBackCommand();
        break;
    case CommandOpen:
        OpenCommand();
        break;
    case CommandSave:
        SaveCommand();
        break;
    case CommandPreferences:
        PreferencesCommand();
        break;
    case CommandExit:
        DestroyWindow(State.Window);
        break;
    case CommandHowToPlay:
        MessageBoxA(State.Window, Text(TextId::HelpText).c_str(), Text(TextId::HelpTitle).c_str(),
                    MB_OK | MB_ICONINFORMATION);
        break;
    case CommandAbout:
        MessageBoxA(State.Window, FormatText(TextId::AboutText, {VELORIN_VERSION}).c_str(),
                    Text(TextId::AboutTitle).c_str(), MB_OK | MB_ICONINFORMATION);
        break;
    default:
        break;
    }
}

void OnInitMenuPopup(HMENU menu) {
    const UINT engineState = State.Thinking ? UINT{MF_GRAYED} : UINT{MF_ENABLED};
    for (const int id : {CommandNewWhite, CommandNewBlack, CommandTakeBack, CommandOpen, CommandSave}) {
        EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | engineState);
    }
    EnableMenuItem(menu, CommandPreferences,
                   UINT{MF_BYCOMMAND} |
                       (State.PreferencesProcess != nullptr ? UINT{MF_GRAYED} : UINT{MF_ENABLED}));
}

// --- Layout, buffer, painting ------------------------------------------------------------

// TextRows: the height the control's text takes, wrapped at width in its font.
int TextRows(HWND control, int width) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    if (text.empty()) {
        return 0;
    }
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT place{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), length, &place, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return place.bottom;
}

// PlaceControls lays the panel out from the top: each label as high as its
// text takes at the panel's width (so that nothing is cut off), the end of
// the game and the captured pieces at the bottom, the move list between.
void PlaceControls() {
    const BoardGeometry& g = State.Geometry;
    const int left = g.Panel.Left + 4;
    const int width = std::max(0, g.Panel.Width - 8);
    const int line = LineHeight(State.ClientHeight);
    const auto height = [&](int id, int least) {
        HWND control = GetDlgItem(State.Window, id);
        return control == nullptr ? least : std::max(least, TextRows(control, width) + 2);
    };
    const auto place = [&](int id, int top, int h) {
        if (HWND control = GetDlgItem(State.Window, id)) {
            MoveWindow(control, left, top, width, h, TRUE);
        }
    };
    int y = g.Panel.Top + 4;
    for (const int id : {TurnLabelId, PlayersLabelId, MovesHeadingId}) {
        const int h = height(id, line);
        place(id, y, h);
        y += h + 4;
    }
    const int bottom = g.Panel.Top + g.Panel.Height;
    const int endHeight = height(EndLabelId, line);
    const int capturedHeight = height(CapturedLabelId, 3 * line);
    const int listHeight = std::max(line * 3, bottom - y - endHeight - capturedHeight - 8);
    place(MoveListId, y, listHeight);
    y += listHeight + 4;
    place(CapturedLabelId, y, capturedHeight);
    y += capturedHeight + 4;
    place(EndLabelId, y, endHeight);
    if (HWND status = GetDlgItem(State.Window, StatusLineId)) {
        MoveWindow(status, g.Status.Left, g.Status.Top, g.Status.Width, g.Status.Height, TRUE);
    }
}

void ReleaseBuffer() {
    if (State.BufferDc != nullptr) {
        SelectObject(State.BufferDc, State.BufferOld);
        DeleteDC(State.BufferDc);
        State.BufferDc = nullptr;
    }
    if (State.BufferBitmap != nullptr) {
        DeleteObject(State.BufferBitmap);
        State.BufferBitmap = nullptr;
    }
    State.BufferWidth = 0;
    State.BufferHeight = 0;
}

// EnsureBuffer keeps a back buffer of the client's size in the preferred
// depth (16 or 32 bits per pixel).
bool EnsureBuffer(HDC windowDc, int width, int height) {
    if (State.BufferDc != nullptr && State.BufferWidth == width && State.BufferHeight == height &&
        State.BufferDepth == State.Preferences.Depth) {
        return true;
    }
    ReleaseBuffer();
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(State.Preferences.Depth);
    void* bits = nullptr;
    State.BufferBitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    State.BufferDc = CreateCompatibleDC(windowDc);
    if (State.BufferBitmap == nullptr || State.BufferDc == nullptr) {
        ReleaseBuffer();
        return false;
    }
    State.BufferOld = SelectObject(State.BufferDc, State.BufferBitmap);
    State.BufferWidth = width;
    State.BufferHeight = height;
    State.BufferDepth = State.Preferences.Depth;
    return true;
}

void ReleaseFonts() {
    for (HFONT* font : {&State.PanelFont, &State.HeadingFont, &State.CoordinateFont}) {
        if (*font != nullptr) {
            DeleteObject(*font);
            *font = nullptr;
        }
    }
}

HFONT MakeFont(int height, int weight) {
    return CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, "Tahoma");
}

// MakeFonts sizes the fonts to the window: the panel's text grows with it.
void MakeFonts() {
    const int text = TextHeight(State.ClientHeight);
    const int coordinates = std::max(10, State.Geometry.Margin * 2 / 3);
    if (State.PanelFont != nullptr && State.CoordinateFontHeight == coordinates) {
        return;
    }
    ReleaseFonts();
    State.PanelFont = MakeFont(text, FW_NORMAL);
    State.HeadingFont = MakeFont(text, FW_BOLD);
    State.CoordinateFont = MakeFont(coordinates, FW_BOLD);
    State.CoordinateFontHeight = coordinates;
    for (const int id : {StatusLineId, PlayersLabelId, MoveListId, CapturedLabelId}) {
        SendDlgItemMessageA(State.Window, id, WM_SETFONT, reinterpret_cast<WPARAM>(State.PanelFont), TRUE);
    }
    for (const int id : {TurnLabelId, MovesHeadingId, EndLabelId}) {
        SendDlgItemMessageA(State.Window, id, WM_SETFONT, reinterpret_cast<WPARAM>(State.HeadingFont), TRUE);
    }
}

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

void OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(State.Window, &paint);
    RECT client{};
    GetClientRect(State.Window, &client);
    if (EnsureBuffer(dc, client.right, client.bottom)) {
        RECT panel{State.Geometry.Panel.Left, 0, client.right, client.bottom};
        FillRect(State.BufferDc, &panel, PanelBrush);
        RECT below{0, State.Geometry.Status.Top, client.right, client.bottom};
        FillRect(State.BufferDc, &below, PanelBrush);
        PaintBoard(State.BufferDc, State, GetTickCount());
        BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
               paint.rcPaint.bottom - paint.rcPaint.top, State.BufferDc, paint.rcPaint.left,
               paint.rcPaint.top, SRCCOPY);
    }
    EndPaint(State.Window, &paint);
}

void OnTimer() {
    const DWORD now = GetTickCount();
    if (State.Sliding && now - State.SlideStart >= SlideMilliseconds) {
        State.Sliding = false;
    }
    const bool fading = State.Preferences.Effects && now - State.MarkStart < FadeMilliseconds;
    if (!State.Sliding && !fading && !State.Thinking) {
        KillTimer(State.Window, AnimationTimer);
    }
    RedrawBoard();
}

// WindowDpi: the dots per inch of the window's display (96 at 100 %), from
// GetDpiForWindow where the system has it (per-monitor awareness), else the screen's.
UINT WindowDpi() {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto forWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (forWindow != nullptr && State.Window != nullptr) {
        const UINT dpi = forWindow(State.Window);
        if (dpi > 0) {
            return dpi;
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

int Scaled(int pixels) { return MulDiv(pixels, static_cast<int>(WindowDpi()), 96); }

// ApplyClientSize gives the window the preferred client size (in pixels at
// 96 DPI, scaled to the display's), smaller when the work area is smaller;
// centred in the work area.
void ApplyClientSize() {
    RECT work{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WindowStyle, TRUE, 0);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const ClientSize size =
        FitClientSize(Scaled(State.Preferences.ScreenWidth), Scaled(State.Preferences.ScreenHeight),
                      work.right - work.left, work.bottom - work.top, frameWidth, frameHeight);
    const int outerWidth = size.Width + frameWidth;
    const int outerHeight = size.Height + frameHeight;
    const int x = static_cast<int>(work.left) + std::max(0, static_cast<int>(work.right - work.left) - outerWidth) / 2;
    const int y = static_cast<int>(work.top) + std::max(0, static_cast<int>(work.bottom - work.top) - outerHeight) / 2;
    SetWindowPos(State.Window, nullptr, x, y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps takes more height than reckoned: correct by what is missing.
    RECT client{};
    GetClientRect(State.Window, &client);
    const int missingWidth = size.Width - client.right;
    const int missingHeight = size.Height - client.bottom;
    if (missingWidth != 0 || missingHeight != 0) {
        SetWindowPos(State.Window, nullptr, 0, 0, outerWidth + missingWidth,
                     outerHeight + missingHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

// ReadPreferences reads "player.ini"; a file without a size gives the size
// the preferences program proposes for this display.
GamePreferences ReadPreferences() {
    return ReadGamePreferences(State.Folder + L"player.ini", velorin::PlatformDisplayMode().Width);
}

// ShowTexts shows every text in the language loaded now: title, menu, panel
// and the status line's sentence.
void ShowTexts() {
    SetWindowTextA(State.Window, Text(TextId::Title).c_str());
    HMENU old = State.Menu;
    State.Menu = BuildGameMenu(State.NextLevel);
    SetMenu(State.Window, State.Menu);
    if (old != nullptr) {
        DestroyMenu(old);
    }
    UpdatePanel();
    ShowStatus();
}

// ApplyPreferences reads "player.ini" and "language.ini" again after the
// preferences program ended and applies only what changed: a window the
// player has sized keeps its size unless the screen size was changed.
void ApplyPreferences() {
    const GamePreferences before = State.Preferences;
    State.Preferences = ReadPreferences();
    const GamePreferences& now = State.Preferences;
    LoadTexts(State.Folder + L"language.ini", now.Language);
    ShowTexts();
    if (now.Music != before.Music) {
        if (now.Music) {
            StartMusic(State.Instance);
        } else {
            StopMusic();
        }
    }
    if (now.ScreenWidth != before.ScreenWidth || now.ScreenHeight != before.ScreenHeight) {
        ShowWindow(State.Window, SW_RESTORE);
        ApplyClientSize();
    }
    if (now.Depth != before.Depth || now.Shadows != before.Shadows || now.Effects != before.Effects) {
        InvalidateRect(State.Window, nullptr, FALSE);
    }
}

// --- Creation and end ---------------------------------------------------------------------------

HWND MakeControl(const char* className, DWORD style, DWORD exStyle, int id) {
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

LRESULT OnControlColour(HDC dc, HWND control) {
    SetBkColor(dc, PanelColour);
    SetTextColor(dc, GetDlgCtrlID(control) == EndLabelId ? EndInk : PanelInk);
    return reinterpret_cast<LRESULT>(PanelBrush);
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
