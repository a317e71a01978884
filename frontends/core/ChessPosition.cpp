// ChessPosition: the real game's board and its moves.
#include "ChessPosition.h"

namespace frontend {

namespace {

// ClearRightsAt ends the castling right whose rook or king stands on the square.
void ClearRightsAt(ChessPosition& position, ChessSquare square) {
    // The e-file is the king's home, so a square there passes both file tests of its rank and ends
    // both rights of that colour, while a corner ends one. The piece itself is not looked at: once
    // a move has left or reached a home square, the king or rook that belonged there has moved or
    // been taken.
    const bool kingFile = square.file == 5;
    if (square.rank == 1 && (kingFile || square.file == 8)) {
        position.whiteKingSide = false;
    }
    if (square.rank == 1 && (kingFile || square.file == 1)) {
        position.whiteQueenSide = false;
    }
    if (square.rank == 8 && (kingFile || square.file == 8)) {
        position.blackKingSide = false;
    }
    if (square.rank == 8 && (kingFile || square.file == 1)) {
        position.blackQueenSide = false;
    }
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
}

} // namespace

// A promotion of 0 and one of 'q' compare as different here, although ApplyMove makes a queen of
// both on the last rank.
bool SameMove(const ChessMove& a, const ChessMove& b) {
    return SameSquare(a.from, b.from) && SameSquare(a.to, b.to) && a.promotion == b.promotion;
}

ChessPosition StartPosition() {
    ChessPosition position;
    ChessPosition unused;
    // The en passant field is "-", so ParseFen gives the same position twice and the second can be
    // dropped.
    ParseFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", position, unused);
    return position;
}

ChessPosition EmptyPosition() {
    ChessPosition position;
    position.square.fill('.');
    // The struct's defaults grant all four rights, so they must be cleared here; ParseFen relies
    // on it, as it only ever switches rights on.
    position.whiteKingSide = position.whiteQueenSide = false;
    position.blackKingSide = position.blackQueenSide = false;
    return position;
}

bool ParseFen(std::string_view fen, ChessPosition& position, ChessPosition& previous) {
    // Everything is read into a local and the two outputs are assigned at the very end, so a false
    // return leaves the caller's positions untouched.
    ChessPosition read = EmptyPosition();
    std::size_t at = 0;
    SkipBlanks(fen, at);
    int rank = 8;
    int file = 1;
    for (; at < fen.size() && fen[at] != ' '; ++at) {
        const char c = fen[at];
        if (c == '/') {
            // file is the next file to fill, so 9 means a full rank. A slash is accepted only
            // after a full rank, and not after rank 1.
            if (file != 9 || rank == 1) {
                return false;
            }
            --rank;
            file = 1;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            // After "pppp" file is 5: a following "4" brings it to 9, a full rank, while "5" would
            // give 10 and is refused.
            if (file > 9) {
                return false;
            }
        } else if (std::string_view("pnbrqkPNBRQK").find(c) != std::string_view::npos) {
            // Must come before PutPiece: file 9 would index the a-file of the next rank, and on
            // rank 8 index 64, past the end of the array.
            if (file > 8) {
                return false;
            }
            PutPiece(read, {file++, rank}, c);
        } else {
            return false;
        }
    }
    if (rank != 1 || file != 9) {
        return false;
    }
    SkipBlanks(fen, at);
    if (at >= fen.size() || (fen[at] != 'w' && fen[at] != 'b')) {
        return false;
    }
    read.whiteToMove = fen[at] == 'w';
    ++at;
    // Castling rights, "-" for none.
    SkipBlanks(fen, at);
    // A FEN that ends after the side to move is accepted: the loop then does not run and no right
    // is granted.
    for (; at < fen.size() && fen[at] != ' '; ++at) {
        switch (fen[at]) {
        case 'K':
            read.whiteKingSide = true;
            break;
        case 'Q':
            read.whiteQueenSide = true;
            break;
        case 'k':
            read.blackKingSide = true;
            break;
        case 'q':
            read.blackQueenSide = true;
            break;
        case '-':
            break;
        default:
            return false;
        }
    }
    // En passant square: the pawn that has just moved two squares goes back.
    ChessPosition before = read;
    SkipBlanks(fen, at);
    // A "-", a missing field or any other text is passed over without failing, and before then
    // stays equal to read.
    if (at + 1 < fen.size() && fen[at] >= 'a' && fen[at] <= 'h' &&
        (fen[at + 1] == '3' || fen[at + 1] == '6')) {
        const int epFile = fen[at] - 'a' + 1;
        // The field names the square passed over: "e3" means a white pawn now on e4 that came from
        // e2, "e6" a black one on e5 from e7.
        const bool whitePawnMoved = fen[at + 1] == '3';
        const ChessSquare landed{epFile, whitePawnMoved ? 4 : 5};
        const ChessSquare started{epFile, whitePawnMoved ? 2 : 7};
        const char pawn = whitePawnMoved ? 'P' : 'p';
        if (PieceAt(read, landed) == pawn && PieceAt(read, started) == '.') {
            PutPiece(before, landed, '.');
            PutPiece(before, started, pawn);
            before.whiteToMove = whitePawnMoved;
            // Only the pawn's opponent can take en passant, so the file is recorded just when that
            // side is to move.
            if (read.whiteToMove != whitePawnMoved) {
                read.enPassantFile = epFile;
            }
        }
    }
    position = read;
    previous = before;
    return true;
}

std::string FenText(const ChessPosition& position, int quiet, int moveNumber) {
    std::string fen;
    for (int rank = 8; rank >= 1; --rank) {
        int empty = 0;
        for (int file = 1; file <= 8; ++file) {
            const char piece = PieceAt(position, {file, rank});
            if (piece == '.') {
                ++empty;
                continue;
            }
            // The run of empty squares has to be written before the piece that ends it: a lone
            // white pawn on e4 gives "4P3".
            if (empty > 0) {
                fen += static_cast<char>('0' + empty);
                empty = 0;
            }
            fen += piece;
        }
        if (empty > 0) {
            fen += static_cast<char>('0' + empty);
        }
        if (rank > 1) {
            fen += '/';
        }
    }
    fen += position.whiteToMove ? " w " : " b ";
    const std::size_t rights = fen.size();
    if (position.whiteKingSide) {
        fen += 'K';
    }
    if (position.whiteQueenSide) {
        fen += 'Q';
    }
    if (position.blackKingSide) {
        fen += 'k';
    }
    if (position.blackQueenSide) {
        fen += 'q';
    }
    if (fen.size() == rights) {
        fen += '-';
    }
    fen += ' ';
    if (position.enPassantFile != 0) {
        fen += static_cast<char>('a' + position.enPassantFile - 1);
        // The side to move is the one that did not make the double step, so white to move puts the
        // square behind a black pawn, on rank 6.
        fen += position.whiteToMove ? '6' : '3';
    } else {
        fen += '-';
    }
    // Appended piece by piece: GCC 12 warns falsely on "literal" + string.
    fen += ' ';
    fen += std::to_string(quiet);
    fen += ' ';
    fen += std::to_string(moveNumber);
    return fen;
}

bool FenCounters(std::string_view fen, int& quiet, int& moveNumber) {
    quiet = 0;
    moveNumber = 1;
    std::size_t at = 0;
    for (int field = 0; field < 4; ++field) {
        SkipBlanks(fen, at);
        while (at < fen.size() && fen[at] != ' ' && fen[at] != '\t') {
            ++at;
        }
    }
    int* counts[] = {&quiet, &moveNumber};
    for (int* count : counts) {
        SkipBlanks(fen, at);
        if (at >= fen.size()) {
            return true;
        }
        int value = 0;
        int digits = 0;
        // Six digits keep value at 999999 or less, well inside an int; a seventh digit is left
        // unread and fails the test below.
        while (at < fen.size() && fen[at] >= '0' && fen[at] <= '9' && digits < 6) {
            value = value * 10 + (fen[at++] - '0');
            ++digits;
        }
        if (digits == 0 || (at < fen.size() && fen[at] != ' ' && fen[at] != '\t')) {
            return false;
        }
        *count = value;
    }
    SkipBlanks(fen, at);
    // Text after the sixth field and a move number of 0 are refused. The outputs may already hold
    // the values read by then, so they mean nothing after false.
    return at == fen.size() && moveNumber >= 1;
}

void KeepPossibleRights(ChessPosition& position) {
    auto at = [&position](int file, int rank, char piece) {
        return PieceAt(position, {file, rank}) == piece;
    };
    position.whiteKingSide = position.whiteKingSide && at(5, 1, 'K') && at(8, 1, 'R');
    position.whiteQueenSide = position.whiteQueenSide && at(5, 1, 'K') && at(1, 1, 'R');
    position.blackKingSide = position.blackKingSide && at(5, 8, 'k') && at(8, 8, 'r');
    position.blackQueenSide = position.blackQueenSide && at(5, 8, 'k') && at(1, 8, 'r');
}

bool ApplyMove(ChessPosition& position, const ChessMove& move) {
    if (!OnBoard(move.from) || !OnBoard(move.to)) {
        return false;
    }
    const char piece = PieceAt(position, move.from);
    if (piece == '.' || IsWhitePiece(piece) != position.whiteToMove) {
        return false;
    }
    const int fileStep = move.to.file - move.from.file;
    const char kind = PieceKind(piece);
    if (kind == 'k' && (fileStep == 2 || fileStep == -2)) {
        // Castling: the rook jumps over the king.
        const ChessSquare rookFrom{fileStep > 0 ? 8 : 1, move.from.rank};
        const ChessSquare rookTo{fileStep > 0 ? 6 : 4, move.from.rank};
        // Only the rook is moved here, h1 to f1 for e1-g1; the king takes the common path below.
        PutPiece(position, rookTo, PieceAt(position, rookFrom));
        PutPiece(position, rookFrom, '.');
    }
    // Has to run before the pawn is placed, since an empty target is what marks the capture. The
    // pawn taken stands on the target's file and the origin's rank: e5 to d6 removes d5.
    if (kind == 'p' && fileStep != 0 && PieceAt(position, move.to) == '.') {
        PutPiece(position, {move.to.file, move.from.rank}, '.'); // en passant: the pawn passed by
    }
    char placed = piece;
    if (kind == 'p' && (move.to.rank == 8 || move.to.rank == 1)) {
        const char promoted = move.promotion != 0 ? move.promotion : 'q';
        placed = ColouredPiece(promoted, position.whiteToMove);
    }
    PutPiece(position, move.to, placed);
    PutPiece(position, move.from, '.');
    ClearRightsAt(position, move.from);
    // The target counts as well, because a rook taken at home ends its side's right: a1 takes a8
    // ends the queen side for both colours.
    ClearRightsAt(position, move.to);
    const int rankStep = move.to.rank - move.from.rank;
    // Written on every move, so the chance to take lasts one half-move. It is set after any double
    // step, whether or not an enemy pawn stands ready to take.
    position.enPassantFile =
        kind == 'p' && fileStep == 0 && (rankStep == 2 || rankStep == -2) ? move.from.file : 0;
    position.whiteToMove = !position.whiteToMove;
    return true;
}

} // namespace frontend
