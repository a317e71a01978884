// The game's menu bar in the language's texts and in the built-in English,
// read back in the process that built it (menus cannot be read from another).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "texts/WindowTexts.h"
#include "window/GameMenu.h"
#include "window/WindowState.h"

namespace {

// The buffer starts zeroed, so an item that is not found reads as an empty string. The flag in by
// decides whether item is a position counted from 0 or a command id.
std::string ItemText(HMENU menu, UINT item, UINT by) {
    char text[256] = {};
    GetMenuStringA(menu, item, text, sizeof(text), by);
    return text;
}

// Fixture: the fixture's path as the game reads it (the build folder's path is ASCII).
velorin::PathText Fixture() {
    std::string path = VELORIN_GAME_FIXTURES "/language.ini";
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    // The drive goes before a path that must already start at the root: /a/language.ini is
    // \a\language.ini by now and ends as Z:\a\language.ini.
    path = "Z:" + path;
    // Each char is widened by itself, with no code page conversion, which is right only for ASCII.
    return velorin::PathText(path.begin(), path.end());
}

// Loading comes before building because the menu takes its strings from the loaded texts. German
// and English items side by side show that the fallback works text by text, not for the whole
// language.
TEST(GameMenu, ShowsTheLanguagesTextsAndEnglishForTheRest) {
    game::LoadTexts(Fixture(), "de");
    HMENU bar = game::BuildGameMenu(2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 3);
    // The bar's entries open submenus and are read by position; commands are looked up by id, so
    // their order inside a submenu is not tested.
    EXPECT_EQ(ItemText(bar, 0, MF_BYPOSITION), "&Partie");
    EXPECT_EQ(ItemText(bar, 1, MF_BYPOSITION), "&Edit");
    EXPECT_EQ(ItemText(bar, 2, MF_BYPOSITION), "&Help");
    HMENU gameMenu = GetSubMenu(bar, 0);
    // The tab before the shortcut is written \t in the file.
    EXPECT_EQ(ItemText(gameMenu, game::CommandNewWhite, MF_BYCOMMAND), "Neue Partie als &Weiss\tStrg+N");
    EXPECT_EQ(ItemText(gameMenu, game::CommandNewBlack, MF_BYCOMMAND), "New game as &Black");
    EXPECT_EQ(ItemText(gameMenu, game::CommandTakeBack, MF_BYCOMMAND), "&Take back\tCtrl+Z");
    // GetMenuState returns several flags in one value, so a mask singles out the check mark. The 2
    // given to BuildGameMenu must mark CommandStrength2 and leave its neighbour unmarked.
    EXPECT_EQ(GetMenuState(gameMenu, game::CommandStrength2, MF_BYCOMMAND) & MF_CHECKED, UINT{MF_CHECKED});
    EXPECT_EQ(GetMenuState(gameMenu, game::CommandStrength1, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // No window owns this menu and would free it, so the test does; the submenus go with it.
    DestroyMenu(bar);
}

TEST(GameMenu, BuiltInEnglishWithoutALanguageFile) {
    // Loaded texts outlive a test within the process, so this call also drops German ones left by
    // the test above.
    game::LoadTexts(L"Z:\\no\\such\\language.ini", "de");
    HMENU bar = game::BuildGameMenu(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ItemText(bar, 0, MF_BYPOSITION), "&Game");
    HMENU gameMenu = GetSubMenu(bar, 0);
    const struct {
        int Command;
        const char* Text;
    } items[] = {{game::CommandNewGame, "&New game..."},
                 {game::CommandNewWhite, "New game as &White\tCtrl+N"},
                 {game::CommandRedo, "Re&do\tCtrl+Y"},
                 {game::CommandHint, "&Hint\tCtrl+H"},
                 {game::CommandFlip, "&Flip board\tCtrl+F"},
                 {game::CommandResign, "&Resign..."},
                 {game::CommandStrength0, "Strength &0 (quick)"},
                 {game::CommandOpen, "&Open...\tCtrl+O"},
                 {game::CommandSave, "&Save...\tCtrl+S"},
                 {game::CommandPreferences, "&Preferences..."},
                 {game::CommandExit, "E&xit"}};
    for (const auto& item : items) {
        EXPECT_EQ(ItemText(gameMenu, static_cast<UINT>(item.Command), MF_BYCOMMAND), item.Text);
    }
    EXPECT_EQ(GetMenuState(gameMenu, game::CommandStrength0, MF_BYCOMMAND) & MF_CHECKED, UINT{MF_CHECKED});
    HMENU editMenu = GetSubMenu(bar, 1);
    EXPECT_EQ(ItemText(editMenu, game::CommandCopyFen, MF_BYCOMMAND), "&Copy position (FEN)\tCtrl+C");
    EXPECT_EQ(ItemText(editMenu, game::CommandPasteFen, MF_BYCOMMAND), "&Paste position (FEN)\tCtrl+V");
    HMENU helpMenu = GetSubMenu(bar, 2);
    EXPECT_EQ(ItemText(helpMenu, game::CommandHowToPlay, MF_BYCOMMAND), "&How to play\tF1");
    EXPECT_EQ(ItemText(helpMenu, game::CommandAbout, MF_BYCOMMAND), "&About Velorin");
    DestroyMenu(bar);
}

} // namespace
