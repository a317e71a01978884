// MainForm: creation of the preferences window from the control table, the
// subclassed controls with their records, the event handlers and the program's
// message loop.
#include "window/MainForm.h"

#include <commctrl.h>

#include <cwctype>
#include <iterator>
#include <new>
#include <string>

#include "ProfilePlatform.h"
#include "language/LanguageStrings.h"
#include "platform/Platform.h"
#include "store/PreferencesStore.h"

namespace velorin {

namespace {

// The window whose keyboard messages go to the dialog processing.
HWND ActiveDialogWindow = nullptr;

// Control records allocated and not yet released.
int ControlRecordCount = 0;

ControlRecord* RecordOf(HWND control) {
    return static_cast<ControlRecord*>(GetPropA(control, ControlRecordProperty));
}

WindowRecord* WindowRecordOf(HWND window) {
    return static_cast<WindowRecord*>(GetPropA(window, WindowRecordProperty));
}

// ResolveColours sets the record's text colour and brush from its colour
// setting: system colours are read now; a solid background gets a brush of
// its own, a transparent one the stock hollow brush.
void ResolveColours(ControlRecord& record) {
    const ColourSetting& colours = record.Colours;
    record.TextColour =
        colours.TextIsSystem ? GetSysColor(colours.TextSystemIndex) : colours.TextRgb;
    if (colours.SolidBackground) {
        record.Brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        record.OwnsBrush = record.Brush != nullptr;
    } else {
        record.Brush = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
        record.OwnsBrush = false;
    }
}

// ReleaseBrush deletes the record's brush when it made it itself.
void ReleaseBrush(ControlRecord& record) {
    if (record.OwnsBrush && record.Brush != nullptr) {
        DeleteObject(record.Brush);
    }
    record.Brush = nullptr;
    record.OwnsBrush = false;
}

// RederiveColours answers a change of the system colours or the visual style
// for one child: the text colour is read again from its system colour, and
// every kind now paints a solid brush of the button face.
BOOL CALLBACK RederiveColours(HWND child, LPARAM) {
    ControlRecord* record = RecordOf(child);
    if (record == nullptr || !record->HasColours) {
        return TRUE;
    }
    ReleaseBrush(*record);
    if (record->Colours.TextIsSystem) {
        record->TextColour = GetSysColor(record->Colours.TextSystemIndex);
    }
    record->Brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    record->OwnsBrush = record->Brush != nullptr;
    return TRUE;
}

// ReleaseControlRecord detaches the record, puts the class procedure back and
// deletes the font, the brush, the bitmap and the record itself.
void ReleaseControlRecord(HWND control, ControlRecord* record) {
    RemovePropA(control, ControlRecordProperty);
    const auto classProcedure = reinterpret_cast<LONG_PTR>(record->ClassProcedure);
    if (record->Wide) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, classProcedure);
    } else {
        SetWindowLongPtrA(control, GWLP_WNDPROC, classProcedure);
    }
    if (record->Font != nullptr) {
        DeleteObject(record->Font);
    }
    ReleaseBrush(*record);
    if (record->Bitmap != nullptr) {
        DeleteObject(record->Bitmap);
    }
    delete record;
    --ControlRecordCount;
}

// ShowsFocusCue: controls that show no focus of their own, the picture and
// the captionless check boxes; the window draws a dotted frame for them.
bool ShowsFocusCue(ControlKind kind) {
    return kind == ControlKind::Picture || kind == ControlKind::CheckBox;
}

