// PlayerAids: hint, redo and the flipped board.
#include "window/PlayerAids.h"

#include <windows.h>

#include "play/GameSentences.h"
#include "texts/WindowTexts.h"
#include "window/BackBuffer.h"
#include "window/BoardInput.h"
#include "window/PanelView.h"
#include "window/WindowState.h"

namespace game {

void HintCommand() {
    // The engine searches on the window's thread: the wait cursor shows it.
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const HintResult hint = FindHint(State.Session);
    SetCursor(old);
    State.HasHint = hint.Found;
    if (hint.Found) {
        State.HintCells = State.Session.Cells;
        State.HintFrom = hint.From;
        State.HintTo = hint.To;
    }
    SetStatus([hint] { return HintSentence(hint); });
    RedrawBoard();
}

void RedoCommand() {
    EngineSquare from;
    EngineSquare to;
    if (GameOver(State.Session) || !NextRedo(State.Session, from, to)) {
        SetStatus(TextId::NothingToRedo);
        return;
    }
    PlayMove(from, to);
}

void FlipCommand() {
    State.Flipped = !State.Flipped;
    ClearSelection();
    SetStatus(TextId::Flipped);
    RedrawBoard();
}

} // namespace game
