// Notation: squares, square numbers and the reading of the player's input.
#include "Notation.h"

#include "Text.h"

#include <cctype>
#include <vector>

namespace terminal {

namespace {

// Reads typed lines into Commands and converts squares between names, column and row pairs, and
// two numberings of the board. ParseCommand trims and splits the line, tries a move first, then
// the words without arguments, then new, save and load; a failure comes back as an Invalid command
// carrying its message. A Square counts columns and rows from 1, with a1 as column 1, row 1.
// InterfaceSquare numbers from 0 and ComputerSquare reads numbers from 1, both starting at a8 and
// running along each rank, so the two must not be mixed.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The cast is needed because the character functions are undefined for negative values, which a
// signed char can hold.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = Lower(c);
    }
    return lowered;
}

// Gives a view into text without the blanks at both ends, or an empty view when nothing else is
// there.
std::string_view Trim(std::string_view text) {
    const std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The words are views into text, so text must outlive them. Runs of blanks and tabs act as one
// separator.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') {
            ++at;
        }
        if (at > start) {
            words.push_back(text.substr(start, at - start));
        }
    }
    return words;
}

Command Invalid(std::string reason) {
    Command command;
    command.kind = CommandKind::Invalid;
    command.error = std::move(reason);
    return command;
}

// LooksLikeMove: letter, digit, letter, digit, with an optional '-' in the
// middle and an optional promotion letter, so that "e9e4" is reported as a bad
// square and not as an unknown command.
bool LooksLikeMove(std::string_view word, std::string_view& from, std::string_view& to,
                   std::string_view& rest) {
    // With a dash in the middle, as in "e2-e4", the second square starts one character later.
    std::size_t toAt = 2;
    if (word.size() >= 3 && word[2] == '-') {
        toAt = 3;
    }
    // The length test comes first and keeps the indexing within the word.
    if (word.size() < toAt + 2 || !IsLetter(word[0]) || !IsDigit(word[1]) ||
        !IsLetter(word[toAt]) || !IsDigit(word[toAt + 1])) {
        return false;
    }
    from = word.substr(0, 2);
    to = word.substr(toAt, 2);
    rest = word.substr(toAt + 2);
    return true;
}

Command ParseMove(std::string_view word, std::string_view fromText, std::string_view toText,
                  std::string_view rest) {
    Command command;
    // The pattern test lets any letter and digit through, so "e9" gets this far and is refused
    // here with a message about the square.
    if (!ParseSquare(fromText, command.from)) {
        return Invalid(Cat({"'", fromText, "' is not a square: files are a to h, ranks 1 to 8."}));
    }
    if (!ParseSquare(toText, command.to)) {
        return Invalid(Cat({"'", toText, "' is not a square: files are a to h, ranks 1 to 8."}));
    }
    // The suffix is checked but not stored: "e7e8", "e7e8q" and "e7e8=Q" all give the same
    // command.
    if (!rest.empty()) {
        const std::string suffix = LowerCase(rest);
        if (suffix != "q" && suffix != "=q") {
            return Invalid(Cat({"'", word,
                                "': a pawn always becomes a queen; write the move without a"
                                " piece letter or with q."}));
        }
    }
    command.kind = CommandKind::Move;
    return command;
}

// Reading starts after the word new itself. Colour and strength may come in any order, and a later
// word replaces an earlier one of its sort: "new white black" gives black.
Command ParseNewGame(const std::vector<std::string_view>& words) {
    Command command;
    command.kind = CommandKind::NewGame;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string word = LowerCase(words[i]);
        if (word == "white" || word == "w") {
            command.colourGiven = true;
            command.playerWhite = true;
        } else if (word == "black" || word == "b") {
            command.colourGiven = true;
            command.playerWhite = false;
        } else if (word == "0" || word == "1" || word == "2") {
            command.level = word[0] - '0';
        } else {
            return Invalid(Cat({"new: '", words[i],
                                "' is neither a colour (white, black) nor a strength (0, 1, 2)."}));
        }
    }
    return command;
}

