// GameDriver: drives the real game program from outside, as a player would.
//
//   game_ui_driver.exe MODE GAME ENGINE SLOWENGINE SETTINGS FIXTURES WORK SHIPPED OTHERDLL
//
// Each scenario makes a fresh folder under WORK with the program, an engine
// (the real Corvane.dll, the slow stand-in, or none), and the fixture or
// scenario's own "player.ini" and "language.ini", starts the program there and
// checks through the Windows API what a player sees and does. SHIPPED is the
// language.ini that ships with the programs, OTHERDLL a library without the
// engine's exports. The driver
// plays the same moves on its own copy of the real engine and expects the
// same replies. MODE "full" runs every scenario (on a screen of at least
// 1600 x 1200), "small" the screen sizes and a short game on a smaller
// screen, and a list of names separated by commas those scenarios ("sizes":
// the screen sizes of the large screen). Screenshots go to WORK as BMP files. One line per check; the exit
// code is 0 when every check passed, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "ChessPosition.h"
#include "ChessRules.h"
#include "MoveNotation.h"
#include "PositionFile.h"
#include "WindowsTestSupport.h"
#include "layout/BoardLayout.h"
#include "GamePlay.h"
#include "prefs/GamePreferences.h"
#include "resource.h"
#include "texts/WindowTexts.h"

namespace {

using wintest::Check;

// CheckWhen waits for the condition, then checks it with a message made
// afterwards, so that the message shows what the window shows then.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = 20000);

// Hands the result of the wait itself to Check and does not try the condition again, so what
// counts is that it held at one poll. A condition that stays false costs the default 20 seconds
// before the check fails, and the scenario then goes on with its next step. Callers with something
// to fall back on call WaitUntil with a shorter bound instead.
void CheckWhen(const std::function<bool()>& condition, const std::function<std::string()>& what) {
    const bool ok = WaitUntil(condition);
    Check(ok, what());
}

// Prints a line that counts neither as passed nor as failed, for facts that depend on the machine
// the driver runs on. The flush puts it in the log at once, even if a later step has to wait long.
void Note(const std::string& what) {
    std::printf("     %s\n", what.c_str());
    std::fflush(stdout);
}

using wintest::ReadFileBytes;
using wintest::WindowsPath;
using wintest::WriteFileBytes;

// WaitUntil polls the condition until it holds or the time is up; a
// generous bound, since a loaded machine may be slow: only failures wait it out.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    // The elapsed time is an unsigned difference, so it stays right when the tick counter wraps
    // round: a start of 0xFFFFFFF0 and a present count of 0x10 give 32 milliseconds.
    const DWORD start = GetTickCount();
    for (;;) {
        // The condition is tried before the clock is read, so it runs at least once whatever the
        // bound. Many callers store what they found, mostly a window handle, in a variable of
        // their own from inside the condition; it must therefore bear being run many times.
        if (condition()) {
            return true;
        }
        if (GetTickCount() - start > milliseconds) {
            return false;
        }
        // At 40 milliseconds a poll the default bound allows some 500 tries. A state that comes
        // and goes between two polls is missed, so conditions should ask for something that stays,
        // such as a status text.
        Sleep(40);
    }
}

// --- Paths and the program under test ------------------------------------------------------

std::string GamePath, EnginePath, SlowEnginePath, SettingsPath, Fixtures, Work, ShippedLanguage,
    OtherLibrary;

// The game's controls and commands, by the identifiers of its resource.h.
constexpr int StatusLine = VELORIN_STATUS_LINE, TurnLabel = VELORIN_TURN_LABEL,
              PlayersLabel = VELORIN_PLAYERS_LABEL, MovesHeading = VELORIN_MOVES_HEADING,
              MoveList = VELORIN_MOVE_LIST, CapturedLabel = VELORIN_CAPTURED_LABEL, EndLabel = VELORIN_END_LABEL;
// These values travel as the WPARAM of the WM_COMMAND that Command posts. Taking them from the
// game's resource.h keeps the driver in step when an identifier changes there; a number written
// out here would silently choose another command.
constexpr int CommandNewWhite = VELORIN_NEW_WHITE, CommandNewBlack = VELORIN_NEW_BLACK, CommandNewGame = VELORIN_NEW_GAME,
              CommandTakeBack = VELORIN_TAKE_BACK, CommandResign = VELORIN_RESIGN,
              CommandRedo = VELORIN_REDO, CommandHint = VELORIN_HINT, CommandFlip = VELORIN_FLIP,
              CommandCopyFen = VELORIN_COPY_FEN, CommandPasteFen = VELORIN_PASTE_FEN, CommandOpen = VELORIN_OPEN, CommandSave = VELORIN_SAVE,
              CommandPreferences = VELORIN_PREFERENCES, CommandExit = VELORIN_EXIT, CommandAbout = VELORIN_ABOUT;

enum class Engine { Real, Slow, None, Other };

// One running copy of the program. Process holds two open handles that belong to this struct from
// a successful Launch until Finish closes them and clears the whole struct, after which the same
// variable may be given to Start again. Folder is where a scenario puts the files it saves and
// opens.
struct Game {
    PROCESS_INFORMATION Process{};
    HWND Window = nullptr;
    std::string Folder;
};

// Gives nullptr while there is no such window, so callers poll through it. The preferences
// scenarios pass 0 as the process: the game starts that program itself, and the driver has no
// process id for it.
HWND FindWindowOf(DWORD processId, const char* className) {
    return wintest::TopWindowOf(processId, className, true);
}

// The video and performance parts must be whole lines ending in CR LF, because the next section's
// header is joined directly to them; the language is the bare code, its line end added here.
// Video(800, 600, 32) and Off give three and two lines under their headers, for example.
std::string PlayerIni(const std::string& video, const std::string& performance,
                      const std::string& language) {
    return "[video]\r\n" + video + "[performance]\r\n" + performance + "[audio]\r\nmusic=1\r\nsounds=1\r\n" +
           "[common]\r\nlanguage=" + language + "\r\n";
}

// PrepareFolder makes WORK\name afresh with the program, the engine and the files.
std::string PrepareFolder(const std::string& name, Engine engine, const std::string* playerIni,
                          bool withLanguage, bool withSettings = false, bool withShipped = false) {
    // CreateDirectoryA fails when the folder is there from an earlier run, and that is as good as
    // success here, so its result is not looked at.
    CreateDirectoryA(Work.c_str(), nullptr);
    const std::string folder = Work + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    // These files alone are removed, so that a library or an ini file of an earlier run cannot
    // stand in for one this scenario leaves out. Other files stay, saved games among them, which
    // is why scenarios that save delete their own target first.
    for (const char* file : {"player.ini", "language.ini", "Velorin.exe", "Corvane.dll",
                             "CorvaneReal.dll", "VelorinSettings.exe"}) {
        DeleteFileA((folder + "\\" + file).c_str());
    }
    CopyFileA(GamePath.c_str(), (folder + "\\Velorin.exe").c_str(), FALSE);
    if (engine == Engine::Real) {
        CopyFileA(EnginePath.c_str(), (folder + "\\Corvane.dll").c_str(), FALSE);
    } else if (engine == Engine::Other) {
        CopyFileA(OtherLibrary.c_str(), (folder + "\\Corvane.dll").c_str(), FALSE);
    } else if (engine == Engine::Slow) {
        CopyFileA(SlowEnginePath.c_str(), (folder + "\\Corvane.dll").c_str(), FALSE);
        CopyFileA(EnginePath.c_str(), (folder + "\\CorvaneReal.dll").c_str(), FALSE);
    }
    if (playerIni != nullptr) {
        WriteFileBytes(folder + "\\player.ini", *playerIni);
    }
    if (withLanguage) {
        CopyFileA((Fixtures + "\\language.ini").c_str(), (folder + "\\language.ini").c_str(), FALSE);
    }
    // Writes the same file name as the fixture copy above and overwrites it, so the shipped texts
    // win if a caller asks for both. With neither flag the folder has no language.ini and the
    // program shows its built-in texts.
    if (withShipped) {
        CopyFileA(ShippedLanguage.c_str(), (folder + "\\language.ini").c_str(), FALSE);
    }
    if (withSettings) {
        CopyFileA(SettingsPath.c_str(), (folder + "\\VelorinSettings.exe").c_str(), FALSE);
    }
    return folder;
}

// The buffer starts as zeros, so a null window or a failed call reads as an empty string; longer
// texts are cut at 1023 characters. For a window of another process the system returns the stored
// caption without sending it a message, so polling this does not hang on a busy game.
std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// A control that does not exist, or a window already gone, reads as an empty string. Waits for a
// text can therefore begin before the window has its controls.
std::string ControlText(const Game& game, int id) { return TextOf(GetDlgItem(game.Window, id)); }

// The path is put in quotes because no separate application name is given, and a blank in the
// folder's name would otherwise end the program's name. CreateProcess takes a writable command
// line, hence the copy with its own closing zero. On success the caller owns both handles in
// process.
bool Launch(const std::string& folder, PROCESS_INFORMATION& process) {
    std::string commandLine = "\"" + folder + "\\Velorin.exe\"";
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    // From another current folder: the program must find its files by its own path.
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, Work.c_str(),
                          &startup, &process) != FALSE;
}

// ForgetWindowPlace clears the window's place the game remembers for the
// user, so that a start shows the size "player.ini" asks for.
void ForgetWindowPlace() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velorin\\Game\\Window"); }

// On true the game holds open handles, and the scenario must end through Finish or ExitByMenu. On
// false nothing is left running and no handle is open, so a scenario can simply return or take its
// next case. With rememberedPlace the stored window place is left as it is, which the scenario
// about that place needs.
bool Start(const std::string& folder, Game& game, bool rememberedPlace = false) {
    if (!rememberedPlace) {
        ForgetWindowPlace();
    }
    game = {};
    game.Folder = folder;
    if (!Launch(folder, game.Process)) {
        Check(false, "start the game in " + folder);
        return false;
    }
    // The window exists before its controls have their texts, so the wait also asks for a status
    // line that is not empty. Clicks or typed moves sent before that could reach a window that is
    // not ready for them.
    WaitUntil([&] {
        game.Window = FindWindowOf(game.Process.dwProcessId, "VELORIN_GAMEWINDOW");
        return game.Window != nullptr && !ControlText(game, StatusLine).empty();
    });
    Check(game.Window != nullptr, "the game window appears");
    if (game.Window == nullptr) {
        TerminateProcess(game.Process.hProcess, 1);
        CloseHandle(game.Process.hThread);
        CloseHandle(game.Process.hProcess);
        return false;
    }
    // Simulated mouse and keyboard input goes to whatever is in front, not to a chosen window, so
    // the game is brought forward before a scenario begins. The pause gives the change of window
    // time to take place.
    SetForegroundWindow(game.Window);
    Sleep(200);
    return true;
}

// Waits for the process to end by itself, checks its exit code and closes the handles. A process
// that does not end is stopped with code 99, which differs from the 0 and 1 that callers expect,
// so the code check fails as well and the next scenario does not meet a leftover window. Clearing
// the struct at the end keeps its closed handles from being used again.
void Finish(Game& game, const std::string& after, DWORD expectedCode = 0) {
    const bool ended = WaitUntil([&] { return WaitForSingleObject(game.Process.hProcess, 0) == WAIT_OBJECT_0; });
    Check(ended, "the program ends after " + after);
    if (!ended) {
        TerminateProcess(game.Process.hProcess, 99);
        WaitForSingleObject(game.Process.hProcess, 5000);
    }
    DWORD code = 99;
    GetExitCodeProcess(game.Process.hProcess, &code);
    Check(code == expectedCode, "exit code " + std::to_string(expectedCode) + " after " + after +
                                    " (got " + std::to_string(code) + ")");
    CloseHandle(game.Process.hThread);
    CloseHandle(game.Process.hProcess);
    game = {};
}

// Posted, not sent: a command may open a modal dialog, and a sent message would not return before
// that dialog closes, while it is the driver that has to answer it. The command has therefore not
// yet run when this returns, and callers wait for its effect.
void Command(const Game& game, int id) { PostMessageA(game.Window, WM_COMMAND, static_cast<WPARAM>(id), 0); }

// --- The question before an unsaved game is thrown away -----------------------------------

void ClickAt(POINT point);

// QuestionBox: a box of the game's that asks Yes or No (and Cancel where
// withCancel), or nullptr.
HWND QuestionBox(const Game& game, bool withCancel) {
    // "#32770" is the system's class for all dialogs, the file dialogs too, so the box is known by
    // its buttons. Yes and No must both exist, and the presence of Cancel must equal withCancel:
    // the question about resigning, with two buttons, is not taken for the question about saving,
    // with three.
    HWND box = FindWindowOf(game.Process.dwProcessId, "#32770");
    if (box == nullptr || GetDlgItem(box, IDYES) == nullptr || GetDlgItem(box, IDNO) == nullptr ||
        (GetDlgItem(box, IDCANCEL) != nullptr) != withCancel) {
        return nullptr;
    }
    return box;
}

// SavePrompt: the game's "Save the current game?" box (Yes, No, Cancel), or nullptr.
HWND SavePrompt(const Game& game) { return QuestionBox(game, true); }

// PromptText: the question the box asks (its static text that is not the icon).
BOOL CALLBACK FindStaticText(HWND child, LPARAM found) {
    // The icon of a message box is a static control as well, but one without text, so it is passed
    // over. Returning FALSE ends the enumeration at the first static that has a text; TRUE goes on
    // to the next child.
    char name[32] = {};
    GetClassNameA(child, name, sizeof(name));
    if (lstrcmpiA(name, "Static") == 0 && !TextOf(child).empty()) {
        *reinterpret_cast<std::string*>(found) = TextOf(child);
        return FALSE;
    }
    return TRUE;
}

// Stays empty when the box has no static control with a text, which then shows as a difference in
// the caller's message.
std::string PromptText(HWND box) {
    std::string text;
    EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// ClickButton clicks the middle of a button of a dialog, as a player does.
void ClickButton(HWND dialog, int id) {
    // GetWindowRect answers in screen coordinates, which is what ClickAt needs, so nothing has to
    // be converted. The dialog is brought to the front first, since the click lands on whatever
    // window lies uppermost at that point.
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, id), &box);
    SetForegroundWindow(dialog);
    Sleep(100);
    ClickAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
}

// AnswerQuestion waits for the question and clicks the button; false when no question came.
bool AnswerQuestion(const Game& game, int button, const std::string& question, bool withCancel) {
    HWND box = nullptr;
    // Eight seconds, less than the usual bound, because the caller has just given the command that
    // leads to the question. The handle found is kept in box by the condition itself, and the
    // steps below work on that same box.
    WaitUntil([&] { return (box = QuestionBox(game, withCancel)) != nullptr; }, 8000);
    if (box == nullptr) {
        return false;
    }
    Sleep(200);
    // An empty question skips the comparison of texts. Callers that may run in another language
    // pass one, since the wording compared elsewhere is English.
    if (!question.empty()) {
        Check(PromptText(box) == question, "the question is \"" + question + "\" (got \"" + PromptText(box) + "\")");
    }
    ClickButton(box, button);
    // A simulated click can miss when another window lies over the box. After three seconds
    // without effect the button's own command is posted to the dialog, which is what a press would
    // have led to. If the box has closed in the meantime the post is not made, so the question is
    // not answered twice.
    if (!WaitUntil([&] { return !IsWindow(box); }, 3000)) {
        PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(button), 0); // the click went elsewhere
    }
    return WaitUntil([&] { return !IsWindow(box); });
}

// Compares the English wording, so it suits scenarios that run in English. ExitByMenu and
// UseFileDialog, which German scenarios use too, go through AnswerQuestion with an empty text.
bool AnswerSavePrompt(const Game& game, int button) {
    return AnswerQuestion(game, button, "Save the current game?", true);
}

// ExitByMenu ends the game by Game > Exit; a game with unsaved moves asks
// first, answered No (unless no question may come).
void ExitByMenu(Game& game, bool questionAllowed = true) {
    Command(game, CommandExit);
    // Either of two things may follow Exit: the process ends, or the question appears. Waiting for
    // whichever comes first spares a game without unsaved moves the full wait for a question that
    // does not come.
    WaitUntil([&] { return WaitForSingleObject(game.Process.hProcess, 0) == WAIT_OBJECT_0 || SavePrompt(game) != nullptr; });
    if (SavePrompt(game) != nullptr) {
        // With questionAllowed false the question is reported as a failure but still answered, so
        // the program can end and Finish can check its exit code.
        Check(questionAllowed, "Exit asks about saving only when moves are unsaved");
        AnswerQuestion(game, IDNO, "", true); // in the scenario's language
    }
    Finish(game, "Game > Exit");
}

// A client rectangle begins at 0, 0, so its right and bottom are already the width and the height.
SIZE ClientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// --- Screenshots ----------------------------------------------------------------------------

void Screenshot(HWND window, const std::string& name) {
    wintest::Screenshot(window, Work + "\\" + name + ".bmp");
}

// --- The board from outside ----------------------------------------------------------------

// SquarePoint: the screen point at the middle of a square of real chess.
POINT SquarePoint(HWND window, const std::string& square, bool playerWhite) {
    // Uses the game's own layout functions on the window's present client size, so the point stays
    // right after a resize. For "e2" the file is 'e' - 'a' + 1 = 5 and the rank 2; that square is
    // turned into the engine's numbering, then into the place where it is shown, and the middle of
    // its rectangle goes from client to screen coordinates, which SetCursorPos expects.
    const SIZE client = ClientSizeOf(window);
    const game::BoardGeometry geometry = game::LayoutBoard(client.cx, client.cy);
    const frontend::ChessSquare chess{square[0] - 'a' + 1, square[1] - '0'};
    const game::ViewSquare view =
        game::ViewSquareOf(frontend::ToEngineSquare(chess, playerWhite), playerWhite);
    const game::Rect box = game::SquareRect(geometry, view);
    POINT point{box.Left + box.Width / 2, box.Top + box.Height / 2};
    ClientToScreen(window, &point);
    return point;
}

// Carries no position: the press or release happens where the cursor stands, so the cursor must be
// placed first. SendInput puts the event into the system's input, and the game gets it as it would
// from a mouse.
void MouseButton(bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof(INPUT));
}

// The pauses separate the move, the press and the release, so that the window handles them one
// after the other. The longer one at the end lets the game react before the caller looks at a text
// or clicks again.
void ClickAt(POINT point) {
    SetCursorPos(point.x, point.y);
    Sleep(60);
    MouseButton(true);
    Sleep(60);
    MouseButton(false);
    Sleep(150);
}

// The cursor goes in eight steps with the button held, so the window gets mouse moves during the
// drag and not just a press in one place and a release in another. Multiplying before dividing
// makes the last step exact: over 100 pixels the steps lie at 12, 25, 37 and so on, and step 8
// lies at 100.
void DragBetween(POINT from, POINT to) {
    SetCursorPos(from.x, from.y);
    Sleep(60);
    MouseButton(true);
    Sleep(60);
    for (int step = 1; step <= 8; ++step) {
        SetCursorPos(from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8);
        Sleep(30);
    }
    MouseButton(false);
    Sleep(150);
}

