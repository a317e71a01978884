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

#include "BoardMapping.h"
#include "ChessPosition.h"
#include "EngineBoard.h"
#include "MoveNotation.h"
#include "PositionFile.h"
#include "TempFiles.h"

#include "VelorinVersion.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace uci {

namespace {

using frontend::ChessMove;
using frontend::ChessPosition;

constexpr std::size_t MostEntries = 499; // history entries 0..500, two of them copies

struct Session {
    const frontend::EngineApi* api = nullptr;
    std::ostream* out = nullptr;
    int level = 1;
    // The position command last served, so that a longer list with the same
    // start is checked only for its new moves.
    std::string lastStart;
    std::vector<std::string> lastMoves;
    bool lastEngineWhite = true;
    std::vector<ChessPosition> positions; // the game so far, the current position last
};

void Say(Session& session, const std::string& text) {
    *session.out << text << '\n' << std::flush;
}

// HandToEngine makes the engine's game the positions, the engine playing
// white or black, through a saved game in a private temporary file; false
// when the engine could not take them (why is then in reason).
bool HandToEngine(Session& session, bool engineWhite, std::string& reason) {
    std::vector<ChessPosition> kept = session.positions;
    if (kept.size() > MostEntries) {
        kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(MostEntries));
    }
    std::string path;
    if (!frontend::WritePrivateFile("position.sav",
                                    frontend::SavedGameText(kept, !engineWhite, session.level),
                                    path, reason)) {
        return false;
    }
    const std::int32_t last = static_cast<std::int32_t>(kept.size()) + 1;
    const bool taken =
        session.api->ChessLoad(path.c_str()) == last && session.api->ChessMoveBack() == 1;
    frontend::RemovePrivateFile(path);
    if (!taken) {
        reason = "the engine could not take the position";
    }
    return taken;
}

// EngineSquare: the player-move number of a real square; the engine's
// opponent is its "player".
std::int32_t EngineSquare(frontend::ChessSquare square, bool engineWhite) {
    return frontend::PlayerSquareNumber(frontend::ToEngineSquare(square, !engineWhite));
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
std::string OpponentMoveRefusal(Session& session, const ChessMove& move, bool engineWhite) {
    std::string reason;
    if (!HandToEngine(session, engineWhite, reason)) {
        return reason;
    }
    const std::int32_t verdict = session.api->ChessIsAllowed(EngineSquare(move.from, engineWhite),
                                                             EngineSquare(move.to, engineWhite));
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
    ChessPosition board;
    ChessPosition previous;
    if (at < words.size() && words[at] == "startpos") {
        start = "startpos";
        board = previous = frontend::StartPosition();
        ++at;
    } else if (at < words.size() && words[at] == "fen") {
        ++at;
        std::string fen;
        while (at < words.size() && words[at] != "moves") {
            fen += words[at++] + " ";
        }
        if (!frontend::ParseFen(fen, board, previous)) {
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
        ChessMove move;
        if (!frontend::ParseCoordinateMove(moves[i], move)) {
            Say(session, "info string refused move " + moves[i] +
                             ": not a move; the position stops before it");
            return;
        }
        ChessPosition next = session.positions.back();
        const bool opponentMoves = next.whiteToMove != engineWhite;
        if (opponentMoves) {
            const std::string refusal = OpponentMoveRefusal(session, move, engineWhite);
            if (!refusal.empty()) {
                Say(session, "info string refused move " + moves[i] + ": " + refusal +
                                 "; the position stops before it");
                return;
            }
        }
        if (!frontend::ApplyMove(next, move)) {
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
    const frontend::EngineApi& api = *session.api;
    const bool engineWhite = session.positions.back().whiteToMove;
    const bool playerWhite = !engineWhite; // the engine's opponent is its "player"
    std::string reason;
    if (!HandToEngine(session, engineWhite, reason)) {
        Say(session, "info string " + reason);
        return "0000";
    }
    const frontend::EngineCells before = frontend::ReadEngineBoard(api);
    api.ChessCompSearch();
    if (api.ChessGetGamestate() == frontend::answer::StateComputerHasNoMove) {
        return "0000";
    }
    frontend::EngineSquare from;
    frontend::EngineSquare to;
    if (!frontend::SquareOfComputerNumber(api.ChessCompFrom(), from) ||
        !frontend::SquareOfComputerNumber(api.ChessCompTo(), to)) {
        return "0000";
    }
    ChessMove move{frontend::ToChessSquare(from, playerWhite),
                   frontend::ToChessSquare(to, playerWhite), 0};
    // Castling is reported by the rook's and king's squares; UCI names the king's move.
    if (frontend::CellAt(before, {5, 8}) == frontend::ComputerKing) {
        for (int column : {3, 7}) {
            if (api.ChessGetBoard(column - 1, 7) == frontend::ComputerKing) {
                move = {frontend::ToChessSquare({5, 8}, playerWhite),
                        frontend::ToChessSquare({column, 8}, playerWhite), 0};
            }
        }
    }
    const std::int32_t moved =
        frontend::CellAt(before, frontend::ToEngineSquare(move.from, playerWhite));
    if (moved == frontend::Pawn && (move.to.rank == 1 || move.to.rank == 8)) {
        move.promotion = 'q'; // the engine always promotes to a queen
    }
    return frontend::CoordinateText(move);
}

} // namespace

int RunUci(const frontend::EngineApi& api, std::istream& in, std::ostream& out) {
    Session session;
    session.api = &api;
    session.out = &out;
    session.positions.push_back(frontend::StartPosition());
    api.ChessNewGame(frontend::answer::ColourBlack, session.level, "");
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
            session.positions.assign(1, frontend::StartPosition());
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
    return 0;
}

} // namespace uci
