// PieceImages: the piece bitmaps from the resources, scaled once per square size.
#include "window/PieceImages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "EngineBoard.h"
#include "layout/PieceImage.h"

namespace game {

namespace {

// Makes and draws the piece bitmaps for one square size. BuildPieceSet takes each picture from the
// resources and scales it, or has DrawnPiece draw one when that fails, and BitmapOf turns the
// pixels into a GDI bitmap that the PieceSet owns until ReleasePieceSet deletes it. DrawPiece then
// blends shadow and piece with AlphaBlend, which expects premultiplied colour. The tables of names
// and letters are indexed by PieceKind and must keep its order.
const char* const WhiteNames[KindCount] = {"WHITE_KING", "WHITE_QUEEN", "WHITE_ROOK",
                                           "WHITE_BISHOP", "WHITE_KNIGHT", "WHITE_PAWN"};
const char* const BlackNames[KindCount] = {"BLACK_KING", "BLACK_QUEEN", "BLACK_ROOK",
                                           "BLACK_BISHOP", "BLACK_KNIGHT", "BLACK_PAWN"};
const char* const ShadowNames[KindCount] = {"SHADOW_KING", "SHADOW_QUEEN", "SHADOW_ROOK",
                                            "SHADOW_BISHOP", "SHADOW_KNIGHT", "SHADOW_PAWN"};
const char KindLetters[KindCount] = {'K', 'Q', 'R', 'B', 'N', 'P'};

// ResourceImage reads an embedded BMP file (RCDATA) into pixels.
bool ResourceImage(HINSTANCE instance, const char* name, PixelImage& image) {
    HRSRC found = FindResourceA(instance, name, MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (found == nullptr) {
        return false;
    }
    HGLOBAL loaded = LoadResource(instance, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return false;
    }
    // The view points straight into the module's resource memory, so there is nothing to free
    // here.
    const std::string_view bytes(static_cast<const char*>(data), SizeofResource(instance, found));
    return DecodeBmp32(bytes, image);
}

// BitmapOf makes a top-down 32-bit DIB section holding the pixels.
HBITMAP BitmapOf(const PixelImage& image) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.Width;
    info.bmiHeader.biHeight = -image.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        // Rows of 32-bit pixels need no padding, so one copy fills the section; Pixels must not
        // hold more than Width x Height values.
        std::memcpy(bits, image.Pixels.data(), image.Pixels.size() * sizeof(std::uint32_t));
    }
    return bitmap;
}

// DrawnPiece draws a stand-in piece: a disc with the kind's letter, for a
// picture that is missing from the resources.
PixelImage DrawnPiece(bool white, PieceKind kind, int size, bool shadow) {
    PixelImage image;
    image.Width = size;
    image.Height = size;
    // Zero is a fully transparent pixel, so the early return below gives an invisible picture of
    // the right size.
    image.Pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc == nullptr || bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        if (dc != nullptr) {
            DeleteDC(dc);
        }
        return image;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // A key colour marks what stays transparent.
    const COLORREF key = RGB(255, 0, 255);
    HBRUSH keyBrush = CreateSolidBrush(key);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, keyBrush);
    DeleteObject(keyBrush);
    const COLORREF fill = shadow ? RGB(0, 0, 0) : (white ? RGB(245, 240, 228) : RGB(40, 36, 34));
    const COLORREF ink = white ? RGB(40, 36, 34) : RGB(245, 240, 228);
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, std::max(1, size / 32), shadow ? fill : ink);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // A drawn shadow lies a little down and right, as the pictures' shadows do.
    const int inset = size / 8;
    // At size 64 the inset is 8 and the shift max(2, 3) = 3, so the piece's disc spans 8 to 56 and
    // its shadow 11 to 59.
    const int shift = shadow ? std::max(2, size / 20) : 0;
    Ellipse(dc, inset + shift, inset + shift, size - inset + shift, size - inset + shift);
    if (!shadow) {
        HFONT font = CreateFontA(-size / 2, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, "Tahoma");
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ink);
        char letter[2] = {KindLetters[kind], '\0'};
        DrawTextA(dc, letter, 1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    // GDI may hold drawing calls back in a batch; they must be finished before the section's
    // memory is read directly.
    GdiFlush();
    const auto* drawn = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        // GDI drawing does not supply a usable alpha, so the top byte is masked off and set below.
        // Red and blue are equal in the key colour, so it reads the same here although COLORREF
        // orders them the other way.
        const std::uint32_t rgb = drawn[i] & 0xFFFFFFu;
        if (rgb == 0xFF00FFu) {
            image.Pixels[i] = 0;
        } else if (shadow) {
            image.Pixels[i] = 0x60000000u; // a soft black, premultiplied
        } else {
            // At full alpha the premultiplied colour is the colour itself.
            image.Pixels[i] = 0xFF000000u | rgb;
        }
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return image;
}

