// CommandLine: words of a line read one at a time from the input.
#include "CommandLine.h"

namespace uci {

namespace {

constexpr std::size_t LongestExcerpt = 40;

// IsBlank: the white space that separates words, as stream extraction has it.
bool IsBlank(int c) {
    // The newline is missing here because NextWord takes it first, as the end of the line.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

bool NextWord(CommandLine& line, std::string& word) {
    word.clear();
    if (line.ended) {
        return false;
    }
    // Works on the buffer because >> would skip a newline as white space and lose the line's end.
    std::streambuf* input = line.in->rdbuf();
    for (;;) {
        const int c = input->sbumpc();
        if (c == std::char_traits<char>::eof() || c == '\n') {
            line.ended = true;
            if (c == std::char_traits<char>::eof()) {
                // sbumpc leaves the stream's state alone, so the end is recorded by hand.
                line.in->setstate(std::ios::eofbit);
            }
            // A word touching the line end still counts; the next call returns false through
            // ended.
            return !word.empty();
        }
        if (IsBlank(c)) {
            if (!word.empty()) {
                return true;
            }
        } else if (word.size() < LongestWord) {
            word += static_cast<char>(c);
        }
    }
}

void SkipLine(CommandLine& line) {
    std::string word;
    // Reads nothing once ended is set, so the following line stays intact.
    while (NextWord(line, word)) {
    }
}

bool AtInputEnd(std::istream& in) {
    // sgetc peeks without consuming, but may wait for input.
    return in.rdbuf()->sgetc() == std::char_traits<char>::eof();
}

bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t longest) {
    line.clear();
    std::streambuf* input = in.rdbuf();
    bool read = false;
    for (;;) {
        const int c = input->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return read;
        }
        // Set before the newline test, so an empty line differs from the end of input.
        read = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < longest) {
            line += static_cast<char>(c);
        }
    }
}

std::string Excerpt(const std::string& text) {
    if (text.size() <= LongestExcerpt) {
        return text;
    }
    return text.substr(0, LongestExcerpt) + "...";
}

} // namespace uci
