// AdapterTalk: runs the built corvane-uci with a script of GUI commands on
// standard input and gives back its output lines.
#pragma once

#include <string>
#include <vector>

namespace adaptertalk {

// environment holds NAME=value settings for it, given to env(1).
std::vector<std::string> Talk(const std::string& script, const std::string& environment = "");

// Said: whether a line contains part.
bool Said(const std::vector<std::string>& lines, const std::string& part);

// LinesStarting: the lines that begin with prefix, the prefix cut off.
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines,
                                       const std::string& prefix);

// IndexOf: the index of the first line that begins with prefix, -1 when none does.
int IndexOf(const std::vector<std::string>& lines, const std::string& prefix);

} // namespace adaptertalk
