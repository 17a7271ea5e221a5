// The particle widget hosted the way the spa hosts it: in the screen's layer at z 2000.
#include "WidgetFixture.h"
#include "MissingAssets.h"

#include <string>
#include <vector>

#include "shell/ParticleSetup.h"
#include "engine/Audio.h"
#include "engine/Particle.h"

namespace {

// Checks the bursts that ParticleSetup plays after ResetParticle: which particle file, where, at
// what z, how many and with how many sounds. The fixture puts the widget into a running scene and
// then clears the audio record, so sound counts start from zero in each test. A request only
// starts a delay; the burst appears in a later frame as a ParticleSystem child of the widget, so
// the tests step or advance time before they look.
class ParticleWidgetTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        ve::Scene* scene = ve::Scene::create();
        ve::Layer* spa = ve::Layer::create();
        scene->addChild(spa);
        particles = ParticleSetup::create();
        ASSERT_NE(particles, nullptr);
        spa->addChild(particles, 2000);
        h.run(scene);
        ve::AudioEngine::getInstance()->clearCalls();
    }

    // Reads the children afresh on each call and keeps their order, which the draw order test
    // relies on. The pointers stay owned by the widget.
    std::vector<ve::ParticleSystem*> bursts() const {
        std::vector<ve::ParticleSystem*> out;
        for (ve::Node* n : particles->getChildren())
            if (auto* p = dynamic_cast<ve::ParticleSystem*>(n)) out.push_back(p);
        return out;
    }
    static std::size_t burstSounds() { return effectsPlayed("particleSound.mp3"); }

    ParticleSetup* particles = nullptr;
};

struct BurstCase {
    const char* name;
    bool phaseComplete;
    const char* file;
    int z;
    ve::Vec2 position;
};

class BurstKindTest : public ParticleWidgetTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstKindTest, DelayZeroPlaysOnTheNextFrame) {
    const BurstCase& c = GetParam();
    particles->ResetParticle(c.phaseComplete, ve::Vec2(130, 420), 0);
    // Even a delay of 0 waits for a frame; nothing is added inside the call itself.
    EXPECT_TRUE(bursts().empty());
    h.step();
    ASSERT_EQ(bursts().size(), 1u);
    ve::ParticleSystem* p = bursts()[0];
    EXPECT_EQ(p->getFile(), c.file);
    EXPECT_EQ(p->getLocalZOrder(), c.z);
    EXPECT_EQ(p->getPosition(), c.position);
    EXPECT_EQ(p->getScaleX(), POSX);
    EXPECT_EQ(p->getScaleY(), POSY);
    EXPECT_EQ(burstSounds(), 1u);
    h.step();
    EXPECT_TRUE(p->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BurstKindTest,
    ::testing::Values(BurstCase{"Event", false, "eventPartical1.plist", 10000, ve::Vec2(130, 420)},
                      // The celebration ignores the point it is given.
                      BurstCase{"PhaseComplete", true, "PhaseCompleteParticle.plist", 9990, ve::Vec2(512, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleWidgetTest, SecondRequestFoldsIntoThePendingOne) {
    particles->ResetParticle(false, ve::Vec2(10, 20), 1.0f);
    h.advance(0.5);
    particles->ResetParticle(true, ve::Vec2(30, 40), 0);
    h.step();
    EXPECT_TRUE(bursts().empty());
    // So far 0.5 s and one frame have passed, so this stops at 1 s less one frame. The second
    // request's delay of 0 has not shortened the first one's wait.
    h.advance(0.5 - 2.0 / 60);
    EXPECT_TRUE(bursts().empty());
    h.step(2);
    ASSERT_EQ(bursts().size(), 1u);
    // The burst comes at the first request's time but is of the second request's kind.
    EXPECT_EQ(bursts()[0]->getFile(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(bursts()[0]->getPosition(), ve::Vec2(512, 0));
    h.advance(2.0);
    // Two seconds later there is still one burst and one sound, so the second request was folded
    // in and not queued behind the first.
    EXPECT_EQ(bursts().size(), 1u);
    EXPECT_EQ(burstSounds(), 1u);
}

TEST_F(ParticleWidgetTest, BurstsAfterEachOtherStayAndTheEventDrawsOnTop) {
    particles->ResetParticle(false, ve::Vec2(200, 300), 0);
    h.step();
    particles->ResetParticle(true, ve::Vec2(), 0.5f);
    h.advance(0.5);
    h.advance(5.0);
    std::vector<ve::ParticleSystem*> all = bursts();
    // Both are still children more than 5 s later. The celebration was added last but sorts first,
    // because its z of 9990 is below the event's 10000.
    ASSERT_EQ(all.size(), 2u);
    // Child order is draw order.
    EXPECT_EQ(all[0]->getFile(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(all[1]->getFile(), "eventPartical1.plist");
    EXPECT_EQ(burstSounds(), 2u);
}

// A burst whose particle file is missing still plays its sound, logs the file and adds nothing.
TEST_F(ParticleWidgetTest, MissingParticleFileIsLogged) {
    MissingAssets missing({"eventPartical1.plist"});
    h.clearLog();
    particles->ResetParticle(false, ve::Vec2(100, 100), 0);
    h.step();
    EXPECT_EQ(burstSounds(), 1u);
    EXPECT_TRUE(bursts().empty());
    EXPECT_EQ(h.logCount("ParticleSetup: cannot load eventPartical1.plist"), 1u);
}

}  // namespace