// The characters are posted to the game window itself, so typing works without the keyboard focus;
// "\r" stands for Enter. The cast through unsigned char keeps a letter above 127 from becoming a
// huge sign-extended WPARAM. The pause at the end is all the time a refusal gets in callers that
// check the status line directly afterwards.
void TypeText(const Game& game, const std::string& text) {
    for (const char c : text) {
        PostMessageA(game.Window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    }
    Sleep(100);
}

// --- The same engine, driven directly -----------------------------------------------------

struct Reference {
    // Calls into the engine loaded in the driver's own process. They take no game as an argument,
    // so the library holds a single game, which all scenarios share; a scenario that compares
    // replies begins a new one at the moment its window shows the start position. The signatures
    // and __stdcall must agree with the exports, because with that convention the called function
    // clears the arguments off the stack.
    HMODULE Library = nullptr;
    std::int32_t(__stdcall* NewGame)(std::int32_t, std::int32_t, const char*) = nullptr;
    std::int32_t(__stdcall* IsAllowed)(std::int32_t, std::int32_t) = nullptr;
    std::int32_t(__stdcall* UserMove)(std::int32_t, std::int32_t) = nullptr;
    std::int32_t(__stdcall* CompSearch)() = nullptr;
    std::int32_t(__stdcall* CompFrom)() = nullptr;
    std::int32_t(__stdcall* CompTo)() = nullptr;
    std::int32_t(__stdcall* GameState)() = nullptr;
    std::int32_t(__stdcall* MoveBack)() = nullptr;
    std::int32_t(__stdcall* Save)(const char*) = nullptr;
    std::int32_t(__stdcall* Load)(const char*) = nullptr;
    std::int32_t(__stdcall* GetBoard)(std::int32_t, std::int32_t) = nullptr;
};

// The one reference game. Each exchange played in the window through PlayOneMove is played here
// too, so after a take-back or a load in the window the scenario must do the same here before its
// next compared move.
Reference Engine_;

// The type of pointer passed in decides the signature the export is called with; the compiler
// cannot check it against the library. The name must be spelled exactly as it is exported.
template <typename Pointer>
void Resolve(Pointer& pointer, const char* name) {
    pointer = reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(GetProcAddress(Engine_.Library, name)));
}

// Loads the engine from the path given on the command line, not from a scenario's folder, and
// keeps it loaded until the driver ends, so PrepareFolder can replace its copies freely. It must
// succeed before any scenario runs, which main sees to.
bool LoadReference() {
    Engine_.Library = LoadLibraryA(EnginePath.c_str());
    if (Engine_.Library == nullptr) {
        return false;
    }
    Resolve(Engine_.NewGame, "ChessNewGame");
    Resolve(Engine_.IsAllowed, "ChessIsAllowed");
    Resolve(Engine_.UserMove, "ChessUserMove");
    Resolve(Engine_.CompSearch, "ChessCompSearch");
    Resolve(Engine_.CompFrom, "ChessCompFrom");
    Resolve(Engine_.CompTo, "ChessCompTo");
    Resolve(Engine_.GameState, "ChessGetGamestate");
    Resolve(Engine_.MoveBack, "ChessMoveBack");
    Resolve(Engine_.Save, "ChessSave");
    Resolve(Engine_.Load, "ChessLoad");
    Resolve(Engine_.GetBoard, "ChessGetBoard");
    return true;
}

// The player has white in the reference games: file = column, rank = row.
std::int32_t PlayerNumber(const std::string& square) {
    // Counts from 0 at a8, along the rank and then downwards, to 63 at h1. For e2: (8 - 2) * 8 + 4
    // = 52; for e4: (8 - 4) * 8 + 4 = 36.
    return (8 - (square[1] - '0')) * 8 + (square[0] - 'a');
}

// The engine's answers count from 1, unlike the numbers it takes for the player's moves, hence the
// step down by one. 13 becomes index 12, which is column 4 and row 1 from the top: e7. This holds
// while the player has white; NewGameAsBlack turns the rows round itself.
std::string NameOfComputerNumber(std::int32_t number) {
    const int index = number - 1;
    std::string name;
    name += static_cast<char>('a' + index % 8);
    name += static_cast<char>('0' + 8 - index / 8);
    return name;
}

// The three verdicts the driver takes as a legal move. RefusedMove looks for 6 instead, so other
// verdicts count neither as allowed nor as the refusal it wants.
bool Allowed(std::int32_t verdict) { return verdict == 3 || verdict == 4 || verdict == 5; }

// PlayersPiece: the player's piece stands on the square of that number.
bool PlayersPiece(std::int32_t number) {
    // GetBoard takes the column and a row counted from below, while the numbers count from above,
    // hence 7 minus the row. Square 52, e2, is read as column 4, row 1. Negative cells are the
    // player's pieces in these games.
    return Engine_.GetBoard(number % 8, 7 - number / 8) < 0;
}

// The reverse of PlayerNumber for two squares: 52 and 36 give "e2e4". Both numbers count from 0.
std::string MoveName(int from, int to) {
    std::string text;
    for (const int n : {from, to}) {
        text += static_cast<char>('a' + n % 8);
        text += static_cast<char>('0' + 8 - n / 8);
    }
    return text;
}

// RefusedMove: a move of one of the player's pieces onto an empty square
// that the reference engine refuses.
std::string RefusedMove() {
    // Asks the reference engine and not a fixed list, because the position depends on the replies
    // that came before. Needing an empty target keeps captures of the player's own pieces out, so
    // the refusal is about how the piece moves. The search begins at a8, and an empty string means
    // that no such move was found.
    for (int from = 0; from < 64; ++from) {
        for (int to = 0; to < 64; ++to) {
            if (from != to && PlayersPiece(from) && Engine_.GetBoard(to % 8, 7 - to / 8) == 0 &&
                Engine_.IsAllowed(from, to) == 6) {
                return MoveName(from, to);
            }
        }
    }
    return std::string();
}

// NextPlayerMove picks the first of the preferred moves the reference engine
// allows, else the first allowed move of all; always one of the player's pieces.
std::string NextPlayerMove() {
    // Looks at the reference engine's board alone, so that board must be in step with the window.
    // The list is ordered as an opening: a move whose piece has left its square is passed over,
    // and the next one is tried.
    static const char* const Preferred[] = {"e2e4", "d2d4", "g1f3", "b1c3", "f1c4", "c1f4",
                                            "e1g1", "f1e1", "a2a3", "h2h3", "c2c3", "d1e2"};
    for (const char* move : Preferred) {
        const std::string text = move;
        const std::int32_t from = PlayerNumber(text.substr(0, 2));
        // The owner is checked before the verdict, because by then a piece of the computer's may
        // stand on a square such as e2, and the move has to be one the player can make.
        if (PlayersPiece(from) && Allowed(Engine_.IsAllowed(from, PlayerNumber(text.substr(2, 2))))) {
            return text;
        }
    }
    // When none of the preferred moves is allowed, the first allowed one from a8 onwards is taken,
    // which keeps long games going. An empty string means the player has no move left.
    for (int from = 0; from < 64; ++from) {
        for (int to = 0; to < 64; ++to) {
            if (PlayersPiece(from) && Allowed(Engine_.IsAllowed(from, to))) {
                return MoveName(from, to);
            }
        }
    }
    return std::string();
}

// ReferenceMove plays the player's move and the computer's answer on the
// reference engine; the answer in coordinates, empty when the computer had none.
std::string ReferenceMove(const std::string& move, std::int32_t& state) {
    // The order matters: the player's move goes in, the search answers it, and only then is the
    // state read, since it is the state after both. With state 10 there is no answer to name.
    // Otherwise the two numbers of the answer become four letters such as "e7e5".
    Engine_.UserMove(PlayerNumber(move.substr(0, 2)), PlayerNumber(move.substr(2, 2)));
    Engine_.CompSearch();
    state = Engine_.GameState();
    if (state == 10) {
        return std::string();
    }
    return NameOfComputerNumber(Engine_.CompFrom()) + NameOfComputerNumber(Engine_.CompTo());
}

// FlippedClick: clicks on a board the player has turned round.
enum class Input { Click, Drag, Type, FlippedClick };

const char* InputName(Input input) {
    return input == Input::Click ? "clicks" : input == Input::Drag ? "drag" : input == Input::Type ? "typing" : "clicks on the flipped board";
}

// Mirrored: the square that stands where the given one is shown on a flipped board.
std::string Mirrored(const std::string& square) {
    // Adds the two ends of the scale and takes the square away: for e2, 'a' + 'h' - 'e' is 'd' and
    // '1' + '8' - '2' is '7', so d7. Applying it twice gives the first square again.
    return {static_cast<char>('a' + 'h' - square[0]), static_cast<char>('1' + '8' - square[1])};
}

// PlayOneMove enters the move in the window and checks the computer's reply
// against the reference. False when the game ended or the reply differed.
bool PlayOneMove(const Game& game, const std::string& move, Input input, bool quiet = false) {
    // The window and the reference must hold the same position before the call, and both are one
    // exchange further after it. If they part once, the replies compared later mean nothing, which
    // is why callers chain the result into a flag and stop on false.
    if (input == Input::Click) {
        ClickAt(SquarePoint(game.Window, move.substr(0, 2), true));
        ClickAt(SquarePoint(game.Window, move.substr(2, 2), true));
    } else if (input == Input::FlippedClick) {
        // SquarePoint knows nothing of the flip the player chose. Asking it for the mirrored
        // square gives the place where the wanted square is now drawn: to click e2 on the turned
        // board, the driver clicks where d7 would be.
        ClickAt(SquarePoint(game.Window, Mirrored(move.substr(0, 2)), true));
        ClickAt(SquarePoint(game.Window, Mirrored(move.substr(2, 2)), true));
    } else if (input == Input::Drag) {
        DragBetween(SquarePoint(game.Window, move.substr(0, 2), true),
                    SquarePoint(game.Window, move.substr(2, 2), true));
    } else {
        TypeText(game, move + "\r");
    }
    std::int32_t state = 0;
    // The reference begins its search after the move has gone into the window, so the two engines
    // may be searching at the same time. Its reply is then waited for in the window's status line.
    const std::string reply = ReferenceMove(move, state);
    if (reply.empty()) {
        // The reference had no answer, so the window has to show an end. False is returned even
        // when it does, because no further move can be played in this game.
        const bool ended = WaitUntil([&] { return !ControlText(game, EndLabel).empty(); });
        Check(ended, std::string("after ") + move + " by " + InputName(input) +
                         " the game shows its end: " + ControlText(game, EndLabel));
        return false;
    }
    const std::string expected = "played " + reply;
    const bool answered = WaitUntil([&] { return ControlText(game, StatusLine).find(expected) != std::string::npos; });
    // A quiet caller plays many moves and wants a line in the log just for those that go wrong.
    if (!quiet || !answered) {
        Check(answered, std::string("after ") + move + " by " + InputName(input) +
                            ", the computer's reply equals the engine's own: " + reply + " (status \"" +
                            ControlText(game, StatusLine) + "\")");
    }
    // State 9 comes with a reply but ends the run of moves, so the reply is checked above and the
    // caller still gets false. Callers that go on after a false look at the end label to tell an
    // ended game from a wrong reply.
    return answered && state != 9;
}

// --- Dialogs of the game's own ----------------------------------------------------------------

HWND WaitForDialog(const Game& game) {
    // Takes any dialog of the game's process, a message box as well as a file dialog, so callers
    // that expect a certain one look at its controls afterwards.
    HWND dialog = nullptr;
    WaitUntil([&] {
        dialog = FindWindowOf(game.Process.dwProcessId, "#32770");
        return dialog != nullptr;
    });
    return dialog;
}

// UseFileDialog types the name into the open or save dialog and presses its OK button.
bool UseFileDialog(const Game& game, const std::string& path) {
    HWND dialog = WaitForDialog(game);
    if (dialog != nullptr && SavePrompt(game) == dialog) {
        // A game with unsaved moves asks first (its own scenario answers each way).
        AnswerQuestion(game, IDNO, "", true);
        dialog = WaitForDialog(game);
    }
    if (dialog == nullptr) {
        return false;
    }
    // Gives the dialog time to finish setting itself up before its name field is looked for and
    // filled.
    Sleep(300);
    // The name field: cmb13 (0x47C) on newer dialogs, edt1 (0x480) on older ones.
    HWND field = GetDlgItem(dialog, 0x47C);
    if (field == nullptr) {
        field = GetDlgItem(dialog, 0x480);
    }
    if (field == nullptr) {
        return false;
    }
    // WM_SETTEXT is one of the messages whose text the system carries over to another process, so
    // a pointer of the driver's may be passed. It is sent, so the name is in the field before OK
    // is pressed; OK is posted, since what follows may open further boxes that the driver has to
    // answer.
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return WaitUntil([&] { return !IsWindow(dialog); });
}

// --- Scenarios ----------------------------------------------------------------------------------

const std::string On = "shadows=1\r\neffects=1\r\n";
const std::string Off = "shadows=0\r\neffects=0\r\n";

// Gives three lines, each closed by CR LF as PlayerIni needs them: 800, 600 and 32 become
// modex=800, modey=600 and depth=32.
std::string Video(int width, int height, int depth) {
    return "modex=" + std::to_string(width) + "\r\nmodey=" + std::to_string(height) + "\r\ndepth=" +
           std::to_string(depth) + "\r\n";
}

// ScreenSizes: the client size for each "screen" value, and screenshots.
void ScreenSizes(bool fullScreen) {
    // One start of the program per row. A width of 0 stands for a folder without player.ini, where
    // the program has to choose its size itself.
    struct Case {
        const char* Name;
        int Width, Height; // 0: no player.ini at all
        bool Effects;
        bool Shot;
    };
    // fullScreen does not change which sizes are tried, just which pictures are taken: the 1024
    // picture comes from the small screen and the 1280 pictures from the large one. A size too
    // large for the screen is still started, to see how the window shrinks.
    const Case cases[] = {
        {"no-file", 0, 0, true, false},          {"800-on", 800, 600, true, true},
        {"800-off", 800, 600, false, true},      {"1024-on", 1024, 768, true, !fullScreen},
        {"1280-on", 1280, 1024, true, fullScreen}, {"1280-off", 1280, 1024, false, fullScreen},
    };
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    for (const Case& c : cases) {
        std::printf("--- screen %s\n", c.Name);
        const std::string ini = PlayerIni(Video(c.Width, c.Height, fullScreen ? 32 : 16),
                                          c.Effects ? On : Off, "en");
        Game game;
        // Without a file the null pointer tells PrepareFolder to write none; the text built above
        // for that row, with sizes of 0, is then not used.
        if (!Start(PrepareFolder(std::string("screen-") + c.Name, Engine::Real,
                                 c.Width == 0 ? nullptr : &ini, false),
                   game)) {
            continue;
        }
        const SIZE size = ClientSizeOf(game.Window);
        // Without a file the game takes the size the preferences program
        // proposes for the display: 1024 x 768 from 1024 pixels on.
        const bool wide = GetSystemMetrics(SM_CXSCREEN) >= 1024;
        const int wantWidth = c.Width == 0 ? (wide ? 1024 : 800) : c.Width;
        const int wantHeight = c.Width == 0 ? (wide ? 768 : 600) : c.Height;
        RECT outer{};
        GetWindowRect(game.Window, &outer);
        // The 80 pixels leave room for the title bar, the menu and the frame around the client
        // area. A height of 1024 needs a work area of at least 1104; with 1040 the other branch
        // checks that the window has shrunk.
        const bool fits = wantHeight + 80 <= work.bottom - work.top;
        if (fits) {
            Check(size.cx == wantWidth && size.cy == wantHeight,
                  "client " + std::to_string(wantWidth) + " x " + std::to_string(wantHeight) +
                      " (got " + std::to_string(size.cx) + " x " + std::to_string(size.cy) + ")");
        } else {
            // Smaller when the work area is smaller: inside it, the proportions kept.
            const bool inside = outer.right - outer.left <= work.right - work.left &&
                                outer.bottom - outer.top <= work.bottom - work.top;
            // Compares width to height by multiplying crosswise, which avoids rounding in a
            // division. The limit of 2 * wantWidth allows two pixels of height: for 1280 x 1024, a
            // client of 1200 x 960 differs by 0, 1200 x 961 by 1280, which passes, and 1200 x 963
            // by 3840, which does not.
            const bool proportional = std::abs(size.cx * wantHeight - size.cy * wantWidth) <= 2 * wantWidth;
            Check(size.cx < wantWidth && inside && proportional,
                  "client " + std::to_string(size.cx) + " x " + std::to_string(size.cy) +
                      " fits the work area in the proportions of " + std::to_string(wantWidth) +
                      " x " + std::to_string(wantHeight));
        }
        if (c.Shot) {
            // A piece selected, with its destinations shown, after one move each.
            PlayOneMove(game, "e2e4", Input::Type, true);
            Sleep(700); // the slide and the fading marks end
            ClickAt(SquarePoint(game.Window, "g1", true));
            Sleep(200);
            Screenshot(game.Window, std::string("Velorin-") + c.Name);
        }
        ExitByMenu(game);
        // The picture's e2e4 has also been played on the reference, so it goes back to the start
        // position before the next row plays the same move. The -1 goes with the player having
        // white; NewGameAsBlack passes 1.
        Engine_.NewGame(-1, 1, "");
    }
}

