// SearchSuite: the fixed positions and short games on which the computer's
// choices are recorded (the golden master) and timed (the bench). Positions
// are FEN placements seen from the player's side, the computer to move.
#pragma once

#include <cstdint>
#include <string>

namespace searchsuite {

// SlowBuild: under the sanitizers or Wine the plain reference search is slow;
// the tests that run it then take a sample of its level-2 cases.
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
inline constexpr bool SlowBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SlowBuild = true;
#else
inline constexpr bool SlowBuild = false;
#endif
#else
inline constexpr bool SlowBuild = false;
#endif

struct SuitePosition {
    const char* Name;
    const char* Placement;
    int MoveNumber; // the half-moves already played; 1, 3, 5, 7 select the opening phases
};

inline constexpr int PositionCount = 30;
extern const SuitePosition Positions[PositionCount];

// SetUpPosition starts a new game at level and puts the position in place as
// every history entry 0..moveNumber, so that the search and the move report
// see a consistent game.
void SetUpPosition(const SuitePosition& position, int level);

// SearchOutcome: what the outside sees of one computer move.
struct SearchOutcome {
    std::int32_t Destination; // ChessCompSearch's answer
    std::int32_t Origin;      // ChessCompFrom's answer
    std::int32_t State;       // GameState afterwards
    std::int32_t Level;       // SearchLevel afterwards
    std::string Board;        // GameBoard afterwards
    std::uint64_t Nodes;      // the positions the search played or scored
};

// PlayOneMove plays the computer's move in the current game through the calls.
SearchOutcome PlayOneMove();

// FormatOutcome: one line of the golden master; with withNodes the number of
// positions searched follows the board.
std::string FormatOutcome(const std::string& label, const SearchOutcome& outcome,
                          bool withNodes = false);

// PlayPlayerMove: a fixed pseudo-random choice among the player's legal moves
// (castling and en passant excluded), played through ChessUserMove.
// Returns false when the player has no such move.
bool PlayPlayerMove(std::uint32_t& seed);

// GameLines appends the golden lines of one short game played through the
// calls (ChessNewGame, ChessUserMove, ChessCompSearch, ChessCompFrom,
// ChessMoveBack): the computer answers
// a pseudo-random player for the given number of computer moves, with one
// take-back before the seventh.
void GameLines(int level, int computerMoves, std::uint32_t seed, bool computerOpens,
               std::string& lines, bool withNodes = false);

// The short games of the golden master.
struct GameSpec {
    int Level;
    int ComputerMoves;
    std::uint32_t Seed;
    bool ComputerOpens;
};
inline constexpr GameSpec Games[] = {
    {0, 40, 12345u, false}, {0, 30, 777u, true},    {1, 40, 12346u, false},
    {1, 30, 778u, true},    {2, 12, 12347u, false}, {2, 10, 779u, true},
};

// PositionLines appends the golden lines of the positions whose index i has
// i % stride == 0, searched at level.
void PositionLines(int level, int stride, std::string& lines, bool withNodes = false);

} // namespace searchsuite
