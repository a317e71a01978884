// Tests of the preferences window from inside its own process: fonts, colours
// and brushes cannot be read from another process under Wine, so these are
// checked here on a window built by the program's own creation code.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <cwctype>
#include <iterator>
#include <string>
#include <vector>

#include "language/LanguageStrings.h"
#include "ProfileFile.h"
#include "store/PreferencesStore.h"
#include "window/MainForm.h"

namespace {

using velorin::ColourKind;
using velorin::ControlKind;
using velorin::ControlRow;
using velorin::ControlTable;

// Gives each test a newly created window, so fonts, brushes and focus left by one test do not
// reach the next. The tests run in the window's own process and thread, which is why SendMessageA
// has finished its work when it returns and GDI handles can be inspected directly.
class MainFormTest : public testing::Test {
  protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0x7FFF};
        InitCommonControlsEx(&controls);
        window = velorin::CreateMainForm(GetModuleHandleA(nullptr), "MainFormTest.exe en");
        // A fatal failure here makes googletest skip the test body but still run TearDown, which
        // therefore has to cope with a null window.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // Some tests destroy the window themselves to look at what remains, so the handle may
        // already be dead here.
        if (window != nullptr && IsWindow(window)) {
            DestroyWindow(window);
        }
        // Take the quit message the destruction posted.
        MSG message{};
        // The queue belongs to the thread and outlives the window. A quit message left in it would
        // be met by a later test's message handling.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    HWND Control(const ControlRow& row) const { return GetDlgItem(window, row.Id); }

    HWND window = nullptr;
};

// Reads back the attributes the font was requested with. A control without a font of its own
// answers null, and the result is then all zeros with an empty face name.
LOGFONTA FontOf(HWND control) {
    LOGFONTA font{};
    auto* handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    if (handle != nullptr) {
        GetObjectA(handle, sizeof(font), &font);
    }
    return font;
}

// TextWidth measures text in the control's own font.
int TextWidth(HWND control, const char* text) {
    HDC dc = GetDC(control);
    auto* font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    // A device context from GetDC starts with the system font, so without this the width would be
    // that of another face. The old font goes back before the context is released.
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

// The answer to a colour question comes in two ways: the brush is the message's result, while the
// text colour and background mode are left set in the device context.
struct ColourAnswer {
    HBRUSH Brush;
    COLORREF TextColour;
    int BackgroundMode;
};

// ColourMessageOf is the colour question the control's class asks its parent.
UINT ColourMessageOf(const ControlRow& row) {
    // Group boxes, check boxes and radio buttons ask with the static message although their class
    // is Button; only push buttons ask with the button message.
    return row.Kind == ControlKind::PushButton ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
}

// AskColours sends the window the control's colour question.
ColourAnswer AskColours(HWND window, HWND control, const ControlRow& row) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The context is primed with values that a correct answer replaces. A new context's text is
    // black, which kind C expects, so without the odd colour a handler that sets nothing could
    // pass.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    const LRESULT answer = SendMessageA(window, ColourMessageOf(row), reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(control));
    // The colour and mode must be read before the context is deleted. The brush is not part of the
    // context and stays usable afterwards.
    ColourAnswer result{reinterpret_cast<HBRUSH>(answer), GetTextColor(dc), GetBkMode(dc)};
    DeleteDC(dc);
    return result;
}

// Gives CLR_INVALID for a hollow brush and for a handle that no longer names a brush. System
// colours leave the top byte zero, so that value never equals one and a comparison with
// GetSysColor fails as it should.
COLORREF SolidColourOf(HBRUSH brush) {
    LOGBRUSH logical{};
    if (GetObjectA(brush, sizeof(logical), &logical) != sizeof(logical) ||
        logical.lbStyle != BS_SOLID) {
        return CLR_INVALID;
    }
    return logical.lbColor;
}