// FileCommand takes as the file name the rest of the line after the command
// word, so that a name may hold blanks.
Command FileCommand(CommandKind kind, std::string_view name, std::string_view line,
                    std::string_view word) {
    // Skips the command word by its length, so line must start with it. Blanks inside the name are
    // kept, those around it dropped.
    const std::string_view argument = Trim(line.substr(word.size()));
    if (argument.empty()) {
        return Invalid(Cat({name, ": give a file name, for instance '", name, " game.sav'."}));
    }
    Command command;
    command.kind = kind;
    command.argument = std::string(argument);
    return command;
}

} // namespace

// Takes the file letter in either case. On failure square is left untouched.
bool ParseSquare(std::string_view text, Square& square) {
    if (text.size() != 2) {
        return false;
    }
    const char file = Lower(text[0]);
    const char rank = text[1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') {
        return false;
    }
    // For "e2" this gives column 5 and row 2.
    square.column = file - 'a' + 1;
    square.row = rank - '0';
    return true;
}

// The reverse of ParseSquare, with the file in lower case. Column and row must both lie in 1 to 8,
// as nothing is checked here.
std::string SquareName(Square square) {
    std::string name;
    name += static_cast<char>('a' + square.column - 1);
    name += static_cast<char>('0' + square.row);
    return name;
}

std::int32_t InterfaceSquare(Square square) {
    // Counts from 0 at a8 along each rank down to 63 at h1. For e2, column 5 and row 2, it gives
    // (8 - 2) * 8 + 5 - 1 = 52.
    return static_cast<std::int32_t>((8 - square.row) * 8 + square.column - 1);
}

// Reads numbers from 1 at a8 to 64 at h1, one more than InterfaceSquare gives for the same square.
// A number outside that range gives false and leaves square as it was.
bool ComputerSquare(std::int32_t number, Square& square) {
    if (number < 1 || number > 64) {
        return false;
    }
    // Going to a count from 0 first makes the division work at the edge of a rank: 53 becomes 52,
    // giving column 52 % 8 + 1 = 5 and row 8 - 52 / 8 = 2, which is e2.
    square.column = static_cast<int>((number - 1) % 8) + 1;
    square.row = 8 - static_cast<int>((number - 1) / 8);
    return true;
}

Command ParseCommand(std::string_view line) {
    const std::string_view text = Trim(line);
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) {
        // A blank line gives a default Command and no error.
        return Command{};
    }
    const std::string_view first = words[0];
    const std::string name = LowerCase(first);

    std::string_view fromText;
    std::string_view toText;
    std::string_view rest;
    // No command word has a digit in second place, so trying moves first cannot hide one.
    if (LooksLikeMove(first, fromText, toText, rest)) {
        if (words.size() > 1) {
            return Invalid("Give one move at a time, for instance 'e2e4'.");
        }
        return ParseMove(first, fromText, toText, rest);
    }

    struct Simple {
        const char* word;
        CommandKind kind;
    };
    // Several words may share a kind; a new word without arguments needs just an entry here.
    static constexpr Simple simple[] = {
        {"back", CommandKind::TakeBack},     {"undo", CommandKind::TakeBack},
        {"takeback", CommandKind::TakeBack}, {"board", CommandKind::Board},
        {"help", CommandKind::Help},         {"?", CommandKind::Help},
        {"quit", CommandKind::Quit},         {"exit", CommandKind::Quit},
    };
    for (const Simple& s : simple) {
        if (name == s.word) {
            // Extra words are refused rather than ignored, so "quit now" does not quit.
            if (words.size() > 1) {
                return Invalid(Cat({"'", first, "' takes no arguments."}));
            }
            Command command;
            command.kind = s.kind;
            return command;
        }
    }
    if (name == "new") {
        return ParseNewGame(words);
    }
    if (name == "save") {
        // The trimmed text is passed because the command word must be at its start for the file
        // name to be cut out correctly.
        return FileCommand(CommandKind::Save, "save", text, first);
    }
    if (name == "load") {
        return FileCommand(CommandKind::Load, "load", text, first);
    }
    return Invalid(Cat(
        {"Unknown command '", first, "'. Type a move such as e2e4, or help for the commands."}));
}

} // namespace terminal
