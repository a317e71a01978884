// CommandInput: the player's lines.
#include "CommandInput.h"

#include "MoveNotation.h"
#include "Text.h"

#include <istream>
#include <vector>

namespace terminal {

namespace {

// Excerpt counts bytes against this limit: text of exactly 24 bytes is shown whole, and from 25 on
// it is cut and gets "...".
constexpr std::size_t ExcerptLength = 24;

// Only A to Z change, whatever the locale; every other byte, those of UTF-8 letters among them,
// passes through, so lowering never changes a length or an offset.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Takes any letter and not just a to h, so that LooksLikeMove also catches "i2i4" and ParseMove
// can name the bad square.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = Lower(c);
    }
    return lowered;
}

// The result is a view into text and must not outlive it. A line of blanks alone gives an empty
// view, and the carriage return of a CRLF line goes too.
std::string_view Trim(std::string_view text) {
    const std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    // Without this test substr would get npos as its start and throw.
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(blanks);
    // For " hint\r" first is 1 and last is 4, so 4 bytes are kept.
    return text.substr(first, last - first + 1);
}

// Splits at runs of blanks and tabs, so "new  black 2" gives three words. The words are views, so
// the text must outlive the vector.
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
        // Blanks at the end of the text leave start at its end with nothing read; no empty word is
        // added for them.
        if (at > start) {
            words.push_back(text.substr(start, at - start));
        }
    }
    return words;
}

// Starts from a fresh Command, so that a half-filled one, such as a move with only its origin
// read, never reaches the caller together with an error.
Command Invalid(std::string reason) {
    Command command;
    command.kind = CommandKind::Invalid;
    command.error = std::move(reason);
    return command;
}

// HasControlBytes: bytes below blank (tab aside) or DEL, as the arrow keys
// and other editing keys send when the terminal does not read them itself.
bool HasControlBytes(std::string_view text) {
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up is negative and would count as below 0x20; the
        // cast lets UTF-8 file names through.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

// LooksLikeMove: letter, digit, letter, digit, with an optional '-' in the
// middle, so that "e9e4" is reported as a bad square and not as an unknown
// command; rest is whatever follows.
bool LooksLikeMove(std::string_view word, std::string_view& from, std::string_view& to,
                   std::string_view& rest) {
    // The second square starts at index 2, or at 3 after a hyphen: "e7-e8q" gives from "e7", to
    // "e8" and rest "q".
    std::size_t toAt = 2;
    if (word.size() >= 3 && word[2] == '-') {
        toAt = 3;
    }
    // The length is tested first, so the indexes after it stay inside the word.
    if (word.size() < toAt + 2 || !IsLetter(word[0]) || !IsDigit(word[1]) ||
        !IsLetter(word[toAt]) || !IsDigit(word[toAt + 1])) {
        return false;
    }
    from = word.substr(0, 2);
    to = word.substr(toAt, 2);
    rest = word.substr(toAt + 2);
    return true;
}

// Reads the origin before the destination, so with two bad squares the first is reported. Both are
// lowered before parsing, and moveText is written from the parsed move: "E2-E4" is named "e2e4" in
// later messages.
Command ParseMove(std::string_view word, std::string_view fromText, std::string_view toText,
                  std::string_view rest) {
    Command command;
    const std::string shown = Excerpt(word);
    if (!frontend::ParseSquareName(LowerCase(fromText), command.move.from)) {
        return Invalid(
            Cat({"'", Excerpt(fromText), "' is not a square: files are a to h, ranks 1 to 8."}));
    }
    if (!frontend::ParseSquareName(LowerCase(toText), command.move.to)) {
        return Invalid(
            Cat({"'", Excerpt(toText), "' is not a square: files are a to h, ranks 1 to 8."}));
    }
    const std::string suffix = LowerCase(rest);
    if (!suffix.empty()) {
        // Both "q" and "=q" come down to "q". A lone "=" has length 1, stays as it is and is
        // refused below. The view points into suffix, which lives to the end of the function.
        const std::string_view letter =
            suffix.size() == 2 && suffix[0] == '=' ? std::string_view(suffix).substr(1) : suffix;
        // The letters r, b and n pass here; PromotionProblem in PlaySession.cpp refuses them with
        // a reason of its own, as it knows the position.
        if (letter.size() != 1 ||
            std::string_view("qrbn").find(letter[0]) == std::string_view::npos) {
            return Invalid(
                Cat({"'", shown,
                     "' is not a move: write the two squares, such as e2e4, and for a "
                     "pawn reaching the last rank at most the letter q, such as e7e8q."}));
        }
        command.move.promotion = letter[0];
    }
    command.kind = CommandKind::Move;
    command.moveText = frontend::CoordinateText(command.move);
    return command;
}

// Colour and strength may come in either order. What is left out keeps its default, colourGiven
// false or level -1, and PlayGame then takes the value of the current game: "new 2" changes only
// the strength.
Command ParseNewGame(const std::vector<std::string_view>& words) {
    Command command;
    command.kind = CommandKind::NewGame;
    bool levelGiven = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string word = LowerCase(words[i]);
        if (word == "white" || word == "w" || word == "black" || word == "b") {
            if (command.colourGiven) {
                return Invalid("new: give one colour at most, white or black.");
            }
            command.colourGiven = true;
            command.playerWhite = word[0] == 'w';
        } else if (word == "0" || word == "1" || word == "2") {
            // A second strength is refused even when it repeats the first, as in "new 1 1"; the
            // same holds for the colour above.
            if (levelGiven) {
                return Invalid("new: give one strength at most, 0, 1 or 2.");
            }
            levelGiven = true;
            command.level = word[0] - '0';
        } else {
            return Invalid(Cat({"new: '", Excerpt(words[i]),
                                "' is neither a colour (white, black) nor a strength (0, 1, 2)."}));
        }
    }
    return command;
}

