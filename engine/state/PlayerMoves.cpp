// PlayerMoves: the tests and the playing of the player's moves. Both exported
// calls take the kind of the move from one procedure, which applies the rules
// in their order: castling, en passant, then any pseudo-legal move of the
// piece on the origin that keeps the king safe.
#include "state/PlayerMoves.h"

#include "movegen/AttackMap.h"
#include "movegen/MoveGenerators.h"
#include "state/MoveHistory.h"

#include <initializer_list>

namespace corvane {

namespace {

// One castling of the player on row 1: where king and rook go, the king's
// three squares (origin, the square it passes, destination) and the squares
// that must be empty between king and rook.
struct CastlingPlan {
    std::int16_t KingTo;
    std::int16_t RookFrom;
    std::int16_t RookTo;
    int FirstKingColumn;
    int LastKingColumn;
    int FirstEmptyColumn;
    int LastEmptyColumn;
};

constexpr std::int16_t KingHomeColumn = 5;
constexpr std::int16_t HomeRow = 1;
constexpr CastlingPlan KingSideCastling = {7, 8, 6, 5, 7, 6, 7};
constexpr CastlingPlan QueenSideCastling = {3, 1, 4, 3, 5, 2, 4};

// CastlingPlanFor gives the castling whose king lands on toColumn while its
// flag still allows it, or nothing.
const CastlingPlan* CastlingPlanFor(std::int16_t toColumn) {
    if (toColumn == KingSideCastling.KingTo && PlayerCastlingRights.KingSide == 1) {
        return &KingSideCastling;
    }
    if (toColumn == QueenSideCastling.KingTo && PlayerCastlingRights.QueenSide == 1) {
        return &QueenSideCastling;
    }
    return nullptr;
}

bool IsCastlingShape(std::int16_t fromColumn, std::int16_t fromRow, std::int16_t toRow) {
    return fromColumn == KingHomeColumn && fromRow == HomeRow && toRow == HomeRow;
}

// CastlingFits: king and rook at home, the squares between them empty, and
// none of the king's three squares attacked. AttackMap must hold the
// computer's marks for board.
bool CastlingFits(const Board& board, const CastlingPlan& plan) {
    if (At(board, KingHomeColumn, HomeRow) != PlayerKing ||
        At(board, plan.RookFrom, HomeRow) != PlayerRook) {
        return false;
    }
    for (int column = plan.FirstEmptyColumn; column <= plan.LastEmptyColumn; ++column) {
        if (At(board, column, HomeRow) != EmptyCell) {
            return false;
        }
    }
    // The map marks an empty square diagonally ahead of a pawn only when the
    // pawn could capture there, which it never can on an empty square; the
    // pawn's attack is therefore tested apart.
    for (int column = plan.FirstKingColumn; column <= plan.LastKingColumn; ++column) {
        if (At(AttackMap, column, HomeRow) != 0 || ComputerPawnAttacks(board, column, HomeRow)) {
            return false;
        }
    }
    return true;
}

// ColumnAndRowOf turns an interface square number (already known to be 0..63)
// into its column and row.
void ColumnAndRowOf(std::int32_t n, std::int16_t& column, std::int16_t& row) {
    column = Coordinate(SquareColumn(n));
    row = Coordinate(SquareRow(n));
}

// VerdictForRefusal is ChessIsAllowed's answer for a move that is not allowed.
std::int32_t VerdictForRefusal() {
    return IsPlayerInCheck(GameBoard) == 1 ? MoveRefusedInCheck : MoveRefused;
}

// IsOrdinaryMove: the destination is one of the pseudo-legal moves of the
// player's piece on the origin of GameBoard, and WorkBoard, which holds the
// position after the move, leaves the player's king unattacked.
bool IsOrdinaryMove(std::int16_t fromColumn, std::int16_t fromRow, std::int16_t toColumn,
                    std::int16_t toRow) {
    ClearAttackMap();
    GeneratePlayerMoves(GameBoard, fromColumn, fromRow, MarkAttacked);
    // The check test is made only for a destination the piece can reach.
    return At(AttackMap, toColumn, toRow) == 1 && IsPlayerInCheck(WorkBoard) == 0;
}

} // namespace

bool PlayerCastlingPermitted(const Board& board, std::int16_t toColumn) {
    const CastlingPlan* plan = CastlingPlanFor(toColumn);
    if (plan == nullptr) {
        return false;
    }
    ClearAttackMap();
    MarkComputerMoves(board);
    return CastlingFits(board, *plan);
}

std::int16_t TestPlayerCastling(std::int16_t fromColumn, std::int16_t fromRow,
                                std::int16_t toColumn, std::int16_t toRow) {
    if (!IsCastlingShape(fromColumn, fromRow, toRow)) {
        return 0;
    }
    return PlayerCastlingPermitted(GameBoard, toColumn) ? 1 : 0;
}

namespace {

// PlaceCastling plays the castling whose king lands on toColumn on GameBoard
// (the test has passed) and clears both player's castling flags.
void PlaceCastling(std::int16_t toColumn) {
    const CastlingPlan& plan =
        toColumn == KingSideCastling.KingTo ? KingSideCastling : QueenSideCastling;
    At(GameBoard, KingHomeColumn, HomeRow) = EmptyCell;
    At(GameBoard, plan.RookFrom, HomeRow) = EmptyCell;
    At(GameBoard, plan.RookTo, HomeRow) = PlayerRook;
    At(GameBoard, plan.KingTo, HomeRow) = PlayerKing;
    PlayerCastlingRights = {0, 0};
}

} // namespace

bool IsEnPassantPattern(const Board& previous, const Board& current, int fromColumn, int fromRow,
                        int toColumn, int toRow) {
    if (fromRow != 5 || toRow != 6 || (toColumn != fromColumn + 1 && toColumn != fromColumn - 1)) {
        return false;
    }
    if (toColumn < 1 || toColumn > 8) {
        return false;
    }
    // Only a double step from (toColumn, 7) brings a computer's pawn onto
    // (toColumn, 5) over two squares that were both empty before.
    return At(previous, toColumn, 6) == EmptyCell && At(previous, toColumn, 5) == EmptyCell &&
           At(current, toColumn, 5) == ComputerPawn;
}

std::int16_t IsEnPassantCapture(std::int16_t fromColumn, std::int16_t fromRow,
                                std::int16_t toColumn, std::int16_t toRow,
                                std::int16_t fromSquare) {
    // Without an earlier position no pawn can have just made its double step.
    if (MoveNumber < 1) {
        return 0;
    }
    if (PieceAtSquare(fromSquare) != PlayerPawn) {
        return 0;
    }
    return IsEnPassantPattern(PositionHistory[MoveNumber - 1], PositionHistory[MoveNumber],
                              fromColumn, fromRow, toColumn, toRow)
               ? 1
               : 0;
}

bool EnPassantKeepsKingSafe(Board& board, std::int16_t toColumn, std::int16_t toRow) {
    Cell& captured = At(board, toColumn, toRow - 1);
    const Cell capturedPawn = captured;
    captured = EmptyCell;
    const bool safe = IsPlayerInCheck(board) == 0;
    captured = capturedPawn;
    return safe;
}

void PromotePlayerPawn(Board& board, std::int16_t column, std::int16_t row) {
    if ((row == 1 || row == 8) && At(board, column, row) == PlayerPawn) {
        At(board, column, row) = PlayerQueen;
    }
}

bool PlayerHasSpecialMove(Board& board, const Board& previous) {
    if (PlayerCastlingPermitted(board, KingSideCastling.KingTo) ||
        PlayerCastlingPermitted(board, QueenSideCastling.KingTo)) {
        return true;
    }
    constexpr std::int16_t fromRow = 5;
    constexpr std::int16_t toRow = 6;
    for (int fromColumn = 1; fromColumn <= 8; ++fromColumn) {
        if (At(board, fromColumn, fromRow) != PlayerPawn) {
            continue;
        }
        for (const int toColumn : {fromColumn + 1, fromColumn - 1}) {
            if (!IsEnPassantPattern(previous, board, fromColumn, fromRow, toColumn, toRow)) {
                continue;
            }
            const auto from = static_cast<std::int16_t>(fromColumn);
            const auto to = static_cast<std::int16_t>(toColumn);
            const Cell destination = At(board, to, toRow);
            MovePiece(board, from, fromRow, to, toRow);
            const bool safe = EnPassantKeepsKingSafe(board, to, toRow);
            MovePiece(board, to, toRow, from, fromRow);
            At(board, to, toRow) = destination;
            if (safe) {
                return true;
            }
        }
    }
    return false;
}

namespace {

// The kinds of move FindMoveKind tells apart.
enum class MoveKind { Castling, EnPassant, Ordinary, None };

// A player's move on the board's columns and rows.
struct PlayerMove {
    std::int16_t FromColumn;
    std::int16_t FromRow;
    std::int16_t ToColumn;
    std::int16_t ToRow;
    std::int16_t FromSquare; // the interface number of the origin
};

// FindMoveKind applies the rules to the move on GameBoard in their fixed order:
// castling, en passant, then any pseudo-legal move of the piece on the origin
// that keeps the king safe. Both exported calls take their answer from it, so
// that checking and playing a move cannot differ. GameBoard is not changed;
// WorkBoard holds the position after the plain piece move, except for
// castling, which leaves it alone.
MoveKind FindMoveKind(const PlayerMove& m) {
    if (TestPlayerCastling(m.FromColumn, m.FromRow, m.ToColumn, m.ToRow) == 1) {
        return MoveKind::Castling;
    }
    CopyBoard(WorkBoard, GameBoard);
    MovePiece(WorkBoard, m.FromColumn, m.FromRow, m.ToColumn, m.ToRow);
    if (IsEnPassantCapture(m.FromColumn, m.FromRow, m.ToColumn, m.ToRow, m.FromSquare) == 1 &&
        EnPassantKeepsKingSafe(WorkBoard, m.ToColumn, m.ToRow)) {
        return MoveKind::EnPassant;
    }
    if (IsOrdinaryMove(m.FromColumn, m.FromRow, m.ToColumn, m.ToRow)) {
        return MoveKind::Ordinary;
    }
    return MoveKind::None;
}

PlayerMove PlayerMoveOf(std::int32_t from, std::int32_t to) {
    PlayerMove m{};
    ColumnAndRowOf(from, m.FromColumn, m.FromRow);
    ColumnAndRowOf(to, m.ToColumn, m.ToRow);
    m.FromSquare = static_cast<std::int16_t>(from);
    return m;
}

// GameOverAnswer: 1 or 2 while the game is over (state 10 or 9), else 0.
std::int32_t GameOverAnswer() {
    if (GameState == StateComputerHasNoMove) {
        return ComputerHasNoMoveAnswer;
    }
    if (GameState == StatePlayerHasNoMove) {
        return PlayerHasNoMoveAnswer;
    }
    return 0;
}

} // namespace

std::int32_t CheckPlayerMove(std::int32_t from, std::int32_t to) {
    if (const std::int32_t over = GameOverAnswer(); over != 0) {
        return over;
    }
    if (!IsInterfaceSquare(from) || !IsInterfaceSquare(to)) {
        return VerdictForRefusal(); // off the board: neither board is touched
    }
    const MoveKind kind = FindMoveKind(PlayerMoveOf(from, to));
    if (kind == MoveKind::None) {
        if (IsPlayerInCheck(GameBoard) == 1) {
            CopyBoard(WorkBoard, GameBoard);
            return MoveRefusedInCheck;
        }
        return MoveRefused; // WorkBoard keeps the position after the move
    }
    CopyBoard(WorkBoard, GameBoard);
    return kind == MoveKind::Castling    ? CastlingAllowed
           : kind == MoveKind::EnPassant ? EnPassantAllowed
                                         : OrdinaryMoveAllowed;
}

std::int32_t PlayPlayerMove(std::int32_t from, std::int32_t to) {
    if (const std::int32_t over = GameOverAnswer(); over != 0) {
        return over;
    }
    // Off the board, or no room left in the history for another half-move.
    if (!IsInterfaceSquare(from) || !IsInterfaceSquare(to) || HistoryIsFull()) {
        return MoveNotPlayed;
    }
    const PlayerMove m = PlayerMoveOf(from, to);
    switch (FindMoveKind(m)) {
    case MoveKind::Castling:
        PlaceCastling(m.ToColumn);
        break;
    case MoveKind::EnPassant:
        MovePiece(GameBoard, m.FromColumn, m.FromRow, m.ToColumn, m.ToRow);
        At(GameBoard, m.ToColumn, m.ToRow - 1) = EmptyCell; // the captured pawn
        PromotePlayerPawn(GameBoard, m.ToColumn, m.ToRow);
        break;
    case MoveKind::Ordinary:
        MovePiece(GameBoard, m.FromColumn, m.FromRow, m.ToColumn, m.ToRow);
        PromotePlayerPawn(GameBoard, m.ToColumn, m.ToRow);
        break;
    case MoveKind::None:
        return MoveNotPlayed;
    }
    RecordHalfMove();
    return MovePlayed;
}

} // namespace corvane
