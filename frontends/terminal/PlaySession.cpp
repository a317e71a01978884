// PlaySession: the game loop over the engine's exports.
//
// Colours: the engine always gives the player the negative pieces on rows 1
// and 2 and the computer the positive ones on rows 7 and 8; the colour passed
// to ChessNewGame is only reported back. This game passes -1 when the player
// takes white and moves first, and 1 when the player takes black, in which
// case the computer (white) opens. The player's pieces are drawn in the
// player's colour, always at the bottom.
//
// The engine keeps no turn; the game counts the recorded half-moves itself
// (+1 for every move played, also for a search that found no move, -2 for a
// take-back, the file's count after a load) and so knows whose turn it is and
// when the engine's history of 500 half-moves is full.
#include "PlaySession.h"

#include "BoardView.h"
#include "Notation.h"
#include "SavedGameFile.h"
#include "Text.h"

#include "Corvane.h"
#include "VelorinVersion.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
#define VELORIN_PROCESS_ID _getpid
#else
#include <unistd.h>
#define VELORIN_PROCESS_ID getpid
#endif

namespace terminal {

namespace {

constexpr int LastHalfMove = 500;        // the engine records half-moves 1..500
constexpr std::int32_t ColourWhite = -1; // ChessNewGame colour: the player has white
constexpr std::int32_t ColourBlack = 1;  // ChessNewGame colour: the player has black
constexpr std::int32_t PlayerHasNoMove = 9;
constexpr std::int32_t ComputerHasNoMove = 10;

// ChessIsAllowed's verdicts.
constexpr std::int32_t OverComputerStuck = 1;
constexpr std::int32_t OverPlayerStuck = 2;
constexpr std::int32_t AllowedCastling = 3;
constexpr std::int32_t AllowedEnPassant = 4;
constexpr std::int32_t AllowedMove = 5;
constexpr std::int32_t Refused = 6;
constexpr std::int32_t RefusedInCheck = 8;

// ChessUserMove's results.
constexpr std::int32_t Played = 0;
constexpr std::int32_t NotPlayed = 7;

struct Game {
    std::ostream* out = nullptr;
    DrawOptions draw;
    int level = 1;
    int halfMoves = 0; // the engine's MoveNumber, counted here
    MoveMark lastMove;
};

// Say writes one line and flushes it, so that a program reading the game sees
// every line as soon as it is written.
void Say(Game& game, const std::string& text) {
    *game.out << text << '\n' << std::flush;
}

const char* ColourName(bool white) {
    return white ? "white" : "black";
}

// PieceName names the piece of a cell code, for the move reports.
std::string PieceName(std::int32_t code) {
    const std::int32_t size = code < 0 ? -code : code;
    if (code == ComputerKing || code == PlayerKing) {
        return "king";
    }
    switch (size) {
    case Pawn:
        return "pawn";
    case Knight:
        return "knight";
    case Bishop:
        return "bishop";
    case Rook:
        return "rook";
    case Queen:
        return "queen";
    default:
        return "piece";
    }
}

// ReadBoard copies the 64 squares from the engine.
BoardCells ReadBoard() {
    BoardCells board;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            board.cell[static_cast<std::size_t>((row - 1) * 8 + column - 1)] =
                ChessGetBoard(column - 1, row - 1);
        }
    }
    return board;
}

// ShowBoard draws the engine's board with the last move marked.
void ShowBoard(Game& game) {
    Say(game, "");
    for (const std::string& line : DrawBoard(ReadBoard(), game.draw, game.lastMove)) {
        Say(game, line);
    }
    Say(game, "");
}

// ComputerToMove: the player's half-moves are the odd ones when the player has
// white and moves first, the even ones when the computer opened.
bool ComputerToMove(const Game& game) {
    const bool odd = game.halfMoves % 2 == 1;
    return game.draw.playerWhite ? odd : !odd;
}

void SayGameOverByLength(Game& game) {
    Say(game, "The game has reached 500 half-moves, as many as the engine records: it ends here."
              " Type back, new or load.");
}

void SayComputerStuck(Game& game) {
    Say(game, "The computer has no acceptable move: the game is over. Type back, new or load.");
}

void SayPlayerStuck(Game& game) {
    Say(game, "You have no move that keeps your king safe (checkmate or stalemate): the game is"
              " over. Type back, new or load.");
}

