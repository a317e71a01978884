// PlaySession: the game loop of the terminal game.
//
// The front-end core keeps the game (whose turn, the moves seen, the end) and
// speaks to the engine; this file reads the commands and writes what
// happened. Every square the player reads or types is real chess: playing
// black, the player's pieces start on ranks 7 and 8 and the board is drawn
// from black's side.
#include "PlaySession.h"

#include "BoardView.h"
#include "CommandInput.h"
#include "Text.h"

#include "ChessRules.h"
#include "GameFiles.h"
#include "GamePlay.h"
#include "Hint.h"
#include "GameTexts.h"
#include "MoveNotation.h"
#include "PgnFiles.h"
#include "VelorinVersion.h"

#include <istream>
#include <ostream>
#include <string>

namespace terminal {

namespace {

using frontend::ChessMove;
using frontend::GameEnd;
using frontend::TextId;

// Begins with a blank because SayEnd appends it straight to a finished sentence.
constexpr const char* AfterTheEnd = " Type back, new or load.";

// The one record that the procedures below share. The pointers are borrowed: PlayGame sets them
// before the first use, and what they point to must outlive the session. Whoever replaces the game
// must also set draw.playerWhite from it, reset or recompute lastMove and clear unsaved, or the
// board is drawn from the wrong side, marks a move of the old game, or the player is asked about
// saving for nothing.
struct Session {
    const frontend::EngineApi* api = nullptr;
    std::ostream* out = nullptr;
    frontend::TextTable texts = frontend::EnglishTexts();
    frontend::GameRecord game;
    DrawOptions draw;
    MoveMark lastMove;
    std::istream* in = nullptr;
    bool unsaved = false; // moves played or taken back since the last save, load or new game
};

// Say writes one line and flushes it, so that a program reading the game sees
// every line as soon as it is written.
void Say(Session& session, const std::string& text) {
    *session.out << text << '\n' << std::flush;
}

// Only 1 takes the singular; 0 gives "0 half-moves".
std::string HalfMoves(int count) {
    return std::to_string(count) + (count == 1 ? " half-move" : " half-moves");
}

const char* ColourName(bool white) {
    return white ? "white" : "black";
}

std::string PieceName(const Session& session, char piece) {
    return frontend::Text(session.texts, frontend::PieceText(piece));
}

// ShowBoard draws the engine's board as real chess with the last move marked.
void ShowBoard(Session& session) {
    Say(session, "");
    // The position is fetched anew on each call and the marks come from lastMove, so callers make
    // the move and set lastMove first, then show the board.
    const frontend::ChessPosition position = frontend::CurrentPosition(*session.api, session.game);
    for (const std::string& line : DrawBoard(position, session.draw, session.lastMove)) {
        Say(session, line);
    }
    Say(session, "");
}

// SayEnd announces the end and, where the rules of chess give one, the result.
void SayEnd(Session& session) {
    // "*" is PGN's sign for a game without a result; the sentence about the end then stands
    // without one.
    const std::string result = frontend::GameResult(session.game);
    Say(session, frontend::Say(session.texts, frontend::EndText(session.game.end)) +
                     (result == "*" ? "" : Cat({" Result: ", result, "."})) + AfterTheEnd);
}

// Looks at the player's king only. It serves the paths that end with the player to move and no
// computer move just made, as after a take-back or a load; ComputerTurn reports a check from the
// facts of its own move.
void AnnouncePlayerInCheck(Session& session) {
    const frontend::ChessPosition position = frontend::CurrentPosition(*session.api, session.game);
    if (frontend::IsInCheck(position, session.game.turn.playerWhite)) {
        Say(session, frontend::Say(session.texts, TextId::PlayerInCheck));
    }
}

// ComputerTurn lets the engine answer, reports the move (castling as the
// king's move) and the end of the game or a check.
void ComputerTurn(Session& session) {
    // Said before the call below, which returns only when the engine is done. The line is left out
    // when the game has ended or the history is full, but the core is still called and its outcome
    // decides what is said.
    if (session.game.end == GameEnd::None && !frontend::HistoryFull(session.game.turn)) {
        Say(session, "The computer is thinking...");
    }
    const frontend::ComputerMoveOutcome outcome =
        frontend::PlayComputerMove(*session.api, session.game);
    // Without a move there may be a problem to tell, an end to announce, both or neither; each is
    // tested on its own. The board is shown only with a problem, as nothing else has changed on
    // it.
    if (!outcome.moved) {
        if (!outcome.problem.empty()) {
            Say(session, Cat({"The engine reported no usable move (", outcome.problem,
                              "); the board shows its position."}));
            ShowBoard(session);
        }
        if (session.game.end != GameEnd::None) {
            SayEnd(session);
        }
        return;
    }
    const frontend::MoveFacts& facts = outcome.facts;
    const std::string move =
        frontend::SquareName(facts.move.from) + frontend::SquareName(facts.move.to);
    std::string text;
    // Castling is named by the king's two squares, such as e8g8, and needs none of the words on
    // captures or promotion.
    if (facts.castling) {
        text = Cat({"The computer castles: ", move, "."});
    } else {
        text = Cat({"The computer plays ", move});
        // A '.' stands for an empty square, so here it means that nothing was taken.
        if (facts.captured != '.') {
            text += Cat({", taking your ", PieceName(session, facts.captured)});
            if (facts.enPassant) {
                text += " en passant";
            }
        }
        if (facts.promotion) {
            text += "; its pawn becomes a queen";
        }
        text += ".";
    }
    // A move can be made and still carry a problem; it is then added in brackets to the sentence.
    if (!outcome.problem.empty()) {
        text += Cat({" (", outcome.problem, ")"});
    }
    // Set before ShowBoard, which draws these two squares in brackets.
    session.lastMove = {true, facts.move.from, facts.move.to};
    Say(session, text);
    ShowBoard(session);
    // The end comes before the check and returns, so a mate is announced as the end and not
    // followed by a line about a check.
    if (session.game.end != GameEnd::None) {
        SayEnd(session);
        return;
    }
    if (facts.check) {
        Say(session, frontend::Say(session.texts, TextId::PlayerInCheck));
    }
}

// PromotionProblem: a promotion letter belongs only to a pawn reaching the
// last rank, and there it can only be a queen.
std::string PromotionProblem(Session& session, const ChessMove& move, const std::string& typed) {
    // 0 means that no letter was typed; the position need not be fetched then.
    if (move.promotion == 0) {
        return {};
    }
    const frontend::ChessPosition position = frontend::CurrentPosition(*session.api, session.game);
    const char piece = frontend::PieceAt(position, move.from);
    // Ranks are those of real chess, so a black player's pawns promote on rank 1: "e2e1q" can pass
    // for black, while "e7e8q" is answered with the message below.
    const int lastRank = session.game.turn.playerWhite ? 8 : 1;
    const bool promotes = frontend::PieceKind(piece) == 'p' &&
                          frontend::IsWhitePiece(piece) == session.game.turn.playerWhite &&
                          move.to.rank == lastRank;
    if (!promotes) {
        return Cat({"'", typed,
                    "': only a pawn of yours reaching the last rank takes a"
                    " promotion letter; write the move as its two squares."});
    }
    // Reached only for a real promotion, so r, b or n gets the reason that fits, while a letter on
    // any other move gets the one above.
    if (move.promotion != 'q') {
        return Cat({"'", typed,
                    "': a pawn always becomes a queen; write the move without a"
                    " piece letter or with q."});
    }
    return {};
}

// PlayerMove plays the player's move through the core and reports it, then
// hands the turn to the computer.
void PlayerMove(Session& session, const ChessMove& move, const std::string& typed) {
    // Checked before the core is asked to play, so a wrong letter leaves the game as it is.
    const std::string problem = PromotionProblem(session, move, typed);
    if (!problem.empty()) {
        Say(session, problem);
        return;
    }
    // The turn is still the computer's when an earlier ComputerTurn brought no move. The typed
    // move is then dropped and the computer is asked again. A finished game skips this branch and
    // goes on to PlayPlayerMove, whose GameOver result announces the end.
    if (frontend::ComputerToMove(session.game.turn) && session.game.end == GameEnd::None) {
        Say(session, "It is the computer's turn.");
        ComputerTurn(session);
        return;
    }
    const frontend::PlayerMoveOutcome outcome =
        frontend::PlayPlayerMove(*session.api, session.game, session.texts, move);
    // Only Played goes on below the switch. The other results return with the marks and unsaved
    // untouched, and the turn is not handed over.
    switch (outcome.result) {
    case frontend::PlayerMoveResult::GameOver:
        SayEnd(session);
        return;
    case frontend::PlayerMoveResult::Refused:
    case frontend::PlayerMoveResult::UnknownAnswer:
        Say(session, outcome.text);
        return;
    case frontend::PlayerMoveResult::Played:
        break;
    }
    const frontend::MoveFacts& facts = outcome.facts;
    const std::string name =
        frontend::SquareName(facts.move.from) + frontend::SquareName(facts.move.to);
    std::string text;
    if (facts.castling) {
        text = Cat({"You castle: ", name, "."});
    } else {
        text = Cat({"You play ", name});
        // Tested before the plain capture, so that the words "en passant" are not lost when
        // captured is set as well.
        if (facts.enPassant) {
            text += ", taking the computer's pawn en passant";
        } else if (facts.captured != '.') {
            text += Cat({", taking the computer's ", PieceName(session, facts.captured)});
        }
        if (facts.promotion) {
            text += "; your pawn becomes a queen";
        }
        text += ".";
    }
    session.lastMove = {true, facts.move.from, facts.move.to};
    // Set here and not in ComputerTurn: a game in which only the computer has opened can be left
    // without a question.
    session.unsaved = true;
    Say(session, text);
    ShowBoard(session);
    if (facts.check) {
        Say(session, frontend::Say(session.texts, TextId::ComputerInCheck));
    }
    // Called even when the player's move has ended the game: ComputerTurn then leaves out its line
    // about thinking and announces the end, so it is said in one place only.
    ComputerTurn(session);
}

// StartGame starts a new game; playing black, the computer opens at once.
void StartGame(Session& session, bool playerWhite, int level) {
    // The core's game is replaced first, because ShowBoard and ComputerTurn below read it.
    frontend::NewGame(*session.api, session.game, playerWhite, level);
    session.draw.playerWhite = playerWhite;
    session.lastMove = {};
    session.unsaved = false;
    Say(session,
        Cat({"New game: you play ", ColourName(playerWhite), " at strength ", std::to_string(level),
             playerWhite ? "; you move first." : "; the computer opens."}));
    ShowBoard(session);
    if (!playerWhite) {
        ComputerTurn(session);
    }
}

// TakeBack takes back two half-moves: the player's last move and the answer.
void TakeBack(Session& session) {
    // When there is nothing to take back the procedure returns at once and leaves the marks and
    // unsaved alone; the other two results differ only in the sentence said.
    switch (frontend::TakeBack(*session.api, session.game)) {
    case frontend::TakeBackResult::Nothing:
        Say(session, frontend::Say(session.texts, TextId::NothingToTakeBack));
        return;
    case frontend::TakeBackResult::TakenBack:
        Say(session, frontend::Say(session.texts, TextId::TakenBack));
        break;
    case frontend::TakeBackResult::TakenNoAnswer:
        Say(session, frontend::Say(session.texts, TextId::TakenBackNoAnswer));
        break;
    }
    // The marked move may be one of those just taken back, so the board is shown without marks.
    session.lastMove = {};
    // A game that was saved before now differs from its file, so it counts as unsaved again.
    session.unsaved = true;
    ShowBoard(session);
    if (frontend::ComputerToMove(session.game.turn)) {
        // After a game that ended by length, or by a draw, on the player's move.
        ComputerTurn(session);
        return;
    }
    AnnouncePlayerInCheck(session);
}

// IsPgnName: a file name ending in ".pgn", in any letter case.
bool IsPgnName(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    // The length test above keeps this subtraction from wrapping round. A name of just ".pgn"
    // passes.
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return end == ".pgn";
}

// The ending of the name picks the format: PGN is written from the game's record, any other file
// through the engine. The result tells KeepOrDiscard whether the game may be left; the Save
// command does not use it.
bool SaveGame(Session& session, const std::string& path) {
    const frontend::SaveOutcome outcome =
        IsPgnName(path) ? frontend::SavePgnFile(session.game, session.texts, path,
                                                frontend::SystemUserName())
                        : frontend::SaveGameFile(*session.api, session.texts, path,
                                                  session.game.turn.halfMoves);
    if (outcome.saved) {
        Say(session, Cat({"Saved the game (", HalfMoves(session.game.turn.halfMoves), ") to '",
                          path, "'."}));
        // Cleared only when the file was written, so after a failure KeepOrDiscard still asks.
        session.unsaved = false;
    } else {
        Say(session, Cat({"Could not save the game: ", outcome.reason, "."}));
    }
    return outcome.saved;
}

// MarkLastMove marks the record's last move on the board, when it has one.
void MarkLastMove(Session& session) {
    session.lastMove = {};
    const std::vector<frontend::HalfMoveRecord>& moves = session.game.moves;
    // Searches from the newest record back and skips those without a move, so that the latest
    // known move is marked. When no record has one, the marks stay cleared.
    for (auto record = moves.rbegin(); record != moves.rend(); ++record) {
        if (record->moved) {
            session.lastMove = {true, record->facts.move.from, record->facts.move.to};
            return;
        }
    }
}

// Declared ahead because ContinueLoadedGame calls it before its definition.
void ShowMoves(Session& session);

// ContinueLoadedGame shows a game just loaded (its moves and board) and
// goes on with it: its end, the computer's move, or the player's check.
void ContinueLoadedGame(Session& session) {
    // An empty list is passed over, so a game started from a FEN does not open with the line that
    // there are no moves.
    if (!session.game.moves.empty()) {
        ShowMoves(session);
    }
    ShowBoard(session);
    // The order matters: a finished game must not be handed to the computer, and only when the
    // player is to move is a check still to be told. The caller has set draw.playerWhite and
    // lastMove already.
    if (session.game.end != GameEnd::None) {
        SayEnd(session);
        return;
    }
    if (frontend::ComputerToMove(session.game.turn)) {
        ComputerTurn(session);
        return;
    }
    AnnouncePlayerInCheck(session);
}

// On failure it returns before touching the session. On success the view, the marks and unsaved
// are brought in line with the new game before anything is shown.
void LoadGame(Session& session, const std::string& path) {
    const frontend::LoadOutcome outcome =
        frontend::LoadGameFile(*session.api, session.game, session.texts, path);
    if (!outcome.loaded) {
        Say(session, Cat({"Cannot load: ", outcome.reason, ". Nothing was changed."}));
        return;
    }
    // The loaded game may have the player on the other side, and the board must turn with it.
    session.draw.playerWhite = session.game.turn.playerWhite;
    MarkLastMove(session);
    session.unsaved = false;
    std::string text = Cat({"Loaded '", path, "': ", HalfMoves(session.game.turn.halfMoves),
                            "; you play ", ColourName(session.game.turn.playerWhite),
                            " at strength ", std::to_string(session.game.level)});
    // The file's strength was out of range and another is used; the sentence names both.
    if (outcome.levelChanged) {
        text += Cat(
            {" (",
             frontend::Say(session.texts, TextId::LevelOutOfRange,
                           {std::to_string(outcome.fileLevel), std::to_string(session.game.level)}),
             ")"});
    }
    Say(session, text + ".");
    // 0 means that the moves follow from one another throughout; a greater number is the half-move
    // after which they do not.
    if (outcome.brokenAt > 0) {
        Say(session, Cat({"The position after half-move ", std::to_string(outcome.brokenAt),
                          " does not follow from the one before by a legal move (the file was "
                          "changed by hand?): the moves are listed from there on."}));
    }
    ContinueLoadedGame(session);
}

// SplitGameNumber reads "FILE.pgn N": the file and the game's number (1 when none is given).
void SplitGameNumber(const std::string& argument, std::string& path, int& which) {
    // The defaults are set first, so each early return below leaves the whole argument as the path
    // and game 1.
    path = argument;
    which = 1;
    const std::size_t blank = argument.find_last_of(' ');
    // Only the last blank splits, so the path may hold blanks: "my games.pgn 12" gives "my
    // games.pgn" and 12. The difference counts the blank too, so at most 5 digits pass and the
    // number, 99999 at most, fits an int. What stands before the blank must itself end in ".pgn".
    if (blank == std::string::npos || blank + 1 == argument.size() ||
        argument.size() - blank > 6 || !IsPgnName(argument.substr(0, blank))) {
        return;
    }
    int number = 0;
    for (std::size_t i = blank + 1; i < argument.size(); ++i) {
        if (argument[i] < '0' || argument[i] > '9') {
            return;
        }
        // For "12" number goes from 0 to 1 and then to 12.
        number = number * 10 + (argument[i] - '0');
    }
    path = argument.substr(0, blank);
    which = number;
}

// Works as LoadGame does, but the argument may carry a game number, and the outcome tells which
// game was chosen and how many the file holds.
void LoadPgnGame(Session& session, const std::string& argument) {
    std::string path;
    int which = 1;
    SplitGameNumber(argument, path, which);
    const frontend::PgnLoadOutcome outcome =
        frontend::LoadPgnFile(*session.api, session.game, session.texts, path, which);
    if (!outcome.loaded) {
        Say(session, Cat({"Cannot load: ", outcome.reason, ". Nothing was changed."}));
        return;
    }
    session.draw.playerWhite = session.game.turn.playerWhite;
    MarkLastMove(session);
    session.unsaved = false;
    std::string text = Cat({"Loaded game ", std::to_string(outcome.chosen), " of ",
                            std::to_string(outcome.games), " from '", path, "': ",
                            HalfMoves(static_cast<int>(session.game.moves.size())),
                            "; you play ", ColourName(session.game.turn.playerWhite),
                            " at strength ", std::to_string(session.game.level), "."});
    // The hint on choosing a game is given only when there is another one to choose.
    if (outcome.games > 1) {
        text += Cat({" ('load ", path, " N' loads game N.)"});
    }
    Say(session, text);
    ContinueLoadedGame(session);
}

// Shares the last steps with the loads: ContinueLoadedGame lets the computer move at once when the
// position has it to move. On failure the reason is said and the session stays as it was.
void StartFromFen(Session& session, const std::string& fen) {
    std::string reason;
    if (!frontend::StartFromFen(*session.api, session.game, fen, reason)) {
        Say(session, Cat({"Cannot start from that position: ", reason, ". Nothing was changed."}));
        return;
    }
    session.draw.playerWhite = session.game.turn.playerWhite;
    session.lastMove = {};
    // The position itself counts as nothing to save; the player's first move sets this again.
    session.unsaved = false;
    Say(session, Cat({"New game from the position: you play ",
                      ColourName(session.game.turn.playerWhite), " at strength ",
                      std::to_string(session.game.level), "."}));
    ContinueLoadedGame(session);
}

// ShowMoves lists the moves of the game in standard algebraic notation,
// numbered as in chess (from a loaded file's break on, where it has one).
void ShowMoves(Session& session) {
    const frontend::GameRecord& game = session.game;
    if (game.moves.empty()) {
        Say(session,
            game.firstListed == 0 ? "No moves yet." : "No moves since the game was loaded.");
        return;
    }
    std::string line;
    for (const std::string& entry : frontend::NumberedMoves(game)) {
        // The blank goes before each entry but the first, so the line has none at its ends.
        line += (line.empty() ? "" : " ") + entry;
    }
    Say(session, line);
}

// KeepOrDiscard asks, before a game with unsaved moves of the player's is
// left unfinished, whether to save it; true when the command may go on.
bool KeepOrDiscard(Session& session) {
    // A finished game is left without a question, even when it was never saved.
    if (!session.unsaved || session.game.end != GameEnd::None) {
        return true;
    }
    Say(session, "Save the current game? It has moves that are not saved. Answer save FILE to"
                 " save it first (FILE.pgn for PGN), no to go on without saving, or cancel to"
                 " stay.");
    std::string line;
    bool tooLong = false;
    for (;;) {
        *session.out << "save? " << std::flush;
        if (!ReadLine(*session.in, line, tooLong)) {
            Say(session, "");
            return true; // the input has ended: nobody is left to ask
        }
        const std::size_t first = line.find_first_not_of(" \t\r");
        const std::size_t last = line.find_last_not_of(" \t\r");
        const std::string answer =
            first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        std::string lowered = answer;
        for (char& c : lowered) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        // The answer is matched in lower case, but the file name is cut from the text as typed:
        // "Save My Game.sav" gives the word "save" and the name "My Game.sav". Lowering keeps the
        // length, so this offset holds in both strings.
        const std::size_t blank = answer.find_first_of(" \t");
        const std::string word = lowered.substr(0, blank);
        // The answer has no blanks at its end, so something surely follows the first blank and the
        // inner search cannot give npos.
        const std::string name =
            blank == std::string::npos ? std::string() : answer.substr(answer.find_first_not_of(" \t", blank));
        // Tested before the answers, because ReadLine has dropped the rest of the line and a file
        // name in it could be cut short.
        if (tooLong) {
            Say(session, "That line is too long; nothing was saved.");
        } else if (lowered == "no" || lowered == "n") {
            // An empty answer counts as cancel in the branch below, so pressing Enter by mistake
            // never gives up the game.
            return true;
        } else if (lowered.empty() || lowered == "cancel" || lowered == "c") {
            Say(session, "Nothing was changed; the game goes on.");
            return false;
        } else if ((word == "save" || word == "yes" || word == "y") && !name.empty()) {
            // When saving fails, SaveGame tells the reason and control falls through to the
            // reminder and a new question; the game is not left.
            if (SaveGame(session, name)) {
                return true;
            }
        } else if (word == "save" || word == "yes" || word == "y") {
            Say(session, "Give the file name: save FILE.");
            // Skips the general reminder below, as the line just said already tells what to type.
            continue;
        }
        Say(session, "Answer save FILE, no or cancel.");
    }
}

// Hint says the move the engine would play for the player.
void Hint(Session& session) {
    // The move is only shown and not played. Whether one was found and whether the engine's game
    // was restored are told separately, as one does not settle the other.
    const frontend::HintOutcome hint = frontend::HintMove(*session.api, session.game);
    if (!hint.found) {
        Say(session, Cat({"No hint: ", hint.reason, "."}));
    } else {
        Say(session, Cat({"Hint: ", hint.san, " (", frontend::CoordinateText(hint.move), ")."}));
    }
    if (!hint.restored) {
        Say(session, "The engine's game could not be brought back exactly; save and load it to"
                     " be sure of the castling rights.");
    }
}

// Redo plays the player's move the last take-back took back again.
void Redo(Session& session) {
    ChessMove move;
    // NextRedo fills in move when it returns true; it is not asked at all once the game has ended.
    if (session.game.end != GameEnd::None || !frontend::NextRedo(session.game, move)) {
        Say(session, "There is nothing to redo.");
        return;
    }
    // Goes the same way as a typed move, so the game counts as unsaved and the computer is asked
    // for its answer anew rather than having its old one repeated.
    PlayerMove(session, move, frontend::CoordinateText(move));
}

// ShowHelp lists the moves' notation and the commands.
void ShowHelp(Session& session) {
    // The side is read at each call, since a new or loaded game can change it; the ranks in the
    // second sentence depend on it.
    const bool white = session.game.turn.playerWhite;
    Say(session, "Moves: the origin and destination squares, for instance e2e4 (also e2-e4).");
    Say(session, Cat({"  The board is drawn from your side: your pieces start on ranks ",
                      white ? "1 and 2" : "7 and 8", ", at the bottom."}));
    Say(session, "  Castle by moving the king two squares (e1g1, e8c8); a pawn on the last rank"
                 " becomes a queen (e7e8).");
    Say(session, "  Pieces are K Q R B N P for white and k q r b n p for black, or chess symbols;"
                 " [ ] marks the last move.");
    static constexpr const char* lines[] = {
        "Commands:",
        ("  new [white|black] [0|1|2]  start a new game (colour and strength; the last ones if "
         "left out)"),
        "  back                       take back your last move and the computer's answer",
        "  redo                       play the move taken back again",
        "  hint                       show the move the computer would play for you",
        "  save FILE                  save the game to FILE (as PGN when FILE ends in .pgn)",
        "  load FILE                  load a saved game from FILE",
        "  load FILE.pgn [N]          load game N (the first if left out) of a PGN file",
        "  load fen FEN               start a game from the position FEN",
        "  fen                        show the position as FEN",
        "  board                      show the board again",
        "  moves                      list the moves in chess notation",
        "  help                       show this text",
        "  quit                       end the program",
    };
    for (const char* line : lines) {
        Say(session, line);
    }
}

} // namespace

// Sets up the session, starts the first game and then reads one line at a time, parses it and
// carries it out until quit or the end of the input. Both ways out return 0. The streams and api
// are kept by address in the session, which lasts only as long as this call.
int PlayGame(const frontend::EngineApi& api, std::istream& in, std::ostream& out,
             const SessionOptions& options) {
    Session session;
    session.api = &api;
    session.out = &out;
    session.in = &in;
    session.draw.unicode = options.unicode;
    Say(session, "Corvane chess " VELORIN_VERSION ". Type help for the commands, quit to leave.");
    StartGame(session, options.playerWhite, options.level);
    std::string line;
    bool tooLong = false;
    for (;;) {
        out << "> " << std::flush;
        // At the end of the input the game is left without asking about unsaved moves, since
        // nobody could answer.
        if (!ReadLine(in, line, tooLong)) {
            Say(session, "");
            Say(session, "Goodbye.");
            return 0;
        }
        if (tooLong) {
            Say(session, Cat({"That line is longer than ", std::to_string(LongestLine),
                              " characters ('", Excerpt(line), "'); nothing was done."}));
            // A line that was cut is never parsed, so half a file name or FEN cannot be acted on.
            continue;
        }
        const Command command = ParseCommand(line);
        switch (command.kind) {
        case CommandKind::Empty:
            break;
        case CommandKind::Move:
            PlayerMove(session, command.move, command.moveText);
            break;
        case CommandKind::NewGame:
            // This break leaves the switch and not the loop: after a cancel the old game stays and
            // the prompt comes again.
            if (!KeepOrDiscard(session)) {
                break;
            }
            // Parts that were left out come from the current game: "new black" while playing at
            // strength 2 starts a game as black at strength 2.
            StartGame(session,
                      command.colourGiven ? command.playerWhite : session.game.turn.playerWhite,
                      command.level >= 0 ? command.level : session.game.level);
            break;
        case CommandKind::TakeBack:
            TakeBack(session);
            break;
        case CommandKind::Save:
            SaveGame(session, command.argument);
            break;
        case CommandKind::Load:
            if (!KeepOrDiscard(session)) {
                break;
            }
            // Tested before the file names, so "load fen ..." is a position even when its text
            // looks like a name. The prefix is 4 characters with its blank; "load fen" alone is 3
            // long and loads a file of that name. The argument keeps its case, hence the two
            // spellings.
            if (command.argument.size() > 4 &&
                (command.argument.compare(0, 4, "fen ") == 0 ||
                 command.argument.compare(0, 4, "FEN ") == 0)) {
                StartFromFen(session, command.argument.substr(4));
            } else if (IsPgnName(command.argument) ||
                       command.argument.find(".pgn ") != std::string::npos ||
                       command.argument.find(".PGN ") != std::string::npos) {
                LoadPgnGame(session, command.argument);
            } else {
                LoadGame(session, command.argument);
            }
            break;
        case CommandKind::Fen:
            Say(session, frontend::CurrentFen(*session.api, session.game));
            break;
        case CommandKind::Board:
            ShowBoard(session);
            break;
        case CommandKind::Moves:
            ShowMoves(session);
            break;
        case CommandKind::Help:
            ShowHelp(session);
            break;
        case CommandKind::Quit:
            if (!KeepOrDiscard(session)) {
                break;
            }
            Say(session, "Goodbye.");
            // Returns from inside the switch, as a break would only lead back to the prompt.
            return 0;
        case CommandKind::Hint:
            Hint(session);
            break;
        case CommandKind::Redo:
            Redo(session);
            break;
        case CommandKind::Invalid:
            Say(session, command.error);
            break;
        }
    }
}

} // namespace terminal
