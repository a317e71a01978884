// AdapterVersion: the version the adapter names itself by to chess programs,
// the release's version where the build provides it.
#pragma once

#if __has_include("VelorinVersion.h")
#include "VelorinVersion.h"
#define CORVANE_ADAPTER_VERSION VELORIN_VERSION
#else
#define CORVANE_ADAPTER_VERSION "1.0.0"
#endif