// Texts: the title, the status line and the panel in German and without files.
void Texts() {
    // Runs four starts with the same Game variable, which works because ExitByMenu ends in Finish
    // and clears it. The fixture's German is spelled in plain ASCII and the shipped file's is not,
    // so the expected texts also show which of the two files was read.
    std::printf("--- texts in German\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), On, "de");
    Game game;
    if (Start(PrepareFolder("texts-de", Engine::Real, &ini, true), game)) {
        Check(TextOf(game.Window) == "Velorin Schach", "German title (got \"" + TextOf(game.Window) + "\")");
        Check(ControlText(game, StatusLine) == "Sie sind am Zug.",
              "German status (got \"" + ControlText(game, StatusLine) + "\")");
        Check(ControlText(game, TurnLabel) == "Weiss am Zug", "German turn (got \"" + ControlText(game, TurnLabel) + "\")");
        Check(ControlText(game, PlayersLabel) == "Sie spielen Weiss, Stufe 1",
              "German players (got \"" + ControlText(game, PlayersLabel) + "\")");
        Check(ControlText(game, MovesHeading) == "Zuege", "German heading (got \"" + ControlText(game, MovesHeading) + "\")");
        HMENU menu = GetMenu(game.Window);
        char item[128] = {};
        // Reading a menu of another process may give nothing on some systems. A length of 0 is
        // therefore noted and not counted as a failure, while a text that can be read has to be
        // the right one.
        const int length = GetMenuStringA(menu, 0, item, sizeof(item), MF_BYPOSITION);
        if (length > 0) {
            Check(std::string(item) == "&Partie", "German menu (got \"" + std::string(item) + "\")");
        } else {
            Note("the menu's texts cannot be read from another process here");
        }
        ExitByMenu(game);
    }
    std::printf("--- texts in German from the shipped language.ini\n");
    if (Start(PrepareFolder("texts-shipped", Engine::Real, &ini, false, false, true), game)) {
        Check(ControlText(game, StatusLine) == "Sie sind am Zug.",
              "shipped German status (got \"" + ControlText(game, StatusLine) + "\")");
        Check(ControlText(game, TurnLabel) == "Wei\xDF am Zug", "shipped German turn, in Windows-1252 (got \"" +
                                                                 ControlText(game, TurnLabel) + "\")");
        // A pawn cannot go from e2 to e5, so the rules refuse it and the status line must begin
        // with the shipped German sentence. The core's reasons come from a different table than
        // the window's labels, and this shows that both follow language.ini.
        TypeText(game, "e2e5\r");
        Check(ControlText(game, StatusLine).find("Die Regeln erlauben e2e5 nicht") == 0,
              "the core's reason in German (got \"" + ControlText(game, StatusLine) + "\")");
        ExitByMenu(game);
    }
    std::printf("--- texts in English with a language section of its own, and without files\n");
    const std::string english = PlayerIni(Video(800, 600, 32), On, "en");
    if (Start(PrepareFolder("texts-en", Engine::Real, &english, true), game)) {
        Check(TextOf(game.Window) == "Velorin Chess", "the section's title (got \"" + TextOf(game.Window) + "\")");
        // The fixture's English section has a title and no status text, so this one start shows
        // both cases: a text taken from the file, and the built-in text where an entry is missing.
        Check(ControlText(game, StatusLine) == "Your move.", "built-in status where the section has none");
        ExitByMenu(game);
    }
    // Neither player.ini nor language.ini is in this folder, so title, status, labels and menu
    // must come from the program itself.
    if (Start(PrepareFolder("texts-none", Engine::Real, nullptr, false), game)) {
        Check(TextOf(game.Window) == "Velorin", "built-in title (got \"" + TextOf(game.Window) + "\")");
        Check(ControlText(game, StatusLine) == "Your move.", "built-in status (got \"" + ControlText(game, StatusLine) + "\")");
        Check(ControlText(game, TurnLabel) == "White to move", "built-in turn");
        Check(ControlText(game, PlayersLabel) == "You play White, Strength 1", "built-in players");
        HMENU menu = GetMenu(game.Window);
        char item[128] = {};
        if (GetMenuStringA(menu, 0, item, sizeof(item), MF_BYPOSITION) > 0) {
            Check(std::string(item) == "&Game", "built-in menu (got \"" + std::string(item) + "\")");
        }
        ExitByMenu(game);
    }
}

std::size_t ListCount(const Game& game) {
    return static_cast<std::size_t>(SendMessageA(GetDlgItem(game.Window, MoveList), LB_GETCOUNT, 0, 0));
}

std::string ListLine(const Game& game, int index) {
    HWND list = GetDlgItem(game.Window, MoveList);
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) {
        return "<none>";
    }
    // Asked in UTF-16, as the text crosses from the other process whole that way.
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 256);
    // The buffer is larger than the length just asked for, because the game may add the computer's
    // answer to this line between the two messages.
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    std::string line;
    for (const wchar_t* c = text.data(); *c != 0; ++c) {
        line += static_cast<char>(*c < 128 ? *c : '?');
    }
    return line;
}

// PlayedGame: a game by clicks, drag and typing, a refused move, take-back,
// save and open through the real dialogs, and no growth of handles.
void PlayedGame() {
    std::printf("--- a game by clicks, drag and typed moves\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("game", Engine::Real, &ini, false), game)) {
        return;
    }
    // The window has just started with white and strength 1, and the reference is set to the same
    // start. From here on every change in the window that bears on the replies has to be made on
    // the reference as well.
    Engine_.NewGame(-1, 1, "");
    const Input inputs[] = {Input::Click, Input::Click, Input::Drag, Input::Drag, Input::Type, Input::Type};
    bool going = true;
    for (const Input input : inputs) {
        // Because of the short circuit no further move is played after a reply that differs, so
        // the scenario does not go on comparing two games that have parted.
        going = going && PlayOneMove(game, NextPlayerMove(), input);
    }
    Check(ListLine(game, 0).rfind("1. ", 0) == 0, "the move list begins \"1. \" (got \"" + ListLine(game, 0) + "\")");
    // A line of the list holds the player's move and its answer, so six exchanges make six lines
    // and not twelve.
    Check(ListCount(game) == 6, "six lines of moves (got " + std::to_string(ListCount(game)) + ")");

    std::printf("--- refused moves\n");
    const std::string before = ControlText(game, StatusLine);
    ClickAt(SquarePoint(game.Window, "e5", true)); // nothing there after these moves, or the computer's
    Check(ControlText(game, StatusLine) != before && !ControlText(game, StatusLine).empty(),
          "a click on a square without a piece of the player's says why: \"" +
              ControlText(game, StatusLine) + "\"");
    const std::string refusedMove = RefusedMove();
    TypeText(game, refusedMove + "\r");
    const std::string refused = ControlText(game, StatusLine);
    Check(refused.find("The rules do not allow " + refusedMove) != std::string::npos,
          "a typed move the rules refuse (" + refusedMove + ") is explained: \"" + refused + "\"");
    TypeText(game, "xyz\r");
    Check(ControlText(game, StatusLine).find("'xyz' is not a move") != std::string::npos,
          "typed text that is no move is explained: \"" + ControlText(game, StatusLine) + "\"");

    std::printf("--- take back with Ctrl+Z\n");
    const std::size_t lines = ListCount(game);
    SetForegroundWindow(game.Window);
    // Ctrl goes down first and comes up last, so the Z in between counts as Ctrl+Z. keybd_event
    // feeds the system's keyboard and reaches the window that has the focus, which is not certain
    // to be the game.
    keybd_event(VK_CONTROL, 0, 0, 0);
    keybd_event('Z', 0, 0, 0);
    keybd_event('Z', 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    // The wait has to be over before the menu command is tried: if both the keys and the command
    // took effect, two exchanges would go and the check of the line count would fail.
    if (!WaitUntil([&] { return ControlText(game, StatusLine).find("Taken back") != std::string::npos; }, 3000)) {
        Note("Ctrl+Z did not reach the window (no keyboard focus here): the menu command instead");
        Command(game, CommandTakeBack);
    }
    CheckWhen([&] { return ControlText(game, StatusLine).find("Taken back") != std::string::npos; },
              [&] { return std::string("take-back says so: \"" + ControlText(game, StatusLine) + "\""); });
    Check(ListCount(game) == lines - 1, "the move list loses the last pair");
    // One call here matches one take-back in the window, where the player's move and the answer
    // leave the list together as one line.
    Engine_.MoveBack();
    // The move is played before the flag is looked at, so the position after the take-back is
    // tried even if something failed earlier, and the flag still keeps the earlier failure.
    going = PlayOneMove(game, NextPlayerMove(), Input::Type) && going;

    std::printf("--- save and open through the dialogs\n");
    const std::string saved = game.Folder + "\\played.sav";
    const std::string reference = game.Folder + "\\reference.sav";
    // A file left by an earlier run would make the dialog ask about replacing it, and its bytes
    // could pass for the result of this save.
    DeleteFileA(saved.c_str());
    Command(game, CommandSave);
    Check(UseFileDialog(game, saved), "the save dialog takes the name");
    CheckWhen([&] { return ControlText(game, StatusLine).find("was saved") != std::string::npos; },
              [&] { return std::string("the status tells of the save: \"" + ControlText(game, StatusLine) + "\""); });
    Engine_.Save(reference.c_str());
    bool exists = false;
    bool referenceExists = false;
    // Both files are read whole and compared byte for byte. The test for an empty text keeps two
    // empty files from counting as equal saves.
    const std::string bytes = ReadFileBytes(saved, exists);
    const std::string referenceBytes = ReadFileBytes(reference, referenceExists);
    Check(exists && referenceExists && bytes == referenceBytes && !bytes.empty(),
          "the saved file holds the bytes the engine saves for the same game (" +
              std::to_string(bytes.size()) + " bytes)");

    // A file that does not load changes nothing and says so.
    const std::string junk = game.Folder + "\\junk.sav";
    WriteFileBytes(junk, "this is not a saved game\r\n");
    Command(game, CommandOpen);
    Check(UseFileDialog(game, junk), "the open dialog takes the name");
    CheckWhen([&] { return ControlText(game, StatusLine).find("unchanged") != std::string::npos ||
                                 ControlText(game, StatusLine).find("not a saved game") != std::string::npos; },
              [&] { return std::string("a file that does not load is refused: \"" + ControlText(game, StatusLine) + "\""); });
    // Shows that the refused file left the game as it was, since the reference was not touched and
    // the replies must still agree. It also leaves a move made after the save, which the question
    // below depends on.
    going = PlayOneMove(game, NextPlayerMove(), Input::Type) && going;

    // Open the saved game in a new game: the reference goes back to the same file.
    // The move after the save is unsaved: New game asks; Cancel keeps the game, No throws it away.
    const std::size_t kept = ListCount(game);
    Command(game, CommandNewWhite);
    Check(AnswerSavePrompt(game, IDCANCEL), "New game asks \"Save the current game?\" first");
    // The check is that nothing changes, and there is no event to wait for, so a fixed pause gives
    // a wrong change the time to show.
    Sleep(300);
    Check(ListCount(game) == kept && IsWindow(game.Window), "Cancel keeps the game as it was");
    Command(game, CommandNewWhite);
    Check(AnswerSavePrompt(game, IDNO), "New game asks again");
    WaitUntil([&] { return ListCount(game) == 0; });
    Check(ListCount(game) == 0, "No starts the new game");
    Command(game, CommandOpen);
    Check(UseFileDialog(game, saved), "the open dialog takes the saved game");
    CheckWhen([&] { return ControlText(game, StatusLine).find("loaded") != std::string::npos; },
              [&] { return std::string("the status tells of the load: \"" + ControlText(game, StatusLine) + "\""); });
    // The window and the reference had drifted apart: the window began a new game while the
    // reference stood one exchange past the save. Loading the same file brings both to the same
    // position.
    Check(Engine_.Load(saved.c_str()) > 0, "the reference engine loads the saved game too");
    going = PlayOneMove(game, NextPlayerMove(), Input::Type) && going;

    std::printf("--- a long game: no growth of GDI or USER handles\n");
    // The counts are taken after the scenario has already played, saved and opened files, so what
    // the program creates once for those is in them and does not look like growth.
    const DWORD gdiBefore = GetGuiResources(game.Process.hProcess, GR_GDIOBJECTS);
    const DWORD userBefore = GetGuiResources(game.Process.hProcess, GR_USEROBJECTS);
    int played = 0;
    for (int i = 0; i < 30 && going; ++i) {
        // Every third move is clicked and the others typed, so the selection and its marks are
        // drawn and removed many times. The moves are quiet to keep the log short.
        going = PlayOneMove(game, NextPlayerMove(), i % 3 == 0 ? Input::Click : Input::Type, true);
        ++played;
        // A false from PlayOneMove means an ended game or a wrong reply, and the end label tells
        // which. After an end a new game begins in the window and on the reference. After a wrong
        // reply the label stays empty, going stays false and the loop stops.
        if (!going && WaitUntil([&] { return !ControlText(game, EndLabel).empty(); })) {
            // The game ended: the long game goes on in a new one, as a player's would.
            Command(game, CommandNewWhite);
            going = WaitUntil([&] { return ListCount(game) == 0 && ControlText(game, EndLabel).empty(); });
            Engine_.NewGame(-1, 1, "");
            continue;
        }
        // Takes one exchange back after the 10th, 20th and 30th round (i = 9, 19, 29). The
        // reference follows once the window has said so. A round that ended a game does not come
        // here, because the new game has nothing to take back.
        if (i % 10 == 9 && going) {
            Command(game, CommandTakeBack);
            WaitUntil([&] { return ControlText(game, StatusLine).find("Taken back") != std::string::npos; });
            Engine_.MoveBack();
        }
    }
    // Lets the last painting finish, so that objects held for just a moment are not counted as
    // growth.
    Sleep(800);
    const DWORD gdiAfter = GetGuiResources(game.Process.hProcess, GR_GDIOBJECTS);
    const DWORD userAfter = GetGuiResources(game.Process.hProcess, GR_USEROBJECTS);
    Note("GDI objects " + std::to_string(gdiBefore) + " -> " + std::to_string(gdiAfter) +
         ", USER objects " + std::to_string(userBefore) + " -> " + std::to_string(userAfter) +
         " over " + std::to_string(played) + " moves");
    // A game cut short would pass the comparison of handles without showing much, so at least 20
    // rounds are demanded.
    Check(played >= 20, "a long game of " + std::to_string(played) + " more moves");
    HWND list = GetDlgItem(game.Window, MoveList);
    RECT listClient{};
    GetClientRect(list, &listClient);
    // The lower limit of 1 keeps the division below from dividing by zero when no row height comes
    // back.
    const LRESULT rowHeight = std::max<LRESULT>(1, SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // The first row shown plus the whole rows that fit, less one. With row 4 on top, a client
    // height of 160 and rows of 16 it is 4 + 10 - 1 = 13, the index of the last row seen in full.
    const LRESULT lastShown = SendMessageA(list, LB_GETTOPINDEX, 0, 0) + listClient.bottom / rowHeight - 1;
    Check(lastShown >= static_cast<LRESULT>(ListCount(game)) - 1,
          "the move list shows its last line (" + std::to_string(lastShown + 1) + " of " + std::to_string(ListCount(game)) + ")");
    if (gdiBefore == 0 && userBefore == 0) {
        // Wine's GetGuiResources answers 0 for every process: nothing to compare.
        Note("GetGuiResources counts nothing here; the counts are compared on Windows");
    }
    Check(gdiAfter <= gdiBefore && userAfter <= userBefore, "no GDI or USER handle growth over a long game");
    Screenshot(game.Window, "Velorin-long-game");

    std::printf("--- Alt+F4\n");
    // Read while the window is still there: the question is expected when the game has moves and
    // has not ended. In the other case the first Alt+F4 must close the window without asking.
    const bool asks = ControlText(game, EndLabel).empty() && ListCount(game) > 0;
    const auto altF4 = [&] {
        // The message as the keyboard would produce it: repeat count 1 in the low bits, the key's
        // scan code from bit 16, and bit 29 set to say that Alt is held. With F4's usual scan code
        // 0x3E this makes 0x203E0001. It is posted to the window, so no real key has to be held
        // down and the focus does not matter.
        PostMessageA(game.Window, WM_SYSKEYDOWN, VK_F4,
                     static_cast<LPARAM>(1 | (MapVirtualKeyA(VK_F4, 0) << 16) | (1u << 29)));
    };
    altF4();
    if (asks) {
        Check(AnswerSavePrompt(game, IDCANCEL), "Alt+F4 on a game with unsaved moves asks first");
        Sleep(300);
        Check(IsWindow(game.Window) && WaitForSingleObject(game.Process.hProcess, 0) == WAIT_TIMEOUT,
              "Cancel keeps the window");
        altF4();
        Check(AnswerSavePrompt(game, IDNO), "Alt+F4 asks again; No closes");
    }
    Finish(game, "Alt+F4");
}

// LoadedEnds: positions near the end, loaded through the dialog, end with the
// text a chess player expects.
void LoadedEnds() {
    // One move is typed into each prepared position, and the whole outcome is compared with fixed
    // texts; the reference engine takes no part. List is the complete single line of the move
    // list, with the computer's answer where there is one and then the result.
    struct Case {
        const char* Name;
        const char* Fen;
        const char* Move;
        const char* End;
        const char* List; // the move list's line with the result
    };
    // In the first row the rook mates on a8 because the king's own pawns shut it in; the third is
    // the same with the sides exchanged. In the second, e2e4 leaves the king on h8 no square,
    // since the queen on f7 covers g8, g7 and h7, and black has just the pawn on d4 taking e4 in
    // passing. In the last, the capture on a2 leaves a king and knight against a king.
    const Case cases[] = {
        {"mate", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "a1a8", "Checkmate, you win!", "1. Ra8# 1-0"},
        {"en-passant", "7k/5Q2/8/8/3p4/3B4/4P3/K7 w - - 0 1", "e2e4",
         "its only legal move is an en passant capture", "1. e4"},
        {"mated", "1r4k1/8/8/8/8/P7/5PPP/6K1 w - - 0 1", "a3a4", "Checkmate: the computer wins.",
         "1. a4 Rb1# 0-1"},
        {"material", "7k/8/8/8/8/2N5/r7/7K w - - 0 1", "c3a2",
         "Draw: neither side has the pieces left to mate.", "1. Nxa2 1/2-1/2"},
    };
    for (const Case& c : cases) {
        std::printf("--- a loaded position near the end: %s\n", c.Name);
        const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
        Game game;
        if (!Start(PrepareFolder(std::string("end-") + c.Name, Engine::Real, &ini, false), game)) {
            continue;
        }
        frontend::ChessPosition position;
        frontend::ChessPosition previous;
        // Fills two positions, of which the saved game gets the one the FEN describes. The list
        // passed on below has that single position, so the loaded game begins there and the typed
        // move becomes the first line of the list.
        frontend::ParseFen(c.Fen, position, previous);
        const std::string file = game.Folder + "\\near-end.sav";
        WriteFileBytes(file, frontend::SavedGameText({position}, true, 1));
        Command(game, CommandOpen);
        Check(UseFileDialog(game, file), "the open dialog takes the file");
        CheckWhen([&] { return ControlText(game, StatusLine).find("loaded") != std::string::npos; },
              [&] { return std::string("loaded: \"" + ControlText(game, StatusLine) + "\""); });
        TypeText(game, std::string(c.Move) + "\r");
        // The wait is for the case's own words and not for any text in the label, so a different
        // end runs to the bound and is then reported with what the label shows.
        const bool ended = WaitUntil([&] { return ControlText(game, EndLabel).find(c.End) != std::string::npos; });
        Check(ended, std::string("the end of the game: \"") + c.End + "\" (got \"" + ControlText(game, EndLabel) + "\")");
        Check(ControlText(game, StatusLine).find(c.End) != std::string::npos, "the status line tells it too");
        CheckWhen([&] { return ListCount(game) == 1 && ListLine(game, 0) == c.List; },
                  [&] { return std::string("the move list ends \"") + c.List + "\" (got \"" + ListLine(game, 0) + "\", " +
                               std::to_string(ListCount(game)) + " lines)"; });
        Check(ControlText(game, TurnLabel).empty(), "no side to move after the end");
        Screenshot(game.Window, std::string("Velorin-end-") + c.Name);
        ExitByMenu(game, false); // an ended game is thrown away without a question
    }
}

// SaveQuestion: Yes before Open saves through the save dialog and goes on to
// the open dialog; the frame's close button asks too; a saved or reopened
// game asks nothing.
void SaveQuestion() {
    std::printf("--- \"Save the current game?\" before Open and closing\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("save-question", Engine::Real, &ini, false), game)) {
        return;
    }
    Engine_.NewGame(-1, 1, "");
    bool going = PlayOneMove(game, NextPlayerMove(), Input::Click);
    // The second exchange is played even when the first went wrong, so that the saved game has the
    // two lines checked after it is reopened.
    going = PlayOneMove(game, NextPlayerMove(), Input::Type) && going;
    const std::string played = ListLine(game, 1);
    const std::string saved = game.Folder + "\\asked.sav";
    DeleteFileA(saved.c_str());
    Command(game, CommandOpen);
    HWND box = nullptr;
    // The box is found here just for the picture. AnswerSavePrompt below looks it up again, so a
    // missing box is reported by that check.
    WaitUntil([&] { return (box = SavePrompt(game)) != nullptr; });
    if (box != nullptr) {
        Screenshot(box, "Velorin-save-question");
    }
    Check(AnswerSavePrompt(game, IDYES), "Open asks about the unsaved moves");
    Check(UseFileDialog(game, saved), "Yes shows the save dialog");
    CheckWhen([&] { return ControlText(game, StatusLine).find("was saved") != std::string::npos; },
              [&] { return "the game was saved: \"" + ControlText(game, StatusLine) + "\""; });
    // The first file dialog has closed by the time UseFileDialog returned for the save, so the
    // dialog found now is the one for opening, which must follow without another command.
    Check(UseFileDialog(game, saved), "then the open dialog");
    CheckWhen([&] { return ControlText(game, StatusLine).find("loaded") != std::string::npos; },
              [&] { return "the saved game was opened: \"" + ControlText(game, StatusLine) + "\""; });
    Check(ListCount(game) == 2 && ListLine(game, 1) == played,
          "the reopened game lists its moves as played (\"" + ListLine(game, 1) + "\")");
    // The position has not changed, but the window now plays on from a loaded game, and the
    // reference is given the same file so that both go on from the same state.
    Engine_.Load(saved.c_str());
    // Closing the window by its frame: Cancel keeps it, No closes it.
    going = PlayOneMove(game, NextPlayerMove(), Input::Drag) && going;
    Check(going, "three moves answered as the engine answers them");
    // Posted for the same reason as commands: the question runs inside the handling of the
    // message, and the driver has to be free to answer it.
    PostMessageA(game.Window, WM_CLOSE, 0, 0);
    Check(AnswerSavePrompt(game, IDCANCEL), "closing the window asks first");
    Sleep(300);
    Check(IsWindow(game.Window), "Cancel keeps the window open");
    PostMessageA(game.Window, WM_CLOSE, 0, 0);
    Check(AnswerSavePrompt(game, IDNO), "closing asks again");
    Finish(game, "closing the window, No");
    // Leaves the start position for whatever scenario runs next.
    Engine_.NewGame(-1, 1, "");
}

// Resigned: Game > Resign asks first; No plays on, Yes ends the game as a
// loss with the result in the move list, as white and as black.
void Resigned() {
    std::printf("--- resigning\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("resign", Engine::Real, &ini, false), game)) {
        return;
    }
    Engine_.NewGame(-1, 1, "");
    const bool going = PlayOneMove(game, NextPlayerMove(), Input::Click);
    Check(going, "a move and its answer");
    const std::string question = "Resign this game? The computer wins it.";
    Command(game, CommandResign);
    Check(AnswerQuestion(game, IDNO, question, false), "Resign asks first");
    Sleep(300);
    Check(ControlText(game, EndLabel).empty() && !ControlText(game, TurnLabel).empty(), "No plays on");
    // The first round resigns the game already begun as white, the second a new game as black. The
    // result turns with the side: the computer's win is 0-1 when the player has white and 1-0 when
    // the player has black.
    for (const bool white : {true, false}) {
        if (!white) {
            Command(game, CommandNewBlack); // the game has ended: no question about saving
            // With black the computer moves first, so resigning waits until the status line gives
            // the turn to the player. The move it made also gives the list a line for the result
            // to stand on.
            CheckWhen([&] { return ControlText(game, StatusLine).find("Your move") != std::string::npos; },
                      [&] { return "as black the computer opens: \"" + ControlText(game, StatusLine) + "\""; });
        }
        Command(game, CommandResign);
        Check(AnswerQuestion(game, IDYES, question, false), "Resign asks; Yes resigns");
        const std::string result = white ? " 0-1" : " 1-0";
        CheckWhen([&] { return ControlText(game, EndLabel).find("You resigned: the computer wins.") != std::string::npos; },
                  [&] { return "the panel tells the resignation: \"" + ControlText(game, EndLabel) + "\""; });
        const auto last = [&] { return ListLine(game, static_cast<int>(ListCount(game)) - 1); };
        // The length is compared first, since otherwise the subtraction in substr could go below
        // zero and throw. The result is expected at the very end of the line.
        CheckWhen([&] { return last().size() > result.size() && last().substr(last().size() - result.size()) == result; },
                  [&] { return "the move list ends with" + result + " (got \"" + last() + "\")"; });
        Check(ControlText(game, StatusLine) == "You resigned: the computer wins.",
              "the status line tells it: \"" + ControlText(game, StatusLine) + "\"");
        Check(ControlText(game, TurnLabel).empty(), "no side to move");
        Screenshot(game.Window, std::string("Velorin-resigned-") + (white ? "white" : "black"));
    }
    ExitByMenu(game, false);
}

// ItemText: an item of another process's list or combo box, asked in UTF-16
// (the text crosses whole that way), non-ASCII letters as '?'.
std::string ItemText(HWND control, UINT message, LRESULT index) {
    // Serves list boxes and combo boxes alike, as LB_GETTEXT and CB_GETLBTEXT both take the index
    // and a buffer. No length is asked for, so an item has to be shorter than the 512 characters
    // held here.
    wchar_t text[512] = {};
    SendMessageW(control, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    std::string narrow;
    for (const wchar_t* c = text; *c != 0; ++c) {
        narrow += static_cast<char>(*c < 128 ? *c : '?');
    }
    return narrow;
}

// PgnChoiceDialog: the game's choice among the games of a PGN file, or nullptr.
HWND PgnChoiceDialog(const Game& game) {
    // Tells this dialog from the other dialogs of the process, which share its class, by the list
    // of games it contains.
    HWND dialog = FindWindowOf(game.Process.dwProcessId, "#32770");
    return dialog != nullptr && GetDlgItem(dialog, VELORIN_PGN_GAMES) != nullptr ? dialog : nullptr;
}

// ChooseGame clicks the game's line in the choice and then OK, or Cancel when index < 0.
bool ChooseGame(const Game& game, int index, std::vector<std::string>& lines) {
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = PgnChoiceDialog(game)) != nullptr; });
    if (dialog == nullptr) {
        return false;
    }
    Sleep(300);
    HWND list = GetDlgItem(dialog, VELORIN_PGN_GAMES);
    lines.clear();
    // The lines are collected before anything is chosen, so a caller that cancels gets them too.
    for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
        lines.push_back(ItemText(list, LB_GETTEXT, i));
    }
    if (index >= 0) {
        RECT item{};
        // The rectangle is in the list's client coordinates and refers to the part scrolled into
        // view, so its middle is turned into a screen point before the click. Clicking, and then
        // reading the selection back, tries what a player does; setting the selection by message
        // would pass over the list's own handling of the mouse.
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ClientToScreen(list, &middle);
        SetForegroundWindow(dialog);
        ClickAt(middle);
        Sleep(200);
        Check(SendMessageA(list, LB_GETCURSEL, 0, 0) == index, "the click chooses game " + std::to_string(index + 1));
    }
    ClickButton(dialog, index >= 0 ? IDOK : IDCANCEL);
    return WaitUntil([&] { return !IsWindow(dialog); });
}

