// PanelView: the side panel's labels and move list, the status line with
// the sentence it shows (kept as how it is made, so that a change of
// language says it again), their layout by the height each text takes, and
// their fonts and colours.
#pragma once

#include <windows.h>
#include <functional>
#include <string>
#include "texts/WindowTexts.h"

namespace game {

// The panel's background colour, and its brush made at the start and deleted at the end.
inline constexpr COLORREF PanelColour = RGB(236, 232, 224);
extern HBRUSH PanelBrush;

// SetControlText shows 8-bit text in a child control of the window.
void SetControlText(int id, const std::string& text);

// ShowStatus composes the status sentence in the texts loaded now and shows
// it; a PathMark in it stands for the wide path of the file it names.
void ShowStatus();

// SetStatus keeps how the status sentence is made, so that a change of
// language says it again in the new texts.
void SetStatus(std::function<std::string()> compose);

// A sentence made once (it does not change with the language), or one text.
void SetStatus(const std::string& text);

void SetStatus(TextId id);

// FillMoveList shows the moves as numbered pairs, "1. e4 e5".
void FillMoveList();

// UpdatePanel shows whose turn it is, the players, the moves, the captured
// pieces and the end of the game, from the window's own record (the worker
// thread searches on a copy of it).
void UpdatePanel();

// PlaceControls lays the panel out from the top: each label as high as its
// text takes at the panel's width (so that nothing is cut off), the end of
// the game and the captured pieces at the bottom, the move list between.
void PlaceControls();

// ReleaseFonts deletes the panel's, the status line's and the coordinates' fonts.
void ReleaseFonts();

// MakeFonts sizes the fonts to the window: the panel's text grows with it.
void MakeFonts();

// OnControlColour: the panel's background and ink for a label or the list.
LRESULT OnControlColour(HDC dc, HWND control);

} // namespace game
