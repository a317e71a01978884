// CommandLine: a GUI's command line read a word at a time, so that a line of
// any length takes bounded memory: the words are handed out one by one, each
// cut at LongestWord characters, and nothing of the line is kept beyond the
// word being read.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace uci {

// LongestWord: the most characters of a word kept; the rest of it is skipped.
inline constexpr std::size_t LongestWord = 128;

// CommandLine: the input and whether the current line has ended.
struct CommandLine {
    std::istream* in = nullptr;
    bool ended = false;
};

// NextWord reads the line's next word (blanks, tabs, CRs, vertical tabs and
// form feeds separate words);
// false once the line has ended.
bool NextWord(CommandLine& line, std::string& word);

// SkipLine reads the rest of the line, its line end included.
void SkipLine(CommandLine& line);

// AtInputEnd: whether the input holds nothing more.
bool AtInputEnd(std::istream& in);

// ReadBoundedLine reads a whole line, keeping at most longest characters of
// it (the rest is read and dropped); false at the end of the input when
// nothing was read.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t longest);

// Excerpt: the beginning of a text of the GUI's, at most 40 characters, for
// a message that quotes it; "..." marks a cut.
std::string Excerpt(const std::string& text);

} // namespace uci