// PgnFiles: Save writes PGN for a name ending in .pgn (the engine's format
// stays the dialog's first type); Open reads PGN, offers a choice where the
// file holds several games, and refuses a game that cannot be played with
// the reason and its move.
void PgnFiles() {
    std::printf("--- PGN: save, open with a choice, a refused game\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("pgn", Engine::Real, &ini, false), game)) {
        return;
    }
    Engine_.NewGame(-1, 1, "");
    bool going = PlayOneMove(game, "e2e4", Input::Click);
    going = PlayOneMove(game, NextPlayerMove(), Input::Type) && going;
    const std::string first = ListLine(game, 0);
    const std::string saved = game.Folder + "\\played.pgn";
    DeleteFileA(saved.c_str());
    Command(game, CommandSave);
    // The dialog is looked at here before UseFileDialog fills it in, because the file types can be
    // read just while it is open. Control 0x470 is the combo box of types in the system's file
    // dialogs, cmb1.
    HWND dialog = WaitForDialog(game);
    HWND types = dialog != nullptr ? GetDlgItem(dialog, 0x470) : nullptr;
    std::vector<std::string> offered;
    for (LRESULT i = 0; types != nullptr && i < SendMessageA(types, CB_GETCOUNT, 0, 0); ++i) {
        offered.push_back(ItemText(types, CB_GETLBTEXT, i));
    }
    Check(offered.size() == 3 && offered[0].find("*.sav") != std::string::npos &&
              offered[1].find("*.pgn") != std::string::npos && SendMessageA(types, CB_GETCURSEL, 0, 0) == 0,
          "the save dialog offers saved games first, then PGN (" + std::to_string(offered.size()) + " types)");
    Check(UseFileDialog(game, saved), "the save dialog takes a .pgn name");
    CheckWhen([&] { return ControlText(game, StatusLine).find("was saved") != std::string::npos; },
              [&] { return "saved: \"" + ControlText(game, StatusLine) + "\""; });
    bool exists = false;
    const std::string text = ReadFileBytes(saved, exists);
    // The last part cuts the first move out of the list's line: in "1. e4 e5" the search for a
    // blank from index 3 stops at 5, which gives "1. e4". With the line break in front, the file
    // must have a line of moves beginning so, after the tags.
    Check(exists && text.rfind("[Event ", 0) == 0 && text.find("[Result \"*\"]") != std::string::npos &&
              text.find("\n" + first.substr(0, first.find(' ', 3))) != std::string::npos,
          "the file is PGN with the tag roster and the moves (\"" + text.substr(0, std::min<std::size_t>(text.size(), 300)) + "\")");

    const std::string several = game.Folder + "\\several.pgn";
    // The first game has a comment, a side line in brackets and a "$1" mark, all of which the
    // reader must pass over to arrive at e4 e5 Nf3 Nc6. The second cannot be played: after e4 e5
    // the king on e1 cannot reach e3, so the refusal has to name move 2 of white.
    WriteFileBytes(several,
                   "[Event \"Club\"]\n[White \"Anna\"]\n[Black \"Boris\"]\n[Result \"*\"]\n\n"
                   "1. e4 {a comment} e5 (1... c5 2. Nf3) 2. Nf3 $1 Nc6 *\n\n"
                   "[Event \"Club\"]\n[White \"Carla\"]\n[Black \"Dan\"]\n[Result \"*\"]\n\n"
                   "1. e4 e5 2. Ke3 *\n");
    Command(game, CommandOpen);
    Check(UseFileDialog(game, several), "the open dialog takes the PGN file");
    std::vector<std::string> lines;
    // Cancel comes first, so that the list can be compared with its line from before any game was
    // loaded; the two later openings then choose the unplayable and the playable game.
    Check(ChooseGame(game, -1, lines), "a file of two games asks which; Cancel");
    Check(lines.size() == 2 && lines[0] == "1. Anna - Boris, *" && lines[1] == "2. Carla - Dan, *",
          "the choice names both games (\"" + (lines.empty() ? std::string() : lines[0]) + "\" ...)");
    Sleep(300);
    Check(ListLine(game, 0) == first, "Cancel leaves the game as it was");
    Command(game, CommandOpen);
    Check(UseFileDialog(game, several), "the open dialog again");
    Check(ChooseGame(game, 1, lines), "the second game chosen");
    CheckWhen([&] { return ControlText(game, StatusLine).find("move 2 (white)") != std::string::npos; },
              [&] { return "a game that cannot be played is refused with its move: \"" + ControlText(game, StatusLine) + "\""; });
    // The refused game had two legal half-moves before the bad one, and none of them may have
    // reached the window's own game.
    Check(ListLine(game, 0) == first, "and the game is as it was");
    Command(game, CommandOpen);
    Check(UseFileDialog(game, several), "the open dialog once more");
    Check(ChooseGame(game, 0, lines), "the first game chosen");
    CheckWhen([&] { return ControlText(game, StatusLine).find("loaded") != std::string::npos; },
              [&] { return "the PGN game is loaded: \"" + ControlText(game, StatusLine) + "\""; });
    CheckWhen([&] { return ListCount(game) == 2 && ListLine(game, 0) == "1. e4 e5" && ListLine(game, 1) == "2. Nf3 Nc6"; },
              [&] { return "its moves are listed (\"" + ListLine(game, 0) + "\", \"" + ListLine(game, 1) + "\")"; });
    Check(ControlText(game, TurnLabel) == "White to move" &&
              ControlText(game, PlayersLabel).find("You play White") != std::string::npos,
          "the player goes on with white");
    Screenshot(game.Window, "Velorin-pgn-loaded");
    TypeText(game, "f1c4\r");
    // The words of the answer are enough here. The reference still stands in the game played
    // before the file was opened, so it has no reply to compare with.
    CheckWhen([&] { return ControlText(game, StatusLine).find("The computer played") != std::string::npos; },
              [&] { return "the computer answers in the PGN game: \"" + ControlText(game, StatusLine) + "\""; });
    Check(going, "the moves before were answered as the engine answers them");
    ExitByMenu(game);
    Engine_.NewGame(-1, 1, "");
}

// Clipboard reads and writes the clipboard's text, as another program does.
std::string ReadClipboard() {
    // The text is copied out while the memory is locked, since it belongs to the clipboard and may
    // change once that is closed. When the clipboard cannot be opened or holds no text, the result
    // is an empty string.
    std::string text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
            if (const char* bytes = static_cast<const char*>(GlobalLock(data)); bytes != nullptr) {
                text = bytes;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}

void WriteClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) {
        return;
    }
    EmptyClipboard();
    // The memory must be movable and include the closing zero, as CF_TEXT demands. After
    // SetClipboardData has taken it, it belongs to the system, so it is not freed here.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1); memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);
    }
    CloseClipboard();
}

// KeyChord presses Ctrl and a key in the game window, as a player does.
void CtrlKey(const Game& game, BYTE key) {
    // Needs the focus, which the system may refuse, so each caller waits for the effect and
    // otherwise gives the matching menu command.
    SetForegroundWindow(game.Window);
    Sleep(100);
    keybd_event(VK_CONTROL, 0, 0, 0);
    keybd_event(key, 0, 0, 0);
    keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

// FenClipboard: Edit > Copy puts the position on the clipboard as FEN; Edit
// > Paste starts a game from a FEN there, and refuses an impossible one.
void FenClipboard() {
    std::printf("--- FEN through the clipboard\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("fen", Engine::Real, &ini, false), game)) {
        return;
    }
    Engine_.NewGame(-1, 1, "");
    const bool going = PlayOneMove(game, "e2e4", Input::Click);
    // Empties the clipboard's text, so that a FEN left by something else cannot pass for the copy
    // made now.
    WriteClipboard("");
    CtrlKey(game, 'C');
    if (!WaitUntil([&] { return ControlText(game, StatusLine).find("copied") != std::string::npos; }, 3000)) {
        Note("Ctrl+C did not reach the window (no keyboard focus here): the menu command instead");
        Command(game, CommandCopyFen);
    }
    CheckWhen([&] { return ControlText(game, StatusLine) == "The position was copied to the clipboard as FEN."; },
              [&] { return "the status tells of the copy: \"" + ControlText(game, StatusLine) + "\""; });
    const std::string fen = ReadClipboard();
    // The white half and the castling rights are fixed after e2e4, while black's answer is left
    // open. The half-move count is 0 after a pawn's answer and 1 after a piece's, and the move
    // number is 2 in both cases. The test of the length comes before substr takes the last four
    // characters.
    Check(going && fen.rfind("rnbqkbnr/", 0) == 0 && fen.find("/4P3/8/PPPP1PPP/RNBQKBNR w KQkq ") != std::string::npos &&
              fen.size() > 4 && (fen.substr(fen.size() - 4) == " 0 2" || fen.substr(fen.size() - 4) == " 1 2"),
          "the clipboard holds the position after 1. e4 and the answer, white to move (\"" + fen + "\")");

    // The four ways to be refused: a missing king, a white pawn standing on the last rank, black
    // to move while its rook already attacks the white king, and text that is no FEN at all. The
    // reason is a part of the sentence that the status line must show.
    const struct {
        const char* Fen;
        const char* Reason;
    } refused[] = {
        {"8/8/8/8/8/8/8/K7 w - - 0 1", "black has no king"},
        {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "pawn"},
        {"4k3/8/8/8/8/8/8/r3K3 b - - 0 1", "check"},
        {"not a position at all", "FEN"},
    };
    const std::string before = ListLine(game, 0);
    for (const auto& r : refused) {
        WriteClipboard(r.Fen);
        Command(game, CommandPasteFen);
        CheckWhen([&] { return ControlText(game, StatusLine).find("was not taken") != std::string::npos; },
                  [&] { return std::string("\"") + r.Fen + "\" is refused: \"" + ControlText(game, StatusLine) + "\""; });
        Check(ControlText(game, StatusLine).find(r.Reason) != std::string::npos, std::string("with the reason (") + r.Reason + ")");
        // The refusal has to come before the question about saving: the game still has an unsaved
        // move here, and a player should not be asked to give it up for a position that cannot be
        // taken.
        Check(ListLine(game, 0) == before && SavePrompt(game) == nullptr,
              "and the game is as it was, without a question about saving");
    }
    // Black to move: the player takes black, the list begins with black's move.
    WriteClipboard("4k3/4p3/8/8/8/8/4P3/4K3 b - - 0 30\r\n");
    // The pasted text ends in a line break, as text copied from an editor often does, and has to
    // be accepted all the same.
    Command(game, CommandPasteFen);
    Check(AnswerSavePrompt(game, IDNO), "Paste asks about the unsaved move first");
    CheckWhen([&] { return ControlText(game, StatusLine).find("New game: you play Black") != std::string::npos; },
              [&] { return "a game from the pasted position: \"" + ControlText(game, StatusLine) + "\""; });
    Check(ControlText(game, TurnLabel) == "Black to move" && ListCount(game) == 0, "black to move, no moves yet");
    TypeText(game, "e7e5\r");
    CheckWhen([&] { return ControlText(game, StatusLine).find("The computer played") != std::string::npos; },
              [&] { return "the computer answers: \"" + ControlText(game, StatusLine) + "\""; });
    // The FEN gives move number 30 with black to move, so the list must begin "30... e5" and not
    // with move 1.
    Check(ListLine(game, 0).rfind("30... e5", 0) == 0,
          "the list keeps the FEN's move number (\"" + ListLine(game, 0) + "\")");
    Screenshot(game.Window, "Velorin-fen-pasted");
    ExitByMenu(game);
    Engine_.NewGame(-1, 1, "");
}

// NewGameDialog: the game's dialog of colour and strength, or nullptr.
HWND NewGameDialog(const Game& game) {
    // Known by its button for white, which sets it apart from the file dialogs and questions of
    // the same window class.
    HWND dialog = FindWindowOf(game.Process.dwProcessId, "#32770");
    return dialog != nullptr && GetDlgItem(dialog, VELORIN_NEW_AS_WHITE) != nullptr ? dialog : nullptr;
}

bool Checked(HWND dialog, int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// NewGameByDialog: Game > New game asks colour and strength together; what
// it shows chosen is the colour played and the strength set; Cancel keeps the game.
void NewGameByDialog() {
    std::printf("--- New game: colour and strength in one dialog\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("new-game", Engine::Real, &ini, false), game)) {
        return;
    }
    Engine_.NewGame(-1, 1, "");
    const bool going = PlayOneMove(game, "e2e4", Input::Click);
    Command(game, CommandNewGame);
    Check(AnswerSavePrompt(game, IDNO), "New game asks about the unsaved move first");
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = NewGameDialog(game)) != nullptr; });
    Check(dialog != nullptr, "the dialog appears");
    if (dialog == nullptr) {
        Finish(game, "no dialog", 0);
        return;
    }
    Sleep(300);
    Check(TextOf(dialog) == "New game" && TextOf(GetDlgItem(dialog, VELORIN_NEW_AS_BLACK)) == "Black" &&
              TextOf(GetDlgItem(dialog, VELORIN_NEW_LEVEL_2)) == "Strength &2 (strongest)",
          "its texts (\"" + TextOf(dialog) + "\", \"" + TextOf(GetDlgItem(dialog, VELORIN_NEW_LEVEL_2)) + "\")");
    // The dialog opens with the choices of the game now running. The second opening further down
    // checks the same for black and strength 2, so the two together show that they are not fixed
    // defaults.
    Check(Checked(dialog, VELORIN_NEW_AS_WHITE) && Checked(dialog, VELORIN_NEW_LEVEL_1),
          "white and strength 1 chosen, as played now");
    Screenshot(dialog, "Velorin-new-game-dialog");
    ClickButton(dialog, VELORIN_NEW_AS_BLACK);
    ClickButton(dialog, VELORIN_NEW_LEVEL_2);
    Sleep(200);
    Check(Checked(dialog, VELORIN_NEW_AS_BLACK) && Checked(dialog, VELORIN_NEW_LEVEL_2), "the clicks choose black and strength 2");
    ClickButton(dialog, IDOK);
    CheckWhen([&] { return ControlText(game, PlayersLabel) == "You play Black, Strength 2"; },
              [&] { return "the new game as chosen: \"" + ControlText(game, PlayersLabel) + "\""; });
    // As black the player waits for white's opening move, so one line in the list proves that the
    // computer has begun by itself.
    CheckWhen([&] { return ControlText(game, StatusLine).find("The computer played") != std::string::npos && ListCount(game) == 1; },
              [&] { return "the computer opens with white: \"" + ControlText(game, StatusLine) + "\""; });
    Command(game, CommandNewGame);
    // The player has made no move in this game, yet the computer's opening move alone counts as
    // unsaved.
    Check(AnswerSavePrompt(game, IDNO), "asks about the computer's unsaved move");
    WaitUntil([&] { return (dialog = NewGameDialog(game)) != nullptr; });
    Check(dialog != nullptr && Checked(dialog, VELORIN_NEW_AS_BLACK) && Checked(dialog, VELORIN_NEW_LEVEL_2),
          "the dialog again shows black and strength 2");
    if (dialog != nullptr) {
        ClickButton(dialog, IDCANCEL);
        WaitUntil([&] { return !IsWindow(dialog); });
    }
    Sleep(300);
    Check(ListCount(game) == 1 && ControlText(game, PlayersLabel) == "You play Black, Strength 2", "Cancel keeps the game");
    Check(going, "the first move was answered as the engine answers it");
    ExitByMenu(game);
    Engine_.NewGame(-1, 1, "");
}

