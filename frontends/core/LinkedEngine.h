// LinkedEngine: the EngineApi of the engine library the program is linked with.
#pragma once

#include "EngineApi.h"

namespace frontend {

// LinkedEngineApi fills every pointer with the linked library's export.
EngineApi LinkedEngineApi();

} // namespace frontend
