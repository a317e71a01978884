// PlayerMoves: the tests and the playing of the player's moves. Both exported
// calls apply the same rules in the same order: castling, en passant, then any
// pseudo-legal move of the piece on the origin that keeps the king safe.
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

// SquareOf turns an interface square number (already known to be 0..63)
// into its column and row.
void SquareOf(std::int32_t n, std::int16_t& column, std::int16_t& row) {
    column = static_cast<std::int16_t>(SquareColumn(n));
    row = static_cast<std::int16_t>(SquareRow(n));
}

// RefusedVerdict is ChessIsAllowed's answer for a move that is not allowed.
std::int32_t RefusedVerdict() {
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

std::int16_t PlayPlayerCastling(std::int16_t fromColumn, std::int16_t fromRow,
                                std::int16_t toColumn, std::int16_t toRow) {
    const CastlingPlan* plan = CastlingPlanFor(toColumn);
    if (plan == nullptr || TestPlayerCastling(fromColumn, fromRow, toColumn, toRow) == 0) {
        return 0;
    }
    At(GameBoard, KingHomeColumn, HomeRow) = EmptyCell;
    At(GameBoard, plan->RookFrom, HomeRow) = EmptyCell;
    At(GameBoard, plan->RookTo, HomeRow) = PlayerRook;
    At(GameBoard, plan->KingTo, HomeRow) = PlayerKing;
    PlayerCastlingRights = {0, 0};
    return 1;
}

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

std::int32_t CheckPlayerMove(std::int32_t from, std::int32_t to) {
    if (GameState == StateComputerHasNoMove) {
        return ComputerHasNoMoveAnswer;
    }
    if (GameState == StatePlayerHasNoMove) {
        return PlayerHasNoMoveAnswer;
    }
    if (!IsInterfaceSquare(from) || !IsInterfaceSquare(to)) {
        return RefusedVerdict(); // off the board: neither board is touched
    }
    std::int16_t fromColumn = 0;
    std::int16_t fromRow = 0;
    std::int16_t toColumn = 0;
    std::int16_t toRow = 0;
    SquareOf(from, fromColumn, fromRow);
    SquareOf(to, toColumn, toRow);

    if (TestPlayerCastling(fromColumn, fromRow, toColumn, toRow) == 1) {
        CopyBoard(WorkBoard, GameBoard);
        return CastlingAllowed;
    }
    CopyBoard(WorkBoard, GameBoard);
    MovePiece(WorkBoard, fromColumn, fromRow, toColumn, toRow);
    if (IsEnPassantCapture(fromColumn, fromRow, toColumn, toRow, static_cast<std::int16_t>(from)) ==
            1 &&
        EnPassantKeepsKingSafe(WorkBoard, toColumn, toRow)) {
        CopyBoard(WorkBoard, GameBoard);
        return EnPassantAllowed;
    }
    if (IsOrdinaryMove(fromColumn, fromRow, toColumn, toRow)) {
        CopyBoard(WorkBoard, GameBoard);
        return OrdinaryMoveAllowed;
    }
    if (IsPlayerInCheck(GameBoard) == 1) {
        CopyBoard(WorkBoard, GameBoard);
        return MoveRefusedInCheck;
    }
    return MoveRefused; // WorkBoard keeps the position after the move
}

std::int32_t PlayPlayerMove(std::int32_t from, std::int32_t to) {
    if (GameState == StateComputerHasNoMove) {
        return ComputerHasNoMoveAnswer;
    }
    if (GameState == StatePlayerHasNoMove) {
        return PlayerHasNoMoveAnswer;
    }
    // Off the board, or no room left in the history for another half-move.
    if (!IsInterfaceSquare(from) || !IsInterfaceSquare(to) || HistoryIsFull()) {
        return MoveNotPlayed;
    }
    std::int16_t fromColumn = 0;
    std::int16_t fromRow = 0;
    std::int16_t toColumn = 0;
    std::int16_t toRow = 0;
    SquareOf(from, fromColumn, fromRow);
    SquareOf(to, toColumn, toRow);

    if (PlayPlayerCastling(fromColumn, fromRow, toColumn, toRow) == 1) {
        RecordHalfMove();
        return MovePlayed;
    }
    CopyBoard(WorkBoard, GameBoard);
    MovePiece(WorkBoard, fromColumn, fromRow, toColumn, toRow);
    if (IsEnPassantCapture(fromColumn, fromRow, toColumn, toRow, static_cast<std::int16_t>(from)) ==
            1 &&
        EnPassantKeepsKingSafe(WorkBoard, toColumn, toRow)) {
        MovePiece(GameBoard, fromColumn, fromRow, toColumn, toRow);
        At(GameBoard, toColumn, toRow - 1) = EmptyCell; // the captured pawn
        PromotePlayerPawn(GameBoard, toColumn, toRow);
        RecordHalfMove();
        return MovePlayed;
    }
    if (IsOrdinaryMove(fromColumn, fromRow, toColumn, toRow)) {
        MovePiece(GameBoard, fromColumn, fromRow, toColumn, toRow);
        PromotePlayerPawn(GameBoard, toColumn, toRow);
        RecordHalfMove();
        return MovePlayed;
    }
    return MoveNotPlayed;
}

} // namespace corvane
