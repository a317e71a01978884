// corvane-adapter-bench: the adapter's time per move over whole games as a
// GUI sends them, beside the same games with every position handed to the
// engine afresh and beside the engine's search alone on the same positions,
// in this process, and beside the same games sent to the corvane-uci program
// through pipes as a GUI sends them (from writing the position command to
// reading the bestmove line). They run a whole game each in turn, and the best
// of the rounds counts for every move: run back to back on one position, a
// search finds what the one before left in the engine's tables.
//   corvane-adapter-bench [games] [plies] [level] [rounds] [corvane-uci]
// Each game: the adapter plays one side at the level, the other side plays
// legal moves chosen at random (seeded); colours alternate. The program is
// looked for beside this one when not named; without it that column is left out.
#include "ChessRules.h"
#include "EngineGame.h"
#include "LinkedEngine.h"
#include "MoveNotation.h"
#include "TempFiles.h"
#include "UciDriving.h"
#include "UciSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Total(const std::vector<double>& values) {
    double sum = 0.0;
    for (double value : values) {
        sum += value;
    }
    return sum;
}

using ucidrive::Go;
using ucidrive::PositionCommand;

// Record plays the game as a GUI would, the engine at level on one side and
// random legal moves (seeded) on the other, and gives its moves and the
// numbers of the half-moves before each of the engine's moves.
std::vector<std::string> Record(const frontend::EngineApi& api, int level, bool engineWhite,
                                unsigned seed, int plies, std::vector<std::size_t>& turns) {
    std::mt19937 random(seed);
    std::ostringstream out;
    uci::UciSession* session = uci::StartUci(api, out);
    uci::UciLine(*session, "setoption name Level value " + std::to_string(level));
    uci::ChessGame played = uci::NewGame(frontend::StartPosition(), frontend::StartPosition());
    std::vector<std::string> moves;
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<frontend::ChessMove> legal = frontend::LegalMoves(uci::Current(played));
        if (legal.empty()) {
            break;
        }
        frontend::ChessMove move = legal[random() % legal.size()];
        if (uci::Current(played).whiteToMove == engineWhite) {
            turns.push_back(moves.size());
            if (!frontend::ParseCoordinateMove(
                    Go(*session, out, PositionCommand(moves, moves.size())), move)) {
                break;
            }
        }
        std::string reason;
        uci::PlayChecked(played, move, reason);
        moves.push_back(frontend::CoordinateText(move));
    }
    uci::EndUci(session);
    return moves;
}

// Replay times the engine's moves of a recorded game: through one session as
// the game goes on (afresh false), or with ucinewgame before every position.
void Replay(const frontend::EngineApi& api, int level, const std::vector<std::string>& moves,
            const std::vector<std::size_t>& turns, bool afresh, std::vector<double>& best,
            int& differences) {
    std::ostringstream out;
    uci::UciSession* session = uci::StartUci(api, out);
    uci::UciLine(*session, "setoption name Level value " + std::to_string(level));
    for (std::size_t i = 0; i < turns.size(); ++i) {
        if (afresh) {
            uci::UciLine(*session, "ucinewgame");
        }
        const Clock::time_point start = Clock::now();
        const std::string move = Go(*session, out, PositionCommand(moves, turns[i]));
        best[i] = std::min(best[i], Since(start));
        differences += turns[i] < moves.size() && move != moves[turns[i]] ? 1 : 0;
    }
    uci::EndUci(session);
}

// UciProgram: corvane-uci run as a child with its input and output on pipes.
struct UciProgram {
    pid_t pid = -1;
    int toProgram = -1;
    int fromProgram = -1;
    std::string unread; // read from the program, not yet taken as lines
};

bool StartProgram(const std::string& path, UciProgram& program) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        return false;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        return false;
    }
    program.pid = pid;
    program.toProgram = in[1];
    program.fromProgram = out[0];
    return true;
}

