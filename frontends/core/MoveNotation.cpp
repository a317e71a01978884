// MoveNotation: coordinate notation and standard algebraic notation.
#include "MoveNotation.h"

#include "ChessRules.h"

#include <vector>

namespace frontend {

namespace {

// Files count from 1, so 5 gives 'e'. There is no range check: the caller must pass 1 to 8.
char FileLetter(int file) {
    return static_cast<char>('a' + file - 1);
}

char RankDigit(int rank) {
    return static_cast<char>('0' + rank);
}

// SanWithoutMark is the move's notation without the check or mate mark.
std::string SanWithoutMark(const ChessPosition& before, const ChessMove& move,
                           const std::vector<ChessMove>& legal) {
    // Castling is settled first because its notation has no piece letter or destination. A king
    // going from file 5 to file 7 gives "O-O", to file 3 "O-O-O".
    if (IsCastling(before, move)) {
        return move.to.file > move.from.file ? "O-O" : "O-O-O";
    }
    const char kind = PieceKind(PieceAt(before, move.from));
    const bool capture = CapturedPiece(before, move) != '.';
    std::string text;
    if (kind == 'p') {
        if (capture) {
            text += FileLetter(move.from.file);
        }
    } else {
        text += ColouredPiece(kind, true);
        // Disambiguation: by file when that tells the pieces apart, else by
        // rank, else by both.
        bool rival = false;
        bool sameFile = false;
        bool sameRank = false;
        // Only legal moves make a rival, so a pinned twin adds no letter. Knights on b1 and f3
        // that both reach d2 share neither file nor rank: "Nbd2". Rooks on a1 and a5 that both
        // reach a3 share the file: "R1a3". Queens on a1, a3 and c1 that all reach b2 share both
        // for the one on a1: "Qa1b2".
        for (const ChessMove& other : legal) {
            if (SameSquare(other.to, move.to) && !SameSquare(other.from, move.from) &&
                PieceKind(PieceAt(before, other.from)) == kind) {
                rival = true;
                sameFile = sameFile || other.from.file == move.from.file;
                sameRank = sameRank || other.from.rank == move.from.rank;
            }
        }
        if (rival && (!sameFile || sameRank)) {
            text += FileLetter(move.from.file);
        }
        if (rival && sameFile) {
            text += RankDigit(move.from.rank);
        }
    }
    if (capture) {
        text += 'x';
    }
    text += SquareName(move.to);
    if (kind == 'p' && (move.to.rank == 8 || move.to.rank == 1)) {
        text += '=';
        // A pawn move to the last rank without a promotion letter is written as a queen.
        text += ColouredPiece(move.promotion != 0 ? move.promotion : 'q', true);
    }
    return text;
}

std::string_view WithoutMarks(std::string_view text) {
    while (!text.empty() &&
           (text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

bool ParseSquareName(std::string_view text, ChessSquare& square) {
    // The length is tested first, so the two characters can be read; on failure the caller's
    // square is left as it was.
    if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') {
        return false;
    }
    square = {text[0] - 'a' + 1, text[1] - '0'};
    return true;
}

std::string SquareName(ChessSquare square) {
    return {FileLetter(square.file), RankDigit(square.rank)};
}

bool ParseCoordinateMove(std::string_view text, ChessMove& move) {
    if (text.size() != 4 && text.size() != 5) {
        return false;
    }
    // The move is read into a local and copied at the end, so a refused text leaves the caller's
    // move alone. Only the form is checked: "e2e4q" passes, since no position is known here.
    ChessMove read;
    if (!ParseSquareName(text.substr(0, 2), read.from) ||
        !ParseSquareName(text.substr(2, 2), read.to)) {
        return false;
    }
    if (text.size() == 5) {
        read.promotion = text[4];
        if (std::string_view("qrbn").find(read.promotion) == std::string_view::npos) {
            return false;
        }
    }
    move = read;
    return true;
}

std::string CoordinateText(const ChessMove& move) {
    std::string text = SquareName(move.from) + SquareName(move.to);
    if (move.promotion != 0) {
        text += move.promotion;
    }
    return text;
}

std::string SanText(const ChessPosition& before, const ChessMove& move) {
    std::string text = SanWithoutMark(before, move, LegalMoves(before));
    ChessPosition after = before;
    ApplyMove(after, move);
    // After the move the side to move is the opponent. Check without a legal answer is mate; a
    // stalemate gets no mark, as the king is not attacked.
    if (IsInCheck(after, after.whiteToMove)) {
        text += LegalMoves(after).empty() ? '#' : '+';
    }
    return text;
}

bool FindMoveBetween(const ChessPosition& before, const ChessPosition& after, ChessMove& move) {
    // Every move empties the square it starts from: only pieces whose square
    // changed are asked for their moves.
    std::vector<ChessMove> candidates;
    candidates.reserve(32);
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            const ChessSquare from{file, rank};
            if (PieceAt(before, from) != PieceAt(after, from)) {
                AddLegalMovesFrom(before, from, candidates);
            }
        }
    }
    for (const ChessMove& legal : candidates) {
        ChessPosition played = before;
        ApplyMove(played, legal);
        // Only the squares are compared, not the turn or other state. Four promotions on one
        // square differ in the piece that stands there, so "e8=Q" and "e8=N" are told apart.
        if (played.square == after.square) {
            move = legal;
            return true;
        }
    }
    return false;
}

bool SanBetween(const ChessPosition& before, const ChessPosition& after, std::string& san) {
    ChessMove move;
    if (!FindMoveBetween(before, after, move)) {
        return false;
    }
    san = SanText(before, move);
    return true;
}

bool ParseSan(const ChessPosition& position, std::string_view text, ChessMove& move) {
    // The marks go because the candidates below are written without them.
    std::string wanted(WithoutMarks(text));
    if (wanted == "0-0") {
        wanted = "O-O";
    } else if (wanted == "0-0-0") {
        wanted = "O-O-O";
    }
    const std::vector<ChessMove> legal = LegalMoves(position);
    int found = 0;
    // Nothing is parsed: each legal move is written out and compared with the text. A longer form
    // than needed, such as "Ngf3" where "Nf3" is enough, therefore matches nothing. The move may
    // be overwritten even when the count ends above one, so it counts only with a true result.
    for (const ChessMove& candidate : legal) {
        if (SanWithoutMark(position, candidate, legal) == wanted) {
            move = candidate;
            ++found;
        }
    }
    return found == 1;
}

std::string SanInLetters(std::string_view san, const std::string (&letters)[5]) {
    static constexpr std::string_view English = "KQRBN";
    std::string written;
    for (std::size_t i = 0; i < san.size(); ++i) {
        // The index in "KQRBN" is also the index in letters. Capitals alone match, so the file b
        // is never taken for a bishop.
        const std::size_t piece = English.find(san[i]);
        // A piece letter opens the move or follows "=" of a promotion.
        if (piece != std::string_view::npos && (i == 0 || san[i - 1] == '=')) {
            written += letters[piece];
        } else {
            written += san[i];
        }
    }
    return written;
}

} // namespace frontend