TEST_F(MainFormTest, EveryControlButThePictureHasItsOwnTahomaFont) {
    const BYTE charset = velorin::WindowFontCharset();
    HFONT previous = nullptr;
    for (const ControlRow& row : ControlTable) {
        SCOPED_TRACE(row.Id);
        HWND control = Control(row);
        ASSERT_NE(control, nullptr);
        auto* handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        if (row.Kind == ControlKind::Picture) {
            // The picture control draws a bitmap and no text, so it is expected to keep the null
            // answer of a control that was never given a font.
            EXPECT_EQ(handle, nullptr);
            continue;
        }
        ASSERT_NE(handle, nullptr);
        EXPECT_NE(handle, previous) << "controls share a font object";
        // Each font is compared with the one before it in the table, so two neighbouring controls
        // that share an object are caught.
        previous = handle;
        const LOGFONTA font = FontOf(control);
        EXPECT_STREQ(font.lfFaceName, "Tahoma");
        // A negative height asks for the character height without internal leading. 8 points at 96
        // dots per inch are 8 * 96 / 72 = 10.67, rounded to 11.
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_EQ(font.lfItalic, 0);
        EXPECT_EQ(font.lfUnderline, 0);
        EXPECT_EQ(font.lfStrikeOut, 0);
        EXPECT_EQ(font.lfOutPrecision, OUT_TT_PRECIS);
        EXPECT_EQ(font.lfCharSet, charset);
    }
}

TEST_F(MainFormTest, TheFaceTahomaIsInstalledAndUsed) {
    // Without the face the platform maps to a wider font that clips captions.
    HWND done = GetDlgItem(window, velorin::DoneId);
    HDC dc = GetDC(done);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(done, WM_GETFONT, 0, 0)));
    char face[LF_FACESIZE] = {};
    // GetTextFaceA names the face the font mapper really chose. The font's own LOGFONTA would say
    // "Tahoma" even when another face stands in for it.
    GetTextFaceA(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(done, dc);
    EXPECT_STREQ(face, "Tahoma");
}

TEST_F(MainFormTest, CaptionsAndTheNoticeFitTheirControls) {
    // The notice is one line within its control; radio captions leave room
    // for the button's circle (about 16 pixels).
    HWND notice = GetDlgItem(window, velorin::NoticeId);
    EXPECT_LE(TextWidth(notice, velorin::MakerNotice), 184);
    // A notice of 64 characters or more would be cut by this buffer and fail the comparison below.
    char caption[64] = {};
    GetWindowTextA(notice, caption, sizeof(caption));
    EXPECT_STREQ(caption, velorin::MakerNotice);
    for (const ControlRow& row : ControlTable) {
        if (row.Kind == ControlKind::RadioButton) {
            SCOPED_TRACE(row.Caption);
            // An 80-pixel button thus leaves 64 pixels for its caption, and a 56-pixel one leaves
            // 40.
            EXPECT_LE(TextWidth(Control(row), row.Caption) + 16, row.Width);
        }
    }
}

TEST_F(MainFormTest, ColourAnswersFollowTheColourKinds) {
    HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    for (const ControlRow& row : ControlTable) {
        SCOPED_TRACE(row.Id);
        HWND control = Control(row);
        const ColourAnswer first = AskColours(window, control, row);
        // The question is asked twice because a brush made anew for each answer would leak one
        // object per repaint; a differing handle shows it.
        const ColourAnswer second = AskColours(window, control, row);
        switch (row.Colours) {
        case ColourKind::None: {
            // The expected brush is the one the default window procedure gives. It gets a context
            // of its own because answering may change the context's colours.
            HDC dc = CreateCompatibleDC(nullptr);
            const LRESULT platform =
                DefWindowProcA(window, ColourMessageOf(row), reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(control));
            DeleteDC(dc);
            EXPECT_EQ(first.Brush, reinterpret_cast<HBRUSH>(platform));
            break;
        }
        case ColourKind::A:
            EXPECT_EQ(first.TextColour, GetSysColor(COLOR_WINDOWTEXT));
            EXPECT_EQ(SolidColourOf(first.Brush), GetSysColor(COLOR_BTNFACE));
            // The system's cached brush has the same colour but is not the window's to delete, so
            // the handles have to differ as well.
            EXPECT_NE(first.Brush, GetSysColorBrush(COLOR_BTNFACE)) << "kind A owns its brush";
            break;
        case ColourKind::B:
            EXPECT_EQ(first.TextColour, GetSysColor(COLOR_WINDOWTEXT));
            // A hollow brush paints nothing, so what lies behind the control stays visible.
            EXPECT_EQ(first.Brush, hollow);
            break;
        case ColourKind::C:
            EXPECT_EQ(first.TextColour, RGB(0, 0, 0));
            EXPECT_EQ(first.Brush, hollow);
            break;
        case ColourKind::D:
            EXPECT_EQ(first.TextColour, GetSysColor(COLOR_INACTIVECAPTION));
            EXPECT_EQ(first.Brush, hollow);
            break;
        }
        if (row.Colours != ColourKind::None) {
            // AskColours set OPAQUE beforehand, so TRANSPARENT here shows that the window set the
            // mode itself. Otherwise text would be drawn on a filled box.
            EXPECT_EQ(first.BackgroundMode, TRANSPARENT);
            EXPECT_EQ(second.Brush, first.Brush) << "a colour question must not make a new brush";
        }
    }
}

