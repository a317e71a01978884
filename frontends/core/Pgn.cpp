// Pgn: writing and reading Portable Game Notation.
#include "Pgn.h"

#include "ChessRules.h"
#include "MoveNotation.h"
#include "PositionCheck.h"

namespace frontend {

namespace {

constexpr std::size_t LongestPgnLine = 79;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSymbolCharacter(char c) {
    // The dot and "*" are not in this set; ReadPgn accepts them itself when it gathers a token,
    // while a tag name ends at them.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) ||
           std::string_view("_+#=:-/").find(c) != std::string_view::npos;
}

bool IsResult(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

std::string Quoted(std::string_view value) {
    std::string quoted = "\"";
    for (char c : value) {
        // Quotes and backslashes get a backslash in front, which ReadTag takes off again.
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Wrapper puts tokens on lines of at most LongestPgnLine characters.
struct Wrapper {
    std::string text;
    // Characters since the last line break, blanks included.
    std::size_t lineLength = 0;
};

void AddToken(Wrapper& wrapper, const std::string& token) {
    // The 1 is the blank before the token. At length 75 "Nf3" still fits (75 + 1 + 3 = 79), "Nbd7"
    // would make 80 and opens a new line. A token longer than a whole line is not split but gets a
    // line of its own.
    if (wrapper.lineLength > 0 && wrapper.lineLength + 1 + token.size() > LongestPgnLine) {
        wrapper.text += '\n';
        wrapper.lineLength = 0;
    }
    if (wrapper.lineLength > 0) {
        wrapper.text += ' ';
        ++wrapper.lineLength;
    }
    wrapper.text += token;
    wrapper.lineLength += token.size();
}

// Reader walks the text of a file.
struct Reader {
    std::string_view text;
    std::size_t at = 0;
    int line = 1;
    std::size_t begin = 0; // after a UTF-8 mark
};

bool AtEnd(const Reader& reader) {
    return reader.at >= reader.text.size();
}

char Peek(const Reader& reader) {
    // There is no bounds check: callers must test AtEnd first, and the same holds for Advance,
    // which peeks.
    return reader.text[reader.at];
}

void Advance(Reader& reader) {
    // Line numbers in the error messages depend on every step going through Advance; moving the
    // position directly past a line break would lose count.
    if (Peek(reader) == '\n') {
        ++reader.line;
    }
    ++reader.at;
}

bool AtLineStart(const Reader& reader) {
    // The comparison with begin comes first, so the character before the text is never read, and a
    // line right after a UTF-8 mark counts as a line start.
    return reader.at == reader.begin || reader.text[reader.at - 1] == '\n';
}

void SkipToLineEnd(Reader& reader) {
    // The line break itself is left for the caller to pass.
    while (!AtEnd(reader) && Peek(reader) != '\n') {
        Advance(reader);
    }
}

// SkipSpaceAndComments passes over blanks, comments and escape lines.
bool SkipSpaceAndComments(Reader& reader, std::string& reason) {
    // True means the reader stands on a character that matters or at the end, so callers still
    // have to test AtEnd. False comes only from an unclosed brace comment.
    while (!AtEnd(reader)) {
        const char c = Peek(reader);
        // "%" opens an escape line only in the first column; elsewhere it is handed back like any
        // other character.
        if (c == '%' && AtLineStart(reader)) {
            SkipToLineEnd(reader);
        } else if (c == ';') {
            SkipToLineEnd(reader);
        } else if (c == '{') {
            // The opening line is kept because the reader is at the end of the text when the error
            // is written. Braces do not nest: the first "}" closes the comment.
            const int line = reader.line;
            while (!AtEnd(reader) && Peek(reader) != '}') {
                Advance(reader);
            }
            if (AtEnd(reader)) {
                reason = "a comment opened on line " + std::to_string(line) + " is never closed";
                return false;
            }
            Advance(reader);
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            Advance(reader);
        } else {
            return true;
        }
    }
    return true;
}

std::string AtLine(const Reader& reader) {
    return " (line " + std::to_string(reader.line) + ")";
}

bool ReadTag(Reader& reader, PgnTag& tag, std::string& reason) {
    // The reader must stand on the "[". Name and value are appended to, so the tag has to come in
    // empty.
    Advance(reader); // '['
    if (!SkipSpaceAndComments(reader, reason)) {
        return false;
    }
    while (!AtEnd(reader) && IsSymbolCharacter(Peek(reader))) {
        tag.name += Peek(reader);
        Advance(reader);
    }
    if (!SkipSpaceAndComments(reader, reason)) {
        return false;
    }
    if (tag.name.empty() || AtEnd(reader) || Peek(reader) != '"') {
        reason = "a tag pair is not a name and a quoted value" + AtLine(reader);
        return false;
    }
    Advance(reader);
    for (;;) {
        // A value must end on its own line; otherwise one missing quote would swallow the tags
        // after it.
        if (AtEnd(reader) || Peek(reader) == '\n') {
            reason = "the value of the tag " + tag.name + " has no closing quote" + AtLine(reader);
            return false;
        }
        char c = Peek(reader);
        Advance(reader);
        if (c == '"') {
            break;
        }
        // A backslash is dropped only before a quote or another backslash; before anything else it
        // stays part of the value.
        if (c == '\\' && !AtEnd(reader) && (Peek(reader) == '"' || Peek(reader) == '\\')) {
            c = Peek(reader);
            Advance(reader);
        }
        tag.value += c;
    }
    if (!SkipSpaceAndComments(reader, reason)) {
        return false;
    }
    if (AtEnd(reader) || Peek(reader) != ']') {
        reason = "the tag " + tag.name + " is not closed with ]" + AtLine(reader);
        return false;
    }
    Advance(reader);
    return true;
}

// SkipVariation passes over a variation, nested ones and comments included.
bool SkipVariation(Reader& reader, std::string& reason) {
    const int line = reader.line;
    int depth = 0;
    while (!AtEnd(reader)) {
        // Comments are skipped at each step, so a ")" inside braces does not count.
        if (!SkipSpaceAndComments(reader, reason)) {
            return false;
        }
        if (AtEnd(reader)) {
            break;
        }
        const char c = Peek(reader);
        Advance(reader);
        // The first character is the opening bracket itself, which brings the depth to 1. "(a (b)
        // c)" runs through 1, 2, 1 and ends at 0.
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return true;
        }
    }
    reason = "a variation opened on line " + std::to_string(line) + " is never closed";
    return false;
}

// MoveOfToken: the move a movetext symbol holds, without a move number in
// front ("12.", "12...", "12.e4") and the marks behind it; empty for a bare number.
std::string_view MoveOfToken(std::string_view token) {
    std::size_t at = 0;
    // "12.e4" loses digits and dot and gives "e4"; "12..." gives an empty view. "0-0" starts with
    // a digit but no dot follows, so it stays whole.
    while (at < token.size() && IsDigit(token[at])) {
        ++at;
    }
    if (at > 0 && at < token.size() && token[at] == '.') {
        while (at < token.size() && token[at] == '.') {
            ++at;
        }
        token = token.substr(at);
    } else if (at == token.size()) {
        return {}; // a number without its dot
    }
    // "+" and "#" are left on; the move readers strip them. The result is a view into the token
    // and lasts only as long as that does.
    while (!token.empty() && (token.back() == '!' || token.back() == '?')) {
        token.remove_suffix(1);
    }
    return token;
}

char PieceOfLetter(char c) {
    // Capitals only, so that the file letter in "bxc3" is not read as a bishop. Zero means no
    // piece letter.
    switch (c) {
    case 'K':
        return 'k';
    case 'Q':
        return 'q';
    case 'R':
        return 'r';
    case 'B':
        return 'b';
    case 'N':
        return 'n';
    default:
        return 0;
    }
}

std::string SideName(bool white) {
    return white ? "white" : "black";
}

} // namespace

std::string TagValue(const PgnGame& game, std::string_view name) {
    // The first tag of the name wins. A missing tag and an empty value look the same to the
    // caller.
    for (const PgnTag& tag : game.tags) {
        if (tag.name == name) {
            return tag.value;
        }
    }
    return {};
}

std::string PgnText(const PgnGame& game, int moveNumber, bool blackFirst) {
    std::string text;
    for (const PgnTag& tag : game.tags) {
        text += "[" + tag.name + " " + Quoted(tag.value) + "]\n";
    }
    text += "\n";
    Wrapper wrapper;
    bool white = !blackFirst;
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        // White's moves each get a number; black's gets one only when it opens the text. From move
        // 12 with black first, "e5" and "Nf3" come out as "12... e5 13. Nf3".
        if (white) {
            AddToken(wrapper, std::to_string(moveNumber) + ".");
        } else if (i == 0) {
            AddToken(wrapper, std::to_string(moveNumber) + "...");
        }
        AddToken(wrapper, game.moves[i]);
        if (!white) {
            ++moveNumber;
        }
        white = !white;
    }
    AddToken(wrapper, game.result);
    return text + wrapper.text + "\n\n";
}

bool ReadPgn(std::string_view text, std::vector<PgnGame>& games, std::string& reason) {
    // On failure the list keeps the games finished before the faulty place. A game ends at a
    // result token, at a tag that follows movetext, or at the end of the text.
    games.clear();
    Reader reader{text};
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        reader.at = 3; // a UTF-8 mark
        reader.begin = 3;
    }
    PgnGame game;
    bool open = false;      // a game has begun
    bool inMoves = false;   // its movetext has begun
    for (;;) {
        if (!SkipSpaceAndComments(reader, reason)) {
            return false;
        }
        if (AtEnd(reader)) {
            break;
        }
        const char c = Peek(reader);
        if (c == '[') {
            // Tags in a row belong to one game; only movetext in between makes the next "[" a new
            // one.
            if (inMoves) { // a game without its termination marker
                games.push_back(game);
                game = PgnGame{};
                inMoves = false;
            }
            PgnTag tag;
            if (!ReadTag(reader, tag, reason)) {
                return false;
            }
            game.tags.push_back(tag);
            open = true;
            continue;
        }
        if (c == '(') {
            // Variations leave no trace: only the main line reaches the game's moves.
            if (!SkipVariation(reader, reason)) {
                return false;
            }
            continue;
        }
        if (c == ')') {
            reason = "a ) closes no variation" + AtLine(reader);
            return false;
        }
        if (c == '$') {
            Advance(reader);
            if (AtEnd(reader) || !IsDigit(Peek(reader))) {
                reason = "a $ without its annotation number" + AtLine(reader);
                return false;
            }
            while (!AtEnd(reader) && IsDigit(Peek(reader))) {
                Advance(reader);
            }
            continue;
        }
        if (c == '.' || c == '!' || c == '?') {
            Advance(reader); // dots of a spaced "1 ." and marks written apart
            continue;
        }
        std::string token;
        // Dots and marks are gathered with the symbol, so "1.e4!" is one token and MoveOfToken
        // takes it apart.
        while (!AtEnd(reader) && (IsSymbolCharacter(Peek(reader)) || Peek(reader) == '.' ||
                                  Peek(reader) == '!' || Peek(reader) == '?' ||
                                  Peek(reader) == '*')) {
            token += Peek(reader);
            Advance(reader);
        }
        // Without this return the loop would meet the same character forever, because nothing has
        // consumed it.
        if (token.empty()) {
            reason = std::string("the character '") + c + "' belongs to no move" + AtLine(reader);
            return false;
        }
        // A bare move number already counts as movetext, even though it adds no move.
        open = true;
        inMoves = true;
        if (IsResult(token)) {
            game.result = token;
            games.push_back(game);
            game = PgnGame{};
            // With open cleared, blanks or comments after the last result do not add an empty
            // game.
            open = false;
            inMoves = false;
            continue;
        }
        const std::string_view move = MoveOfToken(token);
        if (!move.empty()) {
            game.moves.emplace_back(move);
        }
    }
    // A last game without a result token is kept, even one that holds only tags.
    if (open) {
        games.push_back(game);
    }
    return true;
}

bool ReadMoveLoosely(const ChessPosition& position, std::string_view text, ChessMove& move) {
    // The strict reading goes first. What it refuses is taken apart from the back: marks, "e.p.",
    // promotion, destination; then the piece letter in front, one separator, and what is left
    // names the origin.
    if (ParseSan(position, text, move)) {
        return true;
    }
    std::string token(text);
    while (!token.empty() && std::string_view("+#!?").find(token.back()) != std::string_view::npos) {
        token.pop_back();
    }
    if (token.size() > 4 && token.substr(token.size() - 4) == "e.p.") {
        token.resize(token.size() - 4);
    }
    char promotion = 0;
    // A move without promotion ends in its rank digit, so a letter here must be a promotion piece.
    // "e7e8q" gives 'Q', then 'q', and leaves "e7e8"; "e8=Q" loses its "=" as well.
    if (!token.empty() && !IsDigit(token.back())) {
        char letter = token.back();
        if (letter >= 'a' && letter <= 'z') {
            letter = static_cast<char>(letter - 'a' + 'A'); // "e7e8q" as coordinate moves write it
        }
        promotion = PieceOfLetter(letter);
        if (promotion == 0 || promotion == 'k') {
            return false;
        }
        token.pop_back();
        if (!token.empty() && token.back() == '=') {
            token.pop_back();
        }
    }
    ChessSquare to;
    if (token.size() < 2 || !ParseSquareName(token.substr(token.size() - 2), to)) {
        return false;
    }
    token.resize(token.size() - 2);
    char kind = 'p';
    // The destination is gone by now, so a bare "e4" leaves an empty token and stays a pawn move.
    if (!token.empty() && PieceOfLetter(token[0]) != 0) {
        kind = PieceOfLetter(token[0]);
        token.erase(0, 1);
    }
    if (!token.empty() && (token.back() == 'x' || token.back() == '-' || token.back() == ':')) {
        token.pop_back();
    }
    int fromFile = 0;
    int fromRank = 0;
    for (char c : token) {
        // The file must come before the rank, each at most once: "Ng1-f3" leaves "g1", file 7 and
        // rank 1, while "1g" is refused. Zero means not given and matches any origin.
        if (c >= 'a' && c <= 'h' && fromFile == 0 && fromRank == 0) {
            fromFile = c - 'a' + 1;
        } else if (c >= '1' && c <= '8' && fromRank == 0) {
            fromRank = c - '0';
        } else {
            return false;
        }
    }
    int found = 0;
    for (const ChessMove& candidate : LegalMoves(position)) {
        if (!SameSquare(candidate.to, to) ||
            PieceKind(PieceAt(position, candidate.from)) != kind ||
            (fromFile != 0 && candidate.from.file != fromFile) ||
            (fromRank != 0 && candidate.from.rank != fromRank)) {
            continue;
        }
        // A promotion without a named piece means the queen; otherwise "e7e8" would match four
        // candidates and fail as ambiguous. The second test below drops moves that do not promote
        // when the text names a piece.
        const char wanted = candidate.promotion == 0 ? 0 : (promotion == 0 ? 'q' : promotion);
        if (candidate.promotion != wanted || (promotion != 0 && candidate.promotion == 0)) {
            continue;
        }
        move = candidate;
        ++found;
    }
    // As in ParseSan, the move holds a usable answer only when exactly one candidate matched.
    return found == 1;
}

bool PlayPgn(const PgnGame& game, PlayedPgn& played, std::string& reason) {
    played = PlayedPgn{};
    ChessPosition start = StartPosition();
    const std::string fen = TagValue(game, "FEN");
    const std::string setUp = TagValue(game, "SetUp");
    // A FEN counts even without a SetUp tag; only SetUp "0" turns it off, and the game then starts
    // from the usual position.
    if (!fen.empty() && setUp != "0") {
        ChessPosition previous;
        if (!ParseFen(fen, start, previous) ||
            !FenCounters(fen, played.quietAtStart, played.moveNumberAtStart)) {
            reason = "the FEN '" + fen + "' is not a position";
            return false;
        }
        const std::string problem = PositionProblem(start);
        if (!problem.empty()) {
            reason = "the start position is impossible: " + problem;
            return false;
        }
        // The earlier position is handed on only when its squares differ from the start's.
        if (previous.square != start.square) {
            played.beforeStart = previous;
            played.hasBeforeStart = true;
        }
    } else if (setUp == "1") {
        reason = "the SetUp tag asks for a start position, but there is no FEN tag";
        return false;
    }
    // The start goes in first, so there is one position more than moves, and position i is the one
    // move i is played from. After a failure the moves read so far stay in played.
    played.positions.push_back(start);
    int moveNumber = played.moveNumberAtStart;
    for (const std::string& text : game.moves) {
        // This refers into the vector, and the push_back at the end of the loop may move its
        // storage. It must not be used after that, which is why next is a copy.
        const ChessPosition& position = played.positions.back();
        ChessMove move;
        if (!ReadMoveLoosely(position, text, move)) {
            // The legal moves only choose the wording: with none left, the text goes on after a
            // mate or stalemate.
            const std::vector<ChessMove> legal = LegalMoves(position);
            reason = "move " + std::to_string(moveNumber) + " (" + SideName(position.whiteToMove) +
                     "): " + text +
                     (legal.empty() ? " comes after the end of the game"
                                    : " is not a legal move");
            return false;
        }
        // The notation is written anew from the move, so "Ng1-f3" in the file is kept as "Nf3"
        // when no other knight reaches f3.
        played.san.push_back(SanText(position, move));
        played.moves.push_back(move);
        ChessPosition next = position;
        ApplyMove(next, move);
        if (next.whiteToMove) {
            ++moveNumber; // after black's move
        }
        played.positions.push_back(next);
    }
    return true;
}

} // namespace frontend
