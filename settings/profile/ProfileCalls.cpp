// ProfileCalls: the program's folder and the one read and the one write of a
// profile file under every other.
#include "ProfileCalls.h"

#include "ProfilePlatform.h"

namespace velorin {

namespace {

// NullIfEmpty gives the platform a null pointer for an empty text.
template <typename Char>
const Char* NullIfEmpty(const std::basic_string<Char>& text) {
    return text.empty() ? nullptr : text.c_str();
}

template <typename Char>
const Char* NullIfEmpty(const Char* text) {
    return text == nullptr || text[0] == Char{} ? nullptr : text;
}

} // namespace

bool ProgramFolder(PathText& folder) {
    folder.clear();
    PathText path;
    if (!PlatformExecutablePath(path)) {
        return false;
    }
    const std::size_t last = path.rfind(PlatformPathSeparator);
    if (last != std::string::npos) {
        folder = path.substr(0, last + 1);
    }
    return true;
}

bool ProgramFile(std::string_view fileName, PathText& path) {
    path.clear();
    PathText folder;
    // An empty folder would leave the platform to choose where the file goes
    // (the Windows folder for the profile calls), so it counts as unknown.
    if (!ProgramFolder(folder) || folder.empty()) {
        return false;
    }
    path = folder;
    for (const char c : fileName) {
        path += static_cast<PathChar>(c);
    }
    return true;
}

std::string GETINI(const PathText& file, const std::string& section, const std::string& key,
                   const std::string& defaultValue) {
    char buffer[ProfileValueBuffer] = {};
    PlatformReadProfile(NullIfEmpty(section), NullIfEmpty(key), NullIfEmpty(defaultValue), buffer,
                        ProfileValueBuffer, NullIfEmpty(file));
    buffer[ProfileValueBuffer - 1] = '\0';
    return std::string(buffer);
}

std::int32_t SETINI(const PathText& file, std::string_view section, std::string_view key,
                    std::string_view value) {
    // A zero inside a text would end it early at the platform, which would
    // then write another section, key or value than the one asked for.
    for (const std::string_view text : {section, key, value}) {
        if (text.find('\0') != std::string_view::npos) {
            return 0;
        }
    }
    // Copies, so that every text reaches the platform zero-terminated.
    const std::string sectionText(section);
    const std::string keyText(key);
    const std::string valueText(value);
    return SetIniTexts(file.c_str(), sectionText.c_str(), keyText.c_str(), valueText.c_str());
}

std::int32_t SetIniTexts(const PathChar* file, const char* section, const char* key,
                         const char* value) {
    // Without a file name the profile call would write the system's own
    // profile file (win.ini) instead.
    if (file == nullptr || file[0] == 0) {
        return 0;
    }
    return PlatformWriteProfile(NullIfEmpty(section), NullIfEmpty(key), NullIfEmpty(value),
                                NullIfEmpty(file));
}

} // namespace velorin
