// ComputerCastling: castling successor and root filters.
#include "search/ComputerCastling.h"

#include "movegen/AttackMap.h"
#include "movegen/MoveGenerators.h"
#include "search/MoveSearch.h"

namespace corvane {

namespace {

// HomeSquareAttacked: a player's piece can move onto (column, 8), or a
// player's pawn could capture there. The attack map alone misses the pawn's
// diagonal onto an empty square, which is just as much an attack on the king.
bool HomeSquareAttacked(int column) {
    return At(AttackMap, column, 8) == 1 || PlayerPawnAttacks(GameBoard, column, 8);
}

// AppendCastling copies WorkBoard into a new root successor; nothing is added
// when the list is full.
Board* AppendCastling() {
    if (RootCount >= LastSuccessor) {
        return nullptr;
    }
    ++RootCount;
    Board& entry = RootSuccessors[RootCount];
    CopyBoard(entry, WorkBoard);
    return &entry;
}

// Position h of the history, cell (column, row).
Cell History(int column, int row, int h) {
    return At(PositionHistory[h], column, row);
}

// ComputerPiecesMatch: every square that holds a computer's piece on
// laterBoard holds the same piece in history entry earlier.
bool ComputerPiecesMatch(const Board& laterBoard, int earlier) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell cell = At(laterBoard, column, row);
            if (cell > 0 && History(column, row, earlier) != cell) {
                return false;
            }
        }
    }
    return true;
}

// DefendedByComputer: another computer piece on board could capture on
// (column, row), which holds a computer piece: the square is tried with a
// player's piece on it, which a capture can reach and a ray stops at.
bool DefendedByComputer(const Board& board, int column, int row) {
    Board tried = board;
    At(tried, column, row) = PlayerPawn;
    bool defended = false;
    auto reaches = [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t, std::int16_t) {
        defended = defended || (toColumn == column && toRow == row);
    };
    for (int r = 1; r <= 8 && !defended; ++r) {
        for (int c = 1; c <= 8 && !defended; ++c) {
            if (At(tried, c, r) > 0) {
                GenerateComputerMoves(tried, Coordinate(c), Coordinate(r), reaches);
            }
        }
    }
    return defended;
}

// ChessAttacked: the player's king could not step onto (column, row) of the
// successor: a computer piece moves there (the attack map), a computer pawn
// attacks it diagonally (the map misses that for an empty square), or it holds
// a computer piece that another one defends (the map never marks that).
bool ChessAttacked(const Board& board, int column, int row) {
    if (At(AttackMap, column, row) > 0 || ComputerPawnAttacks(board, column, row)) {
        return true;
    }
    const Cell cell = At(board, column, row);
    return cell > 0 && cell != BorderCell && DefendedByComputer(board, column, row);
}

} // namespace

void AddComputerCastling() {
    ClearAttackMap();
    MarkPlayerMoves(GameBoard);
    if (ComputerCastlingRights.KingSide == 1) {
        if (HomeSquareAttacked(5) || HomeSquareAttacked(6) || HomeSquareAttacked(7)) {
            return; // a king under attack on the way gives up the other side too
        }
        if (At(WorkBoard, 5, 8) == ComputerKing && At(WorkBoard, 6, 8) == EmptyCell &&
            At(WorkBoard, 7, 8) == EmptyCell && At(WorkBoard, 8, 8) == ComputerRook) {
            if (Board* entry = AppendCastling()) {
                At(*entry, 7, 8) = ComputerKing;
                At(*entry, 5, 8) = EmptyCell;
                At(*entry, 6, 8) = ComputerRook;
                At(*entry, 8, 8) = EmptyCell;
            }
            return;
        }
    }
    if (ComputerCastlingRights.QueenSide == 1 && !HomeSquareAttacked(3) && !HomeSquareAttacked(4) &&
        !HomeSquareAttacked(5) && At(WorkBoard, 5, 8) == ComputerKing &&
        At(WorkBoard, 4, 8) == EmptyCell && At(WorkBoard, 3, 8) == EmptyCell &&
        At(WorkBoard, 2, 8) == EmptyCell && At(WorkBoard, 1, 8) == ComputerRook) {
        if (Board* entry = AppendCastling()) {
            At(*entry, 3, 8) = ComputerKing;
            At(*entry, 1, 8) = EmptyCell;
            At(*entry, 4, 8) = ComputerRook;
            At(*entry, 2, 8) = EmptyCell;
            At(*entry, 5, 8) = EmptyCell;
        }
    }
}

std::int16_t RepeatsPosition(const Board& board) {
    if (MoveNumber < 10) {
        return 0;
    }
    const int n = MoveNumber + 1; // the number the successor would get
    if (!ComputerPiecesMatch(board, n - 4)) {
        return 0;
    }
    if (!ComputerPiecesMatch(PositionHistory[n - 2], n - 6)) {
        return 0;
    }
    if (!ComputerPiecesMatch(PositionHistory[n - 4], n - 8)) {
        return 0;
    }
    return 1;
}

std::int16_t TrapsPlayerKing(const Board& board) {
    FindKings(GameBoard);
    const int pc = static_cast<int>(PlayerKingColumn + 0.5);
    const int pr = static_cast<int>(PlayerKingRow + 0.5);
    std::int16_t result = 0;
    ClearAttackMap();
    MarkComputerMoves(board);
    bool surrounded = At(AttackMap, pc, pr) == 0;
    bool kingsTouch = false;
    for (const Direction& d : KingSteps) {
        surrounded = surrounded && ChessAttacked(board, pc + d.Column, pr + d.Row);
        kingsTouch = kingsTouch || At(WorkBoard, pc + d.Column, pr + d.Row) == ComputerKing;
    }
    if (surrounded || kingsTouch) {
        result = 1;
    }
    FindKings(WorkBoard);
    return result;
}

std::int16_t ExposesComputerKing(const Board& board) {
    std::int16_t exposed = 0;
    auto reachesKing = [&](std::int16_t toColumn, std::int16_t toRow, std::int16_t, std::int16_t) {
        if (At(board, toColumn, toRow) == ComputerKing) {
            exposed = 1;
        }
    };
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (At(board, column, row) < 0) {
                GeneratePlayerMoves(board, Coordinate(column), Coordinate(row), reachesKing);
            }
        }
    }
    return exposed;
}

} // namespace corvane
