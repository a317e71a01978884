// NativePlatform: the window operations of native builds, recorded in the
// stand-in window.
#include <cstddef>

#include "platform/Platform.h"
#include "platform/WindowDouble.h"

namespace velorin {

// Records the window operations in one global, WindowDouble, which also answers for the selection.
// The control argument of the list calls is ignored, so they share a single list.
WindowDoubleState WindowDouble = {{}, {}, -1, {}, 0};

void ResetWindowDouble() { WindowDouble = {{}, {}, -1, {}, 0}; }

void PlatformAttachWindow(void*) {}

void PlatformAddListItem(int, const std::string& text, std::uint32_t codePage) {
    WindowDouble.ListItems.push_back(text);
    WindowDouble.ListCodePages.push_back(codePage);
}

void PlatformSelectListItem(int, int index) {
    // An index outside the list clears the selection, so items must be added first: with two
    // items, index 2 gives -1.
    WindowDouble.Selection =
        index >= 0 && static_cast<std::size_t>(index) < WindowDouble.ListItems.size() ? index : -1;
}

int PlatformSelectedListItem(int) { return WindowDouble.Selection; }

void PlatformSetTargetText(int target, const std::string& text) {
    WindowDouble.Texts[target] = text;
    ++WindowDouble.TextWrites;
}

} // namespace velorin