TEST_F(MainFormTest, ColourChangeGivesEveryColouredControlASolidButtonFace) {
    // The test relies on the second row being of kind A; the assertion stops it if the table is
    // reordered.
    const ControlRow& kindA = ControlTable[1];
    ASSERT_EQ(kindA.Colours, ColourKind::A);
    const HBRUSH oldBrush = AskColours(window, Control(kindA), kindA).Brush;

    // Sent, not posted, so the brushes are already replaced when the next line looks at them.
    SendMessageA(window, WM_SYSCOLORCHANGE, 0, 0);

    // GetObjectType answers 0 for a handle that names no object.
    EXPECT_EQ(GetObjectType(oldBrush), 0u) << "the replaced brush is deleted";
    HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    // Kinds B to D answered with this stock brush until now. It belongs to the system and has to
    // outlive the replacement of the window's own brushes.
    EXPECT_EQ(GetObjectType(hollow), static_cast<DWORD>(OBJ_BRUSH));
    for (const ControlRow& row : ControlTable) {
        if (row.Colours == ColourKind::None) {
            continue;
        }
        SCOPED_TRACE(row.Id);
        const ColourAnswer answer = AskColours(window, Control(row), row);
        // After a colour change the kinds B to D give a solid brush too, unlike the hollow one
        // they start with. Their text colours still follow the kind, so C stays black.
        EXPECT_EQ(SolidColourOf(answer.Brush), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(answer.TextColour, row.Colours == ColourKind::C ? RGB(0, 0, 0)
                                     : row.Colours == ColourKind::D
                                         ? GetSysColor(COLOR_INACTIVECAPTION)
                                         : GetSysColor(COLOR_WINDOWTEXT));
    }
    // A theme change must leave kind A with a live button-face brush as well.
    SendMessageA(window, WM_THEMECHANGED, 0, 0);
    const ColourAnswer again = AskColours(window, Control(kindA), kindA);
    EXPECT_EQ(SolidColourOf(again.Brush), GetSysColor(COLOR_BTNFACE));
}

TEST_F(MainFormTest, KeyboardAnswersByKind) {
    // Controls without an answer of their own answer as their class does:
    // compared with a plain control of the same class and style.
    for (const ControlRow& row : ControlTable) {
        SCOPED_TRACE(row.Id);
        const LRESULT answer = SendMessageA(Control(row), WM_GETDLGCODE, 0, 0);
        switch (row.Kind) {
        case ControlKind::GroupBox:
            EXPECT_EQ(answer, DLGC_STATIC);
            break;
        case ControlKind::PushButton:
            // DLGC_WANTARROWS makes the dialog processing leave the arrow keys to the control
            // instead of moving the focus itself.
            EXPECT_EQ(answer, DLGC_BUTTON | DLGC_WANTARROWS);
            break;
        case ControlKind::CheckBox:
            // DLGC_WANTCHARS additionally hands typed characters to the control.
            EXPECT_EQ(answer, DLGC_BUTTON | DLGC_WANTCHARS | DLGC_WANTARROWS);
            break;
        case ControlKind::RadioButton:
            // As the standard radio button answers: the arrow keys need both.
            EXPECT_EQ(answer, DLGC_BUTTON | DLGC_RADIOBUTTON);
            // The radio button is checked twice: against the fixed value above, then against a
            // plain button like the kinds below.
            [[fallthrough]];
        case ControlKind::Picture:
        case ControlKind::LanguageList:
        case ControlKind::Text: {
            // The plain control is made directly by the platform, without the program's own
            // handling. It needs the row's style because a button's answer depends on its type
            // bits, and it stays invisible and is destroyed at once so that it does not disturb
            // the window.
            HWND plain = CreateWindowExA(
                row.ExStyle, row.ClassName, "", row.Style & ~static_cast<DWORD>(WS_VISIBLE), 0, 0,
                row.Width, row.Height, window, nullptr, GetModuleHandleA(nullptr), nullptr);
            ASSERT_NE(plain, nullptr);
            EXPECT_EQ(answer, SendMessageA(plain, WM_GETDLGCODE, 0, 0));
            DestroyWindow(plain);
            break;
        }
        }
    }
}

TEST_F(MainFormTest, NextDialogControlMovesTheFocusAsADialogDoes) {
    // The dialog processing asks the window for a control by handle (an arrow
    // key outside a radio group) or for the next or previous tab stop.
    struct Step {
        // The message has two forms. With a true last argument the first one is a control's
        // handle; with a false one it is a direction, 0 for the next tab stop and nonzero for the
        // previous.
        int NamedId; // 0: by direction
        WPARAM Previous;
        int FocusId;
    };
    // The order matters, since a step by direction starts from the focus the step before left.
    // Done goes on to Cancel and back to Done; Sounds goes on to Done and back to Sounds.
    const Step steps[] = {
        {velorin::DoneId, 0, velorin::DoneId},
        {0, 0, velorin::CancelId},
        {0, 1, velorin::DoneId},
        {velorin::SoundsId, 0, velorin::SoundsId},
        {0, 0, velorin::DoneId},
        {0, 1, velorin::SoundsId},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.FocusId);
        if (step.NamedId != 0) {
            SendMessageA(window, WM_NEXTDLGCTL,
                         reinterpret_cast<WPARAM>(GetDlgItem(window, step.NamedId)), TRUE);
        } else {
            SendMessageA(window, WM_NEXTDLGCTL, step.Previous, FALSE);
        }
        // GetFocus sees only the calling thread's focus, which suffices because the window was
        // created on this thread.
        EXPECT_EQ(GetFocus(), GetDlgItem(window, step.FocusId));
    }
}