// PlayerInCheck asks the engine about a move that is always refused (the
// king onto its own square): it answers 8 instead of 6 while the king stands
// in check, and changes nothing.
bool PlayerInCheck() {
    Square king;
    if (!FindPiece(ReadBoard(), PlayerKing, king)) {
        return false;
    }
    const std::int32_t square = InterfaceSquare(king);
    return ChessIsAllowed(square, square) == RefusedInCheck;
}

void AnnounceCheck(Game& game) {
    if (PlayerInCheck()) {
        Say(game, "Check! Your king is attacked.");
    }
}

// CapturedPiece finds the player's piece that a computer move removed; false
// when it captured nothing. It also tells where that piece stood, which is
// not the destination for an en passant capture.
bool CapturedPiece(const BoardCells& before, const BoardCells& after, std::int32_t& code,
                   Square& where) {
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const Square square{column, row};
            if (CellAt(before, square) < 0 && CellAt(after, square) >= 0) {
                code = CellAt(before, square);
                where = square;
                return true;
            }
        }
    }
    return false;
}

// ComputerTurn lets the engine answer, reports the move (castling as the
// king's move) and the end of the game or a check. At half-move 500 the
// history is full and the game ends without a search.
void ComputerTurn(Game& game) {
    if (game.halfMoves >= LastHalfMove) {
        SayGameOverByLength(game);
        return;
    }
    Say(game, "The computer is thinking...");
    const BoardCells before = ReadBoard();
    ChessCompSearch();
    ++game.halfMoves; // recorded also when no move was found
    const std::int32_t state = ChessGetGamestate();
    if (state == ComputerHasNoMove) {
        SayComputerStuck(game);
        return;
    }
    const BoardCells after = ReadBoard();
    if (after.cell == before.cell) {
        Say(game, "The computer made no move.");
        return;
    }
    Square from;
    Square to;
    if (!ComputerSquare(ChessCompFrom(), from) || !ComputerSquare(ChessCompTo(), to)) {
        Say(game, "The engine reported no move; the board shows its position.");
        ShowBoard(game);
        return;
    }
    std::string text;
    // Castling is reported as the rook's and the king's squares; show the king's move.
    Square king;
    const bool kingWasHome = CellAt(before, {5, 8}) == ComputerKing;
    if (kingWasHome && FindPiece(after, ComputerKing, king) && king.row == 8 &&
        (king.column == 7 || king.column == 3)) {
        from = {5, 8};
        to = king;
        text = Cat({"The computer castles: ", SquareName(from), SquareName(to), "."});
    } else {
        text = Cat({"The computer plays ", SquareName(from), SquareName(to)});
        std::int32_t taken = 0;
        Square takenAt;
        if (CapturedPiece(before, after, taken, takenAt)) {
            text += Cat({", taking your ", PieceName(taken)});
            if (takenAt.column != to.column || takenAt.row != to.row) {
                text += " en passant";
            }
        }
        if (CellAt(before, from) == Pawn && CellAt(after, to) == Queen) {
            text += "; its pawn becomes a queen";
        }
        text += ".";
    }
    game.lastMove = {true, from, to};
    Say(game, text);
    ShowBoard(game);
    if (state == PlayerHasNoMove) {
        SayPlayerStuck(game);
        return;
    }
    AnnounceCheck(game);
}

// RefusalReason explains a refused move from what the board and the verdict
// tell: an empty origin, the computer's piece, a king in check, or the rules.
std::string RefusalReason(const BoardCells& board, Square from, Square to, std::int32_t verdict) {
    const std::string move = SquareName(from) + SquareName(to);
    const std::int32_t piece = CellAt(board, from);
    std::string reason;
    if (piece == 0) {
        reason = Cat({"There is no piece on ", SquareName(from), "."});
    } else if (piece > 0) {
        reason = Cat(
            {"The ", PieceName(piece), " on ", SquareName(from), " is the computer's, not yours."});
    } else if (verdict == RefusedInCheck) {
        return Cat(
            {move, " is refused: your king is in check, and that move does not get it out."});
    } else {
        return Cat({"The rules do not allow ", move,
                    " (the piece cannot move there, or your king would be left in check)."});
    }
    if (verdict == RefusedInCheck) {
        reason += " Your king is in check.";
    }
    return reason;
}

