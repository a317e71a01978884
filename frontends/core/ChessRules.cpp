// ChessRules: attacks and legal moves of real chess.
#include "ChessRules.h"

namespace frontend {

namespace {

// Attacks and legal moves are worked out straight from a ChessPosition, with nothing kept between
// calls. Moves come in two passes: AddPseudoMoves and AddCastling append candidates to a vector,
// then KeepLegal plays them on copies and drops those that leave the own king attacked.
// IsSquareAttacked is the base for check, castling and that filter alike. The functions that tell
// a move's kind or capture read the board as it stands before the move, so they must be called
// before ApplyMove changes it.
struct Step {
    int file;
    int rank;
};

// Directions of the pieces that move along lines and of the jumping pieces.
constexpr Step KnightSteps[] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Step KingSteps[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
constexpr Step RookSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
constexpr Step BishopSteps[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

// The result may lie off the board; callers test OnBoard before they read a piece there.
ChessSquare Moved(ChessSquare square, Step step) {
    return {square.file + step.file, square.rank + step.rank};
}

// OnBoard comes first so that PieceAt is not asked about a square outside the board, which lets
// IsSquareAttacked probe past the edges freely.
bool Holds(const ChessPosition& position, ChessSquare square, char piece) {
    return OnBoard(square) && PieceAt(position, square) == piece;
}

bool OwnPiece(char piece, bool white) {
    return white ? IsWhitePiece(piece) : IsBlackPiece(piece);
}

// AttackedAlong: whether the first piece met from the square along one of the
// steps is one of the two attackers.
template <std::size_t N>
bool AttackedAlong(const ChessPosition& position, ChessSquare square, const Step (&steps)[N],
                   char first, char second) {
    for (const Step step : steps) {
        // Walks outward until the edge or the first piece. An empty square continues the walk; any
        // piece ends it, because what stands behind it is shielded.
        for (ChessSquare at = Moved(square, step); OnBoard(at); at = Moved(at, step)) {
            const char piece = PieceAt(position, at);
            if (piece == '.') {
                continue;
            }
            if (piece == first || piece == second) {
                return true;
            }
            break;
        }
    }
    return false;
}

// AddPseudoMoves adds the moves of the piece on from as its steps allow,
// without regard to the own king's safety; castling is added elsewhere.
void AddPseudoMoves(const ChessPosition& position, ChessSquare from,
                    std::vector<ChessMove>& moves) {
    const char piece = PieceAt(position, from);
    const bool white = IsWhitePiece(piece);
    // A square held by the own side is dropped here, so the callers only have to keep the target
    // on the board.
    auto addTo = [&](ChessSquare to) {
        const char target = PieceAt(position, to);
        if (target == '.' || !OwnPiece(target, white)) {
            moves.push_back({from, to, 0});
        }
    };
    // The first occupied square is still offered to addTo, which makes it a capture or drops it,
    // and only then does the line end. Breaking before addTo would lose every capture by a sliding
    // piece.
    auto slide = [&](const auto& steps) {
        for (const Step step : steps) {
            for (ChessSquare to = Moved(from, step); OnBoard(to); to = Moved(to, step)) {
                addTo(to);
                if (PieceAt(position, to) != '.') {
                    break;
                }
            }
        }
    };
    switch (PieceKind(piece)) {
    case 'p': {
        const int forward = white ? 1 : -1;
        const int lastRank = white ? 8 : 1;
        // Single steps and captures both go through here, so either way of reaching the last rank
        // yields four moves, one for each promotion letter.
        auto addPawn = [&](ChessSquare to) {
            if (to.rank == lastRank) {
                for (char promotion : {'q', 'r', 'b', 'n'}) {
                    moves.push_back({from, to, promotion});
                }
            } else {
                moves.push_back({from, to, 0});
            }
        };
        const ChessSquare one{from.file, from.rank + forward};
        if (OnBoard(one) && PieceAt(position, one) == '.') {
            addPawn(one);
            // The double step is tried only inside the test that the square ahead is empty, so a
            // pawn cannot jump. The rank test also keeps two on the board: from rank 2 White
            // reaches 4, from rank 7 Black reaches 5.
            const ChessSquare two{from.file, from.rank + 2 * forward};
            if (from.rank == (white ? 2 : 7) && PieceAt(position, two) == '.') {
                moves.push_back({from, two, 0});
            }
        }
        for (int side : {-1, 1}) {
            const ChessSquare to{from.file + side, from.rank + forward};
            if (!OnBoard(to)) {
                continue;
            }
            // A diagonal step needs an enemy piece on the target, or an empty target that fits en
            // passant. For example, with a white pawn on e5, enPassantFile 4 and a black pawn on
            // d5, the move to d6 is added. An enPassantFile of 0 matches nothing, since to.file is
            // at least 1.
            const char target = PieceAt(position, to);
            if (target != '.' && !OwnPiece(target, white)) {
                addPawn(to);
            } else if (target == '.' && position.enPassantFile == to.file &&
                       from.rank == (white ? 5 : 4) &&
                       PieceAt(position, {to.file, from.rank}) == ColouredPiece('p', !white)) {
                moves.push_back({from, to, 0});
            }
        }
        break;
    }
    case 'n':
        for (const Step step : KnightSteps) {
            if (OnBoard(Moved(from, step))) {
                addTo(Moved(from, step));
            }
        }
        break;
    case 'k':
        for (const Step step : KingSteps) {
            if (OnBoard(Moved(from, step))) {
                addTo(Moved(from, step));
            }
        }
        break;
    case 'b':
        slide(BishopSteps);
        break;
    case 'r':
        slide(RookSteps);
        break;
    case 'q':
        slide(BishopSteps);
        slide(RookSteps);
        break;
    default:
        break;
    }
}

// AddCastling adds the castling moves the rights allow: king and rook at home,
// the squares between empty, and the king neither in check nor passing or
// landing on an attacked square.
void AddCastling(const ChessPosition& position, std::vector<ChessMove>& moves) {
    const bool white = position.whiteToMove;
    const int rank = white ? 1 : 8;
    // File 5 is the e-file. The king's own square is tested here once for both sides, as castling
    // out of check is barred whichever way the king goes.
    const ChessSquare king{5, rank};
    if (PieceAt(position, king) != ColouredPiece('k', white) ||
        IsSquareAttacked(position, king, !white)) {
        return;
    }
    struct Side {
        bool right;
        int rookFile;
        int direction;
    };
    const Side sides[] = {
        {white ? position.whiteKingSide : position.blackKingSide, 8, 1},
        {white ? position.whiteQueenSide : position.blackQueenSide, 1, -1},
    };
    for (const Side& side : sides) {
        if (!side.right || PieceAt(position, {side.rookFile, rank}) != ColouredPiece('r', white)) {
            continue;
        }
        bool empty = true;
        // Covers the squares strictly between king and rook: files 6 and 7 on the king's side,
        // files 4, 3 and 2 on the queen's side.
        for (int file = 5 + side.direction; file != side.rookFile; file += side.direction) {
            empty = empty && PieceAt(position, {file, rank}) == '.';
        }
        // Only the two squares the king touches must be free of attack: files 6 and 7, or 4 and 3.
        // On the queen's side file 2 must be empty but may be attacked.
        if (empty && !IsSquareAttacked(position, {5 + side.direction, rank}, !white) &&
            !IsSquareAttacked(position, {5 + 2 * side.direction, rank}, !white)) {
            moves.push_back({king, {5 + 2 * side.direction, rank}, 0});
        }
    }
}

// KeepLegal keeps, of the moves from first on, those that leave the own king
// unattacked (all of them without a king); king is its square before the move.
void KeepLegal(const ChessPosition& position, bool hasKing, ChessSquare king, std::size_t first,
               std::vector<ChessMove>& moves) {
    // Compacts the vector in place. kept never runs ahead of i, so no move is overwritten before
    // it has been read, and entries before first stay as the caller had them.
    std::size_t kept = first;
    for (std::size_t i = first; i < moves.size(); ++i) {
        const ChessMove move = moves[i];
        bool safe = true;
        if (hasKing) {
            ChessPosition after = position;
            ApplyMove(after, move);
            // When the king itself moves, castling included, its new square is the one to test;
            // otherwise it still stands on the square found before the move. The attacker is the
            // side not to move in the old position.
            safe = !IsSquareAttacked(after, SameSquare(move.from, king) ? move.to : king,
                                     !position.whiteToMove);
        }
        if (safe) {
            moves[kept++] = move;
        }
    }
    moves.resize(kept);
}

} // namespace

bool IsSquareAttacked(const ChessPosition& position, ChessSquare square, bool byWhite) {
    // For example, e4 is attacked by white pawns on d3 and f3, so the search looks one rank down
    // for White and one rank up for Black.
    const int pawnRank = byWhite ? -1 : 1; // the attacking pawn stands behind, seen from it
    if (Holds(position, {square.file - 1, square.rank + pawnRank}, ColouredPiece('p', byWhite)) ||
        Holds(position, {square.file + 1, square.rank + pawnRank}, ColouredPiece('p', byWhite))) {
        return true;
    }
    // The search runs backwards, from the square to a possible attacker. This works because the
    // knight and king steps are symmetric: whatever can be reached from the square can also reach
    // it.
    for (const Step step : KnightSteps) {
        if (Holds(position, Moved(square, step), ColouredPiece('n', byWhite))) {
            return true;
        }
    }
    for (const Step step : KingSteps) {
        if (Holds(position, Moved(square, step), ColouredPiece('k', byWhite))) {
            return true;
        }
    }
    // The queen is passed to both line searches, as she attacks along ranks, files and diagonals.
    const char queen = ColouredPiece('q', byWhite);
    return AttackedAlong(position, square, RookSteps, ColouredPiece('r', byWhite), queen) ||
           AttackedAlong(position, square, BishopSteps, ColouredPiece('b', byWhite), queen);
}

bool FindKing(const ChessPosition& position, bool white, ChessSquare& square) {
    const char king = ColouredPiece('k', white);
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            if (PieceAt(position, {file, rank}) == king) {
                square = {file, rank};
                return true;
            }
        }
    }
    return false;
}

bool IsInCheck(const ChessPosition& position, bool white) {
    ChessSquare king;
    // FindKing must run first, as it fills king; without a king the attack test is skipped.
    return FindKing(position, white, king) && IsSquareAttacked(position, king, !white);
}

std::vector<ChessMove> LegalMoves(const ChessPosition& position) {
    ChessSquare king;
    const bool hasKing = FindKing(position, position.whiteToMove, king);
    std::vector<ChessMove> legal;
    legal.reserve(64);
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            if (OwnPiece(PieceAt(position, {file, rank}), position.whiteToMove)) {
                // Filtering after each piece, from first on, means that moves already found legal
                // are not played out again.
                const std::size_t first = legal.size();
                AddPseudoMoves(position, {file, rank}, legal);
                KeepLegal(position, hasKing, king, first, legal);
            }
        }
    }
    const std::size_t first = legal.size();
    AddCastling(position, legal); // after the other moves, as they have always come
    KeepLegal(position, hasKing, king, first, legal);
    return legal;
}