TEST_F(MainFormTest, KeyboardHandlingIsOnBeforeAnyActivation) {
    // Nothing has been sent to the window since its creation, so the handle must have been set
    // while it was being created.
    EXPECT_EQ(velorin::DialogWindow(), window);
    DestroyWindow(window);
    // A handle kept after destruction would direct keyboard messages at a window that no longer
    // exists.
    EXPECT_EQ(velorin::DialogWindow(), nullptr);
}

TEST_F(MainFormTest, DestructionReleasesEveryRecordFontAndOwnBrush) {
    // The handles are gathered while the controls live, because once the window is gone there is
    // nothing left to ask for them.
    std::vector<HGDIOBJ> owned;
    for (const ControlRow& row : ControlTable) {
        HWND control = Control(row);
        if (row.Kind != ControlKind::Picture) {
            owned.push_back(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
        }
        // Only kind A owns its brush. The hollow brush of the other kinds is a stock object and
        // would rightly survive, so it is checked apart at the end.
        if (row.Colours == ColourKind::A) {
            owned.push_back(AskColours(window, control, row).Brush);
        }
    }
    // The record hangs on the control as a window property. Its bitmap handle is copied out now,
    // since the record itself is gone after the destruction.
    const auto* record = static_cast<const velorin::ControlRecord*>(
        GetPropA(GetDlgItem(window, velorin::PictureId), velorin::ControlRecordProperty));
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->Bitmap, nullptr) << "the picture shows its bitmap";
    owned.push_back(record->Bitmap);
    // One record per control also shows that no record of an earlier test's window is still
    // counted.
    EXPECT_EQ(velorin::LiveControlRecords(), velorin::ControlCount);

    DestroyWindow(window);

    EXPECT_EQ(velorin::LiveControlRecords(), 0);
    for (HGDIOBJ object : owned) {
        // 0 means that the handle no longer names a GDI object, so the font, brush or bitmap was
        // deleted.
        EXPECT_EQ(GetObjectType(object), 0u);
    }
    EXPECT_EQ(GetObjectType(GetStockObject(HOLLOW_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
}

TEST_F(MainFormTest, LanguageKeysNameTheControlsTheLanguageTextsReplace) {
    // The loop goes from rows to targets and so cannot notice a target without a row. The count at
    // the end covers that direction.
    int keyed = 0;
    for (const ControlRow& row : ControlTable) {
        if (row.Key == nullptr) {
            continue;
        }
        ++keyed;
        SCOPED_TRACE(row.Key);
        bool found = false;
        for (const velorin::LanguageTarget& target : velorin::LanguageTargets) {
            if (std::strcmp(target.Key, row.Key) == 0) {
                found = true;
                EXPECT_EQ(target.Target, row.Id);
                // The built-in text exists in both tables, so a wording changed in one of them has
                // to be changed in the other.
                EXPECT_STREQ(target.BuiltInText, row.Caption);
            }
        }
        EXPECT_TRUE(found);
    }
    // Every target but the title is a control of the table.
    EXPECT_EQ(keyed, velorin::LanguageTargetCount - 1);
}

TEST_F(MainFormTest, PictureBitmapIsTheClientSizeOfItsControl) {
    HWND picture = GetDlgItem(window, velorin::PictureId);
    // The handle is the one the control shows and is not a copy, so the test must not delete it.
    auto* bitmap = reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
    // The control is 166 x 316 with a one-pixel border on each side, which leaves 164 x 314
    // inside. A bitmap of that size needs no scaling or cropping.
    EXPECT_EQ(info.bmWidth, 164);
    EXPECT_EQ(info.bmHeight, 314);
    RECT client{};
    GetClientRect(picture, &client);
    EXPECT_EQ(client.right, 164);
    EXPECT_EQ(client.bottom, 314);
}

// IconSize is the width of an icon's colour bitmap.
int IconSize(HICON icon) {
    ICONINFO info{};
    // A missing icon gives 0, which fails the size comparison instead of stopping the test.
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return 0;
    }
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof(colour), &colour);
    // GetIconInfo makes new copies of both bitmaps, and the caller has to delete them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return colour.bmWidth;
}

TEST_F(MainFormTest, ClassIconsAreTheEmblemAt32And16Pixels) {
    // The icons are read from the window class, where the large and the small one are separate
    // entries.
    EXPECT_EQ(IconSize(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON))), 32);
    EXPECT_EQ(IconSize(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICONSM))), 16);
}

