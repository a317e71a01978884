// Text: joining the pieces of a message. One call with all the pieces keeps
// the messages readable and allocates once.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace terminal {

inline std::string Cat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts) {
        size += part.size();
    }
    std::string text;
    text.reserve(size);
    for (std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

} // namespace terminal