// DrawFocusCue draws a dotted frame just inside the control's client area,
// its dots alternating in the text and the button-face colours so that it
// shows on the dark picture as on the grey box. Drawing it twice changes
// nothing; the control's own painting takes it away.
void DrawFocusCue(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    if (client.right < 2 || client.bottom < 2) {
        return;
    }
    HDC dc = GetDC(control);
    if (dc == nullptr) {
        return;
    }
    const COLORREF colours[2] = {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE)};
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    // The frame's pixels in one walk round it, each coloured by its place.
    int step = 0;
    for (int x = 0; x < right; ++x, ++step) {
        SetPixel(dc, x, 0, colours[step % 2]);
    }
    for (int y = 0; y < bottom; ++y, ++step) {
        SetPixel(dc, right, y, colours[step % 2]);
    }
    for (int x = right; x > 0; --x, ++step) {
        SetPixel(dc, x, bottom, colours[step % 2]);
    }
    for (int y = bottom; y > 0; --y, ++step) {
        SetPixel(dc, 0, y, colours[step % 2]);
    }
    ReleaseDC(control, dc);
}

// RepaintsDirectly: messages after which a button may have painted itself
// outside WM_PAINT (a click, a key, a new state), over the focus cue.
bool RepaintsDirectly(UINT message) {
    switch (message) {
    case BM_SETCHECK:
    case BM_SETSTATE:
    case BM_CLICK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_ENABLE:
    case WM_UPDATEUISTATE:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
        return true;
    default:
        return false;
    }
}

// UpdateFocusCue keeps the focus cue once the class has handled a message:
// drawn when the control gains the focus, after it painted and after a
// message it may have painted on directly; losing the focus repaints the
// control without it.
void UpdateFocusCue(HWND control, UINT message, WPARAM wParam) {
    if (!IsWindow(control)) {
        return;
    }
    if (message == WM_KILLFOCUS) {
        InvalidateRect(control, nullptr, TRUE);
        return;
    }
    const bool painted =
        message == WM_SETFOCUS || (message == WM_PAINT && wParam == 0) || RepaintsDirectly(message);
    if (painted && GetFocus() == control) {
        DrawFocusCue(control);
    }
}

// ControlProcedure is the procedure of every subclassed control: it answers
// the keyboard question by kind, tells the window which control has the
// focus, draws the focus cue where the control draws none, releases the
// record at the end, and leaves the rest to the class.
LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlRecord* record = RecordOf(control);
    if (record == nullptr) {
        return IsWindowUnicode(control) ? DefWindowProcW(control, message, wParam, lParam)
                                        : DefWindowProcA(control, message, wParam, lParam);
    }
    const WNDPROC classProcedure = record->ClassProcedure;
    // A Unicode control gets its messages in wide form and passes them on so.
    const auto callClass = record->Wide ? CallWindowProcW : CallWindowProcA;
    // Read now: a message may end in the control's destruction.
    const bool cue = ShowsFocusCue(record->Kind);
    switch (message) {
    case WM_GETDLGCODE: {
        const LRESULT code = DialogCodeOf(record->Kind);
        if (code != 0) {
            return code;
        }
        break;
    }
    case WM_SETFOCUS:
        if (WindowRecord* windowRecord = WindowRecordOf(GetParent(control))) {
            windowRecord->LastFocus = control;
        }
        break;
    case WM_NCDESTROY:
        ReleaseControlRecord(control, record);
        return callClass(classProcedure, control, message, wParam, lParam);
    default:
        break;
    }
    const LRESULT result = callClass(classProcedure, control, message, wParam, lParam);
    if (cue) {
        UpdateFocusCue(control, message, wParam);
    }
    return result;
}

// CreateWindowFont makes one control's font: Tahoma, 11 pixels, normal weight.
HFONT CreateWindowFont(BYTE charset) {
    return CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
}

// RememberCharset keeps the character set of each face the enumeration
// reports, so that the last one wins.
int CALLBACK RememberCharset(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
    *reinterpret_cast<BYTE*>(data) = font->lfCharSet;
    return 1;
}

