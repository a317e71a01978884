// ComputerTurn: the computer's turn on the worker thread.
#include "window/ComputerTurn.h"

#include <memory>
#include <string>
#include <utility>

#include "play/GameSentences.h"
#include "system/Sounds.h"
#include "window/BackBuffer.h"
#include "window/BoardInput.h"
#include "window/PanelView.h"
#include "window/WindowState.h"

namespace game {

namespace {

// ComputerJob: what the worker thread takes for the computer's turn, its
// own copies; it hands the reply back in ComputerDoneMessage's lParam.
struct ComputerJob {
    frontend::EngineApi Api;
    frontend::GameRecord Record;
    HWND Window = nullptr;
};

// PostReply hands the reply to the window, or drops it when the window is gone.
void PostReply(HWND window, ComputerReply reply) {
    auto* posted = new ComputerReply(std::move(reply));
    if (!PostMessageA(window, ComputerDoneMessage, 0, reinterpret_cast<LPARAM>(posted))) {
        delete posted;
    }
}

DWORD WINAPI ComputerThread(LPVOID parameter) {
    const std::unique_ptr<ComputerJob> job(static_cast<ComputerJob*>(parameter));
    PostReply(job->Window, RunComputerSearch(job->Api, job->Record));
    return 0;
}

} // namespace

void StartComputerTurn() {
    if (State.Thinking || !ComputerToMove(State.Session)) {
        return;
    }
    ClearSelection();
    State.Thinking = true;
    State.ThinkingSince = GetTickCount();
    SetStatus(TextId::Thinking);
    auto job = std::make_unique<ComputerJob>(ComputerJob{State.Api, State.Session.Record, State.Window});
    State.Worker = CreateThread(nullptr, 0, ComputerThread, job.get(), 0, nullptr);
    if (State.Worker != nullptr) {
        job.release(); // the thread owns it now
    } else {
        // No thread to be had: the search runs here, the window waits for it.
        PostReply(State.Window, RunComputerSearch(job->Api, job->Record));
    }
    StartTimer();
    RedrawBoard();
}

void PlaySounds(bool capture, bool check) {
    if (!State.Preferences.Sounds) {
        return;
    }
    if (GameOver(State.Session)) {
        PlayEffect(State.Instance, SoundEffect::End);
    } else if (check) {
        PlayEffect(State.Instance, SoundEffect::Check);
    } else {
        PlayEffect(State.Instance, capture ? SoundEffect::Capture : SoundEffect::Move);
    }
}

void OnComputerDone(LPARAM posted) {
    const std::unique_ptr<ComputerReply> reply(reinterpret_cast<ComputerReply*>(posted));
    if (State.Worker != nullptr) {
        WaitForSingleObject(State.Worker, INFINITE);
        CloseHandle(State.Worker);
        State.Worker = nullptr;
    }
    State.Thinking = false;
    const ComputerMoveOutcome outcome = ApplyComputerReply(State.Session, *reply);
    RefreshCheck();
    const DWORD now = GetTickCount();
    State.MarkStart = now;
    if (outcome.Moved && State.Preferences.Effects) {
        State.Sliding = true;
        State.SlideFrom = outcome.From;
        State.SlideTo = outcome.To;
        State.SlideCode = BoardCell(State.Session.Cells, outcome.To);
        State.SlideStart = now;
    }
    const std::string problem = reply->Outcome.problem;
    SetStatus([outcome, problem] { return ComputerMoveSentence(State.Session, outcome, problem); });
    PlaySounds(outcome.Capture, outcome.Check);
    UpdatePanel();
    StartTimer();
    RedrawBoard();
}

} // namespace game
