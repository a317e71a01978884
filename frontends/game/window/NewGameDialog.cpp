// NewGameDialog: the dialog of the resource script, in the texts of the language.
#include "window/NewGameDialog.h"

#include <windows.h>

#include "resource.h"
#include "texts/WindowTexts.h"
#include "window/WindowState.h"

namespace game {

namespace {

// Lets the player set colour and strength for a new game in one modal dialog. AskNewGame copies
// the caller's values into a Choice on its stack and hands its address to NewGameProcedure, which
// ticks the radio buttons from it and writes the ticked ones back on OK. The caller's references
// are assigned after that, so a cancel leaves both as they were.
struct Choice {
    bool White = true;
    int Level = 1;
};

INT_PTR CALLBACK NewGameProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // The address comes only with this message, so it is kept in the dialog's own slot, where
        // the OK branch reads it.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const Choice& choice = *reinterpret_cast<const Choice*>(lParam);
        SetWindowTextA(dialog, Text(TextId::NewGameTitle).c_str());
        const struct {
            int Id;
            TextId Text;
        } texts[] = {{VELORIN_NEW_COLOUR_GROUP, TextId::YourColour}, {VELORIN_NEW_AS_WHITE, TextId::WhiteName},
                     {VELORIN_NEW_AS_BLACK, TextId::BlackName},      {VELORIN_NEW_STRENGTH_GROUP, TextId::StrengthHeading},
                     {VELORIN_NEW_LEVEL_0, TextId::MenuStrength0},   {VELORIN_NEW_LEVEL_1, TextId::MenuStrength1},
                     {VELORIN_NEW_LEVEL_2, TextId::MenuStrength2},   {IDOK, TextId::ButtonOk},
                     {IDCANCEL, TextId::ButtonCancel}};
        for (const auto& t : texts) {
            SetDlgItemTextA(dialog, t.Id, Text(t.Text).c_str());
        }
        CheckRadioButton(dialog, VELORIN_NEW_AS_WHITE, VELORIN_NEW_AS_BLACK,
                         choice.White ? VELORIN_NEW_AS_WHITE : VELORIN_NEW_AS_BLACK);
        // Level is an offset from the first level's id, so the three ids must be consecutive:
        // Level 1 ticks VELORIN_NEW_LEVEL_1.
        CheckRadioButton(dialog, VELORIN_NEW_LEVEL_0, VELORIN_NEW_LEVEL_2, VELORIN_NEW_LEVEL_0 + choice.Level);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            auto& choice = *reinterpret_cast<Choice*>(GetWindowLongPtrA(dialog, DWLP_USER));
            choice.White = IsDlgButtonChecked(dialog, VELORIN_NEW_AS_WHITE) == BST_CHECKED;
            for (int level = 0; level <= 2; ++level) {
                if (IsDlgButtonChecked(dialog, VELORIN_NEW_LEVEL_0 + level) == BST_CHECKED) {
                    choice.Level = level;
                }
            }
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

} // namespace

bool AskNewGame(bool& white, int& level) {
    Choice choice{white, level};
    const INT_PTR answer = DialogBoxParamA(State.Instance, MAKEINTRESOURCEA(VELORIN_NEW_GAME_DIALOG), State.Window,
                                           NewGameProcedure, reinterpret_cast<LPARAM>(&choice));
    // DialogBoxParamA gives -1 or 0 when the dialog cannot be shown, which counts as a cancel
    // here.
    if (answer != IDOK) {
        return false;
    }
    white = choice.White;
    level = choice.Level;
    return true;
}

} // namespace game