// FileCommand takes as the file name the rest of the line after the command
// word, so that a name may hold blanks.
Command FileCommand(CommandKind kind, std::string_view name, std::string_view line,
                    std::string_view word) {
    // The line must be trimmed and begin with word, since the cut is by length alone: "save  my
    // game.sav" loses 4 bytes, then the blanks, and leaves "my game.sav".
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

std::string Excerpt(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < ExcerptLength; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        shown += byte >= 0x20 && byte < 0x7f ? text[i] : '?';
    }
    if (text.size() > ExcerptLength) {
        shown += "...";
    }
    return shown;
}

bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (;;) {
        // The result is kept as an int until it is compared, so that a byte 0xff is not taken for
        // the end of the input.
        const int next = in.get();
        if (next == std::char_traits<char>::eof()) {
            // A last line without a newline still counts as read; the call after it returns false.
            return any;
        }
        any = true;
        if (next == '\n') {
            return true;
        }
        if (line.size() < LongestLine) {
            line += static_cast<char>(next);
        } else {
            // The loop goes on to the newline, so the next call starts at a new line and not in
            // the middle of this one.
            tooLong = true;
        }
    }
}

Command ParseCommand(std::string_view line) {
    // Trimmed before the test, or the carriage return of a CRLF line would count as a control
    // character.
    if (HasControlBytes(Trim(line))) {
        return Invalid("That line holds control characters (arrow and editing keys are not read"
                       " here). Type a move such as e2e4, or help for the commands.");
    }
    const std::string_view text = Trim(line);
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) {
        return Command{};
    }
    const std::string_view first = words[0];
    const std::string name = LowerCase(first);

    std::string_view fromText;
    std::string_view toText;
    std::string_view rest;
    // Moves are tried before the commands. No command word has the form letter, digit, letter,
    // digit, so this order hides none.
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
    static constexpr Simple simple[] = {
        {"back", CommandKind::TakeBack},
        {"undo", CommandKind::TakeBack},
        {"takeback", CommandKind::TakeBack},
        {"board", CommandKind::Board},
        {"moves", CommandKind::Moves},
        {"fen", CommandKind::Fen},
        {"hint", CommandKind::Hint},
        {"redo", CommandKind::Redo},
        {"help", CommandKind::Help},
        {"?", CommandKind::Help},
        {"quit", CommandKind::Quit},
        {"exit", CommandKind::Quit},
    };
    for (const Simple& s : simple) {
        if (name == s.word) {
            if (words.size() > 1) {
                return Invalid(Cat({"'", Excerpt(first), "' takes no arguments."}));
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
        // Passes the trimmed text and not line, because FileCommand cuts the command word off by
        // its length from the start.
        return FileCommand(CommandKind::Save, "save", text, first);
    }
    if (name == "load") {
        return FileCommand(CommandKind::Load, "load", text, first);
    }
    return Invalid(Cat({"Unknown command '", Excerpt(first),
                        "'. Type a move such as e2e4, or help for the commands."}));
}

} // namespace terminal
