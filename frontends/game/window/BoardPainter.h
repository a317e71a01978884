// BoardPainter: draws the board, its coordinates, the marks, the pieces and
// the thinking mark into the back buffer.
#pragma once

#include <windows.h>

#include <cstdint>

#include "EngineBoard.h"
#include "layout/BoardLayout.h"
#include "play/GameSession.h"
#include "window/PieceImages.h"

namespace game {

// BoardView: what the painter draws, and nothing else of the window's state.
struct BoardView {
    BoardGeometry Geometry;
    const frontend::EngineCells* Cells = nullptr;
    bool PlayerWhite = true;
    bool HasLastMove = false; // the last move's squares, marked
    EngineSquare LastFrom;
    EngineSquare LastTo;
    DWORD MarkStart = 0;      // when its marks began to fade in
    bool Selected = false;    // the selected piece and where it may go
    EngineSquare SelectedSquare;
    SquareMarks Allowed{};
    bool Dragging = false;    // the selected piece follows the mouse
    POINT DragPoint{};
    bool Sliding = false;     // the computer's piece on its way
    EngineSquare SlideFrom;
    EngineSquare SlideTo;
    std::int32_t SlideCode = 0;
    DWORD SlideStart = 0;
    bool Flipped = false;     // the player's pieces at the top
    bool HasHint = false;     // the hinted move's squares, framed in blue
    EngineSquare HintFrom;
    EngineSquare HintTo;
    bool KingInCheck = false; // framed in red
    EngineSquare CheckedKing;
    bool Thinking = false;    // the turning mark
    DWORD ThinkingSince = 0;
    bool Shadows = true;
    bool Effects = true;
    const PieceSet* Pieces = nullptr;
    HFONT CoordinateFont = nullptr;
};

// PaintBoard draws the whole board area of the client into dc at time now
// (GetTickCount), for the fading marks and the sliding piece.
void PaintBoard(HDC dc, const BoardView& view, DWORD now);

// The length of a slide and of the fading of the last move's marks.
inline constexpr DWORD SlideMilliseconds = 260;
inline constexpr DWORD FadeMilliseconds = 500;

} // namespace game
