// SavePrompt: the question before an unsaved game is thrown away.
#include "window/SavePrompt.h"

#include <windows.h>

#include "texts/WindowTexts.h"
#include "window/Commands.h"
#include "window/WindowState.h"

namespace game {

bool MayDiscardGame() {
    // While the computer thinks the engine cannot save: the question would
    // offer what cannot be done, so the window asks only between turns.
    if (State.Thinking || !AskToSave(State.Session)) {
        return true;
    }
    const int answer = MessageBoxA(State.Window, Text(TextId::SaveQuestion).c_str(), Text(TextId::Title).c_str(),
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) {
        return true;
    }
    return answer == IDYES && SaveByDialog();
}

} // namespace game
