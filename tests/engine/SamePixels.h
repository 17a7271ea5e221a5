/*
 * Compares two images for a gtest assertion; sizes are checked first, so one pair of bounds serves
 * both.
 */
#pragma once
// Two pictures compared pixel by pixel, naming the first few that differ.
#include <gtest/gtest.h>

#include "engine/Image.h"

inline ::testing::AssertionResult samePixels(const ve::Image& got, const ve::Image& want) {
    if (got.width != want.width || got.height != want.height)
        return ::testing::AssertionFailure() << "sizes differ: " << got.width << " x " << got.height << " and "
                                             << want.width << " x " << want.height;
    int differ = 0;
    ::testing::AssertionResult out = ::testing::AssertionFailure();
    // The count goes up only for a differing pixel, as it stands behind the &&: with 5 differing,
    // three are named and the text ends in "5 pixels differ".
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (!(got.pixel(x, y) == want.pixel(x, y)) && differ++ < 3) out << "pixel (" << x << ", " << y << ") differs; ";
    if (differ == 0) return ::testing::AssertionSuccess();
    return out << differ << " pixels differ";
}
