// FenClipboard: FEN text through the clipboard.
#include "window/FenClipboard.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "play/GameSentences.h"
#include "texts/WindowTexts.h"
#include "window/BackBuffer.h"
#include "window/BoardInput.h"
#include "window/ComputerTurn.h"
#include "window/PanelView.h"
#include "window/SavePrompt.h"
#include "window/WindowState.h"

namespace game {

namespace {

// ClipboardText reads the clipboard's text (a FEN is ASCII: other letters
// stay as they are and the position's reading refuses them); false when it holds none.
bool ClipboardText(std::string& text) {
    // Opening can fail while another window holds the clipboard; text then stays untouched and the
    // caller sees the same false as for a clipboard without text.
    if (!OpenClipboard(State.Window)) {
        return false;
    }
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data)); wide != nullptr) {
            text.clear();
            for (const wchar_t* c = wide; *c != L'\0'; ++c) {
                // Codes from 128 up become '?', since a bare cast keeps only the low byte: 322
                // (0x142) would turn into 0x42, a valid 'B'.
                text += *c < 128 ? static_cast<char>(*c) : '?';
            }
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found;
}

// Trimmed: the text without the blanks and line breaks around it.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, because substr with npos as its start would throw.
    if (first == std::string::npos) {
        return std::string();
    }
    // For " w \n" first is 1 and the last kept index is 1, so the length is 1 - 1 + 1 = 1.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

void CopyFenCommand() {
    if (State.Thinking) {
        SetStatus(TextId::WaitForComputer);
        return;
    }
    const std::string fen = CurrentFen(State.Session);
    if (!OpenClipboard(State.Window)) {
        return;
    }
    // Emptying also makes State.Window the clipboard's owner, which SetClipboardData relies on.
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, fen.size() + 1); memory != nullptr) {
        if (void* bytes = GlobalLock(memory); bytes != nullptr) {
            std::memcpy(bytes, fen.c_str(), fen.size() + 1);
            GlobalUnlock(memory);
            // On success the system owns the memory, so it is freed here only when the call fails.
            if (SetClipboardData(CF_TEXT, memory) == nullptr) {
                GlobalFree(memory);
            }
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    SetStatus(TextId::FenCopied);
}

void PasteFenCommand() {
    if (State.Thinking) {
        SetStatus(TextId::WaitForComputer);
        return;
    }
    std::string text;
    if (!ClipboardText(text) || Trimmed(text).empty()) {
        SetStatus([] { return FormatText(TextId::FenRefused, {Text(TextId::ClipboardNoText)}); });
        return;
    }
    // An impossible position is refused before the question about saving.
    std::string reason;
    if (!FenPlayable(Trimmed(text), reason)) {
        SetStatus([reason] { return FormatText(TextId::FenRefused, {reason}); });
        return;
    }
    if (!MayDiscardGame()) {
        return;
    }
    // From here on the session holds the pasted game, so the leftovers of the old one are cleared
    // next: slide, selection and typed text.
    if (!StartFromFen(State.Session, Trimmed(text), reason)) {
        SetStatus([reason] { return FormatText(TextId::FenRefused, {reason}); });
        return;
    }
    State.Sliding = false;
    ClearSelection();
    State.Typed.clear();
    RefreshCheck();
    const bool white = PlayerWhite(State.Session);
    const int level = State.Session.Record.level;
    SetStatus([white, level] { return NewGameSentence(white, level); });
    UpdatePanel();
    RedrawBoard();
    // This comes last because it returns at once unless the computer is to move, and otherwise
    // replaces the new-game sentence with the thinking status.
    StartComputerTurn();
}

} // namespace game
