// BoardInput: clicks, drags and typed moves on the board.
#include "window/BoardInput.h"

#include <cstdlib>
#include <string>

#include "play/GameSentences.h"
#include "texts/WindowTexts.h"
#include "window/BackBuffer.h"
#include "window/ComputerTurn.h"
#include "window/PanelView.h"
#include "window/WindowState.h"

namespace game {

void ClearSelection() {
    State.Selected = false;
    State.Allowed = {};
    State.Dragging = false;
    State.MouseDown = false;
}

// RefreshCheck finds the king in check on the board shown, of either side.
void RefreshCheck() { State.KingInCheck = CheckedKing(State.Session, State.CheckedKingSquare); }

void PlayMove(EngineSquare from, EngineSquare to) {
    const PlayerMoveOutcome outcome = TryPlayerMove(State.Session, CoreTexts(), from, to);
    ClearSelection();
    if (!outcome.Played) {
        if (GameOver(State.Session)) {
            // The move found the game ended (as at the engine's last half-move).
            SetStatus([] { return EndSentence(State.Session); });
            RefreshCheck();
            PlaySounds(false, false);
        } else if (outcome.Refused) {
            // Said again from the board as it stands, so that a change of
            // language tells the reason in the new texts.
            SetStatus([from, to] {
                return State.Thinking ? std::string() : RefusalSentence(State.Session, CoreTexts(), from, to);
            });
        } else {
            SetStatus(outcome.Reason);
        }
        UpdatePanel();
        RedrawBoard();
        return;
    }
    State.Sliding = false;
    State.MarkStart = GetTickCount();
    RefreshCheck();
    SetStatus([outcome] {
        std::string status = PlayerMoveSentence(outcome);
        if (GameOver(State.Session)) {
            AddSentence(status, EndSentence(State.Session)); // a draw the player's move made
        }
        return status;
    });
    PlaySounds(outcome.Capture, false);
    UpdatePanel();
    RedrawBoard();
    StartComputerTurn();
}

namespace {

// BoardBusy: the board takes no move now; says why.
bool BoardBusy() {
    if (State.Thinking) {
        SetStatus(TextId::WaitForComputer);
        return true;
    }
    if (GameOver(State.Session)) {
        SetStatus([] { return OverSentence(State.Session); });
        return true;
    }
    return false;
}

bool SquareUnder(int x, int y, EngineSquare& square) {
    ViewSquare view;
    if (!SquareAt(State.Geometry, x, y, view)) {
        return false;
    }
    square = EngineSquareOf(view, PlayerWhite(State.Session), State.Flipped);
    return true;
}

void Select(EngineSquare square) {
    State.Selected = true;
    State.SelectedSquare = square;
    State.Allowed = AllowedTargets(State.Session, square);
}

} // namespace

void OnLeftButtonDown(int x, int y) {
    SetFocus(State.Window);
    State.Sliding = false;
    EngineSquare square;
    if (!SquareUnder(x, y, square) || BoardBusy()) {
        return;
    }
    State.Typed.clear();
    const std::int32_t code = BoardCell(State.Session.Cells, square);
    if (code < 0) {
        // A click on the selected piece again lets it go (see OnLeftButtonUp).
        State.ClickDeselects = State.Selected && square.column == State.SelectedSquare.column &&
                               square.row == State.SelectedSquare.row;
        Select(square);
        State.MouseDown = true;
        State.DownPoint = {x, y};
        State.DragPoint = {x, y};
        SetCapture(State.Window);
        SetStatus(std::string());
    } else if (State.Selected) {
        PlayMove(State.SelectedSquare, square);
    } else {
        // Neither a selection nor one of the player's pieces: the reason, as
        // for any refused move.
        PlayMove(square, square);
    }
    RedrawBoard();
}

void OnMouseMove(int x, int y) {
    if (!State.MouseDown) {
        return;
    }
    if (!State.Dragging && (std::abs(x - State.DownPoint.x) > 3 || std::abs(y - State.DownPoint.y) > 3)) {
        State.Dragging = true;
    }
    if (State.Dragging) {
        State.DragPoint = {x, y};
        RedrawBoard();
    }
}

void OnLeftButtonUp(int x, int y) {
    if (!State.MouseDown) {
        return;
    }
    State.MouseDown = false;
    ReleaseCapture();
    if (!State.Dragging) {
        // A click: the piece stays selected for its destination, unless it was selected already.
        if (State.ClickDeselects) {
            ClearSelection();
            RedrawBoard();
        }
        return;
    }
    State.Dragging = false;
    EngineSquare square;
    if (SquareUnder(x, y, square) &&
        (square.column != State.SelectedSquare.column || square.row != State.SelectedSquare.row)) {
        PlayMove(State.SelectedSquare, square);
    }
    RedrawBoard();
}

namespace {

void ShowTyped() {
    const std::string typed = State.Typed;
    SetStatus([typed] { return typed.empty() ? std::string() : FormatText(TextId::TypedMove, {typed}); });
}

} // namespace

void OnChar(char c) {
    if (c == '\r') {
        const std::string typed = State.Typed;
        State.Typed.clear();
        if (typed.empty() || BoardBusy()) {
            return;
        }
        EngineSquare from;
        EngineSquare to;
        if (!ParseTypedMove(typed, PlayerWhite(State.Session), from, to)) {
            SetStatus([typed] { return FormatText(TextId::TypedMoveInvalid, {typed}); });
            return;
        }
        PlayMove(from, to);
    } else if (c == '\b') {
        if (!State.Typed.empty()) {
            State.Typed.pop_back();
        }
        ShowTyped();
    } else if (c == 27) {
        State.Typed.clear();
        ClearSelection();
        ShowTyped();
        RedrawBoard();
    } else if (static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 127 &&
               State.Typed.size() < 8) {
        State.Typed += c;
        ShowTyped();
    }
}

} // namespace game
