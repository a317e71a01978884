// PieceImages: the pieces and their shadows as 32-bit premultiplied bitmaps
// at the size of one square, made from the embedded pictures (or drawn
// shapes when a picture is missing) whenever the square size changes.
#pragma once

#include <windows.h>

#include <cstdint>

namespace game {

// The six kinds in the order of the pictures' names.
enum PieceKind : int { King, Queen, Rook, Bishop, Knight, Pawn, KindCount };

struct PieceSet {
    int Size = 0;
    HBITMAP Pieces[2][KindCount] = {}; // [0] white, [1] black
    HBITMAP Shadows[KindCount] = {};
};

// KindOfCode gives the kind of an engine piece code; false for an empty cell.
bool KindOfCode(std::int32_t code, PieceKind& kind);

// BuildPieceSet makes every bitmap at size x size, releasing the old ones.
void BuildPieceSet(PieceSet& set, HINSTANCE instance, int size);
void ReleasePieceSet(PieceSet& set);

// DrawPiece blends the piece (after its shadow, which lies offset in its own
// picture) onto dc.
void DrawPiece(HDC dc, const PieceSet& set, bool white, PieceKind kind, int x, int y,
               bool shadow);

} // namespace game
