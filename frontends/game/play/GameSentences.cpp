// GameSentences: the status line's and the panel's sentences.
#include "play/GameSentences.h"

#include "MoveNotation.h"
#include "texts/WindowTexts.h"

namespace game {

namespace {

// Composes the panel's and the status line's sentences from the session and from the outcomes of
// moves, hints and loads, without changing any of them. The words come from two tables: the
// window's own through Text and FormatText, and the core's through Core and Say. Sentences with
// optional parts grow through AddSentence, which skips empty parts, so a caller need not test for
// them. No composed text is kept between calls.
const frontend::TextTable& Core() { return CoreTexts(); }

// The flag names the side that took the pieces, not the side that lost them.
std::string CapturedLine(bool white, const std::string& letters) {
    return FormatText(TextId::CapturedBy, {Text(white ? TextId::WhiteName : TextId::BlackName),
                                           letters.empty() ? std::string("-") : letters});
}

// SanOfLanguage writes a move of standard notation in the language's piece letters.
std::string SanOfLanguage(const std::string& san) {
    // The array carries no keys, so its order king, queen, rook, bishop, knight is what tells
    // SanInLetters which letter is which.
    const std::string letters[5] = {
        frontend::Text(Core(), frontend::TextId::LetterKing), frontend::Text(Core(), frontend::TextId::LetterQueen),
        frontend::Text(Core(), frontend::TextId::LetterRook), frontend::Text(Core(), frontend::TextId::LetterBishop),
        frontend::Text(Core(), frontend::TextId::LetterKnight)};
    return frontend::SanInLetters(san, letters);
}

} // namespace

void AddSentence(std::string& text, const std::string& sentence) {
    if (sentence.empty()) {
        return;
    }
    if (!text.empty()) {
        text += ' ';
    }
    text += sentence;
}

std::string TurnLine(const GameSession& session) {
    if (GameOver(session)) {
        return std::string();
    }
    return Text(frontend::WhiteToMove(session.Record.turn) ? TextId::WhiteToMove : TextId::BlackToMove);
}

std::string PlayersLine(const GameSession& session) {
    return Text(PlayerWhite(session) ? TextId::YouPlayWhite : TextId::YouPlayBlack) + ", " +
           FormatText(TextId::StrengthIs, {std::to_string(session.Record.level)});
}

std::string CapturedBlock(const GameSession& session) {
    const CapturedLists captured = CapturedPieces(session);
    return Text(TextId::CapturedHeading) + ":\r\n" + CapturedLine(true, captured.ByWhite) + "\r\n" +
           CapturedLine(false, captured.ByBlack);
}

std::string EndSentence(const GameSession& session) {
    return frontend::Say(Core(), frontend::EndText(session.Record.end));
}

std::string EndBlock(const GameSession& session) {
    return GameOver(session) ? EndSentence(session) + "\r\n" + Text(TextId::GameOverNote) : std::string();
}

// BrokenAt is 0 for a new game and for one whose positions are complete, which leaves the line
// out.
std::string LoadedGameLine(const GameSession& session) {
    const int broken = session.BrokenAt;
    return broken > 0 ? FormatText(TextId::LoadedGame, {std::to_string(broken)}) : std::string();
}

// The parts follow in a fixed order: the move if one was made, the problem, and then exactly one
// closing sentence. The problem comes without its full stop, which is added here.
std::string ComputerMoveSentence(const GameSession& session, const ComputerMoveOutcome& outcome,
                                 const std::string& problem) {
    std::string status;
    if (outcome.Moved) {
        status = FormatText(TextId::ComputerPlayed, {outcome.Coordinates, SanOfLanguage(outcome.San)});
    }
    if (!problem.empty()) {
        AddSentence(status, problem + ".");
    }
    // The end is tested before the check because a mating move also gives check, and "Your move"
    // would be wrong after either.
    if (GameOver(session)) {
        AddSentence(status, EndSentence(session));
    } else if (outcome.Check) {
        AddSentence(status, frontend::Say(Core(), frontend::TextId::PlayerInCheck));
    } else {
        AddSentence(status, Text(TextId::YourMove));
    }
    return status;
}

// An ordinary move gives an empty string, since neither part applies.
std::string PlayerMoveSentence(const PlayerMoveOutcome& outcome) {
    std::string status = outcome.Promotion ? Text(TextId::PromotionNote) : std::string();
    if (outcome.Check) {
        AddSentence(status, frontend::Say(Core(), frontend::TextId::ComputerInCheck));
    }
    return status;
}

std::string OverSentence(const GameSession& session) {
    return EndSentence(session) + " " + Text(TextId::GameOverNote);
}

std::string NewGameSentence(bool white, int level) {
    return FormatText(TextId::NewGameStarted,
                      {Text(white ? TextId::WhiteName : TextId::BlackName), std::to_string(level)});
}

// The notation comes before the coordinates here, the reverse of the order ComputerMoveSentence
// passes to its text.
std::string HintSentence(const HintResult& hint) {
    return hint.Found ? FormatText(TextId::HintIs, {SanOfLanguage(hint.San), hint.Coordinates})
                      : FormatText(TextId::NoHint, {hint.Reason});
}

// The reason may be empty after a plain load; AddSentence then adds no trailing blank.
std::string LoadedSentence(const std::string& reason) {
    std::string status = FormatText(TextId::Loaded, {std::string(1, PathMark)});
    AddSentence(status, reason);
    return status;
}

} // namespace game