void AddLegalMovesFrom(const ChessPosition& position, ChessSquare from,
                       std::vector<ChessMove>& moves) {
    if (!OnBoard(from) || !OwnPiece(PieceAt(position, from), position.whiteToMove)) {
        return;
    }
    ChessSquare king;
    const bool hasKing = FindKing(position, position.whiteToMove, king);
    const std::size_t first = moves.size();
    AddPseudoMoves(position, from, moves);
    // A castling move belongs to the king, so it is offered only when from is the king's square.
    // Here it follows the king's own steps, while LegalMoves puts it after the moves of all
    // pieces.
    if (hasKing && SameSquare(from, king)) {
        AddCastling(position, moves);
    }
    KeepLegal(position, hasKing, king, first, moves);
}

bool IsLegalMove(const ChessPosition& position, const ChessMove& move) {
    // Generated promotions carry a letter, so a bare pawn move to the last rank would match none
    // of them; the copy gets 'q' before the comparison. An origin off the board counts as empty
    // and ends in false, as no moves are generated for it.
    ChessMove asked = move;
    const char piece = OnBoard(move.from) ? PieceAt(position, move.from) : '.';
    if (PieceKind(piece) == 'p' && (move.to.rank == 1 || move.to.rank == 8) &&
        asked.promotion == 0) {
        asked.promotion = 'q';
    }
    std::vector<ChessMove> legal;
    legal.reserve(32);
    AddLegalMovesFrom(position, move.from, legal);
    for (const ChessMove& candidate : legal) {
        if (SameMove(candidate, asked)) {
            return true;
        }
    }
    return false;
}

bool IsCastling(const ChessPosition& position, const ChessMove& move) {
    // An ordinary king step changes the file by at most one, so two files mark castling. Rights
    // and attacks are not looked at here.
    const int fileStep = move.to.file - move.from.file;
    return PieceKind(PieceAt(position, move.from)) == 'k' && (fileStep == 2 || fileStep == -2);
}

bool IsEnPassant(const ChessPosition& position, const ChessMove& move) {
    // A pawn changes file only when it captures, so an empty target means the captured pawn stands
    // elsewhere.
    return PieceKind(PieceAt(position, move.from)) == 'p' && move.from.file != move.to.file &&
           PieceAt(position, move.to) == '.';
}

char CapturedPiece(const ChessPosition& position, const ChessMove& move) {
    if (IsEnPassant(position, move)) {
        // The captured pawn is beside the origin, not on the target: for e5 to d6 it is read from
        // d5.
        return PieceAt(position, {move.to.file, move.from.rank});
    }
    return PieceAt(position, move.to);
}

} // namespace frontend
