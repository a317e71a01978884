// GameSentences: the sentences the window's status line and panel show,
// composed from the game session in the texts loaded now (so that a change of
// language says them again), pure and tested natively. The window puts them
// on the screen; a PathMark in one stands for the file's wide path.
#pragma once

#include <string>

#include "play/GameSession.h"

namespace game {

// PathMark stands in a sentence for the file's wide path, put in when it is shown.
inline constexpr char PathMark = '\x01';

// --- The panel --------------------------------------------------------------------------

// TurnLine: "White to move", empty when the game is over.
std::string TurnLine(const GameSession& session);
// PlayersLine: "You play White, Strength 1".
std::string PlayersLine(const GameSession& session);
// CapturedBlock: the heading and what each side took, "White took: N P" ("-" for nothing).
std::string CapturedBlock(const GameSession& session);
// EndBlock: how the game ended and how to go on; empty while it goes on.
std::string EndBlock(const GameSession& session);
// LoadedGameLine: the move list's first line for a loaded game whose
// positions break off (the list begins there), empty otherwise.
std::string LoadedGameLine(const GameSession& session);

// --- The status line ------------------------------------------------------------------

// EndSentence: how the game ended.
std::string EndSentence(const GameSession& session);
// ComputerMoveSentence: the computer's move, what was wrong with the
// engine's report if anything, then the end, a check or "Your move".
std::string ComputerMoveSentence(const GameSession& session, const ComputerMoveOutcome& outcome,
                                 const std::string& problem);
// PlayerMoveSentence: a promotion and a check of the computer's king, if any.
std::string PlayerMoveSentence(const PlayerMoveOutcome& outcome);
// OverSentence: the end and how to go on, for a move tried after the end.
std::string OverSentence(const GameSession& session);
// NewGameSentence: "New game: you play White at strength 1."
std::string NewGameSentence(bool white, int level);
// LoadedSentence: the file (as PathMark) was loaded, with what the load said.
std::string LoadedSentence(const std::string& reason);

// HintSentence: "Hint: Nf3 (g1f3)." in the language's letters, or why there is none.
std::string HintSentence(const HintResult& hint);

// AddSentence appends a sentence to a text, a blank between them.
void AddSentence(std::string& text, const std::string& sentence);

} // namespace game
