// PlayerGains: the scans of the player's captures for the last plies of the
// search. They follow the generator's rules of movement exactly, cell by
// cell, without its visitor.
#include "search/PlayerGains.h"

#include "movegen/MoveGenerators.h"
#include "search/KnownValues.h"
#include "search/SquareSets.h"
#include "state/EngineState.h"

#include <bit>
#include <cstdint>

namespace corvane {

namespace {

// PieceGain: the moves of the player's piece on cell index at of WorkBoard,
// as the generator hands them over but without the visitor: note(gain) is
// called for each with the material it takes from the computer (the piece
// taken, plus 80 when a pawn becomes a queen); true as soon as note is.
template <typename Note> bool PieceGain(int at, int row, Note& note) {
    const Cell* const cells = WorkBoard.Cells;
    const Cell mover = cells[at];
    constexpr int promotion = PlayerPawn - PlayerQueen;
    if (mover == PlayerPawn) {
        const int ahead = at + BoardSide;
        const int bonus = row + 1 == 8 ? promotion : 0;
        if (cells[ahead] == EmptyCell &&
            (note(bonus) || (row == 2 && cells[ahead + BoardSide] == EmptyCell && note(0)))) {
            return true;
        }
        for (const int side : {ahead + 1, ahead - 1}) {
            const Cell target = cells[side];
            if (target > 0 && target != BorderCell && note(target + bonus)) {
                return true;
            }
        }
    } else if (mover == PlayerKnight || mover == PlayerKing) {
        const auto& steps = mover == PlayerKnight ? KnightJumps : KingSteps;
        for (const Direction& d : steps) {
            const Cell target = cells[at + d.Row * BoardSide + d.Column];
            if (target >= 0 && target != BorderCell && note(target)) {
                return true;
            }
        }
    } else if (mover == PlayerBishop || mover == PlayerRook || mover == PlayerQueen) {
        const Direction* first = mover == PlayerRook ? RookDirections : QueenDirections;
        const int count = mover == PlayerQueen ? 8 : 4; // the bishop's are the queen's first four
        for (const Direction* d = first; d != first + count; ++d) {
            const int step = d->Row * BoardSide + d->Column;
            for (int to = at + step;; to += step) {
                const Cell target = cells[to];
                if (target == BorderCell || target < 0) {
                    break;
                }
                if (note(target)) {
                    return true;
                }
                if (target != EmptyCell) {
                    break;
                }
            }
        }
    }
    return false;
}

// PlayerAttackers: the packed squares of the player's pieces that can take on
// a square other than by a pawn's capture, found once from the packed
// position for all the squares one scan asks about.
struct PlayerAttackers {
    std::uint64_t Knights;
    std::uint64_t Kings;
    std::uint64_t Diagonal; // bishops and queens
    std::uint64_t Straight; // rooks and queens
};

PlayerAttackers FindPlayerAttackers() {
    PlayerAttackers a{};
    std::uint64_t pieces = PackedSets.Player & ~PackedSets.PlayerPawns;
    while (pieces != 0) {
        const int from = std::countr_zero(pieces);
        pieces &= pieces - 1;
        const std::uint64_t square = std::uint64_t{1} << from;
        // Packed codes 8 to 12: knight, bishop, rook, queen, king.
        switch (PackedCode(from)) {
        case 8:
            a.Knights |= square;
            break;
        case 9:
            a.Diagonal |= square;
            break;
        case 10:
            a.Straight |= square;
            break;
        case 11:
            a.Diagonal |= square;
            a.Straight |= square;
            break;
        default:
            a.Kings |= square;
            break;
        }
    }
    return a;
}

// SliderReaches: whether one of sliders (squares of the player's sliding
// pieces that move along QueenDirections[first..first + 4)) is the first
// piece on one of those rays from the packed square square.
bool SliderReaches(std::uint64_t sliders, int square, int first) {
    for (int k = first; k < first + 4; ++k) {
        const std::uint64_t ray = SquareSets.Rays[k][square];
        if ((ray & sliders) != 0 &&
            ((sliders >> FirstOnRay(ray & PackedSets.Occupied, k)) & 1u) != 0) {
            return true;
        }
    }
    return false;
}

// PlayerTakesOn: whether a player's piece can move onto the computer's piece
// on packed square square: a pawn from diagonally behind (pawnTargets, the
// squares his pawns take on), a knight, his king, or a sliding piece along a
// free line.
bool PlayerTakesOn(int square, std::uint64_t pawnTargets, const PlayerAttackers& a) {
    if (((pawnTargets >> square) & 1u) != 0 || (SquareSets.Knight[square] & a.Knights) != 0 ||
        (SquareSets.King[square] & a.Kings) != 0) {
        return true;
    }
    return ((SquareSets.Diagonals[square] & a.Diagonal) != 0 &&
            SliderReaches(a.Diagonal, square, 0)) ||
           ((SquareSets.Lines[square] & a.Straight) != 0 && SliderReaches(a.Straight, square, 4));
}

// PlayerPawnTargets: the squares the player's pawns take on (toward row 8,
// eight squares up the packed numbering).
std::uint64_t PlayerPawnTargets() {
    const std::uint64_t pawns = PackedSets.PlayerPawns;
    return ((pawns & ~LastColumn) << 9) | ((pawns & ~FirstColumn) << 7);
}

// The values of the computer's pieces by packed code 1 to 6.
constexpr int ComputerValues[7] = {
    0, ComputerPawn, ComputerKnight, ComputerBishop, ComputerRook, ComputerQueen, ComputerKing};

// Threat: a move of the player, in the position where the computer is to
// move before the last ply, that takes material: a capture (with a pawn's
// promotion) or a pawn's step onto row 8. Cell indices of WorkBoard; a
// sliding piece's move passes over Length - 1 empty squares Step apart.
struct Threat {
    int Attacker;
    int Destination;
    int Step;
    int Length;
    int Gain;
};

// Threats: the threats of the current node before the last ply (no such node
// is searched inside another), at most ThreatCapacity of them.
constexpr int ThreatCapacity = 64;
Threat Threats[ThreatCapacity];
int ThreatCount;

// CollectPackedThreats is the scan of CollectThreats for a board that holds
// only the twelve piece codes: add(attacker, destination, step, length, gain)
// takes each of the player's captures and promotions, in cell indices.
template <typename Add> void CollectPackedThreats(Add& add) {
    ScanPackedCaptures<Side::Player>([&](int from, int to, int ray, std::int32_t delta) {
        const int at = CellOf(from);
        const int destination = CellOf(to);
        if (ray < 0) {
            add(at, destination, destination - at, 1, -delta);
            return;
        }
        const Direction& d = QueenDirections[ray];
        const int columns = to % 8 - from % 8;
        const int rows = to / 8 - from / 8;
        const int length =
            columns != 0 ? (columns < 0 ? -columns : columns) : (rows < 0 ? -rows : rows);
        add(at, destination, d.Row * BoardSide + d.Column, length, -delta);
    });
}

// PackedLargestGain is the scan of LargestPlayerGain for a board that holds
// only the twelve piece codes, from the sets of squares of the packed
// position: the pawns' gains for all of them at once, those of every other
// piece from the first piece on each of its rays; whether the player has a
// move at all from the squares next to his pieces.
int PackedLargestGain(int enough, bool& anyMove) {
    const Cell* const cells = WorkBoard.Cells;
    constexpr int promotion = PlayerPawn - PlayerQueen;
    const std::uint64_t occupied = PackedSets.Occupied;
    const std::uint64_t player = PackedSets.Player;
    const std::uint64_t computer = occupied & ~player;
    const std::uint64_t pawns = PackedSets.PlayerPawns;
    int largest = 0;
    const auto take = [&](int square, int bonus) {
        const int gain = cells[CellOf(square)] + bonus;
        if (gain > largest) {
            largest = gain;
        }
    };
    // A player's pawn moves toward row 8: eight squares up the packed numbering.
    const std::uint64_t steps = (pawns << 8) & ~occupied;
    bool moves = steps != 0;
    if ((steps & LastRow) != 0) {
        largest = promotion;
    }
    for (std::uint64_t targets = PlayerPawnTargets() & computer; targets != 0;
         targets &= targets - 1) {
        const int to = std::countr_zero(targets);
        take(to, to >= 56 ? promotion : 0);
    }
    // A gain is a move too; with enough 0 only whether there is a move is asked.
    moves = moves || largest > 0;
    if (largest >= enough && moves) {
        anyMove = true;
        return largest;
    }
    std::uint64_t pieces = player & ~pawns;
    while (pieces != 0) {
        const int from = std::countr_zero(pieces);
        pieces &= pieces - 1;
        const std::uint64_t code = PackedCode(from);
        // Packed codes 8 to 12: knight, bishop, rook, queen, king.
        if (code == 8 || code == 12) {
            const std::uint64_t reach = (code == 8 ? SquareSets.Knight : SquareSets.King)[from];
            moves = moves || (StepReach(from, code) & ~player) != 0;
            for (std::uint64_t targets = reach & computer; targets != 0; targets &= targets - 1) {
                take(std::countr_zero(targets), 0);
                moves = true;
            }
        } else {
            // The rook's directions are the queen's last four, the bishop's her first four.
            const int first = code == 10 ? 4 : 0;
            const int last = code == 9 ? 4 : 8;
            moves = moves || (StepReach(from, code) & ~player) != 0;
            for (int k = first; k < last; ++k) {
                const std::uint64_t blockers = SquareSets.Rays[k][from] & occupied;
                if (blockers != 0) {
                    const int target = FirstOnRay(blockers, k);
                    if (((computer >> target) & 1u) != 0) {
                        take(target, 0);
                        moves = true;
                    }
                }
            }
        }
        if (largest >= enough && moves) {
            break;
        }
    }
    anyMove = moves;
    return largest;
}

} // namespace

int LargestPlayerGain(int enough, bool& anyMove) {
    anyMove = false;
    int largest = 0;
    const auto note = [&](int gain) {
        anyMove = true;
        if (gain > largest) {
            largest = gain;
        }
        return largest >= enough;
    };
    if (KnownValuesInUse) {
        return PackedLargestGain(enough, anyMove);
    }
    for (int row = 8; row >= 1; --row) {
        for (int column = 1; column <= 8; ++column) {
            if (At(WorkBoard, column, row) < 0 && PieceGain(CellIndex(column, row), row, note)) {
                return largest;
            }
        }
    }
    return largest;
}

bool PlayerGainsAtLeast(int enough) {
    constexpr int promotion = PlayerPawn - PlayerQueen;
    const std::uint64_t computer = PackedSets.Occupied & ~PackedSets.Player;
    const std::uint64_t pawnTargets = PlayerPawnTargets();
    // A pawn that becomes a queen, by a step or a capture onto row 8.
    if (promotion >= enough && ((PackedSets.PlayerPawns << 8) & LastRow & ~PackedSets.Occupied) != 0) {
        return true;
    }
    for (std::uint64_t targets = pawnTargets & LastRow & computer; targets != 0;
         targets &= targets - 1) {
        if (WorkBoard.Cells[CellOf(std::countr_zero(targets))] + promotion >= enough) {
            return true;
        }
    }
    std::uint64_t targets = computer;
    if (enough > ComputerPawn) {
        targets &= ~PackedSets.ComputerPawns;
    }
    PlayerAttackers attackers{};
    bool attackersFound = false;
    while (targets != 0) {
        const int square = std::countr_zero(targets);
        targets &= targets - 1;
        const auto code = PackedCode(square);
        if (ComputerValues[code] < enough) {
            continue;
        }
        if (!attackersFound) {
            attackers = FindPlayerAttackers();
            attackersFound = true;
        }
        if (PlayerTakesOn(square, pawnTargets, attackers)) {
            return true;
        }
    }
    return false;
}

void CollectThreats() {
    ThreatCount = 0;
    const Cell* const cells = WorkBoard.Cells;
    const auto add = [&](int attacker, int destination, int step, int length, int gain) {
        if (ThreatCount < ThreatCapacity) {
            Threats[ThreatCount++] = {attacker, destination, step, length, gain};
        }
    };
    constexpr int promotion = PlayerPawn - PlayerQueen;
    const auto collect = [&](int at, int row) {
        const Cell mover = cells[at];
        if (mover == PlayerPawn) {
            const int ahead = at + BoardSide;
            const int bonus = row + 1 == 8 ? promotion : 0;
            if (bonus != 0 && cells[ahead] == EmptyCell) {
                add(at, ahead, BoardSide, 1, bonus);
            }
            for (const int side : {ahead + 1, ahead - 1}) {
                const Cell target = cells[side];
                if (target > 0 && target != BorderCell) {
                    add(at, side, side - at, 1, target + bonus);
                }
            }
        } else if (mover == PlayerKnight || mover == PlayerKing) {
            const auto& steps = mover == PlayerKnight ? KnightJumps : KingSteps;
            for (const Direction& d : steps) {
                const int step = d.Row * BoardSide + d.Column;
                const Cell target = cells[at + step];
                if (target > 0 && target != BorderCell) {
                    add(at, at + step, step, 1, target);
                }
            }
        } else if (mover == PlayerBishop || mover == PlayerRook || mover == PlayerQueen) {
            const Direction* first = mover == PlayerRook ? RookDirections : QueenDirections;
            const int count = mover == PlayerQueen ? 8 : 4;
            for (const Direction* d = first; d != first + count; ++d) {
                const int step = d->Row * BoardSide + d->Column;
                int length = 1;
                while (cells[at + length * step] == EmptyCell) {
                    ++length;
                }
                const Cell target = cells[at + length * step];
                if (target > 0 && target != BorderCell) {
                    add(at, at + length * step, step, length, target);
                }
            }
        }
    };
    if (KnownValuesInUse) {
        CollectPackedThreats(add);
        return;
    }
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            collect(CellIndex(column, row), row);
        }
    }
}

int ThreatAfter(const SearchMove& m) {
    const int from = CellIndex(m.FromColumn, m.FromRow);
    const int to = CellIndex(m.ToColumn, m.ToRow);
    int largest = 0;
    for (int i = 0; i < ThreatCount; ++i) {
        const Threat& t = Threats[i];
        if (t.Gain <= largest || t.Destination == from || t.Attacker == to || t.Destination == to) {
            continue;
        }
        const int offset = to - t.Attacker;
        if (t.Length > 1 && offset % t.Step == 0 && offset / t.Step > 0 &&
            offset / t.Step < t.Length) {
            continue; // the destination lies on the path
        }
        largest = t.Gain;
    }
    return largest;
}

} // namespace corvane
