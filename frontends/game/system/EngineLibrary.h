// EngineLibrary: loads Corvane.dll from the program's own folder and fills an
// EngineApi from its twelve exports.
#pragma once

#include <string>

#include <windows.h>

#include "EngineApi.h"

namespace game {

struct EngineLoad {
    HMODULE Library = nullptr;
    std::string Path;    // the full path tried
    std::string Missing; // the export not found; empty when the library itself failed
};

// LoadEngineLibrary loads folder + "Corvane.dll" (never by bare name) and
// resolves every export; false, with the library unloaded again, when the
// library or any export is missing.
bool LoadEngineLibrary(const std::string& folder, frontend::EngineApi& api, EngineLoad& load);

} // namespace game
