// ChessOracle: legal moves from the rules of chess. Attacks are found by
// looking outward from the attacked square, legality by playing each move and
// asking whether the mover's king is then attacked.
#include "ChessOracle.h"

#include "TestBoards.h"

namespace oracle {

namespace {

// Side is kept out of Kind: the sign of a cell code carries it. None covers both an empty square
// and a code KindOf does not know.
enum class Kind { None, Pawn, Knight, Bishop, Rook, Queen, King };

// Pairs are (column, row). Each offset's opposite is in the table too, so it serves both for
// moving a knight and for looking back from an attacked square to the knight.
constexpr int KnightOffsets[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                     {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
// Symmetric like the knight's table. Castling's two-column step is not in it; AddCastling supplies
// that.
constexpr int KingOffsets[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                   {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int DiagonalSteps[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr int StraightSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// Must come before Cell or CellRef for a computed square, since those index without a check:
// column 0 would read index -1.
bool OnBoard(int column, int row) {
    return column >= 1 && column <= 8 && row >= 1 && row <= 8;
}

// Writable twin of Cell. Squares are counted from 1 and stored from 0, column first: e1 is (5, 1)
// and lives in Cells[4][0].
int& CellRef(Position& position, int column, int row) {
    return position.Cells[column - 1][row - 1];
}

// The sign is dropped first, so one switch serves both sides. The kings have different magnitudes,
// hence two values for King.
Kind KindOf(int code) {
    switch (code < 0 ? -code : code) {
    case 10:
        return Kind::Pawn;
    case 30:
        return Kind::Knight;
    case 32:
        return Kind::Bishop;
    case 50:
        return Kind::Rook;
    case 90:
        return Kind::Queen;
    case 10000:
    case 15000:
        return Kind::King;
    default:
        return Kind::None;
    }
}

// Inverse of KindOf once a side is given: the player's codes are negative, so a player's knight is
// -30 and a computer's 30. The king returns early because its magnitude also depends on the side.
int CodeOf(Kind kind, Mover side) {
    int value = 0;
    switch (kind) {
    case Kind::Pawn:
        value = 10;
        break;
    case Kind::Knight:
        value = 30;
        break;
    case Kind::Bishop:
        value = 32;
        break;
    case Kind::Rook:
        value = 50;
        break;
    case Kind::Queen:
        value = 90;
        break;
    case Kind::King:
        return side == Mover::Player ? -10000 : 15000;
    case Kind::None:
        return 0;
    }
    return side == Mover::Player ? -value : value;
}

// An empty square, code 0, belongs to neither side; move generation relies on this to skip empty
// squares and to land on them.
bool BelongsTo(int code, Mover side) {
    return side == Mover::Player ? code < 0 : code > 0;
}

Mover Opponent(Mover side) {
    return side == Mover::Player ? Mover::Computer : Mover::Player;
}

// The bounds test runs first and short-circuits, so callers may pass squares beyond the edge, such
// as column 0 or 9, and get false.
bool Is(const Position& position, int column, int row, Kind kind, Mover side) {
    return OnBoard(column, row) && Cell(position, column, row) == CodeOf(kind, side);
}

// Also the row on which the other side's pawns promote.
int HomeRow(Mover side) {
    return side == Mover::Player ? 1 : 8;
}
// Row step of a pawn of side; subtracting it leads back to the square a pawn came from or attacks
// from.
int Forward(Mover side) {
    return side == Mover::Player ? 1 : -1;
}

// A slider of side along (dc, dr) from (column, row): the first piece met.
bool SliderAlong(const Position& position, int column, int row, int dc, int dr, Mover side,
                 Kind alsoKind) {
    // The walk starts one step out, so whatever stands on the examined square itself has no
    // influence.
    int c = column + dc;
    int r = row + dr;
    while (OnBoard(c, r)) {
        const int code = Cell(position, c, r);
        // The first piece decides and ends the ray, whichever side owns it. With a rook on e8 and
        // a pawn on e5, the ray from e1 upward stops at the pawn and answers false.
        if (code != 0) {
            return code == CodeOf(alsoKind, side) || code == CodeOf(Kind::Queen, side);
        }
        c += dc;
        r += dr;
    }
    return false;
}

// For moves without side effects: promotion 0, no castling, no en passant, so Play just moves the
// piece.
void Add(std::vector<Move>& moves, int fc, int fr, int tc, int tr) {
    moves.push_back({fc, fr, tc, tr, 0, false, false});
}

// Steps and captures both come through here, so each yields four moves on the last row, one per
// promotion piece, with the code already signed for side.
void AddPawnMove(std::vector<Move>& moves, Mover side, int fc, int fr, int tc, int tr) {
    if (tr == HomeRow(Opponent(side))) {
        for (Kind kind : {Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight}) {
            moves.push_back({fc, fr, tc, tr, CodeOf(kind, side), false, false});
        }
    } else {
        Add(moves, fc, fr, tc, tr);
    }
}

// PseudoMoves: every move of side's pieces by their movement rules, castling
// and en passant aside; the king's safety is tested afterwards.
void PseudoMoves(const Position& position, Mover side, std::vector<Move>& moves) {
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            const int code = Cell(position, column, row);
            if (!BelongsTo(code, side)) {
                continue;
            }
            // Accepts empty squares and enemy pieces, the enemy king included; only the board's
            // edge and side's own pieces refuse.
            const auto canLand = [&](int c, int r) {
                return OnBoard(c, r) && !BelongsTo(Cell(position, c, r), side);
            };
            const auto slide = [&](const int(&steps)[4][2]) {
                for (const auto& step : steps) {
                    int c = column + step[0];
                    int r = row + step[1];
                    while (canLand(c, r)) {
                        Add(moves, column, row, c, r);
                        // The occupied square was added just before, as a capture; stopping here
                        // keeps the slider from jumping over the piece.
                        if (Cell(position, c, r) != 0) {
                            break;
                        }
                        c += step[0];
                        r += step[1];
                    }
                }
            };
            switch (KindOf(code)) {
            case Kind::Pawn: {
                const int ahead = row + Forward(side);
                // The bounds test matters for a pawn standing on its last row, where ahead would
                // be 9 or 0.
                if (OnBoard(column, ahead) && Cell(position, column, ahead) == 0) {
                    AddPawnMove(moves, side, column, row, column, ahead);
                    const int startRow = HomeRow(side) + Forward(side);
                    const int twoAhead = ahead + Forward(side);
                    // Nested in the single step's test, so a piece directly ahead blocks the
                    // double step too. The row test comes first and keeps twoAhead on the board:
                    // it can only be 4 or 5.
                    if (row == startRow && Cell(position, column, twoAhead) == 0) {
                        Add(moves, column, row, column, twoAhead);
                    }
                }
                for (int dc : {-1, 1}) {
                    const int c = column + dc;
                    // A diagonal counts only with an enemy piece on it. En passant, whose target
                    // square is empty, is left to AddEnPassant.
                    if (OnBoard(c, ahead) && BelongsTo(Cell(position, c, ahead), Opponent(side))) {
                        AddPawnMove(moves, side, column, row, c, ahead);
                    }
                }
                break;
            }
            case Kind::Knight:
                for (const auto& offset : KnightOffsets) {
                    if (canLand(column + offset[0], row + offset[1])) {
                        Add(moves, column, row, column + offset[0], row + offset[1]);
                    }
                }
                break;
            case Kind::Bishop:
                slide(DiagonalSteps);
                break;
            case Kind::Rook:
                slide(StraightSteps);
                break;
            case Kind::Queen:
                slide(DiagonalSteps);
                slide(StraightSteps);
                break;
            case Kind::King:
                for (const auto& offset : KingOffsets) {
                    if (canLand(column + offset[0], row + offset[1])) {
                        Add(moves, column, row, column + offset[0], row + offset[1]);
                    }
                }
                break;
            case Kind::None:
                break;
            }
        }
    }
}

// Tests here what the final check filter cannot see: that filter looks only at the king's
// destination, not at the square it leaves or crosses.
void AddCastling(const Position& position, Mover side, std::vector<Move>& moves) {
    const int home = HomeRow(side);
    const Mover enemy = Opponent(side);
    // The king still stands on column 5 during the later attack tests. That hides nothing: a
    // slider behind it on the row would attack column 5 as well and has been refused here.
    if (!Is(position, 5, home, Kind::King, side) || IsAttacked(position, 5, home, enemy)) {
        return;
    }
    const bool kingSide =
        side == Mover::Player ? position.PlayerKingSide : position.ComputerKingSide;
    const bool queenSide =
        side == Mover::Player ? position.PlayerQueenSide : position.ComputerQueenSide;
    // The right alone is not enough; the rook must stand on its square too, since Play moves
    // whatever it finds there.
    if (kingSide && Is(position, 8, home, Kind::Rook, side) && Cell(position, 6, home) == 0 &&
        Cell(position, 7, home) == 0 && !IsAttacked(position, 6, home, enemy) &&
        !IsAttacked(position, 7, home, enemy)) {
        moves.push_back({5, home, 7, home, 0, true, false});
    }
    // Column 2 has to be empty because the rook passes over it, but it may be attacked, as the
    // king never crosses it.
    if (queenSide && Is(position, 1, home, Kind::Rook, side) && Cell(position, 4, home) == 0 &&
        Cell(position, 3, home) == 0 && Cell(position, 2, home) == 0 &&
        !IsAttacked(position, 4, home, enemy) && !IsAttacked(position, 3, home, enemy)) {
        moves.push_back({5, home, 3, home, 0, true, false});
    }
}

// After the computer's d7-d5 the target column is 4 and the row 5; a player's pawn on e5 then gets
// the move to (4, 6).
void AddEnPassant(const Position& position, Mover side, std::vector<Move>& moves) {
    const int target = position.EnPassantColumn;
    if (target == 0) {
        return;
    }
    // The enemy pawn stands beside ours, on the row its double step ended on.
    const int row = side == Mover::Player ? 5 : 4;
    // Confirms that the recorded column really holds an enemy pawn, so a mismatched position gives
    // no capture.
    if (!Is(position, target, row, Kind::Pawn, Opponent(side))) {
        return;
    }
    // Pawns on both sides of the target may each capture, giving up to two moves; Is rejects
    // columns 0 and 9.
    for (int dc : {-1, 1}) {
        const int column = target + dc;
        if (Is(position, column, row, Kind::Pawn, side) &&
            Cell(position, target, row + Forward(side)) == 0) {
            // The last flag makes Play remove the pawn beside the capturer, so the check filter
            // also sees a row opened by both pawns leaving.
            moves.push_back({column, row, target, row + Forward(side), 0, false, true});
        }
    }
}

} // namespace

// Precondition: column and row lie in 1 to 8. Nothing is checked here.
int Cell(const Position& position, int column, int row) {
    return position.Cells[column - 1][row - 1];
}

// A bare board has no history, so castling is granted wherever king and rook stand on their home
// squares, and en passant is off. PositionOfGame narrows the rights and fills in the column.
Position FromBoard(const corvane::Board& board, Mover toMove) {
    Position position{};
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            CellRef(position, column, row) = corvane::At(board, column, row);
        }
    }
    position.ToMove = toMove;
    const bool playerKingHome = Is(position, 5, 1, Kind::King, Mover::Player);
    const bool computerKingHome = Is(position, 5, 8, Kind::King, Mover::Computer);
    position.PlayerKingSide = playerKingHome && Is(position, 8, 1, Kind::Rook, Mover::Player);
    position.PlayerQueenSide = playerKingHome && Is(position, 1, 1, Kind::Rook, Mover::Player);
    position.ComputerKingSide = computerKingHome && Is(position, 8, 8, Kind::Rook, Mover::Computer);
    position.ComputerQueenSide =
        computerKingHome && Is(position, 1, 8, Kind::Rook, Mover::Computer);
    position.EnPassantColumn = 0;
    return position;
}

Position PositionOfGame(Mover toMove) {
    using corvane::At;
    Position position = FromBoard(corvane::GameBoard, toMove);
    // A right survives only if the pieces are at home and the engine's own record says 1; neither
    // source can grant it alone.
    position.PlayerKingSide =
        position.PlayerKingSide && corvane::PlayerCastlingRights.KingSide == 1;
    position.PlayerQueenSide =
        position.PlayerQueenSide && corvane::PlayerCastlingRights.QueenSide == 1;
    position.ComputerKingSide =
        position.ComputerKingSide && corvane::ComputerCastlingRights.KingSide == 1;
    position.ComputerQueenSide =
        position.ComputerQueenSide && corvane::ComputerCastlingRights.QueenSide == 1;
    // Position 0 has no predecessor to compare with, so no double step can be found.
    if (corvane::MoveNumber < 1) {
        return position;
    }
    // Squares come from GameBoard but the last move from the history, so a move on GameBoard that
    // is not yet recorded gives no en passant column.
    const corvane::Board& previous = corvane::PositionHistory[corvane::MoveNumber - 1];
    const corvane::Board& current = corvane::PositionHistory[corvane::MoveNumber];
    const Mover moved = Opponent(toMove);
    const int pawn = CodeOf(Kind::Pawn, moved);
    const int startRow = HomeRow(moved) + Forward(moved);
    // For the computer this is 7 - 2 = 5, for the player 2 + 2 = 4.
    const int endRow = startRow + 2 * Forward(moved);
    for (int column = 1; column <= 8; ++column) {
        // All four cells are needed to prove a double step. A pawn going from b6 to b5 leaves the
        // start row unchanged between the two boards and is not matched.
        if (At(previous, column, startRow) == pawn && At(previous, column, endRow) == 0 &&
            At(current, column, startRow) == 0 && At(current, column, endRow) == pawn) {
            position.EnPassantColumn = column;
        }
    }
    return position;
}

Position FromPlacement(const std::string& placement, Mover toMove) {
    corvane::Board board;
    testboards::PlaceFen(board, placement);
    return FromBoard(board, toMove);
}

// Writes the 64 playing cells only; the board's border stays as the caller left it, and side to
// move, rights and en passant column are not carried over.
void ToBoard(const Position& position, corvane::Board& board) {
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            corvane::At(board, column, row) =
                static_cast<corvane::Cell>(Cell(position, column, row));
        }
    }
}

