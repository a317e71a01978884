// Commands: the menu's commands and dialogs.
#include "window/Commands.h"

#include <commdlg.h>
#include <functional>
#include <string>
#include <vector>

#include "VelorinVersion.h"
#include "ProfilePlatform.h"
#include "play/GameSentences.h"
#include "system/EngineLibrary.h"
#include "system/Sounds.h"
#include "system/WideGameFiles.h"
#include "texts/WindowTexts.h"
#include "window/BackBuffer.h"
#include "window/BoardInput.h"
#include "window/ComputerTurn.h"
#include "window/GameMenu.h"
#include "window/PanelView.h"
#include "window/FenClipboard.h"
#include "window/NewGameDialog.h"
#include "window/PgnChoice.h"
#include "window/PlayerAids.h"
#include "window/SavePrompt.h"
#include "window/WindowSize.h"
#include "window/WindowState.h"

namespace game {

namespace {

void ApplyPreferences();

void NewGame(bool white) {
    State.Sliding = false;
    StartNewGame(State.Session, white, State.NextLevel);
    ClearSelection();
    State.Typed.clear();
    const int level = State.NextLevel;
    SetStatus([white, level] { return NewGameSentence(white, level); });
    RefreshCheck();
    UpdatePanel();
    RedrawBoard();
    StartComputerTurn();
}

// NewGameCommand asks colour and strength in one dialog; the strength
// chosen stays the one for the next games, as the Strength items set it.
void NewGameCommand() {
    bool white = PlayerWhite(State.Session);
    int level = State.NextLevel;
    if (!MayDiscardGame() || !AskNewGame(white, level)) {
        return;
    }
    State.NextLevel = level;
    CheckMenuRadioItem(State.Menu, CommandStrength0, CommandStrength2, static_cast<UINT>(CommandStrength0 + level),
                       MF_BYCOMMAND);
    NewGame(white);
}

// FileDialogFilter turns "name|pattern|...|" into the zero-separated form.
std::vector<wchar_t> FileDialogFilter() {
    std::wstring filter = WideFromAnsi(Text(TextId::FileFilter));
    std::vector<wchar_t> result(filter.begin(), filter.end());
    for (wchar_t& c : result) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

// AskFileName asks for a file in the wide dialogs, so that any name the file
// system takes can be chosen.
bool AskFileName(bool save, std::wstring& path) {
    std::vector<wchar_t> name(32768, L'\0');
    const std::vector<wchar_t> filter = FileDialogFilter();
    const std::wstring title = WideFromAnsi(Text(save ? TextId::SaveTitle : TextId::OpenTitle));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = State.Window;
    dialog.lpstrFilter = filter.data();
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"sav";
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) {
        return false;
    }
    path = name.data();
    return true;
}

// SetFileStatus shows a sentence that names a file: shown goes where the mark is.
void SetFileStatus(const std::wstring& shown, std::function<std::string()> compose) {
    State.StatusPath = shown;
    SetStatus(std::move(compose));
}

} // namespace

bool SaveByDialog() {
    std::wstring path;
    if (!AskFileName(true, path)) {
        return false;
    }
    std::string reason;
    std::wstring shown;
    const std::string mark(1, PathMark);
    // The engine's own format unless the name asks for PGN.
    const bool pgn = IsPgnName(path);
    if (pgn ? SavePgnTo(State.Session, CoreTexts(), path, reason, shown)
            : SaveGameTo(State.Session, CoreTexts(), path, reason, shown)) {
        State.Session.Unsaved = false;
        SetFileStatus(shown, [mark] { return FormatText(TextId::Saved, {mark}); });
        return true;
    }
    // The reason names the file or its folder: the sentence says it once.
    SetFileStatus(shown, [reason] { return FormatText(TextId::SaveFailed, {reason}); });
    return false;
}

namespace {

void OpenCommand() {
    std::wstring path;
    if (!MayDiscardGame() || !AskFileName(false, path)) {
        return;
    }
    std::string reason;
    std::wstring shown;
    const std::string mark(1, PathMark);
    bool chosen = true;
    const bool loaded = IsPgnName(path)
                            ? LoadPgnFrom(State.Session, CoreTexts(), path, ChoosePgnGame, reason, shown, chosen)
                            : LoadGameFrom(State.Session, CoreTexts(), path, reason, shown);
    if (!chosen) {
        return; // no game of the file chosen: nothing changed
    }
    if (!loaded) {
        // The reason names the file: the sentence says it once.
        SetFileStatus(shown, [reason] { return FormatText(TextId::LoadFailed, {reason}); });
        UpdatePanel();
        return;
    }
    State.Sliding = false;
    ClearSelection();
    RefreshCheck();
    // A game that has ended shows its end in the panel.
    SetFileStatus(shown, [reason] { return LoadedSentence(reason); });
    UpdatePanel();
    RedrawBoard();
    StartComputerTurn();
}

void TakeBackCommand() {
    State.Sliding = false;
    ClearSelection();
    const frontend::TextId taken = TakeBack(State.Session);
    SetStatus([taken] { return frontend::Say(CoreTexts(), taken); });
    RefreshCheck();
    UpdatePanel();
    RedrawBoard();
    StartComputerTurn();
}

// ResignCommand ends the game as the player's loss once the player confirms it.
void ResignCommand() {
    if (GameOver(State.Session) ||
        MessageBoxA(State.Window, Text(TextId::ResignQuestion).c_str(), Text(TextId::Title).c_str(),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES ||
        !frontend::Resign(State.Session.Record)) {
        return;
    }
    State.Sliding = false;
    ClearSelection();
    SetStatus([] { return EndSentence(State.Session); });
    PlaySounds(false, false); // the sound of an end
    UpdatePanel();
    RedrawBoard();
}

DWORD WINAPI PreferencesWaiter(LPVOID process) {
    WaitForSingleObject(static_cast<HANDLE>(process), INFINITE);
    PostMessageA(State.Window, PreferencesDoneMessage, 0, 0);
    return 0;
}

void PreferencesCommand() {
    if (State.PreferencesProcess != nullptr) {
        return; // already open
    }
    // Wide calls, so that a folder whose name the ANSI code page cannot
    // spell is found; the language code is ANSI text and converted as such.
    const velorin::PathText program = State.Folder + L"VelorinSettings.exe";
    std::wstring commandLine = L"\"" + program + L"\" " + WideFromAnsi(State.Preferences.Language);
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        State.Folder.c_str(), &startup, &process)) {
        const std::string mark(1, PathMark);
        SetFileStatus(program, [mark] { return FormatText(TextId::NoPreferencesProgram, {mark}); });
        return;
    }
    CloseHandle(process.hThread);
    State.PreferencesProcess = process.hProcess;
    State.PreferencesWaiter =
        CreateThread(nullptr, 0, PreferencesWaiter, process.hProcess, 0, nullptr);
}

} // namespace