bool Send(UciProgram& program, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t wrote = write(program.toProgram, text.data() + sent, text.size() - sent);
        if (wrote <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

// ReadUntil reads lines until one starts with the prefix and gives it; empty
// when the program ended first.
std::string ReadUntil(UciProgram& program, const std::string& prefix) {
    for (;;) {
        const std::size_t end = program.unread.find('\n');
        if (end != std::string::npos) {
            std::string line = program.unread.substr(0, end);
            program.unread.erase(0, end + 1);
            if (line.compare(0, prefix.size(), prefix) == 0) {
                return line;
            }
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(program.fromProgram, buffer, sizeof buffer);
        if (got <= 0) {
            return {};
        }
        program.unread.append(buffer, static_cast<std::size_t>(got));
    }
}

void EndProgram(UciProgram& program) {
    Send(program, "quit\n");
    close(program.toProgram);
    close(program.fromProgram);
    int status = 0;
    waitpid(program.pid, &status, 0);
}

// StartUciProgram starts the program and sets its level; one program plays
// every game of the run, as a GUI keeps one engine for a match.
void StartUciProgram(const std::string& path, int level, UciProgram& program) {
    if (!StartProgram(path, program) || !Send(program, "uci\n") ||
        ReadUntil(program, "uciok").empty() ||
        !Send(program, "setoption name Level value " + std::to_string(level) + "\n")) {
        std::fprintf(stderr, "adapter bench: %s does not answer as a UCI engine\n", path.c_str());
        std::exit(1);
    }
}

// StartPipedGame begins a game in the program.
void StartPipedGame(UciProgram& program) {
    if (!Send(program, "ucinewgame\nisready\n") || ReadUntil(program, "readyok").empty()) {
        std::fprintf(stderr, "adapter bench: the UCI program stopped answering\n");
        std::exit(1);
    }
}

// PipedMove times one move of the program as a GUI asks for it: position and
// go written together, the time taken until the bestmove line is read.
double PipedMove(UciProgram& program, const std::vector<std::string>& moves, std::size_t count,
                 int& differences) {
    const std::string command = PositionCommand(moves, count) + "\ngo\n";
    const Clock::time_point start = Clock::now();
    Send(program, command);
    const std::string line = ReadUntil(program, "bestmove ");
    const double took = Since(start);
    const std::string move = line.size() > 9 ? line.substr(9, line.find(' ', 9) - 9) : "";
    differences += count < moves.size() && move != moves[count] ? 1 : 0;
    return took;
}

// ProgramBeside: the path of corvane-uci beside this program, empty without one.
std::string ProgramBeside() {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        return {};
    }
    std::string path(self, static_cast<std::size_t>(length));
    path = path.substr(0, path.rfind('/') + 1) + "corvane-uci";
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

// SearchAlone hands every position over, untimed, and times the search
// only. With a program, each search is followed at once by the program's
// move in the same game, which it plays on from its last one as a GUI sends
// it: the two are timed back to back, move by move, so that the machine's
// changing load touches both alike.
void SearchAlone(const frontend::EngineApi& api, int level, const std::vector<std::string>& moves,
                 const std::vector<std::size_t>& turns, std::vector<double>& best,
                 UciProgram* program, std::vector<double>& piped, int& differences) {
    if (program != nullptr) {
        StartPipedGame(*program);
    }
    uci::ChessGame game = uci::NewGame(frontend::StartPosition(), frontend::StartPosition());
    std::size_t played = 0;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        for (; played < turns[i]; ++played) {
            frontend::ChessMove move;
            std::string reason;
            frontend::ParseCoordinateMove(moves[played], move);
            uci::PlayChecked(game, move, reason);
        }
        uci::EngineLink link;
        link.api = &api;
        link.level = level;
        std::string reason;
        if (!uci::HandOver(link, game, reason)) {
            std::fprintf(stderr, "adapter bench: %s\n", reason.c_str());
            std::exit(1);
        }
        const Clock::time_point start = Clock::now();
        api.ChessCompSearch();
        best[i] = std::min(best[i], Since(start));
        if (program != nullptr) {
            piped[i] = std::min(piped[i], PipedMove(*program, moves, turns[i], differences));
        }
    }
}

// Report prints the times of one way beside the search's: median and total,
// and how much longer than the search a move took, on the mean and the median.
void Report(const char* way, const std::vector<double>& times, const std::vector<double>& search) {
    std::vector<double> over;
    for (std::size_t i = 0; i < times.size() && i < search.size(); ++i) {
        over.push_back(times[i] - search[i]);
    }
    std::printf("  %-28s median %.3f ms, total %.3f s; over the search %.3f ms a move "
                "(median %.3f ms)\n",
                way, Median(times), Total(times) / 1000.0,
                over.empty() ? 0.0 : Total(over) / static_cast<double>(over.size()), Median(over));
}

} // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 6;
    const int plies = argc > 2 ? std::atoi(argv[2]) : 80;
    const int level = argc > 3 ? std::atoi(argv[3]) : 2;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 3;
    const std::string program = argc > 5 ? argv[5] : ProgramBeside();
    signal(SIGPIPE, SIG_IGN); // a program that ends early is told by the failed read
    UciProgram uciProgram;
    if (!program.empty()) {
        StartUciProgram(program, level, uciProgram);
    }
    frontend::SetTemporaryPrefix("corvane-adapter-bench-");
    const frontend::EngineApi api = frontend::LinkedEngineApi();
    std::vector<double> continued;
    std::vector<double> scratch;
    std::vector<double> search;
    std::vector<double> piped;
    int differences = 0;
    for (int game = 0; game < games; ++game) {
        std::vector<std::size_t> turns;
        const std::vector<std::string> moves =
            Record(api, level, game % 2 == 0, 1000u + static_cast<unsigned>(game), plies, turns);
        const double none = 1e9;
        std::vector<double> a(turns.size(), none);
        std::vector<double> b(turns.size(), none);
        std::vector<double> c(turns.size(), none);
        std::vector<double> d(turns.size(), none);
        // The three take turns, a whole game each, and the best of the rounds counts.
        for (int round = 0; round < rounds; ++round) {
            Replay(api, level, moves, turns, false, a, differences);
            Replay(api, level, moves, turns, true, b, differences);
            SearchAlone(api, level, moves, turns, c, program.empty() ? nullptr : &uciProgram, d,
                        differences);
        }
        continued.insert(continued.end(), a.begin(), a.end());
        scratch.insert(scratch.end(), b.begin(), b.end());
        search.insert(search.end(), c.begin(), c.end());
        if (!program.empty()) {
            piped.insert(piped.end(), d.begin(), d.end());
        }
    }
    if (!program.empty()) {
        EndProgram(uciProgram);
    }
    std::printf("%d games of up to %d plies, level %d, %zu moves of the adapter\n", games, plies,
                level, continued.size());
    Report("continued in this process:", continued, search);
    Report("handed over at every move:", scratch, search);
    if (!program.empty()) {
        Report("corvane-uci through pipes:", piped, search);
    }
    std::printf("  %-28s median %.3f ms, total %.3f s\n", "the engine's search alone:",
                Median(search), Total(search) / 1000.0);
    std::printf("  moves that differ from the recorded game: %d\n", differences);
    return differences == 0 ? 0 : 1;
}
