#pragma once
// A bare harness for one shell widget hosted on its own: the 768 x 1024 design
// the widgets are drawn for, and fresh game globals around each test.
#include <gtest/gtest.h>

#include "AudioRecord.h"
#include "shell/GameGlobals.h"
#include "engine/Harness.h"

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameGlobals();
        h.setFrameSize(768, 1024);
        h.setDesignSize(768, 1024);
    }
    void TearDown() override { resetGameGlobals(); }

    ve::Harness h;
};
