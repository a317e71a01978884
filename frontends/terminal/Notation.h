// Notation: squares in coordinate notation (e2, e7e8), the engine's two square
// numberings, and the reading of one line the player typed. Pure procedures,
// no engine calls, so that the game's input handling is the same whatever
// drives it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace terminal {

// A square of the engine's board: files a..h are columns 1..8, ranks 1..8 are
// rows 1..8, row 1 being the player's home row at the bottom of the display.
struct Square {
    int column = 0;
    int row = 0;
};

// ParseSquare reads two characters such as "e2" (either case); false when they
// name no square of the board.
bool ParseSquare(std::string_view text, Square& square);

// SquareName writes a square as "e2".
std::string SquareName(Square square);

// InterfaceSquare gives the number the player-move calls take, 0..63.
std::int32_t InterfaceSquare(Square square);

// ComputerSquare turns a number the computer-move calls return, 1..64, into a
// square; false for a number outside 1..64.
bool ComputerSquare(std::int32_t number, Square& square);

enum class CommandKind {
    Empty,   // a blank line
    Move,    // from and to are set
    NewGame, // colourGiven / playerWhite and level (-1: keep) are set
    TakeBack,
    Save, // argument holds the file name
    Load, // argument holds the file name
    Board,
    Help,
    Quit,
    Invalid, // error holds the reason, for the player
};

struct Command {
    CommandKind kind = CommandKind::Empty;
    Square from;
    Square to;
    bool colourGiven = false;
    bool playerWhite = true;
    int level = -1;
    std::string argument;
    std::string error;
};

// ParseCommand reads one line: a move in coordinate notation ("e2e4",
// "e2-e4", "e7e8" or "e7e8q", since a pawn always becomes a queen) or one of
// the commands. Anything else gives Invalid with a message that says why.
Command ParseCommand(std::string_view line);

} // namespace terminal
