#include <gtest/gtest.h>

#include "store/SetIniExport.h"

TEST(SetIni, Placeholder) { SUCCEED(); }
