// PlayerMovesFuzz: games driven by the fuzzer's bytes. Each step is a move of
// the player (one of the legal moves, or any pair of squares), a take-back, a
// save to memory or a load of the last save; the computer answers with a
// legal move the bytes choose. Every ChessIsAllowed verdict, every
// ChessUserMove result, the board, the move number, the castling rights, the
// en passant chance and the end of the game are compared with a model built
// on the chess oracle. The engine's named differences from chess are part of
// the model: a pawn always becomes a queen, there are no draw rules, and a
// load and a take-back restore the game state and castling flags recorded
// with the position they go to.
#include "ChessOracle.h"
#include "Corvane.h"
#include "TestBoards.h"
#include "movegen/AttackMap.h"
#include "state/EngineState.h"
#include "state/MoveHistory.h"
#include "state/PlayerNoMove.h"
#include "state/SavedGames.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// Flags: the four castling flags as the engine stores them, which may still
// be set while the king or rook is away (where a loaded file says so).
struct Flags {
    bool PlayerKingSide = true;
    bool PlayerQueenSide = true;
    bool ComputerKingSide = true;
    bool ComputerQueenSide = true;
};

// Ending: the game state seen as the front end reads it.
enum class Ending { None, PlayerHasNoMove, ComputerHasNoMove };

// Entry: one recorded half-move of the model: the position and the flags and
// ending the engine recorded with it.
struct Entry {
    oracle::Position Position;
    Flags Recorded;
    Ending RecordedEnding;
};

struct Model {
    std::vector<Entry> Past; // entry 0 first; MoveNumber is its size less one
    Flags Current;
    Ending State = Ending::None;
};

struct Snapshot {
    std::vector<char> Bytes;
    std::vector<Entry> Past;
    bool Taken = false;
};

struct Start {
    const char* Placement;
    oracle::Mover FirstToMove;
};

// Starts where castling, en passant, promotion, pins and mates come soon.
constexpr Start Starts[] = {
    {testboards::InitialPlacement, oracle::Mover::Player},
    {testboards::InitialPlacement, oracle::Mover::Computer},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R", oracle::Mover::Player},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8", oracle::Mover::Player},
    {"4k3/1p1p1p1p/8/P1P1P1P1/8/8/8/4K3", oracle::Mover::Computer},
    {"r3k2r/8/8/8/8/8/8/R3K2R", oracle::Mover::Player},
    {"4k3/PPP5/8/8/8/8/5ppp/4K3", oracle::Mover::Player},
    {"r3k2r/8/8/8/8/8/1p5p/R3K2R", oracle::Mover::Player},
    {"7k/8/8/8/8/8/5q2/K7", oracle::Mover::Computer},
};

void Check(bool condition, const std::string& what) {
    if (!condition) {
        std::fprintf(stderr, "player moves fuzzer: %s in %s\n", what.c_str(),
                     testboards::FenOf(GameBoard).c_str());
        std::abort();
    }
}

// Bytes: the input, read one byte at a time; zero once it is used up.
struct Bytes {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    bool Left() const { return At < Size; }
    unsigned Next() { return At < Size ? Data[At++] : 0u; }
};

bool PlayerKingHome(const oracle::Position& p) {
    return oracle::Cell(p, 5, 1) == PlayerKing;
}
bool ComputerKingHome(const oracle::Position& p) {
    return oracle::Cell(p, 5, 8) == ComputerKing;
}

// ClearAway clears the flags whose king or rook is not at home, as every
// recorded half-move does.
void ClearAway(Flags& flags, const oracle::Position& p) {
    flags.PlayerKingSide =
        flags.PlayerKingSide && PlayerKingHome(p) && oracle::Cell(p, 8, 1) == PlayerRook;
    flags.PlayerQueenSide =
        flags.PlayerQueenSide && PlayerKingHome(p) && oracle::Cell(p, 1, 1) == PlayerRook;
    flags.ComputerKingSide =
        flags.ComputerKingSide && ComputerKingHome(p) && oracle::Cell(p, 8, 8) == ComputerRook;
    flags.ComputerQueenSide =
        flags.ComputerQueenSide && ComputerKingHome(p) && oracle::Cell(p, 1, 8) == ComputerRook;
}

// WithRights: the position with the rights the flags grant where king and rook are at home.
oracle::Position WithRights(oracle::Position position, const Flags& flags, oracle::Mover toMove) {
    Flags usable = flags;
    ClearAway(usable, position);
    position.PlayerKingSide = usable.PlayerKingSide;
    position.PlayerQueenSide = usable.PlayerQueenSide;
    position.ComputerKingSide = usable.ComputerKingSide;
    position.ComputerQueenSide = usable.ComputerQueenSide;
    position.ToMove = toMove;
    return position;
}

oracle::Position Now(const Model& model, oracle::Mover toMove) {
    return WithRights(model.Past.back().Position, model.Current, toMove);
}