// --- The shipped language file ---------------------------------------------------

std::string ShippedLanguageFile() {
    std::string path = VELORIN_SHIPPED_LANGUAGE_FILE;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return "Z:" + path; // Wine shows the Linux file system as drive Z
}

// Goes through the program's own reader, so the file is parsed here as the program parses it. The
// default is empty, and the callers assert that the texts they need are not.
std::string ShippedValue(const std::string& section, const std::string& key) {
    char buffer[velorin::ProfileValueBuffer] = {};
    velorin::ProfileFileRead(section.c_str(), key.c_str(), "", buffer, velorin::ProfileValueBuffer,
                             ShippedLanguageFile().c_str());
    return buffer;
}

std::wstring InCodePage(const std::string& text, UINT codePage) {
    // The first call only measures. As the length is passed explicitly, no closing null is counted
    // and the string gets exactly its characters. An empty text measures 0 and stays empty.
    const int length =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

// Measure lays text out as a static control does (word-wrapped at width, or
// on one line) in the control's font and gives the rectangle it takes.
RECT Measure(HWND control, const std::wstring& text, int width, UINT lines) {
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT place{0, 0, width, 0};
    // DT_CALCRECT draws nothing and adjusts the rectangle instead. On one line the right edge
    // becomes the text's width. With word breaks the bottom grows by lines, and the right edge
    // moves past the given width only for a word that is wider.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
              DT_LEFT | DT_EXPANDTABS | DT_CALCRECT | lines);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return place;
}

// Room: the width a caption may take in its control. A group box draws its
// caption into its frame line, about 8 pixels in from either end; a push
// button keeps its edges and focus frame, 4 pixels a side.
int RoomOf(const ControlRow& row) {
    // A 160-pixel group box leaves 144 pixels for its caption, and a 104-pixel push button leaves
    // 96.
    switch (row.Kind) {
    case ControlKind::GroupBox:
        return row.Width - 16;
    case ControlKind::PushButton:
        return row.Width - 8;
    default:
        return row.Width;
    }
}