void OnPreferencesDone() {
    if (State.PreferencesWaiter != nullptr) {
        WaitForSingleObject(State.PreferencesWaiter, INFINITE);
        CloseHandle(State.PreferencesWaiter);
        State.PreferencesWaiter = nullptr;
    }
    if (State.PreferencesProcess != nullptr) {
        CloseHandle(State.PreferencesProcess);
        State.PreferencesProcess = nullptr;
    }
    ApplyPreferences();
}

namespace {

bool EngineCommand(int id) {
    return id == CommandNewGame || id == CommandNewWhite || id == CommandNewBlack || id == CommandTakeBack ||
           id == CommandOpen || id == CommandSave || id == CommandResign || id == CommandRedo ||
           id == CommandHint;
}

} // namespace

void OnCommand(int id) {
    if (EngineCommand(id) && State.Thinking) {
        SetStatus(TextId::WaitForComputer);
        return;
    }
    switch (id) {
    case CommandNewGame:
        NewGameCommand();
        break;
    case CommandNewWhite:
    case CommandNewBlack:
        if (MayDiscardGame()) {
            NewGame(id == CommandNewWhite);
        }
        break;
    case CommandStrength0:
    case CommandStrength1:
    case CommandStrength2:
        State.NextLevel = id - CommandStrength0;
        CheckMenuRadioItem(State.Menu, CommandStrength0, CommandStrength2, static_cast<UINT>(id),
                           MF_BYCOMMAND);
        SetStatus([level = State.NextLevel] { return FormatText(TextId::StrengthNextGame, {std::to_string(level)}); });
        break;
    case CommandTakeBack:
        TakeBackCommand();
        break;
    case CommandResign:
        ResignCommand();
        break;
    case CommandRedo:
        RedoCommand();
        break;
    case CommandHint:
        HintCommand();
        break;
    case CommandFlip:
        FlipCommand();
        break;
    case CommandCopyFen:
        CopyFenCommand();
        break;
    case CommandPasteFen:
        PasteFenCommand();
        break;
    case CommandOpen:
        OpenCommand();
        break;
    case CommandSave:
        SaveByDialog();
        break;
    case CommandPreferences:
        PreferencesCommand();
        break;
    case CommandExit:
        if (MayDiscardGame()) {
            DestroyWindow(State.Window);
        }
        break;
    case CommandHowToPlay:
        MessageBoxA(State.Window, Text(TextId::HelpText).c_str(), Text(TextId::HelpTitle).c_str(),
                    MB_OK | MB_ICONINFORMATION);
        break;
    case CommandAbout:
        MessageBoxA(State.Window, FormatText(TextId::AboutText, {VELORIN_VERSION}).c_str(),
                    Text(TextId::AboutTitle).c_str(), MB_OK | MB_ICONINFORMATION);
        break;
    default:
        break;
    }
}

