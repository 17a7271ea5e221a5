#include <gtest/gtest.h>

#include "engine/Texture.h"

TEST(Picture, Placeholder) { EXPECT_EQ(ve::Assets::resolve("no such file.png"), ve::Assets::Resolution::Missing); }