TEST_F(MainFormTest, LanguageListKeepsEachNameAsWideText) {
    // The list stays a Unicode window through its subclassing, so a name read
    // in its own code page is not turned back into the system's.
    HWND list = GetDlgItem(window, velorin::LanguageListId);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(IsWindowUnicode(list), FALSE);
    // Emptying the list makes item numbers equal the indices of the cases below.
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    struct NameCase {
        const char* Bytes;
        UINT CodePage;
        const wchar_t* Shown;
    };
    // Byte EA occurs in two names: code page 1251 makes it U+043A and 1250 makes it U+0119, so
    // reading both in one page would spoil one of them. The octal \347 is needed because a
    // hexadecimal escape would swallow the following "a".
    const NameCase cases[] = {
        {"\xd0\xf3\xf1\xf1\xea\xe8\xe9", 1251, L"\x0420\x0443\x0441\x0441\x043a\x0438\x0439"},
        {"J\xeazyk polski", 1250, L"J\x0119zyk polski"},
        {"Fran\347ais", 1252, L"Fran\u00e7ais"},
        {"Caf\xe9", 0, L"Caf\x00e9"}, // the system's code page, 1252 in the test prefix
        {"", 1251, L""},
    };
    // The case with code page 0 expects U+00E9 for byte E9, which holds only if the system's page
    // is the one named here.
    ASSERT_EQ(GetACP(), 1252u);
    for (const NameCase& c : cases) {
        velorin::PlatformAddListItem(velorin::LanguageListId, c.Bytes, c.CodePage);
    }
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        wchar_t text[128] = {};
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(std::wstring(text), cases[i].Shown) << cases[i].Bytes;
    }
}

TEST_F(MainFormTest, StoreFailureMessageNamesTheFileAndTheSystemsReason) {
    const std::wstring file = L"Z:\\\x0418\x0433\x0440\x0430\\player.ini";
    wchar_t words[512] = {};
    // The expected words are fetched from the system, so the test does not depend on its language
    // or exact wording.
    ASSERT_NE(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             ERROR_ACCESS_DENIED, 0, words, 512, nullptr),
              0u);
    std::wstring reason = words;
    // System messages end in a full stop and a line end. They are removed because the reason
    // stands inside a sentence that brings its own punctuation.
    while (!reason.empty() && (reason.back() == L'.' || std::iswspace(reason.back()) != 0)) {
        reason.pop_back();
    }
    ASSERT_FALSE(reason.empty());
    // The pattern is ANSI text, read as the window's other texts are.
    EXPECT_EQ(
        velorin::StoreFailureMessage("Pr\351f\351rences: %1 (%2).", file, ERROR_ACCESS_DENIED),
        L"Pr\u00e9f\u00e9rences: " + file + L" (" + reason + L").");
    // An error the system has no words for is named by its number.
    EXPECT_EQ(velorin::StoreFailureMessage("%1: %2", L"player.ini", 0x2000FFFF),
              L"player.ini: error 536936447");
    // Code 0 would have system words too, but they report success, so the number is expected
    // instead.
    EXPECT_EQ(velorin::StoreFailureMessage("%1: %2", L"player.ini", 0), L"player.ini: error 0");
    // 5 is the value of ERROR_ACCESS_DENIED, so the reason fetched above applies here as well.
    EXPECT_EQ(velorin::StoreFailureMessage(velorin::StoreFailedBuiltIn, L"C:\\player.ini", 5),
              L"The preferences could not be stored in C:\\player.ini: " + reason +
                  L". Press 'Done' to try again, or 'Cancel' to exit without storing them.");
}