// Compares pieces alone: two positions that differ only in rights or side to move count as the
// same.
bool SameSquares(const Position& position, const corvane::Board& board) {
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            if (corvane::At(board, column, row) != Cell(position, column, row)) {
                return false;
            }
        }
    }
    return true;
}

// Works for empty and occupied squares and regardless of whose turn it is. A pinned piece still
// attacks, as the rules demand for king safety.
bool IsAttacked(const Position& position, int column, int row, Mover by) {
    // A pawn of by attacks this square from one row behind it, seen from by.
    const int pawnRow = row - Forward(by);
    // A computer's pawn on d4 attacks c3: pawnRow is 3 + 1 = 4, and column 3 + 1 finds it.
    if (Is(position, column - 1, pawnRow, Kind::Pawn, by) ||
        Is(position, column + 1, pawnRow, Kind::Pawn, by)) {
        return true;
    }
    for (const auto& offset : KnightOffsets) {
        if (Is(position, column + offset[0], row + offset[1], Kind::Knight, by)) {
            return true;
        }
    }
    // Counting the enemy king as an attacker is what keeps the two kings from standing side by
    // side.
    for (const auto& offset : KingOffsets) {
        if (Is(position, column + offset[0], row + offset[1], Kind::King, by)) {
            return true;
        }
    }
    for (const auto& step : DiagonalSteps) {
        if (SliderAlong(position, column, row, step[0], step[1], by, Kind::Bishop)) {
            return true;
        }
    }
    for (const auto& step : StraightSteps) {
        if (SliderAlong(position, column, row, step[0], step[1], by, Kind::Rook)) {
            return true;
        }
    }
    return false;
}