// ExpectModel compares the engine's game with the model, the player to move.
void ExpectModel(const Model& model) {
    const oracle::Position expected = Now(model, oracle::Mover::Player);
    Check(oracle::SameSquares(expected, GameBoard), "the board differs from the rules");
    Check(MoveNumber == static_cast<int>(model.Past.size()) - 1, "the move number differs");
    const oracle::Position seen = oracle::PositionOfGame(oracle::Mover::Player);
    Check(seen.PlayerKingSide == expected.PlayerKingSide &&
              seen.PlayerQueenSide == expected.PlayerQueenSide &&
              seen.ComputerKingSide == expected.ComputerKingSide &&
              seen.ComputerQueenSide == expected.ComputerQueenSide,
          "the castling rights differ");
    Check(seen.EnPassantColumn == expected.EnPassantColumn, "the en passant chance differs");
    const Ending ending = GameState == StatePlayerHasNoMove     ? Ending::PlayerHasNoMove
                          : GameState == StateComputerHasNoMove ? Ending::ComputerHasNoMove
                                                                : Ending::None;
    Check(ending == model.State, "the game state differs");
}

std::int32_t Square(int column, int row) {
    return SquareNumber(column, row);
}

// LegalPair finds the legal move of the player from one square to another.
const oracle::Move* LegalPair(const std::vector<oracle::Move>& legal, std::int32_t from,
                              std::int32_t to) {
    for (const oracle::Move& move : legal) {
        if (Square(move.FromColumn, move.FromRow) == from &&
            Square(move.ToColumn, move.ToRow) == to &&
            (move.Promotion == 0 || move.Promotion == PlayerQueen)) {
            return &move;
        }
    }
    return nullptr;
}

std::int32_t WantedVerdict(const Model& model, const oracle::Position& position,
                           const std::vector<oracle::Move>& legal, std::int32_t from,
                           std::int32_t to) {
    if (model.State == Ending::PlayerHasNoMove) {
        return 2;
    }
    if (model.State == Ending::ComputerHasNoMove) {
        return 1;
    }
    if (const oracle::Move* move = LegalPair(legal, from, to)) {
        return move->Castling ? 3 : move->EnPassant ? 4 : 5;
    }
    return oracle::InCheck(position, oracle::Mover::Player) ? 8 : 6;
}

void Record(Model& model, const oracle::Position& after) {
    ClearAway(model.Current, after);
    model.Past.push_back({after, model.Current, model.State});
}

// ComputerAnswers plays the computer's move the bytes choose, the way the
// search hands it over, or lets the search find that there is none.
void ComputerAnswers(Model& model, Bytes& bytes) {
    const oracle::Position position = Now(model, oracle::Mover::Computer);
    std::vector<oracle::Move> legal;
    for (const oracle::Move& move : oracle::LegalMoves(position)) {
        if (move.Promotion == 0 || move.Promotion == ComputerQueen) {
            legal.push_back(move);
        }
    }
    if (legal.empty() || HistoryIsFull()) {
        const Board before = GameBoard;
        const std::int16_t number = MoveNumber;
        const bool full = HistoryIsFull();
        ChessCompSearch();
        Check(GameState == StateComputerHasNoMove, "the search found a move where there is none");
        // Without a move the search still records its half-move (the position
        // unchanged, with state 10), so that a take-back undoes the end;
        // with the history full nothing can be recorded.
        Check(MoveNumber == number + (full ? 0 : 1),
              full ? "the search recorded a half-move with the history full"
                   : "the search recorded no half-move for the end of the game");
        for (int i = 0; i < BoardCells; ++i) {
            Check(GameBoard.Cells[i] == before.Cells[i], "the search moved without a move");
        }
        model.State = Ending::ComputerHasNoMove;
        if (!full) {
            Record(model, position);
        }
        return;
    }
    const oracle::Position after = oracle::Play(position, legal[bytes.Next() % legal.size()]);
    oracle::ToBoard(after, GameBoard);
    CopyBoard(WorkBoard, GameBoard);
    TestPlayerNoMove();
    RecordHalfMove();
    if (oracle::LegalMoves(WithRights(after, model.Current, oracle::Mover::Player)).empty()) {
        model.State = Ending::PlayerHasNoMove; // recorded with the move
    }
    Record(model, after);
}

