// RealBoard: the real game's board, UCI moves and the engine's image of it.
#include "RealBoard.h"

#include <cctype>

namespace uci {

namespace {

// EngineCells fills the whole 12 by 12 board with this value and then overwrites the 64 playing
// squares, so it remains only in the frame around them. It must differ from 0, an empty square,
// and from every piece code.
constexpr std::int32_t BorderCell = 2;

// Maps a1 to 0, e4 to 3 * 8 + 4 = 28 and h8 to 63. There is no range check, so file and rank must
// each be 1 to 8.
std::size_t Index(int file, int rank) {
    return static_cast<std::size_t>((rank - 1) * 8 + file - 1);
}

void Put(RealBoard& board, int file, int rank, char piece) {
    board.square[Index(file, rank)] = piece;
}

// An empty square '.' also gives false, so a caller has to rule it out before taking false to mean
// black.
bool IsWhite(char piece) {
    return piece >= 'A' && piece <= 'Z';
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool OnBoard(int file, int rank) {
    return file >= 1 && file <= 8 && rank >= 1 && rank <= 8;
}

// ClearRightsAt ends the castling right whose rook or king stands on the square.
void ClearRightsAt(RealBoard& board, int file, int rank) {
    // File 5 stands in both tests of a rank because a king leaving home loses both rights, while a
    // rook's corner ends just one. Rights are only ever cleared here, so repeated calls do no
    // harm.
    if (rank == 1 && (file == 5 || file == 8)) {
        board.whiteKingSide = false;
    }
    if (rank == 1 && (file == 5 || file == 1)) {
        board.whiteQueenSide = false;
    }
    if (rank == 8 && (file == 5 || file == 8)) {
        board.blackKingSide = false;
    }
    if (rank == 8 && (file == 5 || file == 1)) {
        board.blackQueenSide = false;
    }
}

std::int32_t EngineCode(char piece, bool engineWhite) {
    if (piece == '.') {
        return 0;
    }
    // The sign depends on whose piece it is, not on its colour: with the engine playing black, 'q'
    // gives 90 and 'Q' gives -90.
    const bool enginePiece = IsWhite(piece) == engineWhite;
    std::int32_t code = 0;
    switch (Lower(piece)) {
    case 'p':
        code = 10;
        break;
    case 'n':
        code = 30;
        break;
    case 'b':
        code = 32;
        break;
    case 'r':
        code = 50;
        break;
    case 'q':
        code = 90;
        break;
    case 'k':
        return enginePiece ? 15000 : -10000; // the kings' codes are not each other's negation
    default:
        return 0;
    }
    return enginePiece ? code : -code;
}

void Line(std::string& text, std::int32_t value) {
    text += std::to_string(value);
    text += "\r\n";
}

} // namespace

// Goes through ParseFen because a default RealBoard holds zero characters, not the '.' that marks
// an empty square. Without an en passant square the second board is merely a copy.
RealBoard StartPosition() {
    RealBoard board;
    RealBoard unused;
    ParseFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", board, unused);
    return board;
}

char PieceAt(const RealBoard& board, int file, int rank) {
    return board.square[Index(file, rank)];
}

// Everything is read into local boards and copied out at the end, so a false return leaves both of
// the caller's boards as they were. Fields after the en passant square are ignored.
bool ParseFen(std::string_view fen, RealBoard& board, RealBoard& previous) {
    RealBoard read;
    read.square.fill('.');
    std::size_t at = 0;
    int rank = 8;
    int file = 1;
    for (; at < fen.size() && fen[at] != ' '; ++at) {
        const char c = fen[at];
        if (c == '/') {
            // A rank may end only when its eight files are filled, which leaves file at 9, and no
            // slash may follow rank 1.
            if (file != 9 || rank == 1) {
                return false;
            }
            --rank;
            file = 1;
        } else if (c >= '1' && c <= '8') {
            // A run of empty squares may take file to 9 but no further: "8" goes from 1 to 9,
            // while "p8" would reach 10 and is refused.
            file += c - '0';
            if (file > 9) {
                return false;
            }
        } else if (std::string_view("pnbrqkPNBRQK").find(c) != std::string_view::npos) {
            if (file > 8) {
                return false;
            }
            Put(read, file++, rank, c);
        } else {
            return false;
        }
    }
    if (rank != 1 || file != 9) {
        return false;
    }
    // Side to move.
    while (at < fen.size() && fen[at] == ' ') {
        ++at;
    }
    if (at >= fen.size() || (fen[at] != 'w' && fen[at] != 'b')) {
        return false;
    }
    read.whiteToMove = fen[at] == 'w';
    ++at;
    // Castling rights, "-" for none.
    while (at < fen.size() && fen[at] == ' ') {
        ++at;
    }
    // The struct's defaults grant all four rights, so they are cleared first; a missing field or
    // "-" then means none.
    read.whiteKingSide = read.whiteQueenSide = read.blackKingSide = read.blackQueenSide = false;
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
    // En passant square: the pawn that has just moved two squares went back.
    RealBoard before = read;
    while (at < fen.size() && fen[at] == ' ') {
        ++at;
    }
    // Looking for a second character keeps the read inside the text. With "-" or no field at all,
    // previous stays equal to the position.
    if (at + 1 < fen.size() && fen[at] >= 'a' && fen[at] <= 'h' &&
        (fen[at + 1] == '3' || fen[at + 1] == '6')) {
        const int epFile = fen[at] - 'a' + 1;
        const bool whitePawnMoved = fen[at + 1] == '3';
        const int landed = whitePawnMoved ? 4 : 5;
        const int started = whitePawnMoved ? 2 : 7;
        const char pawn = whitePawnMoved ? 'P' : 'p';
        // For e3 this wants a white pawn on e4 and an empty e2; the earlier board then has the
        // pawn on e2 and white to move. A square that does not fit the pawns is ignored and does
        // not make the FEN fail.
        if (PieceAt(read, epFile, landed) == pawn && PieceAt(read, epFile, started) == '.') {
            Put(before, epFile, landed, '.');
            Put(before, epFile, started, pawn);
            before.whiteToMove = whitePawnMoved;
        }
    }
    board = read;
    previous = before;
    return true;
}

bool ParseUciMove(std::string_view text, UciMove& move) {
    if (text.size() != 4 && text.size() != 5) {
        return false;
    }
    UciMove read;
    // Plain subtraction turns 'e' into 5, and characters outside the board's range give numbers
    // that OnBoard refuses, so "0000" is not accepted as a move.
    read.fromFile = text[0] - 'a' + 1;
    read.fromRank = text[1] - '0';
    read.toFile = text[2] - 'a' + 1;
    read.toRank = text[3] - '0';
    if (!OnBoard(read.fromFile, read.fromRank) || !OnBoard(read.toFile, read.toRank)) {
        return false;
    }
    if (text.size() == 5) {
        read.promotion = text[4];
        // Only lower-case letters pass, which the case conversion in ApplyMove relies on. Whether
        // a pawn is really promoting is not checked here.
        if (std::string_view("qrbn").find(read.promotion) == std::string_view::npos) {
            return false;
        }
    }
    move = read;
    return true;
}

std::string UciMoveText(const UciMove& move) {
    std::string text;
    text += static_cast<char>('a' + move.fromFile - 1);
    text += static_cast<char>('0' + move.fromRank);
    text += static_cast<char>('a' + move.toFile - 1);
    text += static_cast<char>('0' + move.toRank);
    if (move.promotion != 0) {
        text += move.promotion;
    }
    return text;
}

// Only the origin square is checked; whether the move is legal is left to the caller. All tests
// come before the first change to the board.
bool ApplyMove(RealBoard& board, const UciMove& move) {
    const char piece = PieceAt(board, move.fromFile, move.fromRank);
    if (piece == '.' || IsWhite(piece) != board.whiteToMove) {
        return false;
    }
    const int fileStep = move.toFile - move.fromFile;
    const char kind = Lower(piece);
    if (kind == 'k' && (fileStep == 2 || fileStep == -2)) {
        // Castling: the rook jumps over the king.
        const int rookFrom = fileStep > 0 ? 8 : 1;
        const int rookTo = fileStep > 0 ? 6 : 4;
        // Only the rook is moved here, h1 to f1 for e1g1 or a1 to d1 for e1c1; the king follows
        // through the ordinary placement below.
        Put(board, rookTo, move.fromRank, PieceAt(board, rookFrom, move.fromRank));
        Put(board, rookFrom, move.fromRank, '.');
    }
    // This must run before the pawn is placed, while the target is still empty. The captured pawn
    // stands on the target's file and the origin's rank: e5d6 removes the one on d5.
    if (kind == 'p' && fileStep != 0 && PieceAt(board, move.toFile, move.toRank) == '.') {
        Put(board, move.toFile, move.fromRank, '.'); // en passant: the pawn passed by
    }
    char placed = piece;
    if (kind == 'p' && (move.toRank == 8 || move.toRank == 1)) {
        const char promoted = move.promotion != 0 ? move.promotion : 'q';
        placed = board.whiteToMove ? static_cast<char>(promoted - 'a' + 'A') : promoted;
    }
    Put(board, move.toFile, move.toRank, placed);
    Put(board, move.fromFile, move.fromRank, '.');
    // Both squares count, since a rook can also be captured at home: a rook going from h1 to h8
    // ends the king-side right of both sides.
    ClearRightsAt(board, move.fromFile, move.fromRank);
    ClearRightsAt(board, move.toFile, move.toRank);
    board.whiteToMove = !board.whiteToMove;
    return true;
}

int EngineRow(int rank, bool engineWhite) {
    return engineWhite ? 9 - rank : rank;
}

// The same formula as EngineRow, because 9 - r undoes itself: rank 1 becomes row 8, and row 8
// becomes rank 1 again.
int RealRank(int row, bool engineWhite) {
    return engineWhite ? 9 - row : row;
}

std::vector<std::int32_t> EngineCells(const RealBoard& board, bool engineWhite) {
    std::vector<std::int32_t> cells(144, BorderCell);
    for (int rank = 1; rank <= 8; ++rank) {
        const int row = EngineRow(rank, engineWhite);
        for (int file = 1; file <= 8; ++file) {
            // Adding 1 to row and file leaves two border cells on every side. With the engine
            // playing white, its king on e1 has row 8 and file 5, so it lands in cell 9 * 12 + 6 =
            // 114. Files are never mirrored.
            cells[static_cast<std::size_t>((row + 1) * 12 + file + 1)] =
                EngineCode(PieceAt(board, file, rank), engineWhite);
        }
    }
    return cells;
}

// positions must hold at least one board, because the last one is read without a check. The
// entries are pointers into it, which avoids copying boards.
std::string SavedGameText(const std::vector<RealBoard>& positions, bool engineWhite, int level) {
    std::vector<const RealBoard*> entries;
    for (const RealBoard& position : positions) {
        entries.push_back(&position);
    }
    entries.push_back(&positions.back());
    entries.push_back(&positions.back());
    std::string text;
    // The first number is the index of the last entry, not the count: three positions make five
    // entries and write 4.
    Line(text, static_cast<std::int32_t>(entries.size()) - 1);
    Line(text, engineWhite ? 1 : 0);
    Line(text, level);
    for (const RealBoard* entry : entries) {
        for (std::int32_t cell : EngineCells(*entry, engineWhite)) {
            Line(text, cell);
        }
    }
    // The state records follow after all the boards, in the same order, so the two loops cannot be
    // merged without changing the layout. Rights are written by role, the computer's before the
    // player's, hence the swap by colour.
    for (const RealBoard* entry : entries) {
        const bool computerKingSide = engineWhite ? entry->whiteKingSide : entry->blackKingSide;
        const bool computerQueenSide = engineWhite ? entry->whiteQueenSide : entry->blackQueenSide;
        const bool playerKingSide = engineWhite ? entry->blackKingSide : entry->whiteKingSide;
        const bool playerQueenSide = engineWhite ? entry->blackQueenSide : entry->whiteQueenSide;
        Line(text, 0); // game state: a game in progress
        Line(text, computerKingSide ? 1 : 0);
        Line(text, computerQueenSide ? 1 : 0);
        Line(text, playerKingSide ? 1 : 0);
        Line(text, playerQueenSide ? 1 : 0);
        Line(text, 0);
        Line(text, 0);
    }
    return text;
}

} // namespace uci