bool InCheck(const Position& position, Mover side) {
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            if (Is(position, column, row, Kind::King, side)) {
                return IsAttacked(position, column, row, Opponent(side));
            }
        }
    }
    // Without a king there is no check, so LegalMoves then drops no candidate.
    return false;
}

std::vector<Move> LegalMoves(const Position& position) {
    const Mover side = position.ToMove;
    std::vector<Move> candidates;
    PseudoMoves(position, side, candidates);
    AddCastling(position, side, candidates);
    AddEnPassant(position, side, candidates);
    std::vector<Move> legal;
    for (const Move& move : candidates) {
        // The question is about side, saved beforehand, because Play hands the turn to the
        // opponent in the position it returns.
        if (!InCheck(Play(position, move), side)) {
            legal.push_back(move);
        }
    }
    return legal;
}

// Applies the move without judging it; legality is the caller's concern. All reads use the
// unchanged position and all writes go to the copy, so the order of the writes cannot disturb a
// read.
Position Play(const Position& position, const Move& move) {
    Position next = position;
    const Mover side = position.ToMove;
    const int code = Cell(position, move.FromColumn, move.FromRow);
    CellRef(next, move.FromColumn, move.FromRow) = 0;
    // An ordinary capture needs no step of its own: the enemy piece is overwritten.
    CellRef(next, move.ToColumn, move.ToRow) = move.Promotion != 0 ? move.Promotion : code;
    if (move.Castling) {
        const bool kingSide = move.ToColumn == 7;
        const int rookFrom = kingSide ? 8 : 1;
        const int rookTo = kingSide ? 6 : 4;
        CellRef(next, rookTo, move.FromRow) = Cell(position, rookFrom, move.FromRow);
        CellRef(next, rookFrom, move.FromRow) = 0;
    }
    if (move.EnPassant) {
        // The captured pawn stands on the destination column but the starting row: e5xd6 clears
        // d5, which the landing did not touch.
        CellRef(next, move.ToColumn, move.FromRow) = 0;
    }
    // A right is lost when the king leaves home, or something leaves or
    // lands on the rook's home square.
    const auto touches = [&](int column, int row) {
        // Testing the destination as well withdraws the right when a rook is captured at home, so
        // a different rook arriving there later does not revive it.
        return (move.FromColumn == column && move.FromRow == row) ||
               (move.ToColumn == column && move.ToRow == row);
    };
    if (touches(5, 1)) {
        next.PlayerKingSide = next.PlayerQueenSide = false;
    }
    if (touches(5, 8)) {
        next.ComputerKingSide = next.ComputerQueenSide = false;
    }
    if (touches(8, 1)) {
        next.PlayerKingSide = false;
    }
    if (touches(1, 1)) {
        next.PlayerQueenSide = false;
    }
    if (touches(8, 8)) {
        next.ComputerKingSide = false;
    }
    if (touches(1, 8)) {
        next.ComputerQueenSide = false;
    }
    const bool doubleStep = KindOf(code) == Kind::Pawn &&
                            (move.ToRow - move.FromRow == 2 || move.FromRow - move.ToRow == 2);
    // Recorded even if no enemy pawn can capture, and reset to 0 by every other move, so the
    // chance lasts for a single reply.
    next.EnPassantColumn = doubleStep ? move.FromColumn : 0;
    next.ToMove = Opponent(side);
    return next;
}

// On success found, if given, receives the move; on failure it is left untouched.
bool IsLegalSuccessor(const Position& before, const corvane::Board& board, Move* found) {
    for (const Move& move : LegalMoves(before)) {
        // Only queen promotions are accepted: a board on which the pawn became a knight, rook or
        // bishop is reported as no legal successor.
        if (move.Promotion != 0 && KindOf(move.Promotion) != Kind::Queen) {
            continue;
        }
        if (SameSquares(Play(before, move), board)) {
            if (found != nullptr) {
                *found = move;
            }
            return true;
        }
    }
    return false;
}

// Gives names such as "e2-e4". Castling appears as the king's move, "e1-g1", and the promotion
// piece is not named, so the four promotions on one square share a name.
std::string MoveName(const Move& move) {
    std::string name;
    name += static_cast<char>('a' + move.FromColumn - 1);
    name += static_cast<char>('0' + move.FromRow);
    name += '-';
    name += static_cast<char>('a' + move.ToColumn - 1);
    name += static_cast<char>('0' + move.ToRow);
    return name;
}

} // namespace oracle
