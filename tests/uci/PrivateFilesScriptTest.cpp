// The adapter's private files under faults, through the built corvane-uci: a
// full TMPDIR, and a GUI that goes away (its end of the output pipe closed),
// with SIGPIPE in force and with SIGPIPE ignored.
#include "AdapterTalk.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Scratch: an empty folder of the case's own, removed afterwards.
struct Scratch {
    fs::path path;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "corvane-uci-faults-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::string ReadText(const fs::path& path) {
    return testfiles::ReadFileOr(path.string(), "");
}

// Ended: how a child ended, or why the test gave up on it.
struct Ended {
    bool inTime = false;
    int status = 0;
};

// WaitAtMost waits for the child up to the limit, then kills it.
Ended WaitAtMost(pid_t child, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    Ended ended;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(child, &ended.status, WNOHANG) == child) {
            ended.inTime = true;
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &ended.status, 0);
    return ended;
}

// GuiGoesAway starts the adapter with TMPDIR, lets it hand a position to the
// engine through a private file, waits for its bestmove, then closes the
// reading end of its output and sends isready (whose answer cannot be
// written), keeping its input open: only the failed write can end it.
Ended GuiGoesAway(const fs::path& tmpdir, bool ignoreSigpipe) {
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], 0);
        dup2(output[1], 1);
        close(input[1]);
        close(output[0]);
        setenv("TMPDIR", tmpdir.c_str(), 1);
        signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
        execl(VELORIN_UCI_PROGRAM, VELORIN_UCI_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    const auto send = [&input](const std::string& text) {
        return write(input[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    send("position startpos moves e2e4\ngo\n");
    std::string said;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (said.find("bestmove") == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd ready{output[0], POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[512];
            const ssize_t got = read(output[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            said.append(buffer, static_cast<std::size_t>(got));
        }
    }
    EXPECT_NE(said.find("bestmove"), std::string::npos) << said;
    close(output[0]);
    send("isready\nisready\n");
    const Ended ended = WaitAtMost(child, std::chrono::seconds(20));
    close(input[1]);
    return ended;
}

} // namespace

// A closed output pipe (the GUI gone) used to end the adapter by SIGPIPE and
// leave its private folder behind; with SIGPIPE ignored it wrote on into the
// void. Either way it ends quietly now, exit code 0, its folder removed.
TEST(UciPrivateFiles, AGuiThatGoesAwayEndsTheAdapterQuietlyAndLeavesNothing) {
    // The test writes to the adapter's input after it may have ended.
    const auto previous = signal(SIGPIPE, SIG_IGN);
    for (const bool ignoreSigpipe : {false, true}) {
        SCOPED_TRACE(ignoreSigpipe ? "SIGPIPE ignored" : "SIGPIPE in force");
        Scratch scratch;
        const Ended ended = GuiGoesAway(scratch.path, ignoreSigpipe);
        ASSERT_TRUE(ended.inTime) << "the adapter went on after its output was closed; killed";
        EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 0)
            << "status " << ended.status;
        EXPECT_TRUE(fs::is_empty(scratch.path));
    }
    signal(SIGPIPE, previous);
}

// With TMPDIR on a full file system the adapter used to play its own fallback
// move for the whole session. It makes its private folder in the next usable
// folder instead, and the engine searches, in UCI and in xboard mode.
TEST(UciPrivateFiles, AFullTmpdirGivesWayToTheNextFolder) {
    Scratch scratch;
    const fs::path full = scratch.path / "full";
    fs::create_directory(full);
    const std::string fill = "mount -t tmpfs -o size=64k tmpfs \"$0\" || exit 97; "
                             "head -c 1048576 /dev/zero > \"$0/fill\" 2>/dev/null; ";
    if (std::system(("unshare -m sh -c '" + fill + "exit 0' '" + full.string() + "' 2>/dev/null")
                        .c_str()) != 0) {
        GTEST_SKIP() << "no mount namespace for the case";
    }
    struct Protocol {
        const char* script;
        const char* answer;
    };
    const Protocol protocols[] = {
        {"position startpos moves e2e4\ngo\nposition startpos moves e2e4 e7e5 g1f3\ngo\nquit\n",
         "bestmove "},
        {"xboard\nprotover 2\nnew\nusermove e2e4\nquit\n", "move "},
    };
    for (const Protocol& protocol : protocols) {
        SCOPED_TRACE(protocol.script);
        std::ofstream(scratch.path / "script.txt", std::ios::binary) << protocol.script;
        const std::string command = "unshare -m sh -c '" + fill +
                                    "TMPDIR=\"$0\" exec \"$1\"' '" + full.string() +
                                    "' '" VELORIN_UCI_PROGRAM "' < '" +
                                    (scratch.path / "script.txt").string() + "' > '" +
                                    (scratch.path / "output.txt").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string output = ReadText(scratch.path / "output.txt");
        EXPECT_NE(output.find(protocol.answer), std::string::npos) << output;
        EXPECT_EQ(output.find("temporary"), std::string::npos) << output;
        EXPECT_EQ(output.find("the adapter plays"), std::string::npos) << output;
    }
}
