// The spa screen driven as a player drives it: touches on the squashed layer,
// drags in small steps, swipes of the tool panel and stepped time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "GameGlobals.h"
#include "LevelScreen.h"
#include "PagedScrollLayer.h"
#include "ParticleSetup.h"
#include "SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Particle.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"
#include "spa_view.h"

using ve::Vec2;

namespace {

class SpaTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        h.setFrameSize(768, 1024);
        h.setDesignSize(768, 1024);
        // A real squash, so every touch goes through the layer's transform.
        ScaleingRatio.store(0.85f);
        Which_Phase = 1;
        Which_Character = 4;
    }

    // Builds the spa and, unless asked not to, waits until the greeting has turned touches on.
    spa_view* open(int whichCharacter = 4, bool waitForTouches = true) {
        Which_Character = whichCharacter;
        h.queueArc4(1);  // the short greeting: touches come on 3.2 s after it
        h.run(spa_view::scene());
        spa = runningLayer<spa_view>();
        if (spa && waitForTouches) advance(0.3 + 3.2 + 0.1);
        return spa;
    }

    Vec2 glOf(Vec2 layerPoint) const { return spa->convertToWorldSpace(layerPoint); }
    // The finger point whose raised touch lands near the top of the tool's box (its page's space).
    Vec2 pickGl(ve::Node* tool) const {
        ve::Rect b = tool->getBoundingBox();
        Vec2 p(b.getMidX(), std::min(b.getMaxY() - 10, b.getMidY() + 40));
        Vec2 g = glOf(p);
        g.y -= 100;
        return g;
    }
    void grab(ve::Node* tool, int id = 1) {
        finger = pickGl(tool);
        h.touchBegan(id, finger);
    }
    // Moves the finger in small steps to a layer point; the first step arms the drag.
    void moveTo(Vec2 layerPoint, int steps = 6, int id = 1) {
        Vec2 target = glOf(layerPoint);
        Vec2 from = finger;
        for (int i = 1; i <= steps; ++i) {
            finger = from + (target - from) * (float(i) / float(steps));
            h.touchMoved(id, finger);
        }
    }
    // Small moves that keep the finger where it is (within a unit).
    void wiggle(int moves, int id = 1) {
        for (int i = 0; i < moves; ++i) {
            finger.x += (i % 2 ? -0.5f : 0.5f);
            h.touchMoved(id, finger);
        }
    }
    void lift(int id = 1) { h.touchEnded(id, finger); }

    // Swipes the tool panel one page on or back and waits for the move.
    void swipe(bool next) {
        Vec2 a = glOf({next ? 600.f : 100.f, 60});
        Vec2 b = glOf({next ? 200.f : 500.f, 60});
        h.drag(a, b, 4, 7);
        advance(0.4);
    }
    void showPage(int p) {
        for (int guard = 0; guard < 8 && Which_Page != p; ++guard) swipe(Which_Page < p);
        ASSERT_EQ(Which_Page, p);
    }

    std::size_t played(const std::string& file) const {
        std::size_t n = 0;
        for (const auto& c : ve::AudioEngine::getInstance()->calls()) n += c.op == "playEffect" && c.file == file;
        return n;
    }
    bool loopPlaying(const std::string& file) const {
        for (const auto& e : ve::AudioEngine::getInstance()->activeEffects())
            if (e.file == file && e.loop) return true;
        return false;
    }
    bool eyesOpen() const { return spa->eyesOpenLashes->isVisible() && !spa->eyesClosed->isVisible(); }

    spa_view* spa = nullptr;
    Vec2 finger;
};

TEST_F(SpaTest, Smoke) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(spa->spaCharacter, 1);
    EXPECT_TRUE(spa->isTouchEnabled());
}

}  // namespace
