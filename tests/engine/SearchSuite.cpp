// SearchSuite: positions, the player's pseudo-random moves and the lines of
// the golden master.
#include "SearchSuite.h"

#include "Corvane.h"
#include "TestBoards.h"
#include "movegen/AttackMap.h"
#include "movegen/MoveGenerators.h"
#include "search/ComputerMove.h"
#include "search/MoveSearch.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"

namespace searchsuite {

using namespace corvane;

// Drives the engine through fixed positions and short games and turns the computer's moves into
// lines of text. PositionLines and GameLines are the ways in; both take a snapshot from
// PlayOneMove and have FormatOutcome write it. They work on the engine's global game, so
// SetUpPosition or ChessNewGame must run before a move is played. The order of this table matters,
// because PositionLines samples it by index, and it needs exactly PositionCount rows: a missing
// one would leave a null Name.
const SuitePosition Positions[PositionCount] = {
    {"open-e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", 1},
    {"open-d4", "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR", 1},
    {"open-sicilian", "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R", 3},
    {"open-petrov", "rnbqkb1r/pppp1ppp/5n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R", 5},
    {"open-ruy", "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R", 5},
    {"open-giuoco", "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R", 7},
    {"open-scholar", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR", 5},
    {"open-najdorf", "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R", 9},
    {"mid-kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", 20},
    {"mid-italian", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1", 20},
    {"mid-promotion", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R", 16},
    {"mid-symmetric", "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1", 18},
    {"mid-chigorin", "r1b2rk1/2q1bppp/p2p1n2/np2p3/3PP3/5N1P/PPBN1PP1/R1BQR1K1", 24},
    {"mid-dragon", "2rq1rk1/pp1bppbp/2np1np1/8/3NP3/1BN1BP2/PPPQ2PP/2KR3R", 22},
    {"mid-qgd", "r1bq1rk1/pp3ppp/2n1pn2/2bp4/2P5/P1N1PN2/1P1B1PPP/R2QKB1R", 16},
    {"mid-nimzo", "rnb2rk1/pp3ppp/4pn2/q1pp4/1bPP4/2N1PN2/PP1BBPPP/R2QK2R", 16},
    {"mid-century", "r3r1k1/pp3pbp/1qp3p1/2B5/2BP2b1/Q1n2N2/P4PPP/3R1K1R", 33},
    {"mid-castling", "r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R", 14},
    {"mid-king-hunt", "2kr4/p1p2pp1/QpP1pn2/8/Pb3PPr/4P1qP/1P6/R1K2B2", 40},
    {"late-rooks", "3r2k1/5ppp/8/8/8/8/5PPP/3R2K1", 50},
    {"late-minor", "2r3k1/pp3ppp/2n1b3/8/8/2N1B3/PP3PPP/2R3K1", 40},
    {"late-queens", "6k1/pp3ppp/2q5/8/8/2Q5/PP3PPP/6K1", 44},
    {"end-pawn", "8/8/8/4k3/8/8/4P3/4K3", 60},
    {"end-pawns", "8/pp3k2/2p5/8/8/2P5/PP3K2/8", 60},
    {"end-rook", "r7/5pk1/6p1/8/8/6P1/5PK1/R7", 60},
    {"end-pos3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", 60},
    {"end-queen-win", "8/5k2/8/8/8/2K5/8/1q6", 70},
    {"end-pawn-race", "8/8/8/8/8/k7/p7/7K", 70},
    {"end-bare-king", "4k3/8/8/8/8/8/8/R3K3", 70},
    {"end-king-pawn", "8/8/4k3/8/2p5/2K5/8/8", 70},
};

void SetUpPosition(const SuitePosition& position, int level) {
    testboards::StartGameAt(position.Placement, level);
    // Starts at 1 because StartGameAt has already written entry 0; with MoveNumber 3, entries 1, 2
    // and 3 become copies of the same position.
    for (int h = 1; h <= position.MoveNumber; ++h) {
        CopyBoard(PositionHistory[h], GameBoard);
        StateHistory[h] = StateHistory[0];
    }
    // Set after StartGameAt, whose new game would otherwise leave its own move count in place.
    MoveNumber = static_cast<std::int16_t>(position.MoveNumber);
}

SearchOutcome PlayOneMove() {
    SearchOutcome outcome;
    // Zeroed right before the search so that Nodes covers this move alone.
    SearchedPositions = 0;
    outcome.Destination = ChessCompSearch();
    outcome.Nodes = SearchedPositions;
    // Asked only after the search, since it reports the move the search has just made; the state,
    // level and board below are likewise those after the move.
    outcome.Origin = ChessCompFrom();
    outcome.State = GameState;
    outcome.Level = SearchLevel;
    outcome.Board = testboards::FenOf(GameBoard);
    return outcome;
}

// The newline is part of the result, so callers append it directly. Label "game0p.1", origin 12,
// destination 28, state 1 and level 0 give "game0p.1 12-28 state 1 level 0 ", then the board. Any
// change in spacing or order changes the recorded lines.
std::string FormatOutcome(const std::string& label, const SearchOutcome& outcome,
                          bool withNodes) {
    return label + " " + std::to_string(outcome.Origin) + "-" +
           std::to_string(outcome.Destination) + " state " + std::to_string(outcome.State) +
           " level " + std::to_string(outcome.Level) + " " + outcome.Board +
           (withNodes ? " nodes " + std::to_string(outcome.Nodes) : std::string()) + "\n";
}

namespace {

struct LegalMove {
    // The brace initialiser in LegalPlayerMoves relies on this order; as the four share one type,
    // a swap would still compile.
    std::int16_t FromColumn, FromRow, ToColumn, ToRow;
};

// LegalPlayerMoves lists the player's generated moves that leave his king
// unattacked on GameBoard; returns how many.
int LegalPlayerMoves(LegalMove (&moves)[256]) {
    int count = 0;
    // Moves are tried on WorkBoard so that GameBoard stays unchanged while the generator reads it.
    CopyBoard(WorkBoard, GameBoard);
    // The scan order fixes the order of the list, and PlayPlayerMove picks by index, so another
    // order would give other games for the same seed.
    for (std::int16_t row = 1; row <= 8; ++row) {
        for (std::int16_t column = 1; column <= 8; ++column) {
            // The callback receives the destination before the origin, the reverse of LegalMove's
            // order.
            GeneratePlayerMoves(GameBoard, column, row,
                                [&](std::int16_t toColumn, std::int16_t toRow,
                                    std::int16_t fromColumn, std::int16_t fromRow) {
                                    Board& b = WorkBoard;
                                    const Cell origin = At(b, fromColumn, fromRow);
                                    const Cell destination = At(b, toColumn, toRow);
                                    At(b, toColumn, toRow) = origin;
                                    At(b, fromColumn, fromRow) = EmptyCell;
                                    // Tested with the move in place, so it rejects both a pinned
                                    // piece leaving its line and a check left unanswered. A pawn
                                    // reaching the last row stays a pawn here, which does not
                                    // matter: only the occupied square can shield the king.
                                    if (IsPlayerInCheck(b) == 0 && count < 256) {
                                        moves[count++] = {fromColumn, fromRow, toColumn, toRow};
                                    }
                                    // Undone whether or not the move was kept, so the next
                                    // candidate starts from the same position.
                                    At(b, fromColumn, fromRow) = origin;
                                    At(b, toColumn, toRow) = destination;
                                });
        }
    }
    return count;
}

} // namespace

bool PlayPlayerMove(std::uint32_t& seed) {
    LegalMove moves[256];
    const int count = LegalPlayerMoves(moves);
    // The zero test also protects the modulo below. The seed does not advance on this path.
    if (count == 0 || HistoryIsFull()) {
        return false;
    }
    // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence the same on every platform.
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, the lowest one simply alternating, so eight
    // are dropped. Seed 12345 becomes 87628868; shifted that is 342300, and with 20 moves the
    // index is 0.
    const LegalMove& m = moves[(seed >> 8) % static_cast<std::uint32_t>(count)];
    return ChessUserMove(SquareNumber(m.FromColumn, m.FromRow), SquareNumber(m.ToColumn, m.ToRow)) == 0;
}

// The seed is a copy, so the caller's value stays as it was and the same arguments start the same
// sequence again.
void GameLines(int level, int computerMoves, std::uint32_t seed, bool computerOpens,
               std::string& lines, bool withNodes) {
    ChessNewGame(computerOpens ? 1 : -1, level, "");
    const std::string game = "game" + std::to_string(level) + (computerOpens ? "c" : "p");
    for (int move = 1; move <= computerMoves; ++move) {
        if (move == 7) {
            // One take-back in every game: the search must not depend on what was undone.
            ChessMoveBack();
            // MoveNumber is read after the take-back, so the line records how far the game went
            // back.
            lines += game + ".take-back to " + std::to_string(MoveNumber) + "\n";
        }
        // Only the first turn of a game the computer opens skips the player; the seed is then left
        // untouched.
        if ((move > 1 || !computerOpens) && !PlayPlayerMove(seed)) {
            lines += game + ".end player has no move\n";
            return;
        }
        const SearchOutcome outcome = PlayOneMove();
        lines += FormatOutcome(game + "." + std::to_string(move), outcome, withNodes);
        // Checked after the line is appended, so the final state is recorded too.
        if (outcome.State == StatePlayerHasNoMove || outcome.State == StateComputerHasNoMove) {
            return;
        }
    }
}

// The stride must be positive, as 0 would never leave the loop. Stride 7 searches indices 0, 7,
// 14, 21 and 28.
void PositionLines(int level, int stride, std::string& lines, bool withNodes) {
    for (int i = 0; i < PositionCount; i += stride) {
        SetUpPosition(Positions[i], level);
        lines += FormatOutcome(std::string(Positions[i].Name) + "@" + std::to_string(level),
                               PlayOneMove(), withNodes);
    }
}

} // namespace searchsuite
