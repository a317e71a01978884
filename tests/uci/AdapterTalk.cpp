// AdapterTalk: the adapter run in a private folder of its own.
#include "AdapterTalk.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace adaptertalk {

namespace fs = std::filesystem;

// Runs the adapter program once per call and offers three searches over the lines it printed. Talk
// writes the script into a fresh folder, has a shell run the program there with its input and
// output redirected, reads the output back and removes the folder. A missing folder or a bad exit
// is recorded as a test failure and not thrown, so callers still get a vector, perhaps an empty
// one. Said, LinesStarting and IndexOf work on that vector and keep no state.
std::vector<std::string> Talk(const std::string& script, const std::string& environment) {
    std::string pattern = (fs::temp_directory_path() / "corvane-uci-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) {
        ADD_FAILURE() << "cannot make a folder for the adapter";
        return {};
    }
    const fs::path folder = made;
    { std::ofstream(folder / "script.txt", std::ios::binary) << script; }
    // The adapter ends at the end of its input; one that does not is ended after a minute.
    const std::string command = "cd '" + folder.string() + "' && env " + environment +
                                " timeout -k 5 60 '" VELORIN_UCI_PROGRAM "' < script.txt > output.txt 2>&1";
    const int status = std::system(command.c_str());
    // timeout exits with 124 when the time limit ran out, and with 137 (128 + 9) when it had to
    // send SIGKILL five seconds later.
    EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 124 || WEXITSTATUS(status) == 137))
        << "corvane-uci did not end within 60 s of its script; ended it";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
    std::ifstream output(folder / "output.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(output, line);) {
        lines.push_back(line);
    }
    // With an error code remove_all reports a failure there instead of throwing, so a failed
    // cleanup does not cost the caller its lines.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return lines;
}

bool Said(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> LinesStarting(const std::vector<std::string>& lines,
                                       const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // rfind from position 0 can match only at the start, so a long line is not searched
        // through.
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line.substr(prefix.size()));
        }
    }
    return found;
}

int IndexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace adaptertalk