TEST_F(MainFormTest, EveryShippedTextFitsItsControl) {
    // Each language's texts in the window font: a caption or label on one
    // line within its control, the message wrapped within its box, the title
    // in the caption font within the title bar, and each language's name
    // within the closed list.
    HWND message = GetDlgItem(window, 1024);
    // The height of one line serves only the failure text below, which counts lines.
    const int lineHeight = Measure(message, L"Xg", 1000, DT_SINGLELINE).bottom;
    const std::string list = ShippedValue("common", "langs");
    ASSERT_FALSE(list.empty()) << ShippedLanguageFile();
    std::size_t begin = 0;
    while (begin < list.size()) {
        // The last entry has no semicolon after it, so the not-found value is cut to the list's
        // length. In "en,English;fr,..." the first entry ends at 10 and the next begins at 11;
        // after the last one, begin passes the size and the loop ends.
        const std::size_t end = std::min(list.find(';', begin), list.size());
        const std::string entry = list.substr(begin, end - begin);
        begin = end + 1;
        // An entry without a comma becomes the code as a whole, and the length check below then
        // catches it unless it has two letters.
        const std::string code = entry.substr(0, entry.find(','));
        // Each language's texts are measured as a system of its code page shows them.
        ASSERT_EQ(code.size(), 2u);
        const UINT page = velorin::LanguageCodePage({code[0], code[1]});
        ASSERT_NE(page, 0u) << "the code page of language " << code;
        SCOPED_TRACE(code);
        const std::string name =
            entry.find(',') == std::string::npos ? "" : entry.substr(entry.find(',') + 1);
        HWND languageList = GetDlgItem(window, velorin::LanguageListId);
        // The closed list is 136 pixels wide. The drop-down arrow takes the width of a scroll bar
        // and 6 pixels more are kept free, so a 16-pixel arrow leaves 114 for the name.
        EXPECT_LE(Measure(languageList, InCodePage(name, page), 1000, DT_SINGLELINE).right,
                  136 - GetSystemMetrics(SM_CXVSCROLL) - 6)
            << "the name " << name;
        for (const velorin::LanguageTarget& target : velorin::LanguageTargets) {
            const std::wstring text = InCodePage(ShippedValue(code, target.Key), page);
            SCOPED_TRACE(target.Key);
            // Each listed language has to supply all the texts; a missing one would otherwise
            // measure as nothing and seem to fit.
            ASSERT_FALSE(text.empty());
            if (target.Target == velorin::PlatformTitleTarget) {
                NONCLIENTMETRICSW metrics{};
                // The call reads the structure's size first and fails when it is not set.
                metrics.cbSize = sizeof(metrics);
                ASSERT_TRUE(
                    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
                // The title is not drawn by a control, so its font comes from the system's frame
                // settings and not from WM_GETFONT.
                HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
                HDC dc = GetDC(window);
                HGDIOBJ old = SelectObject(dc, captionFont);
                SIZE size{};
                GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
                // The font must leave the device context before it is deleted, since a selected
                // font cannot be deleted properly.
                SelectObject(dc, old);
                ReleaseDC(window, dc);
                DeleteObject(captionFont);
                // The title bar holds the icon and three buttons besides the title.
                EXPECT_LE(size.cx, velorin::MainFormClientWidth - 4 * GetSystemMetrics(SM_CXSIZE));
                continue;
            }
            // The target gives only an identifier, while the limits for width and height stand in
            // the control's row.
            const ControlRow* row = nullptr;
            for (const ControlRow& candidate : ControlTable) {
                if (candidate.Id == target.Target) {
                    row = &candidate;
                }
            }
            ASSERT_NE(row, nullptr);
            HWND control = Control(*row);
            if (row->Id == 1024) {
                const RECT wrapped = Measure(control, text, row->Width, DT_WORDBREAK);
                EXPECT_LE(wrapped.right, row->Width) << "a word wider than the message box";
                // With 13-pixel lines, a text 65 pixels high counts as (65 + 12) / 13 = 5 lines,
                // while a 56-pixel box fits 56 / 13 = 4.
                EXPECT_LE(wrapped.bottom, row->Height)
                    << (wrapped.bottom + lineHeight - 1) / lineHeight << " lines, "
                    << row->Height / lineHeight << " fit";
                continue;
            }
            // The width of 1000 does not limit a single line: the rectangle returns with the
            // text's real width, even beyond that.
            const RECT line = Measure(control, text, 1000, DT_SINGLELINE);
            EXPECT_LE(line.right, RoomOf(*row)) << "pixels wide on one line";
            EXPECT_LE(line.bottom, row->Height);
        }
    }
}

} // namespace