// PlayerMove asks the engine whether the move is allowed (and of which kind),
// plays it, reports it and hands the turn to the computer.
void PlayerMove(Game& game, Square from, Square to) {
    if (game.halfMoves >= LastHalfMove) {
        SayGameOverByLength(game);
        return;
    }
    const std::string move = SquareName(from) + SquareName(to);
    const BoardCells board = ReadBoard();
    const std::int32_t fromSquare = InterfaceSquare(from);
    const std::int32_t toSquare = InterfaceSquare(to);
    const std::int32_t verdict = ChessIsAllowed(fromSquare, toSquare);
    switch (verdict) {
    case OverComputerStuck:
        SayComputerStuck(game);
        return;
    case OverPlayerStuck:
        SayPlayerStuck(game);
        return;
    case AllowedCastling:
    case AllowedEnPassant:
    case AllowedMove:
        break;
    case Refused:
    case RefusedInCheck:
        Say(game, RefusalReason(board, from, to, verdict));
        return;
    default:
        Say(game, Cat({"The engine answered ", std::to_string(verdict), " for ", move,
                       ", which this game does not know; nothing was played."}));
        return;
    }
    const std::int32_t result = ChessUserMove(fromSquare, toSquare);
    switch (result) {
    case Played:
        break;
    case OverComputerStuck:
        SayComputerStuck(game);
        return;
    case OverPlayerStuck:
        SayPlayerStuck(game);
        return;
    case NotPlayed:
        Say(game, Cat({"The engine refused ", move, "; nothing was played."}));
        return;
    default:
        Say(game, Cat({"The engine answered ", std::to_string(result), " when playing ", move,
                       ", which this game does not know."}));
        ShowBoard(game);
        return;
    }
    ++game.halfMoves;
    game.lastMove = {true, from, to};
    std::string text;
    if (verdict == AllowedCastling) {
        text = Cat({"You castle: ", move, "."});
    } else {
        text = Cat({"You play ", move});
        const std::int32_t target = CellAt(board, to);
        if (verdict == AllowedEnPassant) {
            text += ", taking the computer's pawn en passant";
        } else if (target > 0) {
            text += Cat({", taking the computer's ", PieceName(target)});
        }
        if (CellAt(board, from) == -Pawn && to.row == 8) {
            text += "; your pawn becomes a queen";
        }
        text += ".";
    }
    Say(game, text);
    ShowBoard(game);
    ComputerTurn(game);
}

// StartGame starts a new game; playing black, the computer opens at once.
void StartGame(Game& game, bool playerWhite, int level) {
    ChessNewGame(playerWhite ? ColourWhite : ColourBlack, level, "");
    game.draw.playerWhite = playerWhite;
    game.level = level;
    game.halfMoves = 0;
    game.lastMove = {};
    Say(game,
        Cat({"New game: you play ", ColourName(playerWhite), " at strength ", std::to_string(level),
             playerWhite ? "; you move first." : "; the computer opens."}));
    ShowBoard(game);
    if (!playerWhite) {
        ComputerTurn(game);
    }
}

// TakeBack takes back two half-moves: the player's last move and the answer.
void TakeBack(Game& game) {
    if (ChessMoveBack() != 1) {
        Say(game, "There is nothing to take back yet.");
        return;
    }
    game.halfMoves -= 2;
    game.lastMove = {};
    Say(game, "Taken back: your last move and the computer's answer.");
    ShowBoard(game);
    if (ComputerToMove(game)) {
        // Only after a game that ended by length on the player's move.
        ComputerTurn(game);
        return;
    }
    AnnounceCheck(game);
}

// SaveGame saves the whole game, history included.
void SaveGame(Game& game, const std::string& path) {
    if (ChessSave(path.c_str()) == 1) {
        Say(game, Cat({"Saved the game (", std::to_string(game.halfMoves), " half-moves) to '",
                       path, "'."}));
    } else {
        Say(game, Cat({"Could not save the game to '", path, "'."}));
    }
}

// BackupPath names a file in the temporary folder for keeping the current
// game aside while another is loaded; empty when there is no such folder.
std::string BackupPath() {
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(failed);
    if (failed) {
        return {};
    }
    return (folder / Cat({"corvane-play-", std::to_string(VELORIN_PROCESS_ID()), ".sav"})).string();
}

