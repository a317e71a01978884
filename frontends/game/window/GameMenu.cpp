// GameMenu: the window's menu bar in the texts of the language.
#include "window/GameMenu.h"

#include "texts/WindowTexts.h"
#include "window/WindowState.h"

namespace game {

// Builds three popups, fills them and hangs them on a new bar. Texts are fetched while building,
// so a bar keeps the language loaded at that moment and another language needs a new bar. Nothing
// is greyed here; that happens when a popup opens. The caller owns the returned bar.
HMENU BuildGameMenu(int nextLevel) {
    HMENU bar = CreateMenu();
    HMENU gameMenu = CreatePopupMenu();
    HMENU editMenu = CreatePopupMenu();
    HMENU helpMenu = CreatePopupMenu();
    // The id given here comes back in the low word of WM_COMMAND's wParam, which the window
    // procedure hands to OnCommand.
    AppendMenuA(gameMenu, MF_STRING, CommandNewGame, Text(TextId::MenuNewGame).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandNewWhite, Text(TextId::MenuNewWhite).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandNewBlack, Text(TextId::MenuNewBlack).c_str());
    AppendMenuA(gameMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(gameMenu, MF_STRING, CommandStrength0, Text(TextId::MenuStrength0).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandStrength1, Text(TextId::MenuStrength1).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandStrength2, Text(TextId::MenuStrength2).c_str());
    AppendMenuA(gameMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(gameMenu, MF_STRING, CommandTakeBack, Text(TextId::MenuTakeBack).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandRedo, Text(TextId::MenuRedo).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandHint, Text(TextId::MenuHint).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandFlip, Text(TextId::MenuFlip).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandResign, Text(TextId::MenuResign).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandOpen, Text(TextId::MenuOpen).c_str());
    AppendMenuA(gameMenu, MF_STRING, CommandSave, Text(TextId::MenuSave).c_str());
    AppendMenuA(gameMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(gameMenu, MF_STRING, CommandPreferences, Text(TextId::MenuPreferences).c_str());
    AppendMenuA(gameMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(gameMenu, MF_STRING, CommandExit, Text(TextId::MenuExit).c_str());
    AppendMenuA(editMenu, MF_STRING, CommandCopyFen, Text(TextId::MenuCopyFen).c_str());
    AppendMenuA(editMenu, MF_STRING, CommandPasteFen, Text(TextId::MenuPasteFen).c_str());
    AppendMenuA(helpMenu, MF_STRING, CommandHowToPlay, Text(TextId::MenuHowToPlay).c_str());
    AppendMenuA(helpMenu, MF_STRING, CommandAbout, Text(TextId::MenuAbout).c_str());
    // With MF_POPUP the third argument is a menu handle instead of a command id, hence the cast.
    // Once attached, a popup is destroyed together with the bar.
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(gameMenu), Text(TextId::MenuGame).c_str());
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(editMenu), Text(TextId::MenuEdit).c_str());
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(helpMenu), Text(TextId::MenuHelp).c_str());
    // Checks one strength and clears the others in the range. The sum needs the strength ids to be
    // consecutive and nextLevel to be 0 to 2: 1 gives CommandStrength0 + 1, the middle entry.
    CheckMenuRadioItem(gameMenu, CommandStrength0, CommandStrength2,
                       static_cast<UINT>(CommandStrength0 + nextLevel), MF_BYCOMMAND);
    return bar;
}

} // namespace game