// PlayerTries puts one pair of squares to ChessIsAllowed and ChessUserMove;
// an accepted move is answered by the computer.
void PlayerTries(Model& model, Bytes& bytes, std::int32_t from, std::int32_t to) {
    const oracle::Position position = Now(model, oracle::Mover::Player);
    const std::vector<oracle::Move> legal = oracle::LegalMoves(position);
    const std::int32_t wanted = WantedVerdict(model, position, legal, from, to);
    Check(ChessIsAllowed(from, to) == wanted, "ChessIsAllowed(" + std::to_string(from) + ", " +
                                                  std::to_string(to) + ") differs from " +
                                                  std::to_string(wanted));
    const oracle::Move* move = wanted >= 3 && wanted <= 5 ? LegalPair(legal, from, to) : nullptr;
    const bool full = HistoryIsFull();
    const std::int32_t result = ChessUserMove(from, to);
    // With the last half-move of the tables recorded every move is refused.
    const std::int32_t expected = wanted == 1 || wanted == 2 ? wanted
                                  : move != nullptr && !full ? 0
                                                             : 7;
    Check(result == expected, "ChessUserMove(" + std::to_string(from) + ", " + std::to_string(to) +
                                  ") gave " + std::to_string(result) + ", not " +
                                  std::to_string(expected));
    if (result != 0) {
        return;
    }
    const oracle::Position after = oracle::Play(position, *move);
    Check(oracle::SameSquares(after, GameBoard), "the player's move " + oracle::MoveName(*move));
    Record(model, after);
    ComputerAnswers(model, bytes);
}

void SweepFrom(const Model& model, std::int32_t from) {
    const oracle::Position position = Now(model, oracle::Mover::Player);
    const std::vector<oracle::Move> legal = oracle::LegalMoves(position);
    for (std::int32_t to = 0; to < 64; ++to) {
        const std::int32_t wanted = WantedVerdict(model, position, legal, from, to);
        Check(ChessIsAllowed(from, to) == wanted, "ChessIsAllowed(" + std::to_string(from) + ", " +
                                                      std::to_string(to) + ") differs from " +
                                                      std::to_string(wanted));
    }
}

void TakeBack(Model& model) {
    const std::int32_t expected = model.Past.size() >= 3 ? 1 : 0;
    Check(ChessMoveBack() == expected, "ChessMoveBack's answer");
    if (expected == 1) {
        model.Past.resize(model.Past.size() - 2);
        model.Current = model.Past.back().Recorded;
        model.State = model.Past.back().RecordedEnding;
    }
}

void Save(const Model& model, Snapshot& snapshot) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    Check(file != nullptr, "open_memstream failed");
    Check(WriteSavedGame(file), "the game cannot be saved");
    std::fclose(file);
    snapshot.Bytes.assign(data, data + size);
    std::free(data);
    snapshot.Past = model.Past;
    snapshot.Taken = true;
}

void Load(Model& model, const Snapshot& snapshot) {
    if (!snapshot.Taken) {
        return;
    }
    std::FILE* file =
        fmemopen(const_cast<char*>(snapshot.Bytes.data()), snapshot.Bytes.size(), "rb");
    Check(file != nullptr, "fmemopen failed");
    const std::int32_t loaded = LoadGameFrom(file);
    std::fclose(file);
    Check(loaded == static_cast<std::int32_t>(snapshot.Past.size()) - 1, "the save does not load");
    // The game continues in the state and flags recorded with its last half-move.
    model.Past = snapshot.Past;
    model.Current = model.Past.back().Recorded;
    model.State = model.Past.back().RecordedEnding;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes{data, size};
    const Start& start = Starts[bytes.Next() % (sizeof Starts / sizeof Starts[0])];
    testboards::StartGameAt(start.Placement);
    Model model;
    model.Past.push_back({oracle::FromBoard(GameBoard, oracle::Mover::Player), {}, Ending::None});
    if (start.FirstToMove == oracle::Mover::Computer) {
        ComputerAnswers(model, bytes);
    }
    Snapshot snapshot;
    while (bytes.Left()) {
        ExpectModel(model);
        const unsigned op = bytes.Next() % 8;
        if (op <= 2) {
            // One of the legal moves, a promotion to a queen.
            std::vector<oracle::Move> legal;
            for (const oracle::Move& move : oracle::LegalMoves(Now(model, oracle::Mover::Player))) {
                if (move.Promotion == 0 || move.Promotion == PlayerQueen) {
                    legal.push_back(move);
                }
            }
            if (legal.empty()) {
                PlayerTries(model, bytes, 52, 36);
                continue;
            }
            const oracle::Move& move = legal[bytes.Next() % legal.size()];
            PlayerTries(model, bytes, Square(move.FromColumn, move.FromRow),
                        Square(move.ToColumn, move.ToRow));
        } else if (op == 3) {
            const std::int32_t from = static_cast<std::int32_t>(bytes.Next() % 64);
            PlayerTries(model, bytes, from, static_cast<std::int32_t>(bytes.Next() % 64));
        } else if (op == 4) {
            TakeBack(model);
        } else if (op == 5) {
            Save(model, snapshot);
        } else if (op == 6) {
            Load(model, snapshot);
        } else {
            SweepFrom(model, static_cast<std::int32_t>(bytes.Next() % 64));
        }
    }
    ExpectModel(model);
    return 0;
}