// IsChecked: a radio button or check box counts as set only when it answers BST_CHECKED.
bool IsChecked(HWND window, int id) {
    return SendDlgItemMessageA(window, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND window, int id, bool checked) {
    SendDlgItemMessageA(window, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ReadPreferences reads the choices from the controls for "Done". With no
// screen size set at all the smallest one is stored; with no language entry
// selected no language is stored (the file keeps its value).
Preferences ReadPreferences(HWND window) {
    Preferences preferences{};
    if (IsChecked(window, Radio800Id)) {
        preferences.ScreenSize = ScreenSizeChoice::Size800x600;
    } else if (IsChecked(window, Radio1024Id)) {
        preferences.ScreenSize = ScreenSizeChoice::Size1024x768;
    } else if (IsChecked(window, Radio1280Id)) {
        preferences.ScreenSize = ScreenSizeChoice::Size1280x1024;
    } else {
        preferences.ScreenSize = ScreenSizeChoice::Size800x600;
    }
    preferences.ColourDepth =
        IsChecked(window, Radio16Id) ? ColourDepthChoice::Bits16 : ColourDepthChoice::Bits32;
    preferences.Shadows = IsChecked(window, ShadowsId);
    preferences.Effects = IsChecked(window, EffectsId);
    preferences.Music = IsChecked(window, MusicId);
    preferences.Sounds = IsChecked(window, SoundsId);
    preferences.Language = {' ', ' '};
    preferences.HasLanguage = SelectedLanguage(preferences.Language);
    return preferences;
}

// ShowStartState selects the proposed screen size and colour depth, ticks the
// four switches as read, and fills in the languages and their texts.
void ShowStartState(HWND window, const char* commandLine) {
    const DisplayMode mode = PlatformDisplayMode();
    const Preferences preferences = LoadPreferences(mode.Width, mode.BitsPerPixel);
    SetChecked(window, Radio800Id, preferences.ScreenSize == ScreenSizeChoice::Size800x600);
    SetChecked(window, Radio1024Id, preferences.ScreenSize == ScreenSizeChoice::Size1024x768);
    SetChecked(window, Radio1280Id, preferences.ScreenSize == ScreenSizeChoice::Size1280x1024);
    SetChecked(window, Radio16Id, preferences.ColourDepth == ColourDepthChoice::Bits16);
    SetChecked(window, Radio32Id, preferences.ColourDepth == ColourDepthChoice::Bits32);
    SetChecked(window, ShadowsId, preferences.Shadows);
    SetChecked(window, EffectsId, preferences.Effects);
    SetChecked(window, MusicId, preferences.Music);
    SetChecked(window, SoundsId, preferences.Sounds);

    const std::string startCode = StartLanguageCode(commandLine);
    if (WindowRecord* record = WindowRecordOf(window)) {
        record->StartCode = startCode;
    }
    LoadLanguageList(startCode);
    ApplyLanguage(startCode);
}

// OnCreate builds the controls and runs the start-up steps; false refuses the window.
bool OnCreate(HWND window, const CREATESTRUCTA& create) {
    auto* windowRecord = new (std::nothrow) WindowRecord{};
    if (windowRecord == nullptr) {
        return false;
    }
    SetPropA(window, WindowRecordProperty, windowRecord);
    PlatformAttachWindow(window);
    // Keyboard handling from the first moment: without a window manager the
    // first activation arrives as an inactive one.
    ActiveDialogWindow = window;

    const BYTE charset = WindowFontCharset();
    for (const ControlRow& row : ControlTable) {
        CreateControl(window, row, charset);
    }

    if (HWND picture = GetDlgItem(window, PictureId)) {
        RECT client{};
        GetClientRect(picture, &client);
        auto* bitmap =
            static_cast<HBITMAP>(LoadImageA(create.hInstance, MainFormPicture, IMAGE_BITMAP,
                                            client.right, client.bottom, LR_LOADMAP3DCOLORS));
        if (bitmap != nullptr) {
            if (ControlRecord* record = RecordOf(picture)) {
                record->Bitmap = bitmap;
            }
            SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
            // Some platforms size the bordered control to the bitmap, border
            // included, which clips the picture: put back its place and size.
            const ControlRow& row = ControlTable[0];
            MoveWindow(picture, row.X, row.Y, row.Width, row.Height, FALSE);
        }
    }
    if (HWND list = GetDlgItem(window, LanguageListId)) {
        RECT place{};
        GetWindowRect(list, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        MoveWindow(list, place.left, place.top, place.right - place.left, LanguageListHeight,
                   FALSE);
        ShowWindow(list, SW_SHOW);
    }

    HWND picture = GetDlgItem(window, PictureId);
    HWND first = picture != nullptr && IsWindowEnabled(picture)
                     ? picture
                     : GetNextDlgTabItem(window, picture, FALSE);
    if (first != nullptr) {
        SetFocus(first);
        windowRecord->LastFocus = first;
    }

    ShowStartState(window, static_cast<const char*>(create.lpCreateParams));
    return true;
}

// TellStoreFailure shows, in a message box over the window, which file could
// not be written and why, in the language the window shows.
void TellStoreFailure(HWND window, const StoreOutcome& outcome) {
    const WindowRecord* record = WindowRecordOf(window);
    const std::string pattern =
        StoreFailedText(ShownLanguage(record != nullptr ? record->StartCode : std::string()));
    const std::wstring file = outcome.File.empty() ? std::wstring(L"player.ini") : outcome.File;
    const std::wstring text = StoreFailureMessage(pattern, file, outcome.Error);
    std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(
        GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    MessageBoxW(window, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

// OnCommand acts on the language list, "Done" and "Cancel" and on nothing
// else (IDOK and IDCANCEL from Enter and Escape do nothing).
void OnCommand(HWND window, int id, int code) {
    if (id == LanguageListId && code == CBN_SELCHANGE) {
        ApplySelectedLanguage();
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    } else if (id == DoneId && code == BN_CLICKED) {
        const StoreOutcome outcome = StorePreferences(ReadPreferences(window));
        if (outcome.Stored) {
            DestroyWindow(window);
        } else {
            // The player learns that nothing (or not all) was stored, and the
            // window stays for another try or "Cancel".
            TellStoreFailure(window, outcome);
        }
    } else if (id == CancelId && code == BN_CLICKED) {
        DestroyWindow(window);
    }
}

// OnCtlColor answers a control's colour question: its text colour, a
// transparent background mode and its own brush, never a new one.
LRESULT OnCtlColor(HWND window, UINT message, HDC dc, HWND control) {
    const ControlRecord* record = RecordOf(control);
    if (record == nullptr || !record->HasColours || record->Brush == nullptr) {
        return DefWindowProcA(window, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    }
    SetTextColor(dc, record->TextColour);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(record->Brush);
}

// OnSysCommand turns the close command (title bar, system menu, Alt+F4)
// into WM_CLOSE; every other command goes to the default processing.
LRESULT OnSysCommand(HWND window, WPARAM command, LPARAM lParam) {
    if ((command & 0xFFF0) == SC_CLOSE) {
        return SendMessageA(window, WM_CLOSE, 0, 0);
    }
    return DefWindowProcA(window, WM_SYSCOMMAND, command, lParam);
}

// OnNextDialogControl moves the focus as a dialog does when the dialog
// processing asks for it (an arrow key that does not lead to a radio button
// of the group, Tab): to the control named by handle when byHandle says so,
// otherwise to the next (which 0) or previous tab stop from the focused
// control. A control that selects its text on entry gets it all selected.
void OnNextDialogControl(HWND window, WPARAM which, LPARAM byHandle) {
    HWND target = nullptr;
    if (LOWORD(byHandle) != 0) {
        target = reinterpret_cast<HWND>(which);
    } else {
        HWND focus = GetFocus();
        if (focus != nullptr && !IsChild(window, focus)) {
            focus = nullptr;
        }
        target = GetNextDlgTabItem(window, focus, which != 0);
    }
    if (target == nullptr || !IsChild(window, target)) {
        return;
    }
    if ((SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        SendMessageA(target, EM_SETSEL, 0, -1);
    }
    SetFocus(target);
}

// OnDestroy forgets the window, releases its record and ends the loop.
void OnDestroy(HWND window) {
    if (ActiveDialogWindow == window) {
        ActiveDialogWindow = nullptr;
    }
    PlatformAttachWindow(nullptr);
    delete static_cast<WindowRecord*>(RemovePropA(window, WindowRecordProperty));
    PostQuitMessage(0);
}

// MainFormProcedure dispatches the window's messages to the handlers above.
LRESULT CALLBACK MainFormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam)) ? 0 : -1;
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return OnCtlColor(window, message, reinterpret_cast<HDC>(wParam),
                          reinterpret_cast<HWND>(lParam));
    case WM_SYSCOMMAND:
        return OnSysCommand(window, wParam, lParam);
    case WM_NEXTDLGCTL:
        OnNextDialogControl(window, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        if (const WindowRecord* record = WindowRecordOf(window)) {
            if (record->LastFocus != nullptr && IsWindow(record->LastFocus)) {
                SetFocus(record->LastFocus);
            }
        }
        return 0;
    case WM_NCACTIVATE:
        if (wParam == TRUE) {
            ActiveDialogWindow = window;
        }
        break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        EnumChildWindows(window, RederiveColours, 0);
        InvalidateRect(window, nullptr, TRUE);
        break;
    case WM_DESTROY:
        OnDestroy(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

HWND DialogWindow() {
    return ActiveDialogWindow;
}

int LiveControlRecords() {
    return ControlRecordCount;
}

BYTE WindowFontCharset() {
    BYTE charset = ANSI_CHARSET;
    if (HDC screen = GetDC(nullptr)) {
        EnumFontFamiliesA(screen, "Tahoma", RememberCharset, reinterpret_cast<LPARAM>(&charset));
        ReleaseDC(nullptr, screen);
    }
    return charset;
}

std::wstring StoreFailureMessage(const std::string& pattern, const std::wstring& file,
                                 DWORD error) {
    std::wstring widePattern;
    const int size = static_cast<int>(pattern.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, pattern.data(), size, nullptr, 0);
    if (length > 0) {
        widePattern.resize(static_cast<std::size_t>(length));
        MultiByteToWideChar(CP_ACP, 0, pattern.data(), size, widePattern.data(), length);
    }
    // Code 0 is the system's "success", no reason at all: only its number is told.
    wchar_t words[512] = {};
    const DWORD count =
        error == 0
            ? 0
            : FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             error, 0, words, static_cast<DWORD>(std::size(words)), nullptr);
    std::wstring reason(words, count < std::size(words) ? count : 0);
    // The system's sentence ends in a full stop and a line end; the pattern
    // goes on after it.
    while (!reason.empty() && (reason.back() == L'.' || std::iswspace(reason.back()) != 0)) {
        reason.pop_back();
    }
    if (reason.empty()) {
        reason = L"error " + std::to_wstring(error);
    }
    return FillPlaceholders<wchar_t>(widePattern, file, reason);
}

HWND CreateControl(HWND window, const ControlRow& row, BYTE fontCharset) {
    const auto menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.Id));
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    // The language list is a Unicode window: each language's name is put in
    // as wide text read in its own code page, which an ANSI list would turn
    // back into the system's code page.
    const bool wide = row.Kind == ControlKind::LanguageList;
    HWND control =
        wide ? CreateWindowExW(row.ExStyle, L"ComboBox", L"", row.Style, row.X, row.Y, row.Width,
                               row.Height, window, menu, instance, nullptr)
             : CreateWindowExA(row.ExStyle, row.ClassName, row.Caption, row.Style, row.X, row.Y,
                               row.Width, row.Height, window, menu, instance, nullptr);
    if (control == nullptr) {
        return nullptr;
    }
    auto* record = new (std::nothrow) ControlRecord{};
    if (record == nullptr) {
        return control;
    }
    ++ControlRecordCount;
    record->Kind = row.Kind;
    record->Wide = wide;
    SetPropA(control, ControlRecordProperty, record);
    // Subclassed by the calls of its own kind, so that a Unicode window stays one.
    const auto procedure = reinterpret_cast<LONG_PTR>(ControlProcedure);
    if (wide) {
        record->ClassProcedure =
            reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
        SetWindowLongPtrW(control, GWLP_WNDPROC, procedure);
    } else {
        record->ClassProcedure =
            reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control, GWLP_WNDPROC));
        SetWindowLongPtrA(control, GWLP_WNDPROC, procedure);
    }
    if (row.Kind != ControlKind::Picture) {
        record->Font = CreateWindowFont(fontCharset);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(record->Font), TRUE);
    }
    if (row.Colours != ColourKind::None) {
        record->HasColours = true;
        record->Colours = ColourSettingOf(row.Colours);
        ResolveColours(*record);
    }
    return control;
}

bool RegisterMainFormClass(HINSTANCE instance) {
    WNDCLASSEXA known{};
    known.cbSize = sizeof(known);
    if (GetClassInfoExA(instance, MainFormClass, &known)) {
        return true;
    }
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = MainFormProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon =
        static_cast<HICON>(LoadImageA(instance, MainFormIcon, IMAGE_ICON, 32, 32, LR_SHARED));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageA(instance, MainFormIcon, IMAGE_ICON, 16, 16, LR_SHARED));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = MainFormClass;
    return RegisterClassExA(&windowClass) != 0;
}

SIZE MainFormOuterSize() {
    RECT place{0, 0, MainFormClientWidth, MainFormClientHeight};
    if (!AdjustWindowRectEx(&place, MainFormStyle, FALSE, MainFormExStyle)) {
        // Without the frame's measures: the classic frame's.
        return {MainFormClientWidth + 8, MainFormClientHeight + 27};
    }
    return {place.right - place.left, place.bottom - place.top};
}

HWND CreateMainForm(HINSTANCE instance, const char* commandLine) {
    if (!RegisterMainFormClass(instance)) {
        return nullptr;
    }
    const SIZE outer = MainFormOuterSize();
    const int x = (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
    return CreateWindowExA(MainFormExStyle, MainFormClass, MainFormTitle, MainFormStyle, x, y,
                           outer.cx, outer.cy, nullptr, nullptr, instance,
                           const_cast<char*>(commandLine));
}

HMODULE LoadThemeLibrary() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    std::string path(folder, length);
    path += "\\UxTheme.dll";
    HMODULE library = LoadLibraryA(path.c_str());
    // IsThemeActive is looked up, but the window keeps its plain button-face
    // background whether or not visual styles are active: the solid
    // button-face backgrounds of the boxes and labels would stand out on a
    // textured dialog background.
    if (library != nullptr) {
        GetProcAddress(library, "IsThemeActive");
    }
    return library;
}

int RunPreferencesProgram(HINSTANCE instance, const char* commandLine) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = 0x7FFF; // every class group, ICC_LISTVIEW_CLASSES to ICC_STANDARD_CLASSES
    if (!InitCommonControlsEx(&controls)) {
        InitCommonControls();
    }
    HMODULE themeLibrary = LoadThemeLibrary();

    HWND window = CreateMainForm(instance, commandLine);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        MSG message{};
        for (;;) {
            const BOOL got = GetMessageA(&message, nullptr, 0, 0);
            if (got == 0 || got == -1) {
                break;
            }
            HWND dialog = ActiveDialogWindow;
            if (dialog != nullptr && IsDialogMessageA(dialog, &message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    if (themeLibrary != nullptr) {
        FreeLibrary(themeLibrary);
    }
    return 0;
}

} // namespace velorin
