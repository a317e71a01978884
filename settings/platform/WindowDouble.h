// WindowDouble: the native build's stand-in for the preferences window. The
// window operations of Platform.h record what they were asked here, so that
// tests can read the list, its selection and every target's text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velorin {

struct WindowDoubleState {
    std::vector<std::string> ListItems; // items of the language list, in order
    std::vector<std::uint32_t> ListCodePages; // the code page each item is read in
    int Selection;                      // selected item, -1 for none
    std::map<int, std::string> Texts;   // target (control identifier, 0 title) to its text
    int TextWrites;                     // number of PlatformSetTargetText calls
};

// The recorded state of the stand-in window.
extern WindowDoubleState WindowDouble;

// ResetWindowDouble empties the list, clears the selection and forgets every text.
void ResetWindowDouble();

} // namespace velorin