void Release(HBITMAP& bitmap) {
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

} // namespace

// The sign of the code is dropped, so the caller must find the piece's colour itself. The two
// kings differ in absolute value and need a label each, with PlayerKing negated to meet the result
// of abs. For an unknown code kind is left unchanged.
bool KindOfCode(std::int32_t code, PieceKind& kind) {
    switch (std::abs(code)) {
    case frontend::ComputerKing:
    case -frontend::PlayerKing:
        kind = King;
        return true;
    case frontend::Queen:
        kind = Queen;
        return true;
    case frontend::Rook:
        kind = Rook;
        return true;
    case frontend::Bishop:
        kind = Bishop;
        return true;
    case frontend::Knight:
        kind = Knight;
        return true;
    case frontend::Pawn:
        kind = Pawn;
        return true;
    default:
        return false;
    }
}

// Null entries are skipped and each handle is cleared, so a second call does nothing. Size 0 then
// makes DrawPiece return at once.
void ReleasePieceSet(PieceSet& set) {
    for (int kind = 0; kind < KindCount; ++kind) {
        Release(set.Pieces[0][kind]);
        Release(set.Pieces[1][kind]);
        Release(set.Shadows[kind]);
    }
    set.Size = 0;
}

// The old bitmaps go first, since their handles are overwritten below; a size of 0 or less
// therefore leaves the set empty.
void BuildPieceSet(PieceSet& set, HINSTANCE instance, int size) {
    ReleasePieceSet(set);
    if (size <= 0) {
        return;
    }
    set.Size = size;
    for (int kind = 0; kind < KindCount; ++kind) {
        const auto pieceKind = static_cast<PieceKind>(kind);
        for (int side = 0; side < 2; ++side) {
            PixelImage picture;
            const char* name = side == 0 ? WhiteNames[kind] : BlackNames[kind];
            const PixelImage image = ResourceImage(instance, name, picture)
                                         ? ScaleImage(picture, size, size)
                                         : DrawnPiece(side == 0, pieceKind, size, false);
            // A bitmap that could not be made stays null in the set, and DrawPiece leaves it out.
            set.Pieces[side][kind] = BitmapOf(image);
        }
        PixelImage shadow;
        const PixelImage image = ResourceImage(instance, ShadowNames[kind], shadow)
                                     ? ScaleImage(shadow, size, size)
                                     : DrawnPiece(true, pieceKind, size, true);
        set.Shadows[kind] = BitmapOf(image);
    }
}

void DrawPiece(HDC dc, const PieceSet& set, bool white, PieceKind kind, int x, int y,
               bool shadow) {
    if (set.Size <= 0) {
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    if (source == nullptr) {
        return;
    }
    // The constant alpha of 255 adds no fading, so each pixel's own alpha alone decides the blend.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The shadow is blended first so that the piece covers it.
    if (shadow && set.Shadows[kind] != nullptr) {
        HGDIOBJ old = SelectObject(source, set.Shadows[kind]);
        AlphaBlend(dc, x, y, set.Size, set.Size, source, 0, 0, set.Size, set.Size, blend);
        SelectObject(source, old);
    }
    if (HBITMAP piece = set.Pieces[white ? 0 : 1][kind]) {
        HGDIOBJ old = SelectObject(source, piece);
        AlphaBlend(dc, x, y, set.Size, set.Size, source, 0, 0, set.Size, set.Size, blend);
        SelectObject(source, old);
    }
    DeleteDC(source);
}

} // namespace game
