// KnownValues: the keys, the packed boards and the table itself.
#include "search/KnownValues.h"

namespace corvane {

std::uint64_t PositionKey;
PackedBoard PackedPosition;
PositionSets PackedSets;
bool KnownValuesInUse;

namespace {

// HoldsOnlyStandardCodes: whether every playing cell of board is empty or
// holds one of the twelve piece codes. A loaded game may hold any other value;
// such a cell has no key and no packed code of its own.
bool HoldsOnlyStandardCodes(const Board& board) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            if (NibbleOf(At(board, column, row)) == OtherCodeNibble) {
                return false;
            }
        }
    }
    return true;
}

std::uint64_t KeyOfBoard(const Board& board) {
    std::uint64_t key = 0;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            key ^= KeyOf(At(board, column, row), column, row);
        }
    }
    return key;
}

// KnownValues: what this search has found for positions below the root, by
// position and depth: a position's value depends on nothing but its board and
// the plies left. An entry answers only for the very position it was stored
// for. Entries of earlier searches are told apart by their search number and
// not used, so that every search does the same work.
enum class BoundKind : std::int8_t { None, Exact, AtLeast, AtMost };

struct KnownValue {
    PackedBoard Position;
    double Value;
    std::uint32_t Search;
    std::int8_t Plies;
    BoundKind Kind;
};

// SearchNumber: counts the searches; set in StartKnownValues.
std::uint32_t SearchNumber;

bool SamePosition(const PackedBoard& a, const PackedBoard& b) {
    return a.Words[0] == b.Words[0] && a.Words[1] == b.Words[1] && a.Words[2] == b.Words[2] &&
           a.Words[3] == b.Words[3];
}

constexpr int KnownValueBits = 16;
KnownValue KnownValues[1 << KnownValueBits];

KnownValue& KnownValueSlot(int plies) {
    constexpr std::uint64_t pliesMix = 0xD6E8FEB86659FD93u;
    const std::uint64_t mixed = PositionKey ^ (static_cast<std::uint64_t>(plies) * pliesMix);
    return KnownValues[mixed >> (64 - KnownValueBits)];
}

} // namespace

void PackWorkBoard() {
    PackedPosition = PackedBoard{};
    PackedSets = PositionSets{};
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Cell cell = At(WorkBoard, column, row);
            const int square = PackedSquare(column, row);
            SetNibble(square, NibbleOf(cell));
            if (cell != EmptyCell) {
                MoveOnSets(square, square, cell);
            }
        }
    }
    PositionKey = KeyOfBoard(WorkBoard);
}

void StartKnownValues(const Board& board) {
    ++SearchNumber;
    KnownValuesInUse = HoldsOnlyStandardCodes(board);
}

bool LookUpValue(int plies, double alpha, double beta, double& value) {
    if (!KnownValuesInUse) {
        return false;
    }
    const KnownValue& slot = KnownValueSlot(plies);
    if (slot.Search != SearchNumber || slot.Plies != plies ||
        !SamePosition(slot.Position, PackedPosition)) {
        return false;
    }
    switch (slot.Kind) {
    case BoundKind::Exact:
        value = slot.Value <= alpha ? alpha : slot.Value >= beta ? beta : slot.Value;
        return true;
    case BoundKind::AtLeast:
        if (slot.Value >= beta) {
            value = beta;
            return true;
        }
        return false;
    case BoundKind::AtMost:
        if (slot.Value <= alpha) {
            value = alpha;
            return true;
        }
        return false;
    default:
        return false;
    }
}

double RememberValue(int plies, double alpha, double beta, double value) {
    if (!KnownValuesInUse) {
        return value;
    }
    KnownValue& slot = KnownValueSlot(plies);
    slot.Position = PackedPosition;
    slot.Search = SearchNumber;
    slot.Plies = static_cast<std::int8_t>(plies);
    slot.Value = value;
    slot.Kind = value <= alpha  ? BoundKind::AtMost
                : value >= beta ? BoundKind::AtLeast
                                : BoundKind::Exact;
    return value;
}

} // namespace corvane
