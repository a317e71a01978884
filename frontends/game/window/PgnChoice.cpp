// PgnChoice: the dialog of the resource script, in the texts of the language.
#include "window/PgnChoice.h"

#include <windows.h>

#include "resource.h"
#include "texts/WindowTexts.h"
#include "window/WindowState.h"

namespace game {

namespace {

// Runs a modal list box of names and turns the selected row into a number counted from 1.
// ChoosePgnGame passes the address of the names, which ChoiceProcedure reads while it fills the
// list; OK or a double click ends the dialog with row + 1, so that 0 stays free for a cancel.
INT_PTR CALLBACK ChoiceProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowTextA(dialog, Text(TextId::PgnChoiceTitle).c_str());
        SetDlgItemTextA(dialog, IDOK, Text(TextId::ButtonOk).c_str());
        SetDlgItemTextA(dialog, IDCANCEL, Text(TextId::ButtonCancel).c_str());
        HWND list = GetDlgItem(dialog, VELORIN_PGN_GAMES);
        for (const std::string& name : *reinterpret_cast<const std::vector<std::string>*>(lParam)) {
            // The row stands for the position in names, so the list box must keep the order of
            // adding.
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        SetFocus(list);
        return FALSE; // the focus is set
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const bool chosen = id == IDOK || (id == VELORIN_PGN_GAMES && HIWORD(wParam) == LBN_DBLCLK);
        if (chosen) {
            const LRESULT index = SendDlgItemMessageA(dialog, VELORIN_PGN_GAMES, LB_GETCURSEL, 0, 0);
            // LB_ERR means that no row is selected, as in an empty list, and ends like a cancel.
            EndDialog(dialog, index == LB_ERR ? 0 : index + 1);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return FALSE;
}

} // namespace

int ChoosePgnGame(const std::vector<std::string>& names) {
    const INT_PTR chosen = DialogBoxParamA(State.Instance, MAKEINTRESOURCEA(VELORIN_PGN_CHOICE), State.Window,
                                           ChoiceProcedure, reinterpret_cast<LPARAM>(&names));
    // A dialog that fails gives -1, which becomes 0 too.
    return chosen > 0 ? static_cast<int>(chosen) : 0;
}

} // namespace game