// Defined with the other reading of pixels further down and declared here because PlayerAids needs
// them to look at the frames of a hint.
RECT SquareBox(HWND window, const std::string& square, bool playerWhite);
COLORREF PixelAt(POINT point);
bool Near(COLORREF a, COLORREF b);
std::string Rgb(COLORREF c);

// PlayerAids: a hint marks its squares and names the move without changing
// the game; redo plays the move taken back; the flipped board plays by
// clicks on its turned squares.
void PlayerAids() {
    std::printf("--- hint, redo, flip\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("aids", Engine::Real, &ini, false), game)) {
        return;
    }
    Engine_.NewGame(-1, 1, "");
    bool going = PlayOneMove(game, "e2e4", Input::Click);
    CtrlKey(game, 'H');
    if (!WaitUntil([&] { return ControlText(game, StatusLine).rfind("Hint: ", 0) == 0; }, 5000)) {
        Note("Ctrl+H did not reach the window (no keyboard focus here): the menu command instead");
        Command(game, CommandHint);
    }
    CheckWhen([&] { return ControlText(game, StatusLine).rfind("Hint: ", 0) == 0; },
              [&] { return "the hint is told: \"" + ControlText(game, StatusLine) + "\""; });
    const std::string status = ControlText(game, StatusLine);
    // The move is taken from between the brackets. In "Hint: Nf3 (g1f3)." the bracket is at 10,
    // the squares are the four characters from 11, and what follows from 15 must be ").". Without
    // a bracket the text stays empty, and the check stops at its size before using the position.
    const std::size_t open = status.find('(');
    const std::string hinted = open == std::string::npos ? std::string() : status.substr(open + 1, 4);
    Check(hinted.size() == 4 && status.substr(open + 5) == ").", "the hint names its squares (\"" + hinted + "\")");
    Check(ListCount(game) == 1, "the hint plays nothing");
    Sleep(300);
    if (hinted.size() == 4) {
        for (const std::string& square : {hinted.substr(0, 2), hinted.substr(2, 2)}) {
            const RECT box = SquareBox(game.Window, square, true);
            // One pixel in from the corner lies on the frame of a marked square and away from the
            // piece in its middle.
            const COLORREF frame = PixelAt({box.left + 1, box.top + 1});
            Check(Near(frame, RGB(40, 110, 220)), square + " is framed in blue (got " + Rgb(frame) + ")");
        }
        Screenshot(game.Window, "Velorin-hint");
        // Playing the hinted move through PlayOneMove takes the reference along and gives the list
        // the second line, which the redo below has to bring back.
        going = PlayOneMove(game, hinted, Input::Type) && going;
        const RECT from = SquareBox(game.Window, hinted.substr(0, 2), true);
        Check(!Near(PixelAt({from.left + 1, from.top + 1}), RGB(40, 110, 220)), "the hint's mark goes with the move");
    }
    std::printf("--- redo\n");
    const std::string pair = ListLine(game, 1);
    Command(game, CommandTakeBack);
    CheckWhen([&] { return ListCount(game) == 1; }, [&] { return std::string("the pair is taken back"); });
    Engine_.MoveBack();
    CtrlKey(game, 'Y');
    // As with the take-back, the wait comes before the menu command. A redo by both ways would
    // make the second one answer that there is nothing to redo, and the wait for the reply's text
    // would then fail.
    if (!WaitUntil([&] { return ListCount(game) == 2; }, 5000)) {
        Note("Ctrl+Y did not reach the window (no keyboard focus here): the menu command instead");
        Command(game, CommandRedo);
    }
    std::int32_t state = 0;
    // The redo lets the computer search again, so the reference plays the same move and searches
    // too. The line of the list must then equal the one kept before the take-back.
    const std::string reply = ReferenceMove(hinted, state);
    CheckWhen([&] { return ControlText(game, StatusLine).find("played " + reply) != std::string::npos && ListLine(game, 1) == pair; },
              [&] { return "redo plays " + hinted + " again, answered " + reply + " (\"" + ListLine(game, 1) + "\")"; });
    Command(game, CommandRedo);
    CheckWhen([&] { return ControlText(game, StatusLine) == "There is nothing to redo."; },
              [&] { return "nothing more to redo: \"" + ControlText(game, StatusLine) + "\""; });
    std::printf("--- flip the board\n");
    CtrlKey(game, 'F');
    if (!WaitUntil([&] { return ControlText(game, StatusLine).find("turned round") != std::string::npos; }, 5000)) {
        Note("Ctrl+F did not reach the window (no keyboard focus here): the menu command instead");
        Command(game, CommandFlip);
    }
    CheckWhen([&] { return ControlText(game, StatusLine).find("turned round") != std::string::npos; },
              [&] { return "the flip is told: \"" + ControlText(game, StatusLine) + "\""; });
    Sleep(300);
    Screenshot(game.Window, "Velorin-flipped");
    going = PlayOneMove(game, NextPlayerMove(), Input::FlippedClick) && going;
    // Three lines: e2e4, the hinted move after its redo, and the one just clicked on the turned
    // board.
    Check(ListCount(game) == 3, "the flipped board plays on the same game");
    // Turned back before the next move, because Input::Click aims at the squares as they lie on a
    // board that is not flipped.
    Command(game, CommandFlip);
    going = PlayOneMove(game, NextPlayerMove(), Input::Click) && going;
    Check(going, "every move answered as the engine answers it");
    ExitByMenu(game);
    Engine_.NewGame(-1, 1, "");
}

