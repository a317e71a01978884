// SavedGameFile: the shape check of a saved game file.
#include "SavedGameFile.h"

#include "Text.h"

#include <fstream>

namespace terminal {

namespace {

constexpr int LastHalfMove = 500;    // the engine's history holds half-moves 0..500
constexpr long BlockLines = 144 + 7; // one position and its state record per half-move

// ParseValue reads "-123" or "45": an optional minus sign and 1..6 digits,
// within the 16-bit range the engine's cells and records hold.
bool ParseValue(const std::string& text, int& value) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    // Refuses an empty line and a lone minus sign. Six digits at most keep magnitude within
    // 999999, so the sum below cannot overflow; leading zeros count, so "0000001" is refused.
    if (at == text.size() || text.size() - at > 6) {
        return false;
    }
    long magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (text[at] - '0');
    }
    const long signedValue = negative ? -magnitude : magnitude;
    // Six digits still allow values such as 40000, which fail here. The sign is applied first, so
    // -32768 passes and 32768 does not.
    if (signedValue < -32768 || signedValue > 32767) {
        return false;
    }
    value = static_cast<int>(signedValue);
    return true;
}

} // namespace

bool CheckSavedGame(const std::string& path, SavedGameHead& head, std::string& error) {
    // Opened in binary so that line ends arrive unchanged on every platform; the CR of a CR LF
    // pair is removed below.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot be opened for reading";
        return false;
    }
    long expectedLines = 3;
    long lineNumber = 0;
    std::string line;
    // Filled in place of head, so the caller's values stay unchanged when the check fails.
    SavedGameHead read;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        int value = 0;
        if (!ParseValue(line, value)) {
            error = Cat({"is not a saved game (line ", std::to_string(lineNumber),
                         " is not a whole number)"});
            return false;
        }
        // Stops at the first surplus line instead of reading on to the end of a long file.
        if (lineNumber > expectedLines) {
            error = Cat({"is not a saved game (it is longer than its ",
                         std::to_string(read.halfMoves), " half-moves need)"});
            return false;
        }
        if (lineNumber == 1) {
            if (value < 0 || value > LastHalfMove) {
                error = Cat({"is not a saved game (it claims ", std::to_string(value),
                             " half-moves; a game holds 0 to 500)"});
                return false;
            }
            read.halfMoves = value;
            // The starting position has a block too, hence value + 1: 0 half-moves need 3 + 151 =
            // 154 lines, 500 need 3 + 151 x 501 = 75654.
            expectedLines = 3 + BlockLines * (value + 1);
        } else if (lineNumber == 2) {
            read.colourFlag = value;
        } else if (lineNumber == 3) {
            read.level = value;
        }
    }
    // A read error also ends the loop, so it is tested before the line count; otherwise it would
    // be reported as a file that ends early.
    if (file.bad()) {
        error = "could not be read to its end";
        return false;
    }
    if (lineNumber < expectedLines) {
        error = lineNumber == 0
                    ? std::string("is empty, not a saved game")
                    : Cat({"is not a saved game (it ends early, after ", std::to_string(lineNumber),
                           " of ", std::to_string(expectedLines), " lines)"});
        return false;
    }
    head = read;
    return true;
}

} // namespace terminal
