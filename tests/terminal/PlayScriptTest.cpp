// The terminal game through its input and output: every case runs the built
// corvane-play in a fresh temporary folder, feeds it a script on standard
// input and checks what it printed. Saved games that set up a position are
// written in the engine's documented file layout.
#include "AdapterTalk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Transcript {
    std::string output;
    int exitCode = -1;
};

// Folder is a temporary folder of the case's own, removed afterwards.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "corvane-play-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The programs end at the end of their input; one that does not is ended
// after a minute (timeout(1) answers 124, or 137 after its SIGKILL).
std::string Limited(const std::string& command) {
    return "timeout -k 5 60 " + command;
}

void ExpectEndedInTime(int status) {
    EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 124 || WEXITSTATUS(status) == 137))
        << "the program did not end within 60 s of its script; ended it";
}

// Play runs the program in folder with the script as its input; environment
// holds NAME=value settings for the program, given to env(1).
Transcript Play(const Folder& folder, const std::string& script,
                const std::string& options = "--ascii", const std::string& environment = "") {
    WriteText(folder.path / "script.txt", script);
    const std::string command = "cd '" + folder.path.string() + "' && env " + environment +
                                " " + Limited("'" VELORIN_PLAY_PROGRAM "' ") + options +
                                " < script.txt > output.txt 2>&1";
    const int status = std::system(command.c_str());
    ExpectEndedInTime(status);
    Transcript run;
    run.output = ReadText(folder.path / "output.txt");
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

Transcript Play(const std::string& script, const std::string& options = "--ascii") {
    Folder folder;
    return Play(folder, script, options);
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

const std::string WhiteLabels = "    a  b  c  d  e  f  g  h\n";
const std::string BlackLabels = "    h  g  f  e  d  c  b  a\n";

// LastBoard is the last board the program drew: the ten lines from a file
// label line to the next (drawn from white's side, or from black's).
std::string LastBoard(const std::string& output, const std::string& labels = WhiteLabels) {
    const std::size_t last = output.rfind(labels);
    if (last == std::string::npos) {
        return {};
    }
    const std::size_t first = output.rfind(labels, last - 1);
    if (first == std::string::npos) {
        return {};
    }
    return output.substr(first, last + labels.size() - first);
}

const std::string InitialBoard = "    a  b  c  d  e  f  g  h\n"
                                 " 8  r  n  b  q  k  b  n  r  8\n"
                                 " 7  p  p  p  p  p  p  p  p  7\n"
                                 " 6  .  .  .  .  .  .  .  .  6\n"
                                 " 5  .  .  .  .  .  .  .  .  5\n"
                                 " 4  .  .  .  .  .  .  .  .  4\n"
                                 " 3  .  .  .  .  .  .  .  .  3\n"
                                 " 2  P  P  P  P  P  P  P  P  2\n"
                                 " 1  R  N  B  Q  K  B  N  R  1\n"
                                 "    a  b  c  d  e  f  g  h\n";

// Cells reads a placement (FEN order seen from the player: rank 8 first,
// upper case the player's pieces) into the 144 cells of a history entry,
// border included.
std::vector<int> Cells(const std::string& placement) {
    std::vector<int> cells(144, 2);
    int row = 8;
    int column = 1;
    for (char c : placement) {
        if (c == '/') {
            --row;
            column = 1;
            continue;
        }
        if (c >= '1' && c <= '8') {
            for (int i = 0; i < c - '0'; ++i) {
                cells[static_cast<std::size_t>((row + 1) * 12 + column++ + 1)] = 0;
            }
            continue;
        }
        int code = 0;
        switch (c | 0x20) {
        case 'p':
            code = 10;
            break;
        case 'n':
            code = 30;
            break;
        case 'b':
            code = 32;
            break;
        case 'r':
            code = 50;
            break;
        case 'q':
            code = 90;
            break;
        case 'k':
            code = 15000;
            break;
        default:
            ADD_FAILURE() << "bad placement " << placement;
        }
        if (c >= 'A' && c <= 'Z') {
            code = code == 15000 ? -10000 : -code;
        }
        cells[static_cast<std::size_t>((row + 1) * 12 + column++ + 1)] = code;
    }
    return cells;
}

// SavedGame writes a game file whose history entries 0..n hold the given
// placements, with game state 0 and every castling flag castling (0 none, 1
// all four) in every record.
std::string SavedGame(const std::vector<std::string>& placements, int colourFlag = 0,
                      int level = 0, int castling = 0) {
    std::string text;
    auto line = [&text](int value) { text += std::to_string(value) + "\r\n"; };
    line(static_cast<int>(placements.size()) - 1);
    line(colourFlag);
    line(level);
    for (const std::string& placement : placements) {
        for (int cell : Cells(placement)) {
            line(cell);
        }
    }
    for (std::size_t h = 0; h < placements.size(); ++h) {
        for (int field = 0; field < 7; ++field) {
            line(field >= 1 && field <= 4 ? castling : 0);
        }
    }
    return text;
}

// SavedGame with n + 1 entries of the same placement.
std::string SavedGame(const std::string& placement, int halfMoves, int colourFlag = 0,
                      int level = 0, int castling = 0) {
    return SavedGame(std::vector<std::string>(static_cast<std::size_t>(halfMoves + 1), placement),
                     colourFlag, level, castling);
}

// Unmarked drops the marks of the last move from a drawn board.
std::string Unmarked(std::string board) {
    for (char& c : board) {
        if (c == '[' || c == ']') {
            c = ' ';
        }
    }
    return board;
}

// EngineMakesMoves tells whether the engine linked today plays the player's
// moves; the cases that need whole games are skipped while it refuses them all.
bool EngineMakesMoves() {
    static const bool plays = Count(Play("e2e4\nquit\n").output, "You play e2e4.") == 1;
    return plays;
}

bool EngineLoadsGames() {
    static const bool loads = [] {
        Folder folder;
        WriteText(folder.path / "start.sav", SavedGame("4k3/8/8/8/8/8/8/4K3", 0));
        return Count(Play(folder, "load start.sav\nquit\n").output, "Loaded 'start.sav'") == 1;
    }();
    return loads;
}

} // namespace

#define VELORIN_NEEDS_MOVES() ASSERT_TRUE(EngineMakesMoves()) << "the engine refuses every move"
#define VELORIN_NEEDS_LOAD() ASSERT_TRUE(EngineLoadsGames()) << "the engine loads no saved game"

TEST(TerminalGame, StartsWithTheBoardAndEndsOnQuitOrEndOfInput) {
    const Transcript quit = Play("quit\nfrobnicate\n");
    EXPECT_EQ(quit.exitCode, 0);
    EXPECT_NE(quit.output.find("New game: you play white at strength 1; you move first."),
              std::string::npos);
    EXPECT_NE(quit.output.find(InitialBoard), std::string::npos) << quit.output;
    EXPECT_NE(quit.output.find("Goodbye."), std::string::npos);
    EXPECT_EQ(quit.output.find("frobnicate"), std::string::npos) << "input after quit was read";

    const Transcript ended = Play("");
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_NE(ended.output.find("Goodbye."), std::string::npos);
}

TEST(TerminalGame, HelpListsTheCommands) {
    const Transcript run = Play("help\n?\nquit\n");
    for (const char* entry : {"e2e4", "new [white|black] [0|1|2]", "back", "save FILE", "load FILE",
                              "board", "help", "quit", "load FILE.pgn [N]", "load fen FEN",
                              "  fen "}) {
        EXPECT_NE(run.output.find(entry), std::string::npos) << entry;
    }
    EXPECT_EQ(Count(run.output, "  load FILE "), 2u);
}

TEST(TerminalGame, DrawsPiecesInThePlayersColour) {
    struct Case {
        const char* options;
        const char* bottomRank;
        const char* topRank;
    };
    const Case cases[] = {
        {"--ascii", " 1  R  N  B  Q  K  B  N  R  1", " 8  r  n  b  q  k  b  n  r  8"},
        // Black's side: rank 8 at the bottom, the files from h to a.
        {"--ascii --black", " 8  r  n  b  k  q  b  n  r  8", " 1  R  N  B  K  Q  B  N  R  1"},
        {"--unicode", " 1  ♖  ♘  ♗  ♕  ♔  ♗  ♘  ♖  1", " 8  ♜  ♞  ♝  ♛  ♚  ♝  ♞  ♜  8"},
        {"--unicode --black", " 8  ♜  ♞  ♝  ♚  ♛  ♝  ♞  ♜  8", " 1  ♖  ♘  ♗  ♔  ♕  ♗  ♘  ♖  1"},
    };
    for (const Case& c : cases) {
        const Transcript run = Play("quit\n", c.options);
        EXPECT_NE(run.output.find(c.bottomRank), std::string::npos) << c.options << "\n"
                                                                    << run.output;
        EXPECT_NE(run.output.find(c.topRank), std::string::npos) << c.options;
        const std::size_t bottom = run.output.find(c.bottomRank);
        EXPECT_LT(run.output.find(c.topRank), bottom) << c.options;
    }
    // As black the player waits for the computer's opening move.
    const Transcript black = Play("quit\n", "--ascii --black");
    EXPECT_NE(black.output.find("you play black at strength 1; the computer opens."),
              std::string::npos);
    EXPECT_NE(black.output.find("The computer is thinking..."), std::string::npos);
}

TEST(TerminalGame, ChoosesSymbolsByLocaleAndTerminal) {
    struct Case {
        const char* environment;
        const char* options;
        bool symbols;
    };
    const Case cases[] = {
        {"-u LC_ALL -u LC_CTYPE LANG=en_GB.UTF-8 TERM=xterm", "", true},
        {"-u LC_ALL LC_CTYPE=C.utf8 LANG=C TERM=xterm", "", true},
        {"LC_ALL=C LANG=en_GB.UTF-8 TERM=xterm", "", false},
        {"LC_ALL=C.UTF-8 TERM=dumb", "", false},
        {"LC_ALL=C TERM=xterm", "--unicode", true},
        {"LC_ALL=C.UTF-8 TERM=xterm", "--ascii", false},
    };
    for (const Case& c : cases) {
        Folder folder;
        const Transcript run = Play(folder, "quit\n", c.options, c.environment);
        EXPECT_EQ(run.output.find("♔") != std::string::npos, c.symbols)
            << c.environment << " " << c.options;
        EXPECT_EQ(run.output.find(" K ") != std::string::npos, !c.symbols)
            << c.environment << " " << c.options;
    }
}

TEST(TerminalGame, RejectsBadOptions) {
    for (const char* options : {"--level=3", "--colour", "extra"}) {
        const Transcript run = Play("quit\n", options);
        EXPECT_EQ(run.exitCode, 2) << options;
        EXPECT_NE(run.output.find("usage: corvane-play"), std::string::npos) << options;
    }
    EXPECT_EQ(Play("", "--help").exitCode, 0);
}

TEST(TerminalGame, BadInputGetsAReasonAndChangesNothing) {
    struct Case {
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        {"frobnicate", "Unknown command 'frobnicate'"},
        {"e9e4", "'e9' is not a square"},
        {"i2i4", "'i2' is not a square"},
        {"e2e4 e7e5", "one move at a time"},
        {"e7e8n", "'e7e8n': only a pawn of yours reaching the last rank takes a promotion"},
        {"d2d4q", "'d2d4q': only a pawn of yours reaching the last rank takes a promotion"},
        {"b1c3n", "'b1c3n': only a pawn of yours reaching the last rank takes a promotion"},
        {"e2e4e5", "'e2e4e5' is not a move: write the two squares"},
        {"new white black", "new: give one colour at most"},
        {"new 0 2", "new: give one strength at most"},
        {"\x1b[A", "That line holds control characters"},
        {"new purple", "'purple' is neither a colour"},
        {"save", "save: give a file name"},
        {"back now", "'back' takes no arguments"},
        {"e3e4", "There is no piece on e3."},
        {"e7e5", "The pawn on e7 is the computer's, not yours."},
        {"b8c6", "The knight on b8 is the computer's, not yours."},
        {"e2e5", "The rules do not allow e2e5"},
        {"e1e2", "The rules do not allow e1e2"},
        {"back", "There is nothing to take back yet."},
        {"load missing.sav", "Cannot load: there is no file 'missing.sav'. Nothing was changed."},
        {"load .", "Cannot load: '.' is a folder, not a file. Nothing was changed."},
        {"save nowhere/game.sav", "Could not save the game: there is no folder 'nowhere'."},
        {"save .", "Could not save the game: '.' is a folder, not a file."},
    };
    for (const Case& c : cases) {
        const Transcript run = Play(std::string(c.line) + "\nboard\nquit\n");
        EXPECT_NE(run.output.find(c.answer), std::string::npos) << c.line << "\n" << run.output;
        EXPECT_EQ(LastBoard(run.output), InitialBoard) << c.line;
        EXPECT_EQ(run.exitCode, 0) << c.line;
    }
}

TEST(TerminalGame, UnreadableOrMalformedFilesAreNotLoaded) {
    Folder folder;
    const std::string whole = SavedGame("4k3/8/8/8/8/8/8/4K3", 2);
    WriteText(folder.path / "short.sav", whole.substr(0, whole.size() / 2));
    WriteText(folder.path / "long.sav", whole + "0\r\n");
    WriteText(folder.path / "words.sav", "a saved game\r\n");
    WriteText(folder.path / "huge.sav", "501\r\n0\r\n0\r\n");
    WriteText(folder.path / "empty.sav", "");
    fs::create_directory(folder.path / "folder.sav");
    const Transcript run =
        Play(folder, "load short.sav\nload long.sav\nload words.sav\nload huge.sav\n"
                     "load empty.sav\nload folder.sav\nload gone.sav\nboard\nquit\n");
    // The engine judges the contents; the game names what the engine cannot tell.
    for (const char* answer :
         {"'short.sav' is not a saved game (the engine does not accept it)",
          "'long.sav' is not a saved game", "'words.sav' is not a saved game",
          "'huge.sav' is not a saved game", "'empty.sav' is not a saved game",
          "'folder.sav' is a folder, not a file", "there is no file 'gone.sav'"}) {
        EXPECT_NE(run.output.find(answer), std::string::npos) << answer << "\n" << run.output;
    }
    EXPECT_EQ(Count(run.output, "Nothing was changed."), 7u);
    EXPECT_EQ(LastBoard(run.output), InitialBoard);
}

TEST(TerminalGame, ReadsWhatTheEngineAcceptsInAFile) {
    VELORIN_NEEDS_LOAD();
    Folder folder;
    // Leading zeros and fractions on the strength's line, LF line ends.
    std::string fraction = SavedGame("4k3/8/8/8/8/8/8/4K3", 0, 0, 0);
    fraction.replace(fraction.find("\r\n0\r\n0\r\n") + 5, 1, "1.6");
    std::string zeros = SavedGame("4k3/8/8/8/8/8/8/4K3", 0, 0, 0);
    zeros.replace(zeros.find("\r\n0\r\n0\r\n") + 5, 1, "0000001");
    std::string lf = SavedGame("4k3/8/8/8/8/8/8/4K3", 0, 0, 1);
    for (std::size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r')) {
        lf.erase(at, 1);
    }
    WriteText(folder.path / "fraction.sav", fraction);
    WriteText(folder.path / "zeros.sav", zeros);
    WriteText(folder.path / "lf.sav", lf);
    const Transcript run = Play(folder, "load fraction.sav\nload zeros.sav\nload lf.sav\nquit\n");
    EXPECT_NE(run.output.find("Loaded 'fraction.sav': 0 half-moves; you play white at strength 2."),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Loaded 'zeros.sav': 0 half-moves; you play white at strength 1."),
              std::string::npos);
    EXPECT_NE(run.output.find("Loaded 'lf.sav': 0 half-moves; you play white at strength 1."),
              std::string::npos);
}

TEST(TerminalGame, KeepsOnlyStrengthsZeroToTwoFromAFile) {
    VELORIN_NEEDS_LOAD();
    struct Case {
        int held;
        int played; // the engine plays every strength but 0 and 2 as 1
    };
    const Case cases[] = {{7, 1}, {30000, 1}, {-30000, 1}, {-1, 1}};
    for (const Case& c : cases) {
        Folder folder;
        // One half-move: black, the player, is to move.
        WriteText(folder.path / "odd.sav", SavedGame("4k3/8/8/8/8/8/8/4K3", 1, 1, c.held));
        const Transcript run = Play(folder, "load odd.sav\nsave again.sav\nnew\nquit\n");
        const std::string loaded =
            "Loaded 'odd.sav': 1 half-move; you play black at strength " +
            std::to_string(c.played) + " (the file held strength " + std::to_string(c.held) +
            ", which the engine plays as strength " + std::to_string(c.played) + ").";
        EXPECT_NE(run.output.find(loaded), std::string::npos) << c.held << "\n" << run.output;
        EXPECT_NE(
            run.output.find("New game: you play black at strength " + std::to_string(c.played)),
            std::string::npos)
            << c.held;
        // The game saved afterwards holds the strength played.
        const std::string saved = ReadText(folder.path / "again.sav");
        EXPECT_EQ(saved.substr(0, 9), "1\r\n1\r\n" + std::to_string(c.played) + "\r\n") << c.held;
    }
}

TEST(TerminalGame, NamesMissingPermissions) {
    // Permissions do not bind the superuser: as root the game runs as nobody.
    const bool root = geteuid() == 0;
    if (root && std::system("command -v setpriv > /dev/null") != 0) {
        GTEST_SKIP() << "running as root without setpriv";
    }
    Folder folder;
    WriteText(folder.path / "secret.sav", SavedGame("4k3/8/8/8/8/8/8/4K3", 0));
    fs::permissions(folder.path / "secret.sav", fs::perms::none);
    fs::create_directory(folder.path / "locked");
    fs::permissions(folder.path / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
    if (root) {
        fs::permissions(folder.path, fs::perms::all);
    }
    WriteText(folder.path / "script.txt", "load secret.sav\nsave locked/game.sav\nquit\n");
    const std::string command =
        "cd '" + folder.path.string() + "' && " +
        Limited(root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") +
        "'" VELORIN_PLAY_PROGRAM "' --ascii < script.txt > output.txt 2>&1";
    const int status = std::system(command.c_str());
    ExpectEndedInTime(status);
    ASSERT_EQ(status, 0);
    const std::string output = ReadText(folder.path / "output.txt");
    EXPECT_NE(output.find("Cannot load: you are not allowed to read 'secret.sav'."),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(
                  "Could not save the game: you are not allowed to write in the folder 'locked'."),
              std::string::npos)
        << output;
    fs::permissions(folder.path / "locked", fs::perms::owner_all);
}

// A failed save used to say only "could not be written (the engine could not
// write it)", and a load of a FIFO hung for ever. Each reason is named now.
TEST(TerminalGame, NamesWhyASaveOrALoadFailed) {
    Folder folder;
    ASSERT_EQ(mkfifo((folder.path / "fifo.sav").c_str(), 0600), 0);
    WriteText(folder.path / "read-only.sav", "an older game\r\n");
    fs::permissions(folder.path / "read-only.sav",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string longName = std::string(300, 'n') + ".sav";
    WriteText(folder.path / "script.txt", "load fifo.sav\nsave fifo.sav\nsave read-only.sav\nsave " +
                                              longName + "\nload " + longName +
                                              "\nsave missing/game.sav\nquit\n");
    // The limit ends a load that would wait for a writer of the FIFO.
    const std::string command = "cd '" + folder.path.string() + "' && timeout 20 '" +
                                VELORIN_PLAY_PROGRAM "' --ascii < script.txt > output.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "corvane-play did not end within 20 s";
    const std::string output = ReadText(folder.path / "output.txt");
    for (const std::string& said :
         {std::string("Cannot load: 'fifo.sav' is not a regular file (such as a pipe or a device)."),
          std::string("Could not save the game: 'fifo.sav' is not a regular file"),
          std::string("Could not save the game: 'read-only.sav' is read-only."),
          "Could not save the game: the name '" + longName + "' is too long.",
          "Cannot load: the name '" + longName + "' is too long.",
          std::string("Could not save the game: there is no folder 'missing'.")}) {
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    }
    EXPECT_EQ(ReadText(folder.path / "read-only.sav"), "an older game\r\n");
    EXPECT_TRUE(fs::is_fifo(folder.path / "fifo.sav"));
}

// A PGN file is saved and loaded under the rules of the saved games: a link
// is followed to the file it names and stays, the replaced file keeps its
// permission bits, a read-only or other than regular target is refused and
// left as it was, nothing is left beside it, and every failure names why.
TEST(TerminalGame, PgnFilesAreSavedAndLoadedAsSavedGamesAre) {
    Folder folder;
    ASSERT_EQ(mkfifo((folder.path / "fifo.pgn").c_str(), 0600), 0);
    const std::string older = "an older game\n";
    WriteText(folder.path / "read-only.pgn", older);
    fs::permissions(folder.path / "read-only.pgn",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    WriteText(folder.path / "private.pgn", older);
    fs::permissions(folder.path / "private.pgn", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(folder.path / "games");
    WriteText(folder.path / "games" / "named.pgn", older);
    fs::create_symlink("games/named.pgn", folder.path / "link.pgn");
    fs::create_directory(folder.path / "folder.pgn");
    const std::string longName = std::string(300, 'n') + ".pgn";
    struct Case {
        std::string command;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"load fifo.pgn",
         "Cannot load: 'fifo.pgn' is not a regular file (such as a pipe or a device)."},
        {"save fifo.pgn", "Could not save the game: 'fifo.pgn' is not a regular file"},
        {"save read-only.pgn", "Could not save the game: 'read-only.pgn' is read-only."},
        {"load folder.pgn", "Cannot load: 'folder.pgn' is a folder, not a file."},
        {"save folder.pgn", "Could not save the game: 'folder.pgn' is a folder, not a file."},
        {"load none.pgn", "Cannot load: there is no file 'none.pgn'."},
        {"save " + longName, "Could not save the game: the name '" + longName + "' is too long."},
        {"load " + longName, "Cannot load: the name '" + longName + "' is too long."},
        {"save missing/game.pgn", "Could not save the game: there is no folder 'missing'."},
        {"save private.pgn", "Saved the game (0 half-moves) to 'private.pgn'."},
        {"save link.pgn", "Saved the game (0 half-moves) to 'link.pgn'."},
        {"load link.pgn", "Loaded game 1 of 1 from 'link.pgn'"},
    };
    std::string script;
    for (const Case& c : cases) {
        script += c.command + "\n";
    }
    // The limit ends a load that would wait for a writer of the FIFO.
    const Transcript run = Play(folder, script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const Case& c : cases) {
        EXPECT_NE(run.output.find(c.said), std::string::npos)
            << c.command << "\n" << c.said << "\n" << run.output;
    }
    EXPECT_TRUE(fs::is_fifo(folder.path / "fifo.pgn"));
    EXPECT_EQ(ReadText(folder.path / "read-only.pgn"), older);
    EXPECT_EQ(ReadText(folder.path / "private.pgn").substr(0, 7), "[Event ");
    EXPECT_EQ(fs::status(folder.path / "private.pgn").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(fs::is_symlink(folder.path / "link.pgn"));
    EXPECT_EQ(ReadText(folder.path / "games" / "named.pgn").substr(0, 7), "[Event ");
    // Only what the case made and the program's transcript: no temporary file.
    std::vector<std::string> names;
    for (const fs::path& within : {folder.path, folder.path / "games"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(within)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo.pgn", "folder.pgn", "games", "link.pgn",
                                               "named.pgn", "output.txt", "private.pgn",
                                               "read-only.pgn", "script.txt"}));
}

TEST(TerminalGame, NamesAFullDisk) {
    Folder folder;
    fs::create_directory(folder.path / "full");
    const std::string fill = "mount -t tmpfs -o size=64k tmpfs full || exit 97; "
                             "head -c 1048576 /dev/zero > full/fill 2>/dev/null; ";
    const std::string inFolder = "cd '" + folder.path.string() + "' && ";
    if (std::system((inFolder + "unshare -m sh -c '" + fill + "exit 0' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "no mount namespace for the case";
    }
    WriteText(folder.path / "script.txt", "save full/game.sav\nquit\n");
    const std::string command = inFolder + "unshare -m sh -c '" + fill + "exec \"$0\" --ascii' '" +
                                VELORIN_PLAY_PROGRAM "' < script.txt > output.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string output = ReadText(folder.path / "output.txt");
    EXPECT_NE(output.find("Could not save the game: there is no space left on the disk for "
                          "'full/game.sav'."),
              std::string::npos)
        << output;
}

TEST(TerminalGame, PlaysAMoveShowsTheAnswerAndTakesItBack) {
    VELORIN_NEEDS_MOVES();
    const Transcript run = Play("e2e4\nback\nboard\nquit\n");
    EXPECT_NE(run.output.find("You play e2e4.\n"), std::string::npos) << run.output;
    // The player's move is drawn with its two squares marked.
    EXPECT_NE(run.output.find(" 4  .  .  .  . [P] .  .  .  4\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" 2  P  P  P  P [.] P  P  P  2\n"), std::string::npos) << run.output;
    const std::size_t thinking = run.output.find("The computer is thinking...\n");
    const std::size_t answer = run.output.find("The computer plays ");
    ASSERT_NE(thinking, std::string::npos);
    ASSERT_NE(answer, std::string::npos);
    EXPECT_LT(thinking, answer);
    EXPECT_EQ(Count(run.output, "["), 4u) << "two marked moves";
    EXPECT_NE(run.output.find("Taken back: your last move and the computer's answer."),
              std::string::npos);
    EXPECT_EQ(LastBoard(run.output), InitialBoard);
}

TEST(TerminalGame, ComputerOpensWhenThePlayerTakesBlack) {
    VELORIN_NEEDS_MOVES();
    const Transcript run = Play("back\nquit\n", "--ascii --black --level=0");
    EXPECT_NE(run.output.find("The computer plays "), std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output, "["), 2u);
    // Only the computer's opening is recorded: there is no move of the player's to take back.
    EXPECT_NE(run.output.find("There is nothing to take back yet."), std::string::npos);
}

TEST(TerminalGame, SavesAndLoadsAGame) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    const Transcript run = Play(folder, "e2e4\nsave game.sav\nboard\nnew black 0\nload game.sav\n"
                                        "save again.sav\nback\nquit\n");
    EXPECT_NE(run.output.find("Saved the game (2 half-moves) to 'game.sav'."), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Loaded 'game.sav': 2 half-moves; you play white at strength 1."),
              std::string::npos);
    // The board after the load is the board that was saved.
    const std::size_t saved = run.output.find("Saved the game");
    const std::size_t started = run.output.find("New game: you play black");
    const std::size_t loaded = run.output.find("Loaded 'game.sav'");
    const std::size_t again = run.output.find("Saved the game (2 half-moves) to 'again.sav'.");
    ASSERT_NE(again, std::string::npos);
    const std::string boardSaved = LastBoard(run.output.substr(saved, started - saved));
    const std::string boardLoaded = LastBoard(run.output.substr(loaded, again - loaded));
    ASSERT_FALSE(boardSaved.empty());
    EXPECT_EQ(Unmarked(boardSaved), Unmarked(boardLoaded));
    // Loaded and saved again, the game is the same file; the history came along.
    const std::string file = ReadText(folder.path / "game.sav");
    EXPECT_EQ(file, ReadText(folder.path / "again.sav"));
    EXPECT_EQ(Count(file, "\r\n"), 3u + 151u * 3u);
    EXPECT_EQ(LastBoard(run.output), InitialBoard);
}

TEST(TerminalGame, PgnFilesFenAndDrawsByTheRules) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    WriteText(folder.path / "two.pgn",
              "[Event \"one\"]\n\n1. e4 e5 *\n\n[Event \"two\"]\n\n1. d4 {the second} d5 2. c4 *\n");
    WriteText(folder.path / "bad.PGN", "1. e4 e5 2. Ke3 *\n");
    const Transcript run = Play(folder,
                                "e2e4\nsave game.pgn\nnew\nload game.pgn\nfen\n"
                                "load two.pgn 2\nmoves\nload two.pgn 3\nload bad.PGN\n"
                                "load fen 4k3/8/8/8/8/8/3q4/4K3 w - - 0 30\nfen\ne1d2\nmoves\n"
                                "back\nload fen 8/8/8/8/8/8/8/8 w - -\nquit\n");
    const std::string pgn = ReadText(folder.path / "game.pgn");
    EXPECT_NE(pgn.find("[Black \"Corvane (strength 1)\"]\n[Result \"*\"]\n\n1. e4 "),
              std::string::npos)
        << pgn;
    EXPECT_NE(run.output.find("Loaded game 1 of 1 from 'game.pgn': 2 half-moves; you play white"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\n1. e4 "), std::string::npos);
    EXPECT_NE(run.output.find(" w KQkq "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Loaded game 2 of 2 from 'two.pgn': 3 half-moves; you play black"),
              std::string::npos);
    EXPECT_NE(run.output.find("1. d4 d5 2. c4"), std::string::npos);
    EXPECT_NE(run.output.find("Cannot load: 'two.pgn' holds 2 games, no game 3."),
              std::string::npos);
    EXPECT_NE(run.output.find("Cannot load: game 1 of 'bad.PGN' cannot be played: move 2 (white): "
                              "Ke3 is not a legal move. Nothing was changed."),
              std::string::npos);
    EXPECT_NE(run.output.find("> 4k3/8/8/8/8/8/3q4/4K3 w - - 0 30\n"), std::string::npos);
    EXPECT_NE(run.output.find("Draw: neither side has the pieces left to mate. Result: 1/2-1/2."),
              std::string::npos);
    EXPECT_NE(run.output.find("> 30. Kxd2 1/2-1/2\n"), std::string::npos);
    EXPECT_NE(run.output.find("Cannot start from that position: the start position is impossible: "
                              "white has no king."),
              std::string::npos);
}

TEST(TerminalGame, AsksBeforeUnsavedMovesAreLeftAndRedoesAndHints) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    const std::string ask = "Save the current game? It has moves that are not saved.";
    // Cancel stays; a bad answer is asked again; save FILE saves and goes on.
    const Transcript run = Play(folder, "e2e4\nnew\ncancel\nquit\nmaybe\nsave\n"
                                        "save kept.pgn\n");
    EXPECT_EQ(Count(run.output, ask), 2u) << run.output;
    EXPECT_NE(run.output.find("Nothing was changed; the game goes on."), std::string::npos);
    EXPECT_NE(run.output.find("Answer save FILE, no or cancel."), std::string::npos);
    EXPECT_NE(run.output.find("Give the file name: save FILE."), std::string::npos);
    EXPECT_NE(run.output.find("Saved the game (2 half-moves) to 'kept.pgn'."), std::string::npos);
    EXPECT_EQ(Count(run.output, "Goodbye."), 1u);
    EXPECT_NE(ReadText(folder.path / "kept.pgn").find("1. e4 "), std::string::npos);
    // Nothing is asked after a save, at a new game's start, or after the end of a game.
    const Transcript quiet = Play(folder, "e2e4\nsave g.sav\nnew\nquit\n");
    EXPECT_EQ(Count(quiet.output, ask), 0u) << quiet.output;
    // No goes on; redo plays the move taken back; a hint is a legal move and changes nothing.
    const Transcript redo = Play(folder, "e2e4\nback\nredo\nredo\nhint\nmoves\nnew\nno\nquit\n");
    EXPECT_EQ(Count(redo.output, "You play e2e4."), 2u) << redo.output;
    EXPECT_NE(redo.output.find("There is nothing to redo."), std::string::npos);
    EXPECT_NE(redo.output.find("Hint: "), std::string::npos);
    EXPECT_EQ(Count(redo.output, ask), 1u);
    EXPECT_EQ(Count(redo.output, "New game: you play white"), 2u);
    const std::size_t moves = redo.output.find("> 1. e4 ");
    ASSERT_NE(moves, std::string::npos) << redo.output;
    const std::string listed = redo.output.substr(moves, redo.output.find('\n', moves) - moves);
    EXPECT_EQ(listed.find(" 2. "), std::string::npos) << "the hint played nothing: " << listed;
}

TEST(TerminalGame, AFailedLoadKeepsTheGame) {
    VELORIN_NEEDS_MOVES();
    Folder folder;
    WriteText(folder.path / "broken.sav", "2\r\n0\r\n1\r\n");
    const Transcript run =
        Play(folder, "e2e4\nboard\nload broken.sav\nload nowhere.sav\nboard\nquit\n");
    const std::size_t failed = run.output.find("Cannot load: 'broken.sav' is not a saved game");
    ASSERT_NE(failed, std::string::npos) << run.output;
    EXPECT_EQ(LastBoard(run.output.substr(0, failed)), LastBoard(run.output));
}

TEST(TerminalGame, AnnouncesCheckAndExplainsRefusalsInCheck) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    WriteText(folder.path / "check.sav", SavedGame("4r2k/8/8/8/8/8/8/R3K3", 0));
    const Transcript run = Play(folder, "load check.sav\ne1e2\nb1b2\na1a7\ne1f1\nquit\n");
    EXPECT_NE(run.output.find("Check! Your king is attacked."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("e1e2 is refused: your king is in check"), std::string::npos);
    EXPECT_NE(run.output.find("There is no piece on b1. Your king is in check."),
              std::string::npos);
    EXPECT_NE(run.output.find("a1a7 is refused: your king is in check"), std::string::npos);
    EXPECT_NE(run.output.find("You play e1f1."), std::string::npos);
}

TEST(TerminalGame, NamesCastlingPromotionAndEnPassant) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    // The file keeps the castling rights; the king and rook stand on their home squares.
    WriteText(folder.path / "castle.sav", SavedGame("k7/8/8/8/8/8/8/4K2R", 0, 0, 0, 1));
    WriteText(folder.path / "promote.sav", SavedGame("k7/4P3/8/8/8/8/8/4K3", 0));
    // The computer's pawn has just made its double step next to the player's.
    WriteText(
        folder.path / "passant.sav",
        SavedGame({"k7/3p4/8/4P3/8/8/8/4K3", "k7/3p4/8/4P3/8/8/8/4K3", "k7/8/8/3pP3/8/8/8/4K3"}));
    const Transcript castle = Play(folder, "load castle.sav\ne1g1\nquit\n");
    EXPECT_NE(castle.output.find("You castle: e1g1."), std::string::npos) << castle.output;
    EXPECT_NE(castle.output.find(" 1  .  .  .  . [.] R [K] .  1\n"), std::string::npos)
        << castle.output;

    const Transcript promote = Play(folder, "load promote.sav\ne7e8\nquit\n");
    EXPECT_NE(promote.output.find("You play e7e8; your pawn becomes a queen."), std::string::npos)
        << promote.output;
    EXPECT_NE(promote.output.find(" 8  k  .  .  . [Q] .  .  .  8\n"), std::string::npos);

    const Transcript passant = Play(folder, "load passant.sav\ne5d6\nquit\n");
    EXPECT_NE(passant.output.find("You play e5d6, taking the computer's pawn en passant."),
              std::string::npos)
        << passant.output;
    EXPECT_NE(passant.output.find(" 5  .  .  .  . [.] .  .  .  5\n"), std::string::npos);
}

// A king that has moved and come back may not castle, in the game it moved in,
// after a refused load there, and in the game saved and loaded elsewhere.
TEST(TerminalGame, ALoadedGameKeepsTheCastlingRightsItLost) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    const std::string moves = "new white 0\ne2e4\ng1f3\nf1c4\ne1e2\ne2e1\n";
    const Transcript same =
        Play(folder, moves + "e1g1\nsave moved.sav\nload /dev/null\ne1g1\nquit\n");
    ASSERT_NE(same.output.find("You play e2e1."), std::string::npos) << same.output;
    ASSERT_NE(same.output.find("Saved the game (10 half-moves)"), std::string::npos) << same.output;
    ASSERT_NE(same.output.find("Nothing was changed."), std::string::npos) << same.output;
    EXPECT_EQ(Count(same.output, "The rules do not allow e1g1"), 2U) << same.output;
    EXPECT_EQ(same.output.find("You castle"), std::string::npos) << same.output;

    const Transcript loaded = Play(folder, "load moved.sav\ne1g1\nquit\n");
    ASSERT_NE(loaded.output.find("10 half-moves"), std::string::npos) << loaded.output;
    EXPECT_NE(loaded.output.find("The rules do not allow e1g1"), std::string::npos)
        << loaded.output;
    EXPECT_EQ(loaded.output.find("You castle"), std::string::npos) << loaded.output;
}

TEST(TerminalGame, EndsWhenTheComputerHasNoAcceptableMove) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    // The computer (to move after one half-move) is stalemated.
    WriteText(folder.path / "stuck.sav", SavedGame("k7/8/1Q6/8/8/8/8/4K3", 1));
    const Transcript run = Play(folder, "load stuck.sav\ne1e2\nback\ne1e2\nquit\n");
    EXPECT_NE(run.output.find("The computer is thinking..."), std::string::npos) << run.output;
    // Once after the load, once for the refused move, and once more after the
    // take-back and a king move, which leaves the stalemate as it was.
    EXPECT_EQ(Count(run.output, "Stalemate: the computer has no legal move and its king is not in"
                                " check. The game is drawn. Result: 1/2-1/2. Type back, new or load."),
              3u)
        << run.output;
    // The computer's search found no move: there was no answer to take back.
    EXPECT_NE(run.output.find("Taken back: your last move (the computer had made no answer)."),
              std::string::npos);
    EXPECT_NE(run.output.find("You play e1e2."), std::string::npos);
}

TEST(TerminalGame, EndsWhenThePlayerHasNoMove) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    // The computer, to move, mates along rank 1 with its rook.
    WriteText(folder.path / "mate.sav", SavedGame("2k4r/8/8/8/8/8/PP6/K7", 1, 0, 2));
    const Transcript run = Play(folder, "load mate.sav\na2a3\nquit\n");
    EXPECT_NE(run.output.find("The computer plays h8h1."), std::string::npos) << run.output;
    // Once after the mate, once more for the move tried after it.
    EXPECT_EQ(Count(run.output, "Checkmate: the computer wins. Result: 0-1. Type back, new or load."),
              2u)
        << run.output;
}

TEST(TerminalGame, EndsAtTheHistorysLastHalfMove) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    // Pawns on the board: kings alone would be a draw at once.
    WriteText(folder.path / "full.sav", SavedGame("k7/p7/8/8/8/8/P7/4K3", 500));
    WriteText(folder.path / "nearly.sav", SavedGame("k7/p7/8/8/8/8/P7/4K3", 499));
    const Transcript full = Play(folder, "load full.sav\ne1e2\nback\ne1e2\nquit\n");
    EXPECT_NE(full.output.find("Loaded 'full.sav': 500 half-moves"), std::string::npos)
        << full.output;
    // Said at the load, again for the move tried then, and once more when
    // the computer's answer after the take-back makes the last half-move.
    EXPECT_EQ(Count(full.output, "The game has reached 500 half-moves"), 3u) << full.output;
    EXPECT_NE(full.output.find("You play e1e2."), std::string::npos);

    // At 499 the computer makes the last half-move, which ends the game at
    // once; the player's next move (it would be 501) is told the end again.
    const Transcript nearly = Play(folder, "load nearly.sav\ne1e2\nquit\n");
    EXPECT_NE(nearly.output.find("The computer plays "), std::string::npos) << nearly.output;
    EXPECT_EQ(Count(nearly.output, "The game has reached 500 half-moves"), 2u) << nearly.output;
}

namespace {

// ComputerMoves lists the computer's moves a transcript reports, in order.
std::vector<std::string> ComputerMoves(const std::string& output) {
    std::vector<std::string> moves;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (const std::string intro : {"The computer plays ", "The computer castles: "}) {
            const std::size_t at = line.find(intro);
            if (at != std::string::npos) {
                moves.push_back(line.substr(at + intro.size(), 4));
            }
        }
    }
    return moves;
}

// UciBestMoves plays the game through the UCI adapter: after each prefix of
// the moves that leaves white to move, "go" must answer the computer's move.
std::vector<std::string> UciBestMoves(const std::vector<std::string>& game, int level) {
    std::string script = "setoption name Level value " + std::to_string(level) + "\n";
    std::string moves;
    for (std::size_t i = 0; i < game.size(); i += 2) {
        script += "position startpos" + (moves.empty() ? "" : " moves" + moves) + "\ngo\n";
        moves += " " + game[i];
        if (i + 1 < game.size()) {
            moves += " " + game[i + 1];
        }
    }
    script += "quit\n";
    std::vector<std::string> best =
        adaptertalk::LinesStarting(adaptertalk::Talk(script), "bestmove ");
    for (std::string& move : best) {
        move = move.substr(0, 4);
    }
    return best;
}

} // namespace

TEST(TerminalGame, BlackPlaysInRealCoordinatesAsTheUciAdapterDoes) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    for (int level : {0, 1, 2}) {
        Folder folder;
        // The computer (white) opens; the player answers e7e5, takes it back
        // and plays it again, saves, starts a new game, loads, and plays on.
        const Transcript run = Play(folder,
                                    "e7e5\nback\ne7e5\nsave game.sav\nnew white\nload game.sav\n"
                                    "b8c6\ng8f6\nmoves\nquit\n",
                                    "--ascii --black --level=" + std::to_string(level));
        EXPECT_NE(run.output.find("New game: you play black at strength " + std::to_string(level)),
                  std::string::npos);
        // Drawn from black's side.
        EXPECT_NE(run.output.find(BlackLabels + " 1  R  N  B  K  Q  B  N  R  1\n"),
                  std::string::npos)
            << run.output;
        const std::vector<std::string> computer = ComputerMoves(run.output);
        // The opening, its answer twice (before and after the take-back), and two more.
        ASSERT_EQ(computer.size(), 5u) << run.output;
        EXPECT_TRUE(computer[0][1] == '1' || computer[0][1] == '2') << computer[0];
        EXPECT_EQ(computer[1], computer[2]) << "the same answer after the take-back";
        EXPECT_NE(run.output.find("You play e7e5."), std::string::npos);
        EXPECT_NE(run.output.find("Taken back: your last move and the computer's answer."),
                  std::string::npos);
        EXPECT_NE(run.output.find("Loaded 'game.sav': 3 half-moves; you play black at strength " +
                                  std::to_string(level) + "."),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("You play b8c6."), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("You play g8f6."), std::string::npos) << run.output;
        // The same game through the UCI adapter gives the same moves.
        const std::vector<std::string> game = {computer[0], "e7e5", computer[2], "b8c6",
                                               computer[3], "g8f6", computer[4]};
        const std::vector<std::string> expected = {computer[0], computer[2], computer[3],
                                                   computer[4]};
        EXPECT_EQ(UciBestMoves(game, level), expected) << "level " << level;
        // The whole move list, rebuilt at the load, in standard algebraic notation.
        EXPECT_NE(run.output.find("> 1. "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(" e5 2. "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(" Nc6 3. "), std::string::npos) << run.output;
    }
}

TEST(TerminalGame, TellsHowTheGameEnded) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    // Placements from the player's side, the player to move (white here).
    WriteText(folder.path / "mate.sav", SavedGame("6k1/5ppp/8/8/8/8/8/R3K3", 0));
    WriteText(folder.path / "stalemate.sav", SavedGame("k7/8/8/1Q6/8/8/8/4K3", 0));
    WriteText(folder.path / "check.sav", SavedGame("6k1/8/8/8/8/8/8/R3K3", 0));
    // The computer's only legal answer to e2e4 is the en passant capture d4e3.
    WriteText(folder.path / "passant.sav", SavedGame("7k/5Q2/8/8/3p4/3B4/4P3/K7", 0));
    struct Case {
        const char* file;
        const char* move;
        const char* said;
    };
    const Case cases[] = {
        {"mate.sav", "a1a8", "Checkmate, you win! Result: 1-0. Type back, new or load."},
        {"stalemate.sav", "b5b6",
         "Stalemate: the computer has no legal move and its king is not in check."},
        {"passant.sav", "e2e4",
         "The computer has no move it may make: its only legal move is an en passant capture, "
         "which it does not make. The game ends."},
    };
    for (const Case& c : cases) {
        const Transcript run =
            Play(folder, std::string("load ") + c.file + "\n" + c.move + "\nback\nmoves\nquit\n");
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.file << "\n" << run.output;
        // There was no answer to take back.
        EXPECT_NE(run.output.find("Taken back: your last move (the computer had made no answer)."),
                  std::string::npos)
            << c.file;
        EXPECT_EQ(run.output.find("your last move and the computer's answer"), std::string::npos)
            << c.file;
        EXPECT_EQ(run.output.find("no acceptable move"), std::string::npos) << c.file;
    }
    // A check the player gives is announced, with the move in the list.
    const Transcript check = Play(folder, "load check.sav\na1a8\nmoves\nquit\n");
    EXPECT_NE(check.output.find("You play a1a8.\n"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("Check! The computer's king is attacked."), std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("1. Ra8+ "), std::string::npos) << check.output;
}

TEST(TerminalGame, LongAndControlLinesAreNotEchoed) {
    // A 10 MB line, an Up arrow and control bytes: a short answer each, and
    // the game goes on.
    const std::string huge(10 * 1024 * 1024, 'x');
    const Transcript run = Play(huge + "\n\x1b[A\n\x07\x08\x7f\nboard\nquit\n");
    EXPECT_LT(run.output.size(), 20000u);
    EXPECT_NE(run.output.find("That line is longer than 4096 characters ('xxxxxxxxxxxxxxxxxxxxxxxx"
                              "...'); nothing was done."),
              std::string::npos)
        << run.output.substr(0, 2000);
    EXPECT_EQ(Count(run.output, "That line holds control characters"), 2u);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.output.find('\x07'), std::string::npos);
    EXPECT_EQ(LastBoard(run.output), InitialBoard);
}

TEST(TerminalGame, KeepsItsTemporaryFilesPrivateAndRemovesThem) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    Folder folder;
    Folder scratch;
    WriteText(folder.path / "start.sav", SavedGame("4k3/8/8/8/8/8/8/4K3", 0));
    WriteText(folder.path / "broken.sav", "2\r\n0\r\n1\r\n");
    // A load keeps the current game aside in the private folder: under TMPDIR,
    // or elsewhere when TMPDIR is missing; nothing is left afterwards.
    for (const fs::path& tmpdir : {scratch.path, scratch.path / "missing"}) {
        for (const char* end : {"quit\n", ""}) {
            const Transcript run =
                Play(folder, std::string("e2e4\nload broken.sav\nno\nload start.sav\nno\n") + end,
                     "--ascii", "TMPDIR='" + tmpdir.string() + "'");
            EXPECT_NE(run.output.find("Loaded 'start.sav'"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("Cannot load: 'broken.sav' is not a saved game"),
                      std::string::npos);
            EXPECT_TRUE(fs::is_empty(scratch.path)) << tmpdir;
        }
    }
}

TEST(TerminalGame, WithoutAUsableTemporaryFolderBothProgramsSayWhy) {
    VELORIN_NEEDS_MOVES();
    VELORIN_NEEDS_LOAD();
    // Every temporary folder read-only, in a mount namespace of the case's own:
    // each is bound onto itself read-only, so that the programs under test,
    // which may lie below one of them, stay readable; the shell outside the
    // namespace writes the outputs.
    const std::string hide = "for d in /tmp /var/tmp /dev/shm; do mount --bind $d $d 2>/dev/null && "
                             "mount -o remount,bind,ro $d 2>/dev/null || exit 97; done; ";
    if (std::system(("unshare -m sh -c '" + hide + "exit 0' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "no mount namespace for the case";
    }
    Folder folder;
    WriteText(folder.path / "start.sav", SavedGame("4k3/8/8/8/8/8/8/4K3", 0));
    WriteText(folder.path / "play.txt", "load start.sav\nquit\n");
    WriteText(folder.path / "uci.txt", "position startpos\ngo\nquit\n");
    const auto inNamespace = [&](const std::string& program, const std::string& arguments,
                                 const std::string& input, const std::string& output) {
        return "cd '" + folder.path.string() + "' && " + Limited("unshare -m sh -c '") + hide +
               "TMPDIR=/nonexistent exec \"$0\" " + arguments + "' '" + program + "' < " + input +
               " > " + output;
    };
    for (const std::string& command : {inNamespace(VELORIN_PLAY_PROGRAM, "--ascii", "play.txt", "play-output.txt"),
                                       inNamespace(VELORIN_UCI_PROGRAM, "", "uci.txt", "uci-output.txt")}) {
        const int status = std::system(command.c_str());
        ExpectEndedInTime(status);
        ASSERT_EQ(status, 0);
    }
    const std::string play = ReadText(folder.path / "play-output.txt");
    EXPECT_NE(play.find("Cannot load: the current game could not be kept aside: no temporary "
                        "folder is usable (/nonexistent: No such file or directory; /tmp: "
                        "Read-only file system"),
              std::string::npos)
        << play;
    const std::string uci = ReadText(folder.path / "uci-output.txt");
    EXPECT_NE(uci.find("info string no temporary folder is usable (/nonexistent: No such file"),
              std::string::npos)
        << uci;
    // The game goes on: the adapter plays a legal move of its own choosing.
    EXPECT_EQ(uci.find("bestmove 0000"), std::string::npos) << uci;
    EXPECT_NE(uci.find("bestmove "), std::string::npos) << uci;
}