// GermanLetters: the move list in the language's piece letters (German S for
// the knight), a draw by material with its result, the end in German.
void GermanLetters() {
    std::printf("--- the move list in German piece letters; a draw\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "de");
    Game game;
    if (!Start(PrepareFolder("letters", Engine::Real, &ini, false, false, true), game)) {
        return;
    }
    Engine_.NewGame(-1, 1, "");
    // PlayOneMove looks for "played" in the status line, which this German run does not show. The
    // move is therefore typed here, the reference asked directly, and the German "zog" waited for.
    TypeText(game, "g1f3\r");
    std::int32_t state = 0;
    const std::string reply = ReferenceMove("g1f3", state);
    CheckWhen([&] { return ControlText(game, StatusLine).find("zog " + reply) != std::string::npos; },
              [&] { return "the computer answers " + reply + ": \"" + ControlText(game, StatusLine) + "\""; });
    // The blank after "Sf3" shows that more follows on the line, which is the computer's answer.
    CheckWhen([&] { return ListLine(game, 0).rfind("1. Sf3 ", 0) == 0; },
              [&] { return "the knight's move in German letters: \"" + ListLine(game, 0) + "\""; });
    frontend::ChessPosition position;
    frontend::ChessPosition previous;
    frontend::ParseFen("7k/8/8/8/8/2N5/r7/7K w - - 0 1", position, previous);
    const std::string file = game.Folder + "\\draw.sav";
    // The game has an unsaved move when this file is opened, and UseFileDialog answers that
    // question with No, in whatever language it is asked.
    WriteFileBytes(file, frontend::SavedGameText({position}, true, 1));
    Command(game, CommandOpen);
    Check(UseFileDialog(game, file), "the open dialog takes the position");
    CheckWhen([&] { return ListCount(game) == 0 && ControlText(game, TurnLabel) == "Wei\xdf am Zug"; },
              [&] { return "the position is loaded: \"" + ControlText(game, TurnLabel) + "\""; });
    TypeText(game, "c3a2\r");
    CheckWhen([&] { return ListLine(game, 0) == "1. Sxa2 1/2-1/2"; },
              [&] { return "the draw's result after the move in German letters: \"" + ListLine(game, 0) + "\""; });
    Check(ControlText(game, EndLabel).rfind("Remis: ", 0) == 0 && ControlText(game, StatusLine).find("Remis: ") != std::string::npos,
          "the panel and the status line tell the draw in German: \"" + ControlText(game, EndLabel) + "\"");
    Screenshot(game.Window, "Velorin-draw-de");
    ExitByMenu(game, false);
    Engine_.NewGame(-1, 1, "");
}

// Thinking: with the slow engine the window paints, resizes and answers its
// menu while the computer thinks; closing then still ends with 0.
void Thinking() {
    std::printf("--- the window while the computer thinks\n");
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, "VelorinSlowEngineGo");
    const std::string ini = PlayerIni(Video(800, 600, 32), On, "en");
    Game game;
    if (!Start(PrepareFolder("thinking", Engine::Slow, &ini, false), game)) {
        CloseHandle(go);
        return;
    }
    TypeText(game, "e2e4\r");
    CheckWhen([&] { return ControlText(game, StatusLine).find("thinking") != std::string::npos; },
              [&] { return std::string("the status says the computer is thinking"); });
    DWORD_PTR answer = 0;
    // WM_NULL does nothing, but the call succeeds just when the window's thread takes messages
    // within five seconds. A search running on that thread would make it fail.
    Check(SendMessageTimeoutA(game.Window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0,
          "the window answers messages while the computer thinks");
    // Resized, the board is laid out and painted afresh at once.
    RECT outer{};
    GetWindowRect(game.Window, &outer);
    // Adding to the outer size adds the same to the client area, as the frame keeps its width: 800
    // x 600 grows to the 1000 x 750 checked below.
    SetWindowPos(game.Window, nullptr, 0, 0, outer.right - outer.left + 200, outer.bottom - outer.top + 150,
                 SWP_NOMOVE | SWP_NOZORDER);
    Sleep(400);
    const SIZE size = ClientSizeOf(game.Window);
    Check(size.cx == 1000 && size.cy == 750, "resized while thinking to 1000 x 750 (got " +
                                                 std::to_string(size.cx) + " x " + std::to_string(size.cy) + ")");
    RedrawWindow(game.Window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    // h4 lies where the panel was before: now it must be an empty dark square.
    HDC screen = GetDC(nullptr);
    const POINT h4 = SquarePoint(game.Window, "h4", true);
    const COLORREF shown = GetPixel(screen, h4.x, h4.y);
    ReleaseDC(nullptr, screen);
    // The wanted colour is the board's dark square, 176, 132, 96, and the squared distance may be
    // up to 299. A shown 180, 135, 100 gives 16 + 9 + 16 = 41 and passes. Reading the screen
    // itself shows what was really painted, not what the window believes.
    const int dr = static_cast<int>(GetRValue(shown)) - 176;
    const int dg = static_cast<int>(GetGValue(shown)) - 132;
    const int db = static_cast<int>(GetBValue(shown)) - 96;
    Check(dr * dr + dg * dg + db * db < 300,
          "the new layout is painted while thinking (h4 shows a dark square, got " +
              std::to_string(GetRValue(shown)) + "," + std::to_string(GetGValue(shown)) + "," +
              std::to_string(GetBValue(shown)) + ")");
    Screenshot(game.Window, "Velorin-thinking");
    Command(game, CommandAbout);
    HWND about = WaitForDialog(game);
    Check(about != nullptr, "Help > About opens while the computer thinks");
    if (about != nullptr) {
        PostMessageA(about, WM_COMMAND, IDOK, 0);
        WaitUntil([&] { return !IsWindow(about); });
    }
    TypeText(game, "d2d4\r");
    // The typed move must be turned down with a text that says to wait, and it does not become the
    // next move: the same d2d4 is typed again further down, once the reply has come.
    Check(ControlText(game, StatusLine).find("Wait") != std::string::npos,
          "a move typed while thinking waits: \"" + ControlText(game, StatusLine) + "\"");
    SetEvent(go);
    CheckWhen([&] { return ControlText(game, StatusLine).find("played") != std::string::npos; },
              [&] { return std::string("the reply comes when the search ends: \"" + ControlText(game, StatusLine) + "\""); });

    std::printf("--- closing while the computer thinks\n");
    // Has to come before the next move is typed, since the event is still set and the search would
    // otherwise not be held.
    ResetEvent(go);
    TypeText(game, "d2d4\r");
    WaitUntil([&] { return ControlText(game, StatusLine).find("thinking") != std::string::npos; });
    PostMessageA(game.Window, WM_CLOSE, 0, 0);
    HWND window = game.Window;
    // The engine is still held at this point, so the window has to close without waiting for the
    // search, and without a question, as nobody answers one here. The event is set just
    // afterwards, so that the process can end and give its exit code.
    CheckWhen([&] { return !IsWindow(window); },
              [&] { return std::string("the window closes at once while thinking"); });
    SetEvent(go);
    Finish(game, "closing while thinking");
    CloseHandle(go);
}

// Preferences: the preferences program starts in the game's language, and
// the game applies "player.ini" again when it ends.
void Preferences() {
    std::printf("--- preferences\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), On, "de");
    Game game;
    if (!Start(PrepareFolder("preferences", Engine::Real, &ini, true, true), game)) {
        return;
    }
    Command(game, CommandPreferences);
    HWND settings = nullptr;
    WaitUntil([&] {
        // The game starts the preferences program, so its process id is not known here, and 0 is
        // passed in its place.
        settings = FindWindowOf(0, "VELORINSETTINGS_MAINFORM");
        return settings != nullptr;
    });
    Check(settings != nullptr, "Game > Preferences starts the preferences program");
    if (settings != nullptr) {
        Check(TextOf(settings) == "Velorin Einstellungen",
              "in the game's language (title \"" + TextOf(settings) + "\")");
        // The preferences propose the display's 1024 x 768; "Done" stores them.
        PostMessageA(GetDlgItem(settings, 1008), BM_CLICK, 0, 0);
        // The game takes the new size when the preferences program has stored it and ended, which
        // happens some time after the click; so the client size is polled, starting from 800 x
        // 600.
        CheckWhen([&] {
                  const SIZE size = ClientSizeOf(game.Window);
                  return size.cx == 1024 && size.cy == 768;
              },
              [&] { return std::string("after Done the game takes the stored screen size 1024 x 768"); });
    }
    ExitByMenu(game);
}

// MissingEngine: without Corvane.dll, or with a library of that name that
// lacks the exports, a message box, no window, then exit code 1.
void MissingEngine() {
    struct Case {
        const char* Name;
        Engine Library;
        const char* Message;
    };
    const Case cases[] = {{"no-engine", Engine::None, "could not be loaded"},
                          {"other-library", Engine::Other, "lacks the call ChessNewGame"}};
    for (const Case& c : cases) {
        std::printf("--- %s\n", c.Name);
        // Start is not used for these folders, since it waits for a game window and the point here
        // is that there is none. Launch and Finish are called directly instead.
        const std::string folder = PrepareFolder(c.Name, c.Library, nullptr, false);
        Game game;
        game.Folder = folder;
        if (!Launch(folder, game.Process)) {
            Check(false, std::string("start with ") + c.Name);
            continue;
        }
        HWND box = nullptr;
        WaitUntil([&] {
            box = FindWindowOf(game.Process.dwProcessId, "#32770");
            return box != nullptr;
        });
        Check(box != nullptr, "a message box tells of the engine");
        if (box != nullptr) {
            char text[512] = {};
            // 0xFFFF is the identifier that a message box gives its text.
            GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
            Note(std::string("message: ") + text);
            Check(std::strstr(text, "Corvane.dll") != nullptr && std::strstr(text, c.Message) != nullptr,
                  std::string("the message names Corvane.dll and says it ") + c.Message);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        Check(FindWindowOf(game.Process.dwProcessId, "VELORIN_GAMEWINDOW") == nullptr, "and no game window");
        // The program has to end with 1 after the box is closed, so that whoever started it can
        // see that it failed.
        Finish(game, c.Name, 1);
    }
}

// NewGameAsBlack: the computer opens with a white move, the board is seen from black's side.
void NewGameAsBlack() {
    std::printf("--- a new game as black\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("black", Engine::Real, &ini, false), game)) {
        return;
    }
    Command(game, CommandNewBlack);
    // Given 1 in place of -1, the reference has the player as black. The computer then moves
    // first, so a search is asked for without a player's move before it.
    Engine_.NewGame(1, 1, "");
    Engine_.CompSearch();
    // As black the engine's rows are ranks 9 - row: the computer's white move
    // comes from rank 1 or 2.
    std::string reply;
    for (const std::int32_t n : {Engine_.CompFrom(), Engine_.CompTo()}) {
        // The columns are as in NameOfComputerNumber, the rows run the other way. For 13 the index
        // is 12: column 4 is e, the row from the top is 1, and 9 - (8 - 1) gives rank 2, so e2 and
        // not e7. In the same way 29 gives e4.
        const int index = n - 1;
        reply += static_cast<char>('a' + index % 8);
        reply += static_cast<char>('0' + 9 - (8 - index / 8));
    }
    CheckWhen([&] { return ControlText(game, StatusLine).find("played " + reply) != std::string::npos; },
              [&] { return std::string("the computer opens with white's " + reply + " (status \"" + ControlText(game, StatusLine) + "\")"); });
    Check(ControlText(game, PlayersLabel).find("Black") != std::string::npos, "the panel says the player has black");
    Sleep(300);
    Screenshot(game.Window, "Velorin-as-black");
    ExitByMenu(game);
}

// --- The defects a player met, each shown as a player meets it ----------------------------

std::wstring WideText(HWND window) {
    // Read in UTF-16, because a name that the ANSI code page cannot spell would come back from
    // TextOf with its letters replaced.
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
}

std::wstring WideControlText(const Game& game, int id) { return WideText(GetDlgItem(game.Window, id)); }

// ClientRectOf: a child control's place in the game window's client area.
RECT ClientRectOf(const Game& game, int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(game.Window, id), &rect);
    // A count of 2 makes the call convert the rectangle as two points, its upper left and lower
    // right corners. The null window stands for the screen.
    MapWindowPoints(nullptr, game.Window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// ScreenPixels copies what the screen shows in the rectangle (screen coordinates).
std::vector<COLORREF> ScreenPixels(const RECT& rect) {
    // Goes row by row from the upper left, so two lists can be compared directly when they come
    // from rectangles of the same size. What is read is the visible screen: a window lying over
    // the control would be read in its place.
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x) {
            pixels.push_back(GetPixel(screen, x, y));
        }
    }
    ReleaseDC(nullptr, screen);
    return pixels;
}

RECT ScreenRectOf(const Game& game, int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(game.Window, id), &rect);
    return rect;
}

COLORREF PixelAt(POINT point) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Two colours are near when their squared distance is below 300. Differences of 5 in all three
// parts make 75 and pass; differences of 10 make exactly 300 and do not. The parts are widened to
// int so that a difference can be negative.
bool Near(COLORREF a, COLORREF b) {
    const int dr = static_cast<int>(GetRValue(a)) - static_cast<int>(GetRValue(b));
    const int dg = static_cast<int>(GetGValue(a)) - static_cast<int>(GetGValue(b));
    const int db = static_cast<int>(GetBValue(a)) - static_cast<int>(GetBValue(b));
    return dr * dr + dg * dg + db * db < 300;
}

std::string Rgb(COLORREF c) {
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

// SquareBox: a square of real chess in screen coordinates.
RECT SquareBox(HWND window, const std::string& square, bool playerWhite) {
    // Works from the window's present client size, so the box has to be asked for again after a
    // resize.
    const SIZE client = ClientSizeOf(window);
    const game::BoardGeometry geometry = game::LayoutBoard(client.cx, client.cy);
    const frontend::ChessSquare chess{square[0] - 'a' + 1, square[1] - '0'};
    const game::Rect box = game::SquareRect(geometry, game::ViewSquareOf(frontend::ToEngineSquare(chess, playerWhite), playerWhite));
    POINT corner{box.Left, box.Top};
    ClientToScreen(window, &corner);
    return {corner.x, corner.y, corner.x + box.Width, corner.y + box.Height};
}

// OpenPosition loads a position (the player white, to move) through the open dialog.
bool OpenPosition(const Game& game, const char* fen, const std::string& name) {
    frontend::ChessPosition position;
    frontend::ChessPosition previous;
    frontend::ParseFen(fen, position, previous);
    const std::string file = game.Folder + "\\" + name + ".sav";
    WriteFileBytes(file, frontend::SavedGameText({position}, true, 1));
    Command(game, CommandOpen);
    const bool taken = UseFileDialog(game, file);
    // False when the dialog or the load failed, and callers then leave out the steps that need the
    // position. If an earlier position has unsaved moves, UseFileDialog answers the question about
    // them with No.
    const bool loaded = taken && WaitUntil([&] { return ControlText(game, StatusLine).find("loaded") != std::string::npos; });
    Check(loaded, "the position " + name + " is loaded: \"" + ControlText(game, StatusLine) + "\"");
    return loaded;
}

// Repaint: after a jump in size every label shows its text whole, exactly
// as a full repaint draws it; no piece of the old line stays behind.
void Repaint() {
    std::printf("--- repaint after a jump in size\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "de");
    Game game;
    if (!Start(PrepareFolder("repaint", Engine::Real, &ini, false, false, true), game)) {
        return;
    }
    TypeText(game, "e2e5\r"); // a long status line before the change of size
    Sleep(300);
    // One jump to the whole work area, as Maximize makes it (a window
    // manager-less X server leaves a maximised window's surface at its old size).
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(game.Window, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                 SWP_NOZORDER);
    Sleep(800);
    // These pixels must be taken before the redraw below, since they show what the jump in size
    // left on the screen. The complete repaint that follows gives the right picture to compare
    // them with.
    const std::vector<COLORREF> players = ScreenPixels(ScreenRectOf(game, PlayersLabel));
    const std::vector<COLORREF> status = ScreenPixels(ScreenRectOf(game, StatusLine));
    Screenshot(game.Window, "Velorin-maximised");
    RedrawWindow(game.Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(500);
    // Counts pixels near 32, 32, 32, the colour of the text. Without this, a label that stays
    // blank both before and after the repaint would compare as equal and pass.
    const auto inked = [](const std::vector<COLORREF>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) { return Near(c, RGB(32, 32, 32)); });
    };
    Check(inked(players) > 20, "the players label shows its text (" + std::to_string(inked(players)) + " pixels of ink)");
    Check(players == ScreenPixels(ScreenRectOf(game, PlayersLabel)),
          "after the jump the players label shows what a full repaint shows (\"" + ControlText(game, PlayersLabel) + "\")");
    Check(status == ScreenPixels(ScreenRectOf(game, StatusLine)),
          "after the jump the status line shows what a full repaint shows");
    ExitByMenu(game);
}

// WideFile: a game saved to and opened from a file whose name the ANSI code
// page cannot spell, through the dialogs.
void WideFile() {
    std::printf("--- a saved game under a name the ANSI code page cannot spell\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("wide-file", Engine::Real, &ini, false), game)) {
        return;
    }
    Engine_.NewGame(-1, 1, "");
    PlayOneMove(game, "e2e4", Input::Type);
    // Widening letter by letter is right for an ASCII path, which the work folder has; the
    // Cyrillic name is added in UTF-16 afterwards.
    const std::wstring folder(game.Folder.begin(), game.Folder.end());
    const std::wstring name = L"\x041F\x0430\x0440\x0442\x0438\x044F.sav"; // "Partiya" in Cyrillic letters
    const std::wstring file = folder + L"\\" + name;
    DeleteFileW(file.c_str());
    Command(game, CommandSave);
    HWND dialog = WaitForDialog(game);
    bool used = false;
    if (dialog != nullptr) {
        Sleep(300);
        // The dialog is filled in here and not through UseFileDialog, because that sends the name
        // as 8-bit text and would lose the Cyrillic letters. The two identifiers are the name
        // field in its newer and older form.
        HWND field = GetDlgItem(dialog, 0x47C) != nullptr ? GetDlgItem(dialog, 0x47C) : GetDlgItem(dialog, 0x480);
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        used = WaitUntil([&] { return !IsWindow(dialog); });
    }
    Check(used, "the save dialog takes the wide name");
    CheckWhen([&] { return ControlText(game, StatusLine).find("was saved") != std::string::npos; },
              [&] { return "the status tells of the save: \"" + ControlText(game, StatusLine) + "\""; });
    // Looks for the name in the wide text of the status line; read as 8-bit text it could not be
    // recognised.
    Check(WideControlText(game, StatusLine).find(name) != std::wstring::npos, "and names the file as it is spelt");
    const std::string reference = game.Folder + "\\reference.sav";
    Engine_.Save(reference.c_str());
    bool exists = false;
    bool referenceExists = false;
    const std::string bytes = ReadFileBytes(file, exists);
    Check(exists && bytes == ReadFileBytes(reference, referenceExists) && !bytes.empty(),
          "the file under the wide name holds the engine's save of the game");
    Command(game, CommandNewWhite);
    // The game has just been saved, so the new game is expected without a question, and none is
    // answered here.
    WaitUntil([&] { return ListCount(game) == 0; });
    Command(game, CommandOpen);
    dialog = WaitForDialog(game);
    used = false;
    if (dialog != nullptr) {
        Sleep(300);
        HWND field = GetDlgItem(dialog, 0x47C) != nullptr ? GetDlgItem(dialog, 0x47C) : GetDlgItem(dialog, 0x480);
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        used = WaitUntil([&] { return !IsWindow(dialog); });
    }
    Check(used, "the open dialog takes the wide name");
    CheckWhen([&] { return ControlText(game, StatusLine).find("was loaded") != std::string::npos; },
              [&] { return "the game under the wide name loads: \"" + ControlText(game, StatusLine) + "\""; });
    Check(ControlText(game, TurnLabel) == "White to move" && ListCount(game) >= 1,
          "the loaded game is shown, white to move after two half-moves");
    DeleteFileW(file.c_str());
    ExitByMenu(game);
    Engine_.NewGame(-1, 1, "");
}

// CapturedAndChecks: a promotion is no capture; a mated king is framed.
void CapturedAndChecks() {
    std::printf("--- a promotion in the captured list; the mated king's mark\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("captured", Engine::Real, &ini, false), game)) {
        return;
    }
    // Every piece on the board; white's a-pawn promotes on a8.
    if (OpenPosition(game, "1nbqkbnr/Pppppppp/r6p/8/8/8/1PPPPPPP/RNBQKBNR w KQk - 0 1", "promotion")) {
        Check(ControlText(game, EndLabel).empty(), "the game goes on");
        TypeText(game, "a7a8\r");
        CheckWhen([&] { return ControlText(game, StatusLine).find("played") != std::string::npos; },
                  [&] { return "the computer answers the promotion: \"" + ControlText(game, StatusLine) + "\""; });
        const std::string captured = ControlText(game, CapturedLabel);
        // White's pawn reaches a8 without a capture, so white's list must stay empty. Black's may
        // name a queen: with the pawn gone from a7, the rook on a6 can take the new queen on a8,
        // and whether it does is left to the engine.
        Check(captured.find("White took: -") != std::string::npos &&
                  (captured.find("Black took: -") != std::string::npos || captured.find("Black took: Q") != std::string::npos),
              "the promotion took nothing, only a capture is listed: \"" + captured + "\"");
    }
    // Mate by the rook on a8: the computer's king on g8 gets the red frame.
    if (OpenPosition(game, "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "mate")) {
        TypeText(game, "a1a8\r");
        CheckWhen([&] { return !ControlText(game, EndLabel).empty(); }, [&] { return std::string("the game ends in mate"); });
        Sleep(400);
        // The rook on a8 gives mate along the last rank, and the frame is read one pixel inside
        // the corner of g8, as for the hint. White's king on g1 is the counter-check: a frame
        // there would mean that kings are marked whether mated or not.
        const RECT g8 = SquareBox(game.Window, "g8", true);
        const COLORREF frame = PixelAt({g8.left + 1, g8.top + 1});
        Check(Near(frame, RGB(214, 48, 40)), "the mated king's square is framed in red (got " + Rgb(frame) + ")");
        const RECT g1 = SquareBox(game.Window, "g1", true);
        Check(!Near(PixelAt({g1.left + 1, g1.top + 1}), RGB(214, 48, 40)), "the other king is not");
    }
    ExitByMenu(game);
}

// LastHalfMove: the panel shows the end the status line tells when the
// engine's 500 half-moves are used up, and a refused move refreshes it.
// LongGameWithoutADraw makes the positions of a game of 496 half-moves from
// the start that no draw rule ends: knights wander within their own half of
// the board (never twice to the same position, never giving check, never
// capturing), and a pawn steps forward each time 80 half-moves have passed
// without one, so that no position stands three times and the fifty-move
// count stays below 100. White's b1 knight stays at home and c3 and d5 stay
// free, and no answer of the computer to b1c3 makes c3d5 illegal: the driver
// plays those next. A walk that finds no new position, or an end that does
// not serve, goes back and tries the next move (a depth-first search).
bool LongGameWithoutADraw(std::vector<frontend::ChessPosition>& positions) {
    using frontend::ChessPosition;
    // Six steps for each side, where a later step may need an earlier one, such as a3a4 after
    // a2a3. A round is 80 knight moves and one pawn step, so 496 half-moves need six steps, at
    // half-moves 81, 162, 243, 324, 405 and 486. These fall to white and black in turn, three
    // each, which leaves the search some choice.
    const char* const pawnSteps[] = {"a2a3", "h2h3", "a3a4", "h3h4", "b2b3", "g2g3",
                                     "a7a6", "h7h6", "a6a5", "h6h5", "b7b6", "g7g6"};
    // Joins the squares and the side to move, and leaves out castling and en passant rights. That
    // is stricter than the rule of repetition needs: two positions that differ just in those
    // rights count as the same, so what passes here is surely no repetition.
    const auto key = [](const ChessPosition& p) {
        return std::string(p.square.begin(), p.square.end()) + (p.whiteToMove ? 'w' : 'b');
    };
    const auto named = [](const frontend::ChessSquare square, const char* name) {
        return frontend::SquareName(square) == name;
    };
    // The moves the walk may make from a position, given the quiet count.
    const auto choices = [&](const ChessPosition& now, int quiet) {
        std::vector<ChessPosition> next;
        for (const frontend::ChessMove& move : frontend::LegalMoves(now)) {
            const char piece = frontend::PieceKind(frontend::PieceAt(now, move.from));
            const bool pawnStep = piece == 'p' &&
                std::any_of(std::begin(pawnSteps), std::end(pawnSteps), [&](const char* step) {
                    return frontend::CoordinateText(move) == step;
                });
            // White's knights keep to ranks 1 to 4 and black's to 5 to 8, so the two sides stay
            // apart.
            const bool ownHalf = now.whiteToMove ? move.to.rank <= 4 : move.to.rank >= 5;
            const bool wanted = quiet >= 80 ? pawnStep
                                            : piece == 'n' && ownHalf && !named(move.from, "b1") &&
                                                  !named(move.to, "c3") && !named(move.to, "d5");
            // A capture would bring the game nearer to a draw by material, so moves onto an
            // occupied square are left out along with the unwanted ones.
            if (!wanted || frontend::PieceKind(frontend::PieceAt(now, move.to)) != '.') {
                continue;
            }
            ChessPosition after = now;
            frontend::ApplyMove(after, move);
            // After the move it is the other side's turn, so this asks whether the move has given
            // check. Without checks the other side remains free to make its own knight or pawn
            // moves.
            if (!frontend::IsInCheck(after, after.whiteToMove)) {
                next.push_back(after);
            }
        }
        return next;
    };
    // One level of the search: the positions reachable from here, how many of them have been
    // tried, and the half-moves since the last pawn step. path, positions and seen grow and shrink
    // together, so that the last entries of all three describe the same position.
    struct Step {
        std::vector<ChessPosition> choices;
        std::size_t tried;
        int quiet;
    };
    // The driver's b1c3 and then c3d5 are legal whatever the computer answers.
    const auto endsWell = [](const ChessPosition& last) {
        // Plays b1c3 on a copy, then each legal answer of black on a further copy, and asks
        // whether c3d5 is still legal. One answer that prevents it makes the whole position unfit
        // as an end.
        frontend::ChessMove out;
        frontend::ChessMove on;
        frontend::ParseCoordinateMove("b1c3", out);
        frontend::ParseCoordinateMove("c3d5", on);
        ChessPosition after = last;
        if (!frontend::IsLegalMove(after, out) || !frontend::ApplyMove(after, out)) {
            return false;
        }
        const std::vector<frontend::ChessMove> answers = frontend::LegalMoves(after);
        return std::all_of(answers.begin(), answers.end(), [&](const frontend::ChessMove& answer) {
            ChessPosition then = after;
            frontend::ApplyMove(then, answer);
            return frontend::IsLegalMove(then, on);
        });
    };
    positions.assign(1, frontend::StartPosition());
    std::vector<std::string> seen{key(positions.back())};
    std::vector<Step> path{{choices(positions.back(), 0), 0, 0}};
    // 497 positions are the start and the 496 half-moves after it. At that length the walk is over
    // only if the end serves as well.
    while (positions.size() < 497 || !endsWell(positions.back())) {
        Step& step = path.back();
        // Goes back one level when the length is reached with an end that does not serve, or when
        // all moves from here have been tried. Going back from the first level would leave
        // nothing, so there the search gives up.
        if (positions.size() == 497 || step.tried == step.choices.size()) {
            if (path.size() == 1) {
                return false;
            }
            path.pop_back();
            positions.pop_back();
            seen.pop_back();
            continue;
        }
        // tried is advanced before the position is examined, so one that turns out to be a
        // repetition is not taken up again.
        const ChessPosition& next = step.choices[step.tried++];
        if (std::find(seen.begin(), seen.end(), key(next)) != seen.end()) {
            continue;
        }
        // Holds what has passed since the last pawn step: knight moves count up to 80, the pawn
        // step that must follow sets it to 0. It therefore stays well below the 100 of the
        // fifty-move rule.
        const int quiet = step.quiet >= 80 ? 0 : step.quiet + 1;
        positions.push_back(next);
        seen.push_back(key(next));
        // Adding to path may move its elements, so step must not be used after this line; the loop
        // takes it afresh at its next turn.
        path.push_back({choices(next, quiet), 0, quiet});
    }
    return true;
}

void LastHalfMove() {
    std::printf("--- the end at the engine's last half-move\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("last-half-move", Engine::Real, &ini, false), game)) {
        return;
    }
    // 496 half-moves that no draw rule ends, white to move: the player's two
    // moves and the computer's two answers reach the engine's last half-move.
    std::vector<frontend::ChessPosition> positions;
    Check(LongGameWithoutADraw(positions), "a long game without a repetition or a fifty-move draw is made");
    const std::string file = game.Folder + "\\long.sav";
    // The file holds 496 half-moves with white to move. b1c3 is then number 497, the answer 498,
    // c3d5 499 and its answer 500, where the engine's room for half-moves ends.
    WriteFileBytes(file, frontend::SavedGameText(positions, true, 0));
    Command(game, CommandOpen);
    Check(UseFileDialog(game, file), "the open dialog takes the long game");
    CheckWhen([&] { return ControlText(game, StatusLine).find("loaded") != std::string::npos; },
              [&] { return "the game of 496 half-moves loads: \"" + ControlText(game, StatusLine) + "\""; });
    TypeText(game, "b1c3\r");
    // Accepts an answer or a text about the 500 half-moves, so the check does not depend on which
    // of the two the status line shows at this point.
    CheckWhen([&] { return ControlText(game, StatusLine).find("played") != std::string::npos ||
                           ControlText(game, StatusLine).find("500") != std::string::npos; },
              [&] { return "the computer makes the 500th half-move: \"" + ControlText(game, StatusLine) + "\""; });
    TypeText(game, "c3d5\r");
    CheckWhen([&] { return ControlText(game, StatusLine).find("500 half-moves") != std::string::npos; },
              [&] { return "the status tells the end: \"" + ControlText(game, StatusLine) + "\""; });
    Check(ControlText(game, EndLabel).find("500 half-moves") != std::string::npos,
          "the panel shows the end too: \"" + ControlText(game, EndLabel) + "\"");
    // After the last half-move nobody can move, so the label for the turn must be empty, as after
    // a mate.
    Check(ControlText(game, TurnLabel).empty(), "and names no side to move: \"" + ControlText(game, TurnLabel) + "\"");
    Screenshot(game.Window, "Velorin-last-half-move");
    ExitByMenu(game);
}

// Refusals: three reasons the rules refuse a move, each named.
void Refusals() {
    std::printf("--- refusals that say which rule\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("refusals", Engine::Real, &ini, false), game)) {
        return;
    }
    // In the first row the bishop on b4 looks through d2 at the king on e1, so the knight may not
    // leave. In the other two the rook on f8 commands the f-file: castling would pass over f1, and
    // e1f1 would step onto it. The same position gives two different reasons, according to the
    // move.
    const struct {
        const char* Fen;
        const char* Move;
        const char* Reason;
    } cases[] = {
        {"4k3/8/8/8/1b6/8/3N4/4K3 w - - 0 1", "d2f3", "the knight is pinned"},
        {"4kr2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "may not castle across an attacked square"},
        {"4kr2/8/8/8/8/8/8/4K2R w K - 0 1", "e1f1", "your king would move into check"},
    };
    int index = 0;
    for (const auto& c : cases) {
        // The number makes a file of its own for each case. It goes up in the call itself, so it
        // is right even after a case that could not be loaded.
        if (!OpenPosition(game, c.Fen, "refusal-" + std::to_string(index++))) {
            continue;
        }
        TypeText(game, std::string(c.Move) + "\r");
        // The three reasons have no words in common that would let a sentence of the case before
        // satisfy the wait.
        CheckWhen([&] { return ControlText(game, StatusLine).find(c.Reason) != std::string::npos; },
                  [&] { return std::string(c.Move) + " is refused: \"" + ControlText(game, StatusLine) + "\""; });
    }
    ExitByMenu(game);
}

// ClickToDeselect: a second click on the selected piece lets it go.
void ClickToDeselect() {
    std::printf("--- a second click on the selected piece\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    if (!Start(PrepareFolder("deselect", Engine::Real, &ini, false), game)) {
        return;
    }
    // Nothing stands on f3 at the start, so the pixel in its middle shows the bare square or the
    // mark of a destination, and not a piece.
    const RECT f3 = SquareBox(game.Window, "f3", true);
    const POINT middle{(f3.left + f3.right) / 2, (f3.top + f3.bottom) / 2};
    ClickAt(SquarePoint(game.Window, "g1", true));
    Sleep(300);
    Check(Near(PixelAt(middle), RGB(56, 120, 72)), "the selected knight's destination f3 is marked (got " + Rgb(PixelAt(middle)) + ")");
    ClickAt(SquarePoint(game.Window, "g1", true));
    Sleep(300);
    Check(!Near(PixelAt(middle), RGB(56, 120, 72)), "after a second click on it the mark is gone (got " + Rgb(PixelAt(middle)) + ")");
    // If the knight were still selected, this click would play g1f3. The text about an empty
    // square shows that it is taken as a fresh choice of a piece.
    ClickAt(SquarePoint(game.Window, "f3", true));
    Sleep(300);
    Check(ControlText(game, StatusLine).find("There is no piece on f3") != std::string::npos,
          "and a click on f3 is no move of the knight: \"" + ControlText(game, StatusLine) + "\"");
    ExitByMenu(game);
}

// Takes the frame as the difference between the outer and the client size and adds it to the
// wanted client size. An outer 816 x 659 around 800 x 600 becomes 966 x 759 for a client of 950 x
// 700. The place and the order of the windows stay as they are.
void SetClientSize(const Game& game, int width, int height) {
    RECT outer{};
    GetWindowRect(game.Window, &outer);
    const SIZE client = ClientSizeOf(game.Window);
    SetWindowPos(game.Window, nullptr, 0, 0, outer.right - outer.left + width - client.cx,
                 outer.bottom - outer.top + height - client.cy, SWP_NOMOVE | SWP_NOZORDER);
    Sleep(400);
}

HWND WaitForSettings() {
    HWND settings = nullptr;
    WaitUntil([&] {
        settings = FindWindowOf(0, "VELORINSETTINGS_MAINFORM");
        return settings != nullptr;
    });
    return settings;
}

// PreferencesKeepTheWindow: Cancel changes nothing, Done applies only what
// changed, and a new language shows in every text at once.
void PreferencesKeepTheWindow() {
    std::printf("--- preferences leave the player's window alone\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), On, "de");
    Game game;
    if (!Start(PrepareFolder("preferences-keep", Engine::Real, &ini, false, true, true), game)) {
        return;
    }
    // A size different from player.ini's 800 x 600, so it would show if closing the preferences
    // put the file's size back.
    SetClientSize(game, 950, 700);
    Command(game, CommandPreferences);
    HWND settings = WaitForSettings();
    Check(settings != nullptr, "the preferences program starts");
    if (settings != nullptr) {
        PostMessageA(GetDlgItem(settings, 1007), BM_CLICK, 0, 0); // Cancel
        WaitUntil([&] { return !IsWindow(settings); });
        // Nothing is meant to happen after Cancel, so there is nothing to wait for; the pause
        // gives an unwanted resize the time to show.
        Sleep(600);
        const SIZE size = ClientSizeOf(game.Window);
        Check(size.cx == 950 && size.cy == 700, "after Cancel the window keeps 950 x 700 (got " +
                                                   std::to_string(size.cx) + " x " + std::to_string(size.cy) + ")");
    }
    // A refused move in German; then English chosen, Done: every text in
    // English at once, the refusal too; the size the preferences program
    // proposes (1024 x 768) differs from the file's 800 x 600.
    TypeText(game, "e2e5\r");
    Check(ControlText(game, StatusLine).find("Die Regeln erlauben e2e5 nicht") == 0,
          "a refusal in German: \"" + ControlText(game, StatusLine) + "\"");
    Command(game, CommandPreferences);
    settings = WaitForSettings();
    if (settings != nullptr) {
        // English, the first language of the shipped list.
        HWND list = GetDlgItem(settings, 1002);
        // Setting the selection by message does not make a combo box tell its parent, unlike a
        // choice made by the user, so the notification is sent by hand on the next line. It goes
        // to the dialog synchronously, and its texts are read after a short pause.
        SendMessageA(list, CB_SETCURSEL, 0, 0);
        SendMessageA(settings, WM_COMMAND, MAKEWPARAM(1002, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        Sleep(300);
        Check(TextOf(settings) == "Velorin Preferences", "the preferences program in English (got \"" + TextOf(settings) + "\")");
        PostMessageA(GetDlgItem(settings, 1008), BM_CLICK, 0, 0); // Done
        // The refusal on show was made while the game was in German. It must be put together again
        // from its reason, not just from the next message on, so the full English sentence is
        // compared from its first letter.
        CheckWhen([&] { return ControlText(game, StatusLine).find("The rules do not allow e2e5: the pawn cannot move there.") == 0; },
                  [&] { return "the refusal in English at once (got \"" + ControlText(game, StatusLine) + "\")"; });
        Check(ControlText(game, TurnLabel) == "White to move", "the panel in English (got \"" + ControlText(game, TurnLabel) + "\")");
        // The new size may come after the texts: waited for, within the driver's limit.
        WaitUntil([&] { return !IsWindow(settings); });
        CheckWhen([&] {
            const SIZE size = ClientSizeOf(game.Window);
            return size.cx == 1024 && size.cy == 768;
        },
                  [&] {
                      const SIZE size = ClientSizeOf(game.Window);
                      return "the changed screen size applies (got " + std::to_string(size.cx) + " x " +
                             std::to_string(size.cy) + ")";
                  });
    }
    // Done with nothing changed: the window the player sized stays.
    SetClientSize(game, 950, 700);
    // The file now says 1024 x 768, as the window did before it was sized by hand. Done stores the
    // same values again, and since nothing has changed the window has to stay at 950 x 700.
    Command(game, CommandPreferences);
    settings = WaitForSettings();
    if (settings != nullptr) {
        PostMessageA(GetDlgItem(settings, 1008), BM_CLICK, 0, 0);
        WaitUntil([&] { return !IsWindow(settings); });
        Sleep(600);
        const SIZE size = ClientSizeOf(game.Window);
        Check(size.cx == 950 && size.cy == 700, "Done with the same size keeps 950 x 700 (got " +
                                                   std::to_string(size.cx) + " x " + std::to_string(size.cy) + ")");
    }
    ExitByMenu(game);
}

// RememberedPlace: the window opens where and as large as it was left, per
// user; never off the screen; "player.ini" is left alone.
void RememberedPlace() {
    std::printf("--- the window's place remembered\n");
    const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
    Game game;
    const std::string folder = PrepareFolder("remember", Engine::Real, &ini, false);
    if (!Start(folder, game)) {
        return;
    }
    // A place and size unlike any default, so that the next start can show them only by having
    // remembered them. The rectangle is read back, not assumed, because the system may adjust what
    // was asked for.
    SetWindowPos(game.Window, nullptr, 40, 50, 900, 660, SWP_NOZORDER);
    Sleep(300);
    RECT left{};
    GetWindowRect(game.Window, &left);
    ExitByMenu(game);
    bool exists = false;
    // Compared byte for byte: the place is kept in the registry for the user, and the game must
    // not write it into the file.
    Check(ReadFileBytes(folder + "\\player.ini", exists) == ini, "player.ini is unchanged");
    if (Start(folder, game, true)) {
        RECT shown{};
        GetWindowRect(game.Window, &shown);
        Check(EqualRect(&left, &shown) != FALSE, "the next start shows the window where it was left (" +
                                                     std::to_string(shown.left) + "," + std::to_string(shown.top) + " " +
                                                     std::to_string(shown.right - shown.left) + " x " +
                                                     std::to_string(shown.bottom - shown.top) + ")");
        ExitByMenu(game);
    }
    // A place off every screen is not taken: the window opens inside the work area.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Velorin\\Game\\Window", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        // Just the horizontal place is changed, to 20000 up to 20900. The width stays 900 and the
        // height as it was stored, so the place is a sensible one in all but lying off the screen.
        const DWORD offLeft = 20000;
        const DWORD offRight = 20900;
        RegSetValueExW(key, L"Left", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&offLeft), sizeof(DWORD));
        RegSetValueExW(key, L"Right", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&offRight), sizeof(DWORD));
        RegCloseKey(key);
    }
    if (Start(folder, game, true)) {
        RECT shown{};
        GetWindowRect(game.Window, &shown);
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        RECT both{};
        // The common part of the two rectangles equals the window's own just when the window lies
        // wholly inside the work area.
        Check(IntersectRect(&both, &shown, &work) != FALSE && EqualRect(&both, &shown) != FALSE,
              "a remembered place off the screen is not taken");
        const SIZE size = ClientSizeOf(game.Window);
        Check(size.cx == 800 && size.cy == 600, "the size of player.ini instead");
        ExitByMenu(game);
    }
    // Leaves no remembered place behind for whatever runs after this scenario.
    ForgetWindowPlace();
}

// SetLogPixels sets the display's DPI that programs started from now on see
// (Wine reads it at a program's start); false when it cannot be set.
bool SetLogPixels(DWORD dpi) {
    bool set = true;
    // Writes both places where the value may be looked up and goes on to the second even if the
    // first cannot be written. In the line with RegSetValueExW the earlier result is joined in
    // last, so one failure is kept to the end.
    for (const auto& place : {std::pair<HKEY, const wchar_t*>{HKEY_CURRENT_USER, L"Control Panel\\Desktop"},
                              std::pair<HKEY, const wchar_t*>{HKEY_LOCAL_MACHINE,
                                                              L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"}}) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(place.first, place.second, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            set = false;
            continue;
        }
        set = RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi)) == ERROR_SUCCESS && set;
        RegCloseKey(key);
    }
    return set;
}

// HighDpi: at 120 and 144 DPI the game is as large on the screen as at 96
// (its sizes scaled by the DPI, not stretched by the system), so that
// nothing blurs, and it plays.
void HighDpi() {
    for (const DWORD dpi : {DWORD{120}, DWORD{144}}) {
        std::printf("--- at %lu DPI\n", static_cast<unsigned long>(dpi));
        // Set before the program starts, because a running program keeps the value it began with.
        if (!SetLogPixels(dpi)) {
            Check(false, "the DPI can be set");
            continue;
        }
        const std::string ini = PlayerIni(Video(800, 600, 32), Off, "en");
        Game game;
        if (Start(PrepareFolder("dpi-" + std::to_string(dpi), Engine::Real, &ini, false), game)) {
            const SIZE size = ClientSizeOf(game.Window);
            // Multiplied before it is divided, so nothing is lost: 800 * 120 / 96 = 1000 and 600 *
            // 120 / 96 = 750; at 144 it is 1200 x 900.
            const int width = static_cast<int>(800 * dpi / 96);
            const int height = static_cast<int>(600 * dpi / 96);
            Check(size.cx == width && size.cy == height, "the client is 800 x 600 scaled to " + std::to_string(width) + " x " +
                                                             std::to_string(height) + " (got " + std::to_string(size.cx) + " x " +
                                                             std::to_string(size.cy) + ")");
            Engine_.NewGame(-1, 1, "");
            PlayOneMove(game, "e2e4", Input::Click);
            Sleep(500);
            Screenshot(game.Window, "Velorin-dpi-" + std::to_string(dpi));
            ExitByMenu(game);
            Engine_.NewGame(-1, 1, "");
        }
    }
    // The setting belongs to the user and the machine, not to the scenario, so it has to go back
    // for all programs started later. main sets it as well before it begins.
    SetLogPixels(96);
}

// --- Every shipped text where it is shown, at every size ----------------------------------

HFONT GameFont(int clientHeight, bool bold) {
    // As the game makes its panel and status fonts.
    return CreateFontA(-game::TextHeight(clientHeight), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, "Tahoma");
}

// The first call gives the number of wide letters, the second fills them in. The length is passed,
// so no closing zero is counted, and the result has just the letters of the text.
std::wstring Shown(const std::string& ansi) {
    // The window shows its 8-bit texts in the ANSI code page.
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), length);
    return wide;
}

// Measured: the rectangle the text takes wrapped at width, as a static control draws it.
RECT Measured(HFONT font, const std::wstring& text, int width) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // With DT_CALCRECT nothing is drawn and the rectangle is changed to what the text needs. The
    // bottom grows with each wrapped line, while the right edge goes past the width if a single
    // word is too long to break. Callers must therefore look at both.
    RECT place{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
              DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return place;
}

// ShortPath shortens a path in the middle to width, as the status line does.
std::wstring ShortPath(HFONT font, const std::wstring& path, int width) {
    std::vector<wchar_t> text(path.begin(), path.end());
    // DT_MODIFYSTRING writes the shortened path back into the buffer and may need a few more
    // characters than the path has, so eight zeros are added. They also close the text, which is
    // returned up to its first zero.
    text.resize(path.size() + 8, L'\0');
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT place{0, 0, width, 100};
    DrawTextW(dc, text.data(), -1, &place, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return text.data();
}

// Leaves out the blank when there is no first part, so a missing note does not begin the sentence
// with a space.
std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + " " + b; }

// StatusSentences: every sentence the status line may show, with long values;
// "\x01" stands for a path.
std::vector<std::string> StatusSentences() {
    using game::TextId;
    using game::FormatText;
    using game::Text;
    // Works with the texts loaded in the driver, not with those of the running game, so LoadTexts
    // must have been called for the same language before.
    const frontend::TextTable& core = game::CoreTexts();
    const auto say = [&](frontend::TextId id, std::initializer_list<std::string_view> values = {}) {
        return frontend::Say(core, id, values);
    };
    const std::string path = "\x01";
    // Finds the longest name of a piece in this language. The refusals below are then built with
    // it, so they are measured at their worst length.
    std::string piece;
    for (const frontend::TextId id : {frontend::TextId::PiecePawn, frontend::TextId::PieceKnight, frontend::TextId::PieceBishop,
                                      frontend::TextId::PieceRook, frontend::TextId::PieceQueen, frontend::TextId::PieceKing}) {
        piece = frontend::Text(core, id).size() > piece.size() ? frontend::Text(core, id) : piece;
    }
    std::vector<std::string> ends;
    // Counts through the numbers of the enumeration, so the ends from PlayerCheckmated to
    // PlayerResigned have to follow one another without a gap, and a new end must be placed
    // between them to be measured.
    for (int end = static_cast<int>(frontend::GameEnd::PlayerCheckmated); end <= static_cast<int>(frontend::GameEnd::PlayerResigned); ++end) {
        ends.push_back(say(frontend::EndText(static_cast<frontend::GameEnd>(end))));
    }
    std::vector<std::string> all = {
        Text(TextId::YourMove), Text(TextId::Thinking), Text(TextId::WaitForComputer),
        FormatText(TextId::TypedMove, {"e7e8qxxx"}), FormatText(TextId::TypedMoveInvalid, {"e7e8qxxx"}),
        FormatText(TextId::NewGameStarted, {Text(TextId::WhiteName), "2"}),
        FormatText(TextId::NewGameStarted, {Text(TextId::BlackName), "2"}),
        FormatText(TextId::StrengthNextGame, {"2"}), FormatText(TextId::Saved, {path}),
        FormatText(TextId::NoPreferencesProgram, {path}),
        Join(Text(TextId::PromotionNote), say(frontend::TextId::ComputerInCheck)),
        say(frontend::TextId::TakenBack), say(frontend::TextId::TakenBackNoAnswer), say(frontend::TextId::NothingToTakeBack),
        Text(TextId::FenCopied), FormatText(TextId::FenRefused, {Text(TextId::ClipboardNoText)}),
        FormatText(TextId::HintIs, {"Qxe5+", "d4e5"}), Text(TextId::NothingToRedo), Text(TextId::Flipped),
        Join(Text(TextId::PromotionNote), say(frontend::TextId::DrawMaterial)),
    };
    for (const frontend::TextId reason : {frontend::TextId::FolderMissing, frontend::TextId::FolderNoPermission, frontend::TextId::FileIsFolder}) {
        all.push_back(FormatText(TextId::SaveFailed, {say(reason, {path})}));
    }
    all.push_back(FormatText(TextId::SaveFailed, {say(frontend::TextId::FileNotWritten, {path, "The media is write protected"})}));
    for (const frontend::TextId reason : {frontend::TextId::FileMissing, frontend::TextId::FileNoPermission,
                                          frontend::TextId::FileIsFolder, frontend::TextId::NotASavedGame}) {
        all.push_back(FormatText(TextId::LoadFailed, {say(reason, {path})}));
    }
    all.push_back(FormatText(TextId::LoadFailed, {say(frontend::TextId::FileUnreadable, {path, "The device is not ready"})}));
    for (const frontend::TextId id : {frontend::TextId::NoPieceThere, frontend::TextId::NoPieceThereInCheck}) {
        all.push_back(say(id, {"e4"}));
    }
    for (const frontend::TextId id : {frontend::TextId::NotYourPiece, frontend::TextId::NotYourPieceInCheck}) {
        all.push_back(say(id, {piece, "e7"}));
    }
    for (const frontend::TextId id : {frontend::TextId::RefusedInCheck, frontend::TextId::RefusedByRules,
                                      frontend::TextId::RefusedCannotGoThere, frontend::TextId::RefusedPinned,
                                      frontend::TextId::RefusedIntoCheck, frontend::TextId::RefusedCastlingAcrossAttack,
                                      frontend::TextId::EngineRefusedMove}) {
        all.push_back(say(id, {"e1g1", piece}));
    }
    // The numbers and moves here and below are chosen for their width and do not belong to a real
    // game; 2147483647 is the longest level that a 32-bit number gives.
    all.push_back(say(frontend::TextId::UnknownVerdict, {"99", "e2e4"}));
    const std::string played = FormatText(TextId::ComputerPlayed, {"e7e8q", "exf8=Q#"});
    all.push_back(Join(played, Text(TextId::YourMove)));
    all.push_back(Join(played, say(frontend::TextId::PlayerInCheck)));
    all.push_back(Join(FormatText(TextId::Loaded, {path}), say(frontend::TextId::LevelOutOfRange, {"2147483647", "1"})));
    for (const std::string& end : ends) {
        // An end is shown in two ways, behind the computer's last move or in front of the note
        // that the game is over, and both lengths have to fit.
        all.push_back(Join(played, end));
        all.push_back(end + " " + Text(TextId::GameOverNote));
    }
    return all;
}

// ShippedTextsFit: in every shipped language, at 800 x 600 and at the
// smallest window, every sentence fits where the window shows it: the status
// line's two lines (a path shortened in the middle), the panel's labels
// stacked above at least three lines of moves, and the words of the
// loaded-game line within the move list.
void ShippedTextsFit() {
    std::printf("--- every shipped text fits where it is shown\n");
    char list[512] = {};
    // The list has the form "en,English;de,Deutsch". Entries end at a semicolon, and the part
    // before the comma is the code. After the last entry the pointer moves to the closing zero,
    // which ends the loop, so a semicolon at the very end does not make an empty code.
    GetPrivateProfileStringA("common", "langs", "", list, sizeof(list), ShippedLanguage.c_str());
    std::vector<std::string> codes;
    for (const char* entry = list; *entry != '\0';) {
        const char* end = std::strchr(entry, ';');
        const std::string item = end == nullptr ? std::string(entry) : std::string(entry, end);
        codes.push_back(item.substr(0, item.find(',')));
        entry = end == nullptr ? entry + std::strlen(entry) : end + 1;
    }
    Check(codes.size() == 8, "eight shipped languages (got " + std::to_string(codes.size()) + ")");
    const std::wstring samplePath = L"C:\\Users\\Player\\Documents\\Saved games of Velorin\\the game of Sunday.sav";
    const std::wstring shippedWide(ShippedLanguage.begin(), ShippedLanguage.end());
    for (const std::string& code : codes) {
        const std::string ini = PlayerIni(Video(800, 600, 32), Off, code);
        Game game;
        if (!Start(PrepareFolder("fit-" + code, Engine::Real, &ini, false, false, true), game)) {
            continue;
        }
        // Loads the same language into the driver that the started game reads from its own copy of
        // the file, so what is measured is what the window shows.
        game::LoadTexts(shippedWide, code);
        for (const bool smallest : {false, true}) {
            if (smallest) {
                // Asks for 1 x 1 and lets the window hold to its own smallest size, so that limit
                // does not have to be written down here as well.
                SetWindowPos(game.Window, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER);
                Sleep(500);
            }
            const SIZE client = ClientSizeOf(game.Window);
            const std::string where = code + " at " + std::to_string(client.cx) + " x " + std::to_string(client.cy);
            const game::BoardGeometry g = game::LayoutBoard(client.cx, client.cy);
            // The fonts follow the client height, so they are made anew for each size and deleted
            // at the end of the round.
            HFONT normal = GameFont(client.cy, false);
            HFONT bold = GameFont(client.cy, true);
            RECT status{};
            GetClientRect(GetDlgItem(game.Window, StatusLine), &status);
            int failures = 0;
            for (const std::string& sentence : StatusSentences()) {
                std::wstring text;
                for (const char c : sentence) {
                    // Every letter is converted by itself, which is right for code pages of one
                    // byte per letter. The mark for a path is replaced by the sample path,
                    // shortened to half the line's width, so the rest of the sentence keeps its
                    // room.
                    text += c == '\x01' ? ShortPath(normal, samplePath, status.right / 2) : Shown(std::string(1, c));
                }
                const RECT taken = Measured(normal, text, status.right);
                // Too wide means that a word does not fit the line, too low that the sentence
                // needs more lines than the status line has.
                if (taken.right > status.right || taken.bottom > status.bottom) {
                    // At most three sentences are reported one by one for a size; the check after
                    // the loop gives the full number.
                    if (++failures <= 3) {
                        Check(false, where + ": the status line holds \"" + sentence + "\" (" + std::to_string(taken.right) +
                                         " x " + std::to_string(taken.bottom) + " in " + std::to_string(status.right) + " x " +
                                         std::to_string(status.bottom) + ")");
                    }
                }
            }
            Check(failures == 0, where + ": every status sentence fits the status line (" + std::to_string(failures) + " do not)");
            // The panel, from the top: turn, players, heading, three lines of
            // moves, the captured pieces, the end of the game.
            const RECT turn = ClientRectOf(game, TurnLabel);
            const int width = turn.right - turn.left;
            const int line = game::LineHeight(client.cy);
            int players = 0;
            for (const game::TextId colour : {game::TextId::YouPlayWhite, game::TextId::YouPlayBlack}) {
                const RECT taken = Measured(normal, Shown(game::Text(colour) + ", " + game::FormatText(game::TextId::StrengthIs, {"2"})), width);
                players = std::max<int>(players, taken.bottom);
                Check(taken.right <= width, where + ": the players label's words fit its width");
            }
            // All the pieces a side can lose, which is everything but the king, 15 letters, and so
            // the longest line the label can show.
            const std::string most = "QRRBBNNPPPPPPPP";
            const RECT captured = Measured(normal, Shown(game::Text(game::TextId::CapturedHeading) + ":\r\n" +
                                                         game::FormatText(game::TextId::CapturedBy, {game::Text(game::TextId::WhiteName), most}) + "\r\n" +
                                                         game::FormatText(game::TextId::CapturedBy, {game::Text(game::TextId::BlackName), most})),
                                           width);
            int endHeight = 0;
            for (int end = static_cast<int>(frontend::GameEnd::PlayerCheckmated); end <= static_cast<int>(frontend::GameEnd::PlayerResigned); ++end) {
                const RECT taken = Measured(bold, Shown(frontend::Say(game::CoreTexts(), frontend::EndText(static_cast<frontend::GameEnd>(end))) +
                                                        "\r\n" + game::Text(game::TextId::GameOverNote)),
                                            width);
                endHeight = std::max<int>(endHeight, taken.bottom);
                Check(taken.right <= width, where + ": the words of an end fit the panel's width");
            }
            // Adds up the panel from top to bottom with the gaps between its parts, and has to
            // follow the game's own arrangement if that changes. The gaps make 30 pixels and the
            // line height counts five times: with lines of 16, players 32, captured 80 and an end
            // of 48 it is 30 + 80 + 160 = 270.
            const int needed = 4 + line + 4 + players + 2 + 4 + line + 4 + 3 * line + 4 + static_cast<int>(captured.bottom) + 2 + 4 + endHeight + 2;
            const int room = g.Panel.Height;
            Check(needed <= room && captured.right <= width,
                  where + ": the panel holds its longest texts above three lines of moves (" + std::to_string(needed) +
                      " of " + std::to_string(room) + " pixels)");
            RECT moves{};
            GetClientRect(GetDlgItem(game.Window, MoveList), &moves);
            const std::string loaded = game::FormatText(game::TextId::LoadedGame, {"498"});
            bool wordsFit = true;
            std::size_t begin = 0;
            // Cuts the sentence at its blanks and measures one word at a time. The width of 10000
            // prevents wrapping, so the right edge is the word's true width. It is compared with
            // the list's width less a scroll bar and a margin of 6. At the last word find gives no
            // position, and the minimum takes the end of the text.
            while (begin < loaded.size()) {
                const std::size_t blank = std::min(loaded.find(' ', begin), loaded.size());
                wordsFit = wordsFit && Measured(normal, Shown(loaded.substr(begin, blank - begin)), 10000).right <=
                                           moves.right - GetSystemMetrics(SM_CXVSCROLL) - 6;
                begin = blank + 1;
            }
            Check(wordsFit, where + ": every word of \"" + loaded + "\" fits the move list");
            if (code == "de" || code == "pt") {
                Screenshot(game.Window, "Velorin-fit-" + code + (smallest ? "-smallest" : "-800"));
            }
            DeleteObject(normal);
            DeleteObject(bold);
        }
        ExitByMenu(game);
    }
    // The texts are shared by the whole driver, so they are left in English and not in the last
    // language of the list.
    game::LoadTexts(shippedWide, "en");
}

} // namespace


// WideFolder: the program in a folder whose name the ANSI code page cannot
// spell (Cyrillic on a Western system) finds its engine, "player.ini" and
// "language.ini" all the same, and plays.
void WideFolder() {
    std::printf("--- a folder the ANSI code page cannot spell\n");
    CreateDirectoryA(Work.c_str(), nullptr);
    const std::wstring work(Work.begin(), Work.end()); // the work folder's path is ASCII
    const std::wstring folder = work + L"\\\x0418\x0433\x0440\x0430"; // "Igra" in Cyrillic letters
    BOOL usedDefault = FALSE;
    char ansi[MAX_PATH] = {};
    // usedDefault becomes true when a letter had to be replaced. That has to hold for the scenario
    // to mean anything: on a system whose code page knows Cyrillic letters the folder would be an
    // ordinary one, and the check says so.
    WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, ansi, sizeof(ansi), nullptr, &usedDefault);
    Check(usedDefault == TRUE, "the ANSI code page cannot spell the folder's name");
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring game = std::wstring(GamePath.begin(), GamePath.end());
    const std::wstring engine = std::wstring(EnginePath.begin(), EnginePath.end());
    const std::wstring shipped = std::wstring(ShippedLanguage.begin(), ShippedLanguage.end());
    Check(CopyFileW(game.c_str(), (folder + L"\\Velorin.exe").c_str(), FALSE) != FALSE &&
              CopyFileW(engine.c_str(), (folder + L"\\Corvane.dll").c_str(), FALSE) != FALSE &&
              CopyFileW(shipped.c_str(), (folder + L"\\language.ini").c_str(), FALSE) != FALSE,
          "the program, the engine and the language file copied into the folder");
    const std::string ini = PlayerIni(Video(1024, 768, 32), Off, "de");
    const HANDLE file = CreateFileW((folder + L"\\player.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, ini.data(), static_cast<DWORD>(ini.size()), &written, nullptr);
        CloseHandle(file);
    }
    std::wstring commandLine = L"\"" + folder + L"\\Velorin.exe\"";
    // The same steps as in Launch, with the wide calls, since the folder's name cannot be passed
    // in 8-bit text. Here too the program starts from another current folder and has to find its
    // files by its own path.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    Game started;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, work.c_str(), &startup,
                        &started.Process)) {
        Check(false, "start the game in the folder");
        return;
    }
    WaitUntil([&] {
        started.Window = FindWindowOf(started.Process.dwProcessId, "VELORIN_GAMEWINDOW");
        return started.Window != nullptr && !ControlText(started, StatusLine).empty();
    });
    Check(started.Window != nullptr, "the game window appears: the engine was found beside the program");
    // Without a window the program is expected to end with 1, as it does when its engine is
    // missing, and the rest of the scenario has nothing to work on.
    if (started.Window == nullptr) {
        Finish(started, "a start that showed no window", 1);
        return;
    }
    const SIZE size = ClientSizeOf(started.Window);
    Check(size.cx == 1024 && size.cy == 768, "player.ini's screen size (got " + std::to_string(size.cx) + " x " +
                                                 std::to_string(size.cy) + ")");
    Check(ControlText(started, StatusLine) == "Sie sind am Zug.",
          "language.ini's German texts (got \"" + ControlText(started, StatusLine) + "\")");
    // One move typed; the reply (named in the German status line) equals the engine's own.
    Engine_.NewGame(-1, 1, "");
    TypeText(started, "e2e4\r");
    std::int32_t state = 0;
    // The reference is asked directly and the German "zog" is looked for, as in the scenario with
    // German letters. The check below also demands a reply that is not empty, since "zog " alone
    // could be found in any answer.
    const std::string reply = ReferenceMove("e2e4", state);
    const bool answered = WaitUntil([&] {
        return ControlText(started, StatusLine).find("zog " + reply) != std::string::npos;
    });
    Check(!reply.empty() && answered, "the computer's reply " + reply + " (status \"" +
                                          ControlText(started, StatusLine) + "\")");
    ExitByMenu(started);
    Engine_.NewGame(-1, 1, "");
}

