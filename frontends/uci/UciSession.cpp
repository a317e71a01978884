// UciSession: the UCI protocol over the engine's twelve exports.
//
// The engine holds one game in which it always has the positive pieces at the
// top, and it can be handed only its opponent's moves. So before every check
// of an opponent's move and before every search the adapter writes the game
// as it stands (kept here as real positions) into a saved game of the
// engine's, mapped so that the side the engine plays sits on the engine's
// computer side, loads it and takes one move back: that leaves the position,
// the history of the game and the castling rights of the position in the
// engine. The engine plays the side to move when "go" comes.
#include "UciSession.h"

#include "RealBoard.h"

#include "Corvane.h"
#include "VelorinVersion.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#define VELORIN_PROCESS_ID _getpid
#else
#include <unistd.h>
#define VELORIN_PROCESS_ID getpid
#endif

namespace uci {

namespace {

constexpr std::size_t MostEntries = 499; // history entries 0..500, two of them copies
constexpr std::int32_t ComputerHasNoMove = 10;
constexpr std::int32_t ComputerKing = 15000;

struct Session {
    std::ostream* out = nullptr;
    int level = 1;
    std::string gameFile;
    // The position command last served, so that a longer list with the same
    // start is checked only for its new moves.
    std::string lastStart;
    std::vector<std::string> lastMoves;
    bool lastEngineWhite = true;
    std::vector<RealBoard> positions; // the game so far, the current position last
};

void Say(Session& session, const std::string& text) {
    *session.out << text << '\n' << std::flush;
}

std::string GameFilePath() {
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(failed);
    if (failed) {
        return {};
    }
    return (folder / (std::string("corvane-uci-") + std::to_string(VELORIN_PROCESS_ID()) + ".sav"))
        .string();
}

// HandToEngine makes the engine's game the positions, the engine playing
// white or black; false when the engine could not take them.
bool HandToEngine(Session& session, bool engineWhite) {
    std::vector<RealBoard> kept = session.positions;
    if (kept.size() > MostEntries) {
        kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(MostEntries));
    }
    {
        std::ofstream file(session.gameFile, std::ios::binary | std::ios::trunc);
        file << SavedGameText(kept, engineWhite, session.level);
        if (!file.flush()) {
            return false;
        }
    }
    const std::int32_t last = static_cast<std::int32_t>(kept.size()) + 1;
    return ChessLoad(session.gameFile.c_str()) == last && ChessMoveBack() == 1;
}

std::int32_t EngineSquare(int file, int rank, bool engineWhite) {
    return (8 - EngineRow(rank, engineWhite)) * 8 + file - 1;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

// OpponentMoveRefusal asks the engine about a move of the side it does not
// play; empty when the engine allows it.
std::string OpponentMoveRefusal(Session& session, const UciMove& move, bool engineWhite) {
    if (!HandToEngine(session, engineWhite)) {
        return "the engine could not take the position";
    }
    const std::int32_t verdict =
        ChessIsAllowed(EngineSquare(move.fromFile, move.fromRank, engineWhite),
                       EngineSquare(move.toFile, move.toRank, engineWhite));
    switch (verdict) {
    case 3:
    case 4:
    case 5:
        return {};
    case 8:
        return "the king is in check";
    default:
        return "the rules refuse it";
    }
}

void SetPosition(Session& session, const std::vector<std::string>& words) {
    std::size_t at = 1;
    std::string start;
    RealBoard board;
    RealBoard previous;
    if (at < words.size() && words[at] == "startpos") {
        start = "startpos";
        board = previous = StartPosition();
        ++at;
    } else if (at < words.size() && words[at] == "fen") {
        ++at;
        std::string fen;
        while (at < words.size() && words[at] != "moves") {
            fen += words[at++] + " ";
        }
        if (!ParseFen(fen, board, previous)) {
            Say(session, "info string cannot read the position '" + fen + "'");
            return;
        }
        start = fen;
    } else {
        Say(session, "info string position needs startpos or fen");
        return;
    }
    std::vector<std::string> moves;
    if (at < words.size() && words[at] == "moves") {
        moves.assign(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());
    }
    // The engine plays the side to move after the moves.
    const bool engineWhite = board.whiteToMove == (moves.size() % 2 == 0);

    std::size_t known = 0;
    if (start == session.lastStart && engineWhite == session.lastEngineWhite &&
        session.lastMoves.size() <= moves.size() && !session.positions.empty()) {
        while (known < session.lastMoves.size() && session.lastMoves[known] == moves[known]) {
            ++known;
        }
        if (known < session.lastMoves.size()) {
            known = 0; // a different game: start over
        }
    }
    if (known == 0) {
        session.positions.clear();
        if (previous.square != board.square) {
            session.positions.push_back(previous);
        }
        session.positions.push_back(board);
        session.lastMoves.clear();
    }
    session.lastStart = start;
    session.lastEngineWhite = engineWhite;
    for (std::size_t i = known; i < moves.size(); ++i) {
        UciMove move;
        if (!ParseUciMove(moves[i], move)) {
            Say(session, "info string refused move " + moves[i] +
                             ": not a move; the position stops before it");
            return;
        }
        RealBoard next = session.positions.back();
        const bool opponentMoves = next.whiteToMove != engineWhite;
        if (opponentMoves) {
            const std::string refusal = OpponentMoveRefusal(session, move, engineWhite);
            if (!refusal.empty()) {
                Say(session, "info string refused move " + moves[i] + ": " + refusal +
                                 "; the position stops before it");
                return;
            }
        }
        if (!ApplyMove(next, move)) {
            Say(session, "info string refused move " + moves[i] +
                             ": no piece of the side to move there; the position stops before it");
            return;
        }
        session.positions.push_back(next);
        session.lastMoves.push_back(moves[i]);
    }
}

// EngineBestMove runs the search on the current position and gives the move
// in UCI notation, "0000" when the engine has no acceptable move.
std::string EngineBestMove(Session& session) {
    const bool engineWhite = session.positions.back().whiteToMove;
    if (!HandToEngine(session, engineWhite)) {
        Say(session, "info string the engine could not take the position");
        return "0000";
    }
    std::int32_t before[8][8];
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            before[row - 1][column - 1] = ChessGetBoard(column - 1, row - 1);
        }
    }
    ChessCompSearch();
    if (ChessGetGamestate() == ComputerHasNoMove) {
        return "0000";
    }
    const std::int32_t from = ChessCompFrom() - 1;
    const std::int32_t to = ChessCompTo() - 1;
    UciMove move;
    move.fromFile = from % 8 + 1;
    move.fromRank = RealRank(8 - from / 8, engineWhite);
    move.toFile = to % 8 + 1;
    move.toRank = RealRank(8 - to / 8, engineWhite);
    // Castling is reported by the rook's and king's squares; UCI names the king's move.
    if (before[7][4] == ComputerKing) {
        for (int column : {3, 7}) {
            if (ChessGetBoard(column - 1, 7) == ComputerKing) {
                move = {5, RealRank(8, engineWhite), column, RealRank(8, engineWhite), 0};
            }
        }
    }
    const std::int32_t moved = before[EngineRow(move.fromRank, engineWhite) - 1][move.fromFile - 1];
    if (moved == 10 && (move.toRank == 1 || move.toRank == 8)) {
        move.promotion = 'q'; // the engine always promotes to a queen
    }
    return UciMoveText(move);
}

} // namespace

