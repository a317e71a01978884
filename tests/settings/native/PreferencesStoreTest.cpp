#include <gtest/gtest.h>

#include "store/PreferencesStore.h"

TEST(LoadPreferences, Placeholder) { SUCCEED(); }
