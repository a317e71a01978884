// BoardPainter: GDI drawing of the board with its pieces and marks.
#include "window/BoardPainter.h"

#include <algorithm>

namespace game {

namespace {

constexpr COLORREF Background = RGB(52, 58, 64);
constexpr COLORREF LightSquare = RGB(238, 216, 178);
constexpr COLORREF DarkSquare = RGB(176, 132, 96);
// The last move and the selection are blended into the square's colour with Mix; check and hint
// are drawn as frames, so they stay visible together with a blend.
constexpr COLORREF LastMoveMark = RGB(236, 208, 72);
constexpr COLORREF SelectedMark = RGB(96, 168, 224);
constexpr COLORREF TargetMark = RGB(56, 120, 72);
constexpr COLORREF CheckMark = RGB(214, 48, 40);
constexpr COLORREF HintMark = RGB(40, 110, 220);
constexpr COLORREF CoordinateInk = RGB(214, 208, 196);

// Blends each channel in whole numbers; percentOfB must lie in 0 to 100, where 0 gives a and 100
// gives b. LightSquare with 55 percent SelectedMark has red (238 * 45 + 96 * 55) / 100 = 159.
COLORREF Mix(COLORREF a, COLORREF b, int percentOfB) {
    const auto mix = [&](int x, int y) { return (x * (100 - percentOfB) + y * percentOfB) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

// FillRect leaves out the right and bottom edges, so boxes that share an edge neither overlap nor
// leave a gap.
void FillBox(HDC dc, int left, int top, int width, int height, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT box{left, top, left + width, top + height};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// The four bars lie inside the box. PaintBoard fills the squares one after another, and a frame
// reaching outside would be painted over by the next square.
void FrameBox(HDC dc, const Rect& box, int thickness, COLORREF colour) {
    FillBox(dc, box.Left, box.Top, box.Width, thickness, colour);
    FillBox(dc, box.Left, box.Top + box.Height - thickness, box.Width, thickness, colour);
    FillBox(dc, box.Left, box.Top, thickness, box.Height, colour);
    FillBox(dc, box.Left + box.Width - thickness, box.Top, thickness, box.Height, colour);
}

bool Same(EngineSquare a, EngineSquare b) { return a.column == b.column && a.row == b.row; }

// PieceWhite: the player's pieces (negative codes) have the player's colour.
bool PieceWhite(std::int32_t code, bool playerWhite) { return (code < 0) == playerWhite; }

void DrawCoordinates(HDC dc, const BoardView& state) {
    const BoardGeometry& g = state.Geometry;
    HGDIOBJ oldFont = SelectObject(dc, state.CoordinateFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CoordinateInk);
    for (int i = 0; i < 8; ++i) {
        // Labels go through the same mapping as the squares, so they stay right for either colour
        // and on a flipped board. The bottom row gives the files, the left column the ranks.
        const EngineSquare column = EngineSquareOf(ViewSquare{i, 7}, state.PlayerWhite, state.Flipped);
        const ChessSquare chess = frontend::ToChessSquare(column, state.PlayerWhite);
        // Files count from 1, so file 5 becomes 'a' + 4, which is 'e'.
        char file[2] = {static_cast<char>('a' + chess.file - 1), '\0'};
        RECT below{g.Board.Left + i * g.Square, g.Board.Top + g.Board.Height,
                   g.Board.Left + (i + 1) * g.Square, g.Board.Top + g.Board.Height + g.Margin};
        DrawTextA(dc, file, 1, &below, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        const EngineSquare row = EngineSquareOf(ViewSquare{0, i}, state.PlayerWhite, state.Flipped);
        const ChessSquare rank = frontend::ToChessSquare(row, state.PlayerWhite);
        char number[2] = {static_cast<char>('0' + rank.rank), '\0'};
        RECT left{0, g.Board.Top + i * g.Square, g.Board.Left, g.Board.Top + (i + 1) * g.Square};
        DrawTextA(dc, number, 1, &left, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // The DC outlives this paint, so the font must not stay selected in it.
    SelectObject(dc, oldFont);
}

// DrawThinkingMark: a ring of dots turning while the computer thinks.
void DrawThinkingMark(HDC dc, const BoardView& state, DWORD now) {
    const BoardGeometry& g = state.Geometry;
    const int radius = std::max(6, g.Margin / 2 - 1);
    const int centreX = g.Board.Left + g.Board.Width + g.Margin / 2;
    const int centreY = g.Board.Top + g.Margin / 2;
    // Points on a circle of radius 10, clockwise from the top; multiplying by radius and dividing
    // by 10 scales them.
    static const int Offsets[8][2] = {{0, -10}, {7, -7}, {10, 0}, {7, 7},
                                      {0, 10},  {-7, 7}, {-10, 0}, {-7, -7}};
    // The lit dot moves on every 120 ms, a full turn in 960 ms: after 500 ms it is dot 4, the
    // lowest.
    const int lit = static_cast<int>((now - state.ThinkingSince) / 120 % 8);
    for (int i = 0; i < 8; ++i) {
        const int x = centreX + Offsets[i][0] * radius / 10;
        const int y = centreY + Offsets[i][1] * radius / 10;
        const int dot = std::max(2, radius / 3);
        // Steps since this dot was lit; adding 8 keeps the remainder from going negative. With lit
        // 1, dot 7 has age 2 and is mixed with 24 percent background; the oldest, age 7, gets 84
        // and stays faintly visible.
        const int age = (lit - i + 8) % 8;
        FillBox(dc, x - dot, y - dot, 2 * dot, 2 * dot, Mix(LastMoveMark, Background, age * 12));
    }
}

} // namespace

// Paints from back to front, each layer over the one before: squares with their marks,
// coordinates, resting pieces, destination dots, the sliding piece, the dragged piece and the
// thinking mark. It changes no state; movement comes from now alone.
void PaintBoard(HDC dc, const BoardView& state, DWORD now) {
    const BoardGeometry& g = state.Geometry;
    const bool white = state.PlayerWhite;
    FillBox(dc, 0, 0, g.Panel.Left, g.Status.Top, Background);
    // No room for squares: the background is already filled, so the area still shows no old
    // pixels.
    if (g.Square <= 0) {
        return;
    }
    // The marks of the last move fade in with effects on.
    int markStrength = 60;
    if (state.Effects && now - state.MarkStart < FadeMilliseconds) {
        // Grows evenly from 0 to 60 percent: 125 ms after MarkStart it is 60 * 125 / 500 = 15.
        markStrength = static_cast<int>(60 * (now - state.MarkStart) / FadeMilliseconds);
    }
    const bool inCheck = state.KingInCheck;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const ViewSquare view{column, row};
            const EngineSquare square = EngineSquareOf(view, white, state.Flipped);
            const Rect box = SquareRect(g, view);
            COLORREF colour = IsLightSquare(frontend::ToChessSquare(square, white)) ? LightSquare : DarkSquare;
            if (state.HasLastMove && (Same(square, state.LastFrom) || Same(square, state.LastTo))) {
                colour = Mix(colour, LastMoveMark, markStrength);
            }
            // Blended over the last move's mark, so a square that has both shows a mixture of the
            // two.
            if (state.Selected && Same(square, state.SelectedSquare)) {
                colour = Mix(colour, SelectedMark, 55);
            }
            FillBox(dc, box.Left, box.Top, box.Width, box.Height, colour);
            if (inCheck && Same(square, state.CheckedKing)) {
                FrameBox(dc, box, std::max(2, g.Square / 14), CheckMark);
            }
            if (state.HasHint && (Same(square, state.HintFrom) || Same(square, state.HintTo))) {
                FrameBox(dc, box, std::max(2, g.Square / 14), HintMark);
            }
        }
    }
    DrawCoordinates(dc, state);
    // The pieces, leaving out the one being dragged or sliding.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const ViewSquare view{column, row};
            const EngineSquare square = EngineSquareOf(view, white, state.Flipped);
            const std::int32_t code = BoardCell(*state.Cells, square);
            PieceKind kind;
            if (!KindOfCode(code, kind)) {
                continue;
            }
            // The board still holds the dragged piece on its start square and the sliding one on
            // its destination; without this test each would appear twice.
            if ((state.Dragging && Same(square, state.SelectedSquare)) ||
                (state.Sliding && Same(square, state.SlideTo))) {
                continue;
            }
            const Rect box = SquareRect(g, view);
            DrawPiece(dc, *state.Pieces, PieceWhite(code, white), kind, box.Left, box.Top,
                      state.Shadows);
        }
    }
    // The allowed destinations of the selected piece, as dots.
    if (state.Selected) {
        for (int column = 1; column <= 8; ++column) {
            for (int row = 1; row <= 8; ++row) {
                // Allowed is indexed from 0 by engine column and row, which count from 1;
                // ViewSquareOf then finds where that square is shown.
                if (!state.Allowed[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)]) {
                    continue;
                }
                const Rect box = SquareRect(g, ViewSquareOf({column, row}, white, state.Flipped));
                const int dot = std::max(4, g.Square / 6);
                HBRUSH brush = CreateSolidBrush(TargetMark);
                HGDIOBJ oldBrush = SelectObject(dc, brush);
                // The null pen leaves the dot without an outline.
                HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
                const int cx = box.Left + box.Width / 2;
                const int cy = box.Top + box.Height / 2;
                Ellipse(dc, cx - dot, cy - dot, cx + dot, cy + dot);
                // Pen and brush are put back first, because a brush still selected in a DC must
                // not be deleted.
                SelectObject(dc, oldPen);
                SelectObject(dc, oldBrush);
                DeleteObject(brush);
            }
        }
    }
    if (state.Sliding) {
        PieceKind kind;
        if (KindOfCode(state.SlideCode, kind)) {
            const Rect from = SquareRect(g, ViewSquareOf(state.SlideFrom, white, state.Flipped));
            const Rect to = SquareRect(g, ViewSquareOf(state.SlideTo, white, state.Flipped));
            // The cap holds the piece on its destination when a paint comes after the slide's end
            // but before OnTimer clears Sliding.
            const DWORD elapsed = std::min<DWORD>(now - state.SlideStart, SlideMilliseconds);
            // Signed arithmetic, because a slide to the left or upwards has a negative distance,
            // which would wrap as a DWORD. From 300 to 100 after 130 of 260 ms gives 300 - 100 =
            // 200.
            const int x = from.Left + static_cast<int>((to.Left - from.Left) * static_cast<long>(elapsed) /
                                                       static_cast<long>(SlideMilliseconds));
            const int y = from.Top + static_cast<int>((to.Top - from.Top) * static_cast<long>(elapsed) /
                                                      static_cast<long>(SlideMilliseconds));
            DrawPiece(dc, *state.Pieces, PieceWhite(state.SlideCode, white), kind, x, y,
                      state.Shadows);
        }
    }
    if (state.Dragging) {
        PieceKind kind;
        const std::int32_t code = BoardCell(*state.Cells, state.SelectedSquare);
        if (KindOfCode(code, kind)) {
            // Half a square is taken off so that the piece is centred on the pointer: with squares
            // of 60, a pointer at 200 puts its left edge at 170.
            DrawPiece(dc, *state.Pieces, PieceWhite(code, white), kind,
                      state.DragPoint.x - g.Square / 2, state.DragPoint.y - g.Square / 2,
                      state.Shadows);
        }
    }
    if (state.Thinking) {
        DrawThinkingMark(dc, state, now);
    }
}

} // namespace game
