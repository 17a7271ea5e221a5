#pragma once
// Shared fixture of the game tests: a fresh engine, fake JNI host, a store in a
// temporary writable folder, silent audio, initial globals and an analytics
// endpoint that refuses connections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioRecord.h"
#include "FreshGame.h"
#include "PlayScreens.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Jni.h"
#include "engine/Layer.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Ends a test's game: pending hits, the settings and the analytics settings go.
    static void endTestGame();

protected:

    // Starts the game the way the host does (the renderer's first nativeInit).
    void startGame(int width = 720, int height = 1280);
    // Starts the game and runs past the splash onto the title screen.
    void startToTitle(int width = 720, int height = 1280);

    // Virtual clock (the harness's).
    void step(int ticks = 1) { h.step(ticks); }
    // Ticks needed for the seconds (1e-6 tolerance).
    void advance(double seconds) { h.advance(seconds); }
    static constexpr double kFrame = 1.0 / 60;

    // A host report of 91 view pixels squashes the node anew: taken on the next frame, half
    // way from `from` to `to` 0.25 s later, at `to` after 0.5 s.
    void expectRefitAfterReport(const ve::Node* node, float from, float to);

    ve::Scene* runningScene() const { return h.scene(); }
    // The first child of the running scene of type T, or null.
    template <class T>
    T* runningLayer() const {
        return player::layerOf<T>(runningScene());
    }

    // A restart of the process as the store sees it: drop memory, reload the file.
    void reopenStore();
    // Seeds the store file in the writable folder before a start.
    void seedStoreFile(const std::string& content);
    const std::string& writableDir() const { return h.writableFolder(); }
    static std::string readFile(const std::string& path);

    // Fake host calls by method name, in call order.
    static std::vector<ve::JniFake::Call> jniCalls(const std::string& method);
    static std::size_t jniCallCount(const std::string& method);
    // The first string argument of each call of the method.
    static std::vector<std::string> jniStringArgs(const std::string& method);
    // Method names of every fake host call, in order.
    static std::vector<std::string> jniMethods();

    // Analytics hits sent so far under this screen name.
    static std::size_t analyticsHits(const std::string& screenName);

    // An endpoint on 127.0.0.1 where nothing listens.
    static std::string refusingEndpoint();

    // Fresh engine for each test: clock, input, node look-ups, records.
    ve::Harness h;
};
