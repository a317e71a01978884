// PanelView: the panel, the status line, their layout and fonts.
#include "window/PanelView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "play/GameSentences.h"
#include "system/EngineLibrary.h"
#include "texts/WindowTexts.h"
#include "window/WindowState.h"

namespace game {

HBRUSH PanelBrush = nullptr;

namespace {

constexpr COLORREF PanelInk = RGB(32, 32, 32);
constexpr COLORREF EndInk = RGB(168, 24, 16);

} // namespace

void SetControlText(int id, const std::string& text) {
    if (HWND control = GetDlgItem(State.Window, id)) {
        SetWindowTextA(control, text.c_str());
    }
}

namespace {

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

} // namespace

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

namespace {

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

} // namespace

// FillMoveList shows the moves as numbered pairs, "1. e4 e5".
void FillMoveList() {
    HWND list = GetDlgItem(State.Window, MoveListId);
    if (list == nullptr) {
        return;
    }
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : WrappedLines(list, LoadedGameLine(State.Session))) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    for (const std::string& line : MoveListLines(State.Session, CoreTexts())) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    if (count > 0) {
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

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

namespace {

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

} // namespace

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

void ReleaseFonts() {
    for (HFONT* font : {&State.PanelFont, &State.HeadingFont, &State.CoordinateFont}) {
        if (*font != nullptr) {
            DeleteObject(*font);
            *font = nullptr;
        }
    }
}

namespace {

HFONT MakeFont(int height, int weight) {
    return CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, "Tahoma");
}

} // namespace

// MakeFonts sizes the fonts to the window: the panel's text grows with it.
void MakeFonts() {
    const int text = TextHeight(State.ClientHeight);
    const int coordinates = std::max(10, State.Geometry.Margin * 2 / 3);
    if (State.PanelFont != nullptr && State.PanelFontHeight == text && State.CoordinateFontHeight == coordinates) {
        return;
    }
    ReleaseFonts();
    State.PanelFont = MakeFont(text, FW_NORMAL);
    State.HeadingFont = MakeFont(text, FW_BOLD);
    State.CoordinateFont = MakeFont(coordinates, FW_BOLD);
    State.PanelFontHeight = text;
    State.CoordinateFontHeight = coordinates;
    for (const int id : {StatusLineId, PlayersLabelId, MoveListId, CapturedLabelId}) {
        SendDlgItemMessageA(State.Window, id, WM_SETFONT, reinterpret_cast<WPARAM>(State.PanelFont), TRUE);
    }
    for (const int id : {TurnLabelId, MovesHeadingId, EndLabelId}) {
        SendDlgItemMessageA(State.Window, id, WM_SETFONT, reinterpret_cast<WPARAM>(State.HeadingFont), TRUE);
    }
}

LRESULT OnControlColour(HDC dc, HWND control) {
    SetBkColor(dc, PanelColour);
    SetTextColor(dc, GetDlgCtrlID(control) == EndLabelId ? EndInk : PanelInk);
    return reinterpret_cast<LRESULT>(PanelBrush);
}

} // namespace game