int main(int argc, char** argv) {
    // Nine arguments and the program's own name. Their order is fixed, and the paths are turned
    // into the form the Windows calls take before anything uses them.
    if (argc != 10) {
        std::printf("usage: game_ui_driver MODE GAME ENGINE SLOWENGINE SETTINGS FIXTURES WORK SHIPPED "
                    "OTHERDLL\n");
        return 2;
    }
    const std::string mode = argv[1];
    GamePath = WindowsPath(argv[2]);
    EnginePath = WindowsPath(argv[3]);
    SlowEnginePath = WindowsPath(argv[4]);
    SettingsPath = WindowsPath(argv[5]);
    Fixtures = WindowsPath(argv[6]);
    Work = WindowsPath(argv[7]);
    ShippedLanguage = WindowsPath(argv[8]);
    OtherLibrary = WindowsPath(argv[9]);
    std::printf("screen %d x %d, mode %s\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                mode.c_str());
    // Nearly all scenarios compare with the reference engine, so nothing is started without it,
    // and 1 is returned as for failed checks.
    if (!LoadReference()) {
        std::printf("the engine %s does not load\n", EnginePath.c_str());
        return 1;
    }
    Engine_.NewGame(-1, 1, "");
    SetLogPixels(96); // as a run that ended early inside HighDpi may have left it
    ForgetWindowPlace();
    // The scenarios by name (tests/game-ui/CMakeLists.txt runs them in groups
    // that name each of them once).
    const struct {
        const char* Name;
        void (*Run)();
    } scenarios[] = {{"texts", Texts},       {"game", PlayedGame},      {"ends", LoadedEnds},
                     {"save-question", SaveQuestion}, {"resign", Resigned}, {"pgn", PgnFiles}, {"fen", FenClipboard}, {"aids", PlayerAids}, {"new-game", NewGameByDialog}, {"letters", GermanLetters},
                     {"thinking", Thinking}, {"black", NewGameAsBlack}, {"preferences", Preferences},
                     {"no-engine", MissingEngine}, {"wide-folder", WideFolder},
                     {"repaint", Repaint},   {"wide-file", WideFile}, {"captured", CapturedAndChecks},
                     {"last-half-move", LastHalfMove}, {"refusals", Refusals}, {"deselect", ClickToDeselect},
                     {"preferences-keep", PreferencesKeepTheWindow}, {"remember", RememberedPlace},
                     {"fit", ShippedTextsFit}, {"dpi", HighDpi}};
    const bool full = mode == "full";
    // "small" runs just this one function: no scenario is named then, so the loop at the end finds
    // nothing to run.
    if (full || mode == "small") {
        ScreenSizes(full);
    }
    // Any other MODE is a list of scenario names separated by commas, "sizes"
    // standing for the screen sizes of a large screen: the tests run the
    // scenarios in groups side by side, each group in a Wine prefix and on an
    // X server of its own.
    std::vector<std::string> named;
    if (!full && mode != "small") {
        // The condition allows at to equal the length, so an empty MODE gives one empty name,
        // which is then refused as unknown. For "texts,game" the first comma is at 5, the next
        // part begins at 6 and ends at 10, and at becomes 11, which ends the loop.
        for (std::size_t at = 0; at <= mode.size();) {
            const std::size_t comma = std::min(mode.find(',', at), mode.size());
            named.push_back(mode.substr(at, comma - at));
            at = comma + 1;
        }
    }
    // All names are checked before the first scenario starts, so a mistyped one is told at once
    // with code 2 and not after minutes of playing.
    for (const std::string& name : named) {
        const bool known = name == "sizes" ||
            std::any_of(std::begin(scenarios), std::end(scenarios),
                        [&](const auto& scenario) { return name == scenario.Name; });
        if (!known) {
            std::printf("no scenario is named \"%s\"\n", name.c_str());
            return 2;
        }
    }
    if (std::find(named.begin(), named.end(), "sizes") != named.end()) {
        ScreenSizes(true);
    }
    // Goes by the order of the table, not by that of MODE, and a name given twice runs once.
    // Scenarios do not rely on one another: each has a folder of its own, and those that compare
    // replies put the reference at the start position themselves.
    for (const auto& scenario : scenarios) {
        if (full || std::find(named.begin(), named.end(), scenario.Name) != named.end()) {
            scenario.Run();
        }
    }
    return wintest::CheckSummary();
}
