#pragma once
// Driving the front screens as a player does: taps in a layer's own design
// coordinates, the back key, and stepping time until something happens.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shell/CharacterSelection.h"
#include "GameFixture.h"
#include "shell/GameGlobals.h"
#include "shell/LanguageSelection.h"
#include "shell/LevelScreen.h"
#include "shell/Main_Screen.h"
#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "jni/NativeEntry.h"

class FrontTest : public GameFixture {
protected:
    // The front screens play every effect once.
    void TearDown() override
    {
        EXPECT_EQ(loopedEffects(), std::vector<std::string>{});
        GameFixture::TearDown();
    }

    template <class T>
    T* screen() const { return runningLayer<T>(); }

    // The process ends and starts again: engine, globals and records go; the store's file stays.
    void restartProcess()
    {
        ve::Director::getInstance()->reset();
        velmora_discardApplication();
        resetGameGlobals();
        ve::AudioEngine::getInstance()->reset();
        ve::TextureCache::getInstance()->removeAllTextures();
        ve::JniFake::reset();
        ve::KeyValueStore::getInstance()->reset();
        reopenStore();
        h.clearLog();
    }

    // Starts the game and steps until the title screen runs; titleTime is when it entered.
    Main_Screen* toTitle()
    {
        startGame();
        waitFor([this] { return screen<Main_Screen>() != nullptr; }, 2.0);
        titleTime = h.time();
        return screen<Main_Screen>();
    }

    // Starts the game and puts a screen straight in place of the splash.
    template <class T>
    T* open()
    {
        startGame();
        ve::Director::getInstance()->replaceScene(T::scene());
        step();
        openTime = h.time();
        return screen<T>();
    }

    // A GL point whose touch lands on exactly this node-space point: the squash
    // rounds, and region edges are exact.
    ve::Vec2 glFor(const ve::Node* node, ve::Vec2 local) const
    {
        ve::Vec2 gl = h.glPointFor(node, local);
        ve::Vec2 best = gl;
        float bestErr = INFINITY;
        float y = gl.y;
        for (int i = 0; i < 64; ++i) {
            float cands[2] = {y, gl.y - (y - gl.y)};
            for (float c : cands) {
                ve::Vec2 back = node->convertToNodeSpace({gl.x, c});
                float err = std::fabs(back.y - local.y);
                if (err < bestErr) {
                    bestErr = err;
                    best = {gl.x, c};
                }
            }
            if (bestErr == 0) break;
            y = std::nextafter(y, INFINITY);
        }
        return best;
    }
    void tapAt(const ve::Node* node, ve::Vec2 local) { h.tap(glFor(node, local)); }
    // Taps the middle of a node's box.
    void tapOn(const ve::Node* n)
    {
        ve::Rect box = n->getBoundingBox();
        tapAt(n->getParent(), {box.getMidX(), box.getMidY()});
    }
    // Begins a touch on the node and returns the time of that tick; endTouch() lifts it.
    double pressOn(const ve::Node* n)
    {
        ve::Rect box = n->getBoundingBox();
        lastPress = glFor(n->getParent(), {box.getMidX(), box.getMidY()});
        h.touchBegan(1, lastPress);
        return h.time();
    }
    void endTouch() { h.touchEnded(1, lastPress); }
    // Presses a GL point and lets go, on fresh records; atRelease checks that moment. arrived
    // must first hold `delay` s after the press, within a frame.
    void expectAfterPressAt(ve::Vec2 gl, double delay, const std::function<bool()>& arrived,
                            const std::function<void()>& atRelease = {})
    {
        clearRecords();
        lastPress = gl;
        h.touchBegan(1, gl);
        const double pressed = h.time();
        endTouch();
        if (atRelease) atRelease();
        double at = waitFor(arrived, delay + 1.0);
        EXPECT_NEAR(at - pressed, delay, kOneFrame);
    }
    // The same on the middle of a node's box.
    void expectAfterPress(const ve::Node* n, double delay, const std::function<bool()>& arrived,
                          const std::function<void()>& atRelease = {})
    {
        ve::Rect box = n->getBoundingBox();
        expectAfterPressAt(glFor(n->getParent(), {box.getMidX(), box.getMidY()}), delay, arrived, atRelease);
    }

    // Steps one tick at a time until pred holds; the time it first held, or -1.
    double waitFor(const std::function<bool()>& pred, double limit)
    {
        double until = h.time() + limit + 1e-9;
        while (!pred()) {
            if (h.time() > until) return -1;
            step();
        }
        return h.time();
    }

    void clearRecords()
    {
        ve::AudioEngine::getInstance()->clearCalls();
        ve::JniFake::clearCalls();
        h.clearLog();
    }
    // A sequence of scale steps of d s each: at the end of step i the node has steps[i],
    // x times POSX and y times POSY, and nothing runs after the last (but `othersRunning` actions
    // the node runs besides).
    void expectScaleSteps(const ve::Node* n, double d, const std::vector<ve::Vec2>& steps, std::size_t othersRunning = 0)
    {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            advance(d);
            EXPECT_NEAR(n->getScaleX(), steps[i].x * POSX, 1e-4) << "step " << i + 1;
            EXPECT_NEAR(n->getScaleY(), steps[i].y * POSY, 1e-4) << "step " << i + 1;
        }
        EXPECT_EQ(n->getNumberOfRunningActions(), othersRunning);
    }
    // One sprite of a screen's build, as it stands.
    struct BuiltSprite {
        const char* what;
        ve::Sprite* sprite;
        const char* image;
        ve::Vec2 position;
        float scaleX, scaleY;
        ve::Vec2 anchor;
    };
    // The rows are all the screen's children, added in this order, all at z 0.
    static void expectBuiltInOrder(const ve::Node* screen, const std::vector<BuiltSprite>& rows)
    {
        const auto& children = screen->getChildren();
        ASSERT_EQ(children.size(), rows.size()) << "one child per row";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const BuiltSprite& r = rows[i];
            SCOPED_TRACE(r.what);
            ASSERT_NE(r.sprite, nullptr);
            EXPECT_EQ(children[i], r.sprite) << "added in this order";
            EXPECT_EQ(r.sprite->getLocalZOrder(), 0);
            EXPECT_EQ(r.sprite->textureName(), r.image);
            EXPECT_EQ(r.sprite->getPosition(), r.position);
            EXPECT_FLOAT_EQ(r.sprite->getScaleX(), r.scaleX);
            EXPECT_FLOAT_EQ(r.sprite->getScaleY(), r.scaleY);
            EXPECT_EQ(r.sprite->getAnchorPoint(), r.anchor);
        }
    }
    static int childrenTagged(const ve::Node* parent, int tag)
    {
        int n = 0;
        for (ve::Node* c : parent->getChildren()) n += c->getTag() == tag;
        return n;
    }
    // The centre of a girl's touch region, in the girl selection's space.
    static ve::Vec2 regionCentre(int girl)
    {
        const ve::Rect& r = CharacterSelection::kGirls[girl].region;
        return {r.getMidX(), r.getMidY()};
    }

    static constexpr double kTick = 1.0 / 60;
    // One frame either way, plus float slack.
    static constexpr double kOneFrame = 1.0 / 60 + 1e-6;
    double titleTime = 0;
    double openTime = 0;
    ve::Vec2 lastPress;
};
