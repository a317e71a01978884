// BackBuffer: the back buffer, painting and the animation timer.
#include "window/BackBuffer.h"

#include "window/BoardPainter.h"
#include "window/PanelView.h"
#include "window/WindowState.h"

namespace game {

// Only marks the area left of the panel and above the status line as due; the drawing happens
// later, when OnPaint runs. FALSE leaves the background unerased, since the copy from the buffer
// covers it and erasing would flicker.
void RedrawBoard() {
    RECT board{0, 0, State.Geometry.Panel.Left, State.Geometry.Status.Top};
    InvalidateRect(State.Window, &board, FALSE);
}

// Setting the timer again under the same window and id replaces the running one, so a second call
// is harmless. It runs until OnTimer finds nothing left to animate.
void StartTimer() { SetTimer(State.Window, AnimationTimer, 30, nullptr); }

void ReleaseBuffer() {
    if (State.BufferDc != nullptr) {
        // A bitmap can't be deleted while a DC holds it, so the DC's first bitmap goes back in
        // before both are freed.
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

namespace {

// BoardViewOf gathers what the painter draws.
BoardView BoardViewOf(const WindowState& state) {
    BoardView view;
    view.Geometry = state.Geometry;
    // Cells and Pieces are pointers into state, not copies: the view must be used up before the
    // session changes, as OnPaint does within one call.
    view.Cells = &state.Session.Cells;
    view.PlayerWhite = PlayerWhite(state.Session);
    view.HasLastMove = state.Session.HasLastMove;
    view.LastFrom = state.Session.LastFrom;
    view.LastTo = state.Session.LastTo;
    view.MarkStart = state.MarkStart;
    view.Selected = state.Selected;
    view.SelectedSquare = state.SelectedSquare;
    view.Allowed = state.Allowed;
    view.Dragging = state.Dragging;
    view.DragPoint = state.DragPoint;
    view.Sliding = state.Sliding;
    view.SlideFrom = state.SlideFrom;
    view.SlideTo = state.SlideTo;
    view.SlideCode = state.SlideCode;
    view.SlideStart = state.SlideStart;
    view.Flipped = state.Flipped;
    // A hint holds for the board it was asked on.
    view.HasHint = state.HasHint && state.HintCells.cell == state.Session.Cells.cell && PlayerToMove(state.Session);
    view.HintFrom = state.HintFrom;
    view.HintTo = state.HintTo;
    view.KingInCheck = state.KingInCheck;
    view.CheckedKing = state.CheckedKingSquare;
    view.Thinking = state.Thinking;
    view.ThinkingSince = state.ThinkingSince;
    view.Shadows = state.Preferences.Shadows;
    view.Effects = state.Preferences.Effects;
    view.Pieces = &state.Pieces;
    view.CoordinateFont = state.CoordinateFont;
    return view;
}

// EnsureBuffer keeps a back buffer of the client's size in the preferred
// depth (16 or 32 bits per pixel).
bool EnsureBuffer(HDC windowDc, int width, int height) {
    // A changed depth alone also fails this test, so after new preferences a repaint is enough to
    // get a new buffer.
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
    // A negative height makes the rows run from the top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(State.Preferences.Depth);
    void* bits = nullptr;
    State.BufferBitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    State.BufferDc = CreateCompatibleDC(windowDc);
    // Either call may fail alone; ReleaseBuffer tests the two handles separately and so frees
    // whichever one exists.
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

} // namespace

void OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(State.Window, &paint);
    RECT client{};
    GetClientRect(State.Window, &client);
    // Without a buffer, as with an empty client, nothing is drawn, but EndPaint must still run or
    // Windows would keep asking for the same paint.
    if (EnsureBuffer(dc, client.right, client.bottom)) {
        // These two fills and PaintBoard's own area together cover the whole client, so no old
        // pixels stay in the buffer.
        RECT panel{State.Geometry.Panel.Left, 0, client.right, client.bottom};
        FillRect(State.BufferDc, &panel, PanelBrush);
        RECT below{0, State.Geometry.Status.Top, client.right, client.bottom};
        FillRect(State.BufferDc, &below, PanelBrush);
        PaintBoard(State.BufferDc, BoardViewOf(State), GetTickCount());
        // The buffer is drawn in full, but just the rectangle that is due reaches the screen.
        BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
               paint.rcPaint.bottom - paint.rcPaint.top, State.BufferDc, paint.rcPaint.left,
               paint.rcPaint.top, SRCCOPY);
    }
    EndPaint(State.Window, &paint);
}

void OnTimer() {
    const DWORD now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a now
    // of 0x10 give 32 ms.
    if (State.Sliding && now - State.SlideStart >= SlideMilliseconds) {
        State.Sliding = false;
    }
    const bool fading = State.Preferences.Effects && now - State.MarkStart < FadeMilliseconds;
    if (!State.Sliding && !fading && !State.Thinking) {
        KillTimer(State.Window, AnimationTimer);
    }
    // Also runs after the timer was stopped, so that the last frame shows the piece arrived and
    // the marks at full strength.
    RedrawBoard();
}

} // namespace game
