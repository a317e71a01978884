// CommandInput: the reading of one line the player typed, a move in
// coordinate notation or a command, and the excerpts of bad input that are
// echoed back. Pure procedures, no engine calls.
#pragma once

#include "ChessPosition.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace terminal {

enum class CommandKind {
    Empty,   // a blank line
    Move,    // move is set; promotion holds a letter the player gave, or 0
    NewGame, // colourGiven / playerWhite and level (-1: keep) are set
    TakeBack,
    Save, // argument holds the file name
    Load, // argument holds the file name
    Board,
    Moves,
    Fen,  // show the position as FEN
    Hint, // the engine's move for the player
    Redo, // the move taken back, again
    Help,
    Quit,
    Invalid, // error holds the reason, for the player
};

struct Command {
    CommandKind kind = CommandKind::Empty;
    frontend::ChessMove move;
    std::string moveText; // the move as typed, for messages
    bool colourGiven = false;
    bool playerWhite = true;
    int level = -1;
    std::string argument;
    std::string error;
};

// ParseCommand reads one line: a move in coordinate notation ("e2e4",
// "e2-e4", "E2E4", with a promotion letter "e7e8q" or "e7e8=q") or one of the
// commands. Anything else gives Invalid with a message that says what is wrong.
Command ParseCommand(std::string_view line);

// Excerpt gives a short, printable excerpt of text for messages: at most a
// few characters, every byte that is not printable ASCII shown as '?', and
// "..." when text was cut.
std::string Excerpt(std::string_view text);

constexpr std::size_t LongestLine = 4096;

// ReadLine reads one line of at most LongestLine characters; the rest of a
// longer line is read and dropped, and tooLong tells so. False at the end of
// the input when nothing was read.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong);

} // namespace terminal
