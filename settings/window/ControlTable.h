// ControlTable: the preferences window MAINFORM and its 26 controls as data.
// Creation walks the table in order, which is also the Tab order.
#pragma once

#include <windows.h>

#include <array>

namespace velorin {

// The window's class, size and styles.
inline constexpr const char* MainFormClass = "VELORINSETTINGS_MAINFORM";
inline constexpr const char* MainFormTitle = "Velorin Preferences";
inline constexpr const char* MainFormIcon = "MAINFORM_ICON";
inline constexpr const char* MainFormPicture = "MAINFORM_PICTURE1_0_PICTURE";
// The client area the layout needs: every control lies inside it. The window
// is sized from it for the frame the system draws, so that a thicker border
// or a taller title bar takes nothing from the controls; the classic frame
// (4-pixel sizing border, 19-pixel title bar) gives 558 x 482 pixels outside.
inline constexpr int MainFormClientWidth = 550;
inline constexpr int MainFormClientHeight = 455;
inline constexpr DWORD MainFormStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
inline constexpr DWORD MainFormExStyle = WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

// The kinds of control; each has its styles and its keyboard answer.
enum class ControlKind { Picture, GroupBox, RadioButton, CheckBox, PushButton, LanguageList, Text };

// Colour kinds: None keeps the platform's colours; A to D are the label
// and box colours (text colour, background).
enum class ColourKind { None, A, B, C, D };

// ColourSetting: a text colour given as a system colour index or a fixed RGB
// value, and whether the background is a solid button-face brush or the
// stock hollow brush.
struct ColourSetting {
    bool TextIsSystem;
    int TextSystemIndex;
    COLORREF TextRgb;
    bool SolidBackground;
};

// ColourSettingOf gives the colours of a kind.
constexpr ColourSetting ColourSettingOf(ColourKind kind) {
    switch (kind) {
    case ColourKind::A:
        return {true, COLOR_WINDOWTEXT, 0, true};
    case ColourKind::B:
        return {true, COLOR_WINDOWTEXT, 0, false};
    case ColourKind::C:
        return {false, 0, RGB(0, 0, 0), false};
    case ColourKind::D:
        return {true, COLOR_INACTIVECAPTION, 0, false};
    case ColourKind::None:
        break;
    }
    return {false, 0, 0, false};
}

// Styles of each kind, all child windows shown at creation.
inline constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD PictureStyle = ChildStyle | SS_BITMAP | SS_NOTIFY | WS_BORDER | WS_TABSTOP;
inline constexpr DWORD GroupBoxStyle = ChildStyle | BS_GROUPBOX | BS_LEFT | BS_NOTIFY;
inline constexpr DWORD RadioStyle = ChildStyle | BS_AUTORADIOBUTTON | BS_LEFT | BS_VCENTER |
                                    BS_NOTIFY | WS_TABSTOP | WS_CLIPSIBLINGS;
inline constexpr DWORD CheckBoxStyle =
    ChildStyle | BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER | BS_NOTIFY | WS_TABSTOP | WS_CLIPSIBLINGS;
// Neither button is a default button: Enter and Escape close nothing.
inline constexpr DWORD PushButtonStyle =
    ChildStyle | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_NOTIFY | WS_TABSTOP;
inline constexpr DWORD LanguageListStyle = ChildStyle | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
inline constexpr DWORD TextStyle = ChildStyle | SS_LEFT | SS_NOTIFY | WS_CLIPSIBLINGS;

// Identifiers the window acts on or reads.
inline constexpr int PictureId = 1018;
inline constexpr int LanguageListId = 1002;
inline constexpr int DoneId = 1008;
inline constexpr int CancelId = 1007;
inline constexpr int Radio800Id = 1019;
inline constexpr int Radio1024Id = 1016;
inline constexpr int Radio1280Id = 1015;
inline constexpr int Radio16Id = 1014;
inline constexpr int Radio32Id = 1013;
inline constexpr int ShadowsId = 1012;
inline constexpr int EffectsId = 1011;
inline constexpr int MusicId = 1010;
inline constexpr int SoundsId = 1009;
inline constexpr int NoticeId = 1025;

// The height of the language list with its drop-down part.
inline constexpr int LanguageListHeight = 200;

// The maker's notice at the bottom left: one line within its 184 pixels.
inline constexpr const char* MakerNotice = "Copyright (c) Velorin Games";

// ControlRow: one control of the window. Place and size are client pixels;
// Key names the language text that replaces the caption (null: none).
struct ControlRow {
    ControlKind Kind;
    const char* ClassName;
    const char* Caption;
    int X, Y, Width, Height;
    int Id;
    DWORD Style;
    DWORD ExStyle;
    ColourKind Colours;
    const char* Key;
};

inline constexpr int ControlCount = 26;

// The controls in creation order (and Tab order).
inline constexpr std::array<ControlRow, ControlCount> ControlTable = {{
    // The picture starts a group, so that the last group (from the shadows
    // check box on) does not run round into it: arrows on it keep the focus.
    {ControlKind::Picture, "Static", "", 8, 8, 166, 316, PictureId, PictureStyle | WS_GROUP, 0,
     ColourKind::None, nullptr},
    {ControlKind::GroupBox, "Button", "Video", 184, 64, 360, 120, 1006, GroupBoxStyle,
     WS_EX_TRANSPARENT, ColourKind::A, "msg1001"},
    {ControlKind::RadioButton, "Button", "800 x 600", 208, 104, 80, 24, Radio800Id,
     RadioStyle | WS_GROUP, 0, ColourKind::A, nullptr},
    {ControlKind::RadioButton, "Button", "1024 x 768", 208, 124, 80, 24, Radio1024Id, RadioStyle, 0,
     ColourKind::A, nullptr},
    {ControlKind::RadioButton, "Button", "1280 x 1024", 208, 144, 80, 24, Radio1280Id, RadioStyle,
     0, ColourKind::A, nullptr},
    {ControlKind::RadioButton, "Button", "16 bpp", 392, 104, 56, 24, Radio16Id,
     RadioStyle | WS_GROUP, 0, ColourKind::A, nullptr},
    {ControlKind::RadioButton, "Button", "32 bbp", 392, 124, 56, 24, Radio32Id, RadioStyle, 0,
     ColourKind::A, nullptr},
    // The first control after the colour depths starts a group of its own, so
    // that the arrow keys go round the two depths only.
    {ControlKind::CheckBox, "Button", "", 352, 214, 24, 16, ShadowsId, CheckBoxStyle | WS_GROUP, 0,
     ColourKind::A, nullptr},
    {ControlKind::CheckBox, "Button", "", 352, 238, 24, 18, EffectsId, CheckBoxStyle, 0,
     ColourKind::A, nullptr},
    {ControlKind::CheckBox, "Button", "", 352, 296, 24, 16, MusicId, CheckBoxStyle, 0,
     ColourKind::A, nullptr},
    {ControlKind::CheckBox, "Button", "", 352, 320, 16, 16, SoundsId, CheckBoxStyle, 0,
     ColourKind::A, nullptr},
    {ControlKind::PushButton, "Button", "Done", 440, 416, 104, 24, DoneId, PushButtonStyle, 0,
     ColourKind::None, "msg1013"},
    {ControlKind::PushButton, "Button", "Cancel", 328, 416, 104, 24, CancelId, PushButtonStyle, 0,
     ColourKind::None, "msg1012"},
    {ControlKind::GroupBox, "Button", "Performance", 184, 192, 360, 72, 1005, GroupBoxStyle,
     WS_EX_TRANSPARENT, ColourKind::A, "msg1004"},
    {ControlKind::GroupBox, "Button", "Sound", 184, 272, 360, 72, 1004, GroupBoxStyle,
     WS_EX_TRANSPARENT, ColourKind::A, "msg1007"},
    {ControlKind::GroupBox, "Button", "Locale", 184, 352, 360, 56, 1003, GroupBoxStyle,
     WS_EX_TRANSPARENT, ColourKind::A, "msg1010"},
    {ControlKind::LanguageList, "ComboBox", "", 352, 374, 136, 21, LanguageListId,
     LanguageListStyle, WS_EX_CLIENTEDGE, ColourKind::A, nullptr},
    {ControlKind::GroupBox, "Button", "Color depth", 376, 80, 160, 96, 1000, GroupBoxStyle,
     WS_EX_TRANSPARENT, ColourKind::A, "msg1003"},
    {ControlKind::GroupBox, "Button", "Screen size", 192, 80, 160, 96, 1001, GroupBoxStyle,
     WS_EX_TRANSPARENT, ColourKind::A, "msg1002"},
    {ControlKind::Text, "Static",
     "Change the preferences or leave them at their default. Press 'Done' when ready, or "
     "'Cancel' to exit the app without storing the preferences.",
     184, 8, 360, 56, 1024, TextStyle, 0, ColourKind::B, "msg1000"},
    {ControlKind::Text, "Static", MakerNotice, 8, 432, 184, 16, NoticeId, TextStyle, 0,
     ColourKind::D, nullptr},
    {ControlKind::Text, "Static", "Language", 200, 376, 152, 16, 1026, TextStyle, 0, ColourKind::A,
     "msg1011"},
    {ControlKind::Text, "Static", "Sound:", 200, 320, 152, 16, 1023, TextStyle, 0, ColourKind::C,
     "msg1009"},
    {ControlKind::Text, "Static", "Show shadows:", 200, 214, 152, 16, 1020, TextStyle, 0,
     ColourKind::B, "msg1005"},
    {ControlKind::Text, "Static", "Extended graphic effects:", 200, 239, 152, 16, 1021, TextStyle,
     0, ColourKind::B, "msg1006"},
    {ControlKind::Text, "Static", "Music:", 200, 296, 152, 16, 1022, TextStyle, 0, ColourKind::B,
     "msg1008"},
}};

// DialogCodeOf is a control's answer to WM_GETDLGCODE, or 0 when its class answers.
constexpr LRESULT DialogCodeOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::GroupBox:
        return DLGC_STATIC;
    case ControlKind::PushButton:
        return DLGC_BUTTON | DLGC_WANTARROWS;
    case ControlKind::CheckBox:
        return DLGC_BUTTON | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case ControlKind::RadioButton:
        // The standard radio button's own answer: only with both flags does
        // the dialog processing move along the group with the arrow keys.
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case ControlKind::Picture:
    case ControlKind::LanguageList:
    case ControlKind::Text:
        break;
    }
    return 0;
}

} // namespace velorin