// RemoveFile removes a file if it is there.
void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// LoadGame checks the file first, keeps the current game aside, and starts a
// new game before loading: the engine's loader keeps the game state and the
// castling rights it finds, so a finished game would otherwise refuse every
// move of the loaded one. A load that still fails brings the kept game back.
void LoadGame(Game& game, const std::string& path) {
    SavedGameHead head;
    std::string error;
    if (!CheckSavedGame(path, head, error)) {
        Say(game, Cat({"Cannot load '", path, "': it ", error, ". Nothing was changed."}));
        return;
    }
    const std::string backup = BackupPath();
    if (backup.empty() || ChessSave(backup.c_str()) != 1) {
        RemoveFile(backup);
        Say(game, Cat({"Cannot load '", path,
                       "': the current game could not be kept aside in the temporary folder."
                       " Nothing was changed."}));
        return;
    }
    ChessNewGame(ColourWhite, head.level, "");
    const std::int32_t loaded = ChessLoad(path.c_str());
    if (loaded != head.halfMoves) {
        ChessNewGame(ColourWhite, game.level, "");
        ChessLoad(backup.c_str());
        RemoveFile(backup);
        Say(game, Cat({"The engine could not load '", path, "'; your game is back as it was."}));
        ShowBoard(game);
        return;
    }
    RemoveFile(backup);
    game.draw.playerWhite = ChessGetPlayerColor() == ColourWhite;
    game.level = head.level;
    game.halfMoves = loaded;
    game.lastMove = {};
    Say(game,
        Cat({"Loaded '", path, "': ", std::to_string(loaded), " half-moves; you play ",
             ColourName(game.draw.playerWhite), " at strength ", std::to_string(head.level), "."}));
    ShowBoard(game);
    if (ComputerToMove(game)) {
        ComputerTurn(game);
        return;
    }
    AnnounceCheck(game);
}

// ShowHelp lists the moves' notation and the commands.
void ShowHelp(Game& game) {
    static constexpr const char* lines[] = {
        "Moves: the origin and destination squares, for instance e2e4 (also e2-e4).",
        "  Files a to h run left to right, ranks 1 to 8 bottom to top; your pieces start on ranks "
        "1 and 2.",
        "  Castle by moving the king two squares (e1g1, e1c1); a pawn on the last rank becomes a "
        "queen (e7e8).",
        "  Pieces are K Q R B N P for white and k q r b n p for black, or chess symbols; [ ] marks"
        " the last move.",
        "Commands:",
        "  new [white|black] [0|1|2]  start a new game (colour and strength; the last ones if left "
        "out)",
        "  back                       take back your last move and the computer's answer",
        "  save FILE                  save the game to FILE",
        "  load FILE                  load a saved game from FILE",
        "  board                      show the board again",
        "  help                       show this text",
        "  quit                       end the program",
    };
    for (const char* line : lines) {
        Say(game, line);
    }
}

} // namespace

int PlayGame(std::istream& in, std::ostream& out, const SessionOptions& options) {
    Game game;
    game.out = &out;
    game.draw.unicode = options.unicode;
    Say(game, "Corvane chess " VELORIN_VERSION ". Type help for the commands, quit to leave.");
    StartGame(game, options.playerWhite, options.level);
    std::string line;
    for (;;) {
        out << "> " << std::flush;
        if (!std::getline(in, line)) {
            Say(game, "");
            Say(game, "Goodbye.");
            return 0;
        }
        const Command command = ParseCommand(line);
        switch (command.kind) {
        case CommandKind::Empty:
            break;
        case CommandKind::Move:
            PlayerMove(game, command.from, command.to);
            break;
        case CommandKind::NewGame:
            StartGame(game, command.colourGiven ? command.playerWhite : game.draw.playerWhite,
                      command.level >= 0 ? command.level : game.level);
            break;
        case CommandKind::TakeBack:
            TakeBack(game);
            break;
        case CommandKind::Save:
            SaveGame(game, command.argument);
            break;
        case CommandKind::Load:
            LoadGame(game, command.argument);
            break;
        case CommandKind::Board:
            ShowBoard(game);
            break;
        case CommandKind::Help:
            ShowHelp(game);
            break;
        case CommandKind::Quit:
            Say(game, "Goodbye.");
            return 0;
        case CommandKind::Invalid:
            Say(game, command.error);
            break;
        }
    }
}

} // namespace terminal