int RunUci(std::istream& in, std::ostream& out) {
    Session session;
    session.out = &out;
    session.gameFile = GameFilePath();
    session.positions.push_back(StartPosition());
    ChessNewGame(1, session.level, "");
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            continue;
        }
        const std::string& command = words[0];
        if (command == "uci") {
            Say(session, "id name Corvane " VELORIN_VERSION);
            Say(session, "id author Velorin");
            Say(session, "option name Level type spin default 1 min 0 max 2");
            Say(session, "uciok");
        } else if (command == "isready") {
            Say(session, "readyok");
        } else if (command == "setoption") {
            // setoption name Level value N
            if (words.size() == 5 && words[2] == "Level" && words[3] == "value" &&
                (words[4] == "0" || words[4] == "1" || words[4] == "2")) {
                session.level = words[4][0] - '0';
            } else {
                Say(session, "info string unknown option or value: " + line);
            }
        } else if (command == "ucinewgame") {
            session.positions.assign(1, StartPosition());
            session.lastStart.clear();
            session.lastMoves.clear();
        } else if (command == "position") {
            SetPosition(session, words);
        } else if (command == "go") {
            Say(session, std::string("bestmove ") + EngineBestMove(session));
        } else if (command == "quit") {
            break;
        } else if (command == "stop" || command == "ponderhit" || command == "debug" ||
                   command == "register") {
            // The search answers at once; nothing runs to be stopped.
        } else {
            Say(session, "info string unknown command: " + command);
        }
    }
    std::error_code ignored;
    std::filesystem::remove(session.gameFile, ignored);
    return 0;
}

} // namespace uci