void OnInitMenuPopup(HMENU menu) {
    const UINT engineState = State.Thinking ? UINT{MF_GRAYED} : UINT{MF_ENABLED};
    for (const int id : {CommandNewGame, CommandNewWhite, CommandNewBlack, CommandTakeBack, CommandOpen, CommandSave,
                         CommandCopyFen, CommandPasteFen, CommandRedo, CommandHint}) {
        EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | engineState);
    }
    // Resigning takes a game that goes on, between the computer's turns.
    EnableMenuItem(menu, CommandResign,
                   UINT{MF_BYCOMMAND} | (State.Thinking || GameOver(State.Session) ? UINT{MF_GRAYED} : UINT{MF_ENABLED}));
    EnableMenuItem(menu, CommandPreferences,
                   UINT{MF_BYCOMMAND} |
                       (State.PreferencesProcess != nullptr ? UINT{MF_GRAYED} : UINT{MF_ENABLED}));
}

// ReadPreferences reads "player.ini"; a file without a size gives the size
// the preferences program proposes for this display.
GamePreferences ReadPreferences() {
    return ReadGamePreferences(State.Folder + L"player.ini", velorin::PlatformDisplayMode().Width);
}

// ShowTexts shows every text in the language loaded now: title, menu, panel
// and the status line's sentence.
void ShowTexts() {
    SetWindowTextA(State.Window, Text(TextId::Title).c_str());
    HMENU old = State.Menu;
    State.Menu = BuildGameMenu(State.NextLevel);
    SetMenu(State.Window, State.Menu);
    if (old != nullptr) {
        DestroyMenu(old);
    }
    UpdatePanel();
    ShowStatus();
}

namespace {

// ApplyPreferences reads "player.ini" and "language.ini" again after the
// preferences program ended and applies only what changed: a window the
// player has sized keeps its size unless the screen size was changed.
void ApplyPreferences() {
    const GamePreferences before = State.Preferences;
    State.Preferences = ReadPreferences();
    const GamePreferences& now = State.Preferences;
    LoadTexts(State.Folder + L"language.ini", now.Language);
    ShowTexts();
    if (now.Music != before.Music) {
        if (now.Music) {
            StartMusic(State.Instance);
        } else {
            StopMusic();
        }
    }
    if (now.ScreenWidth != before.ScreenWidth || now.ScreenHeight != before.ScreenHeight) {
        ShowWindow(State.Window, SW_RESTORE);
        ApplyClientSize();
    }
    if (now.Depth != before.Depth || now.Shadows != before.Shadows || now.Effects != before.Effects) {
        InvalidateRect(State.Window, nullptr, FALSE);
    }
}

} // namespace

} // namespace game
