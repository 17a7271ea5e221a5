/*
 * Checks which sounds the audio engine believes are playing as Director ticks pass, along with its
 * ids, call records, music state and what it forwards to a backend. The cases rest on a sound
 * listed with a length, one listed without, and one this fixture never lists. The engine is a
 * singleton, so the fixture resets it before and after each test. Time advances only through
 * explicit ticks, which makes every length check exact to the tick.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Record.h"

using namespace ve;

namespace {
constexpr const char* kBeep = "services_test_beep.mp3";  // half a second long
constexpr const char* kHum = "services_test_hum.mp3";    // no length listed
constexpr const char* kNowhere = "services_test_nowhere.mp3";

class AudioTest : public ::testing::Test {
protected:
    // The log is cleared last, so a test that searches the captured lines sees none left from
    // setup or an earlier test.
    void SetUp() override {
        Records::setKept(true);
        Director::getInstance()->reset();
        Assets::Entry beep;
        beep.kind = Assets::Kind::Sound;
        beep.duration = 0.5;
        Assets::addEntry(kBeep, beep);
        // No duration is set here, and the engine then lets a one-shot play until it is stopped.
        Assets::Entry hum;
        hum.kind = Assets::Kind::Sound;
        Assets::addEntry(kHum, hum);
        audio()->reset();
        Log::clearCaptured();
    }
    void TearDown() override { audio()->reset(); }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    // Sixty ticks make one second, so the 0.5 s beep lasts exactly 30.
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->tick();
    }
};

// The set outlives both rounds, so ids handed out after the reset are compared with those from
// before it: six plays must give six different ids. The missing sound must get a real id too.
TEST_F(AudioTest, IdsAreNeverZeroAndNeverReused) {
    std::set<unsigned> seen;
    for (int round = 0; round < 2; ++round) {
        for (const char* f : {kBeep, kHum, kNowhere}) {
            unsigned id = audio()->playEffect(f, round == 1);
            EXPECT_NE(id, 0u);
            EXPECT_TRUE(seen.insert(id).second) << "id reused: " << id;
        }
        audio()->reset();  // a fresh scene run must not hand out old ids either
    }
}

TEST_F(AudioTest, EffectLifetimes) {
    struct Case {
        const char* name;
        const char* file;
        bool loop;
        int ticks;
        bool playing;
    } cases[] = {
        {"one-shot before its length", kBeep, false, 29, true},
        {"one-shot at its length (0.5 s = tick 30)", kBeep, false, 30, false},
        {"looped outlives its length", kBeep, true, 600, true},
        {"one-shot without length plays until stopped", kHum, false, 6000, true},
        {"missing sound is already finished", kNowhere, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty engine, so a looped hum or beep from the row before cannot
        // linger.
        audio()->reset();
        unsigned id = audio()->playEffect(c.file, c.loop);
        ticks(c.ticks);
        EXPECT_EQ(audio()->isEffectPlaying(id), c.playing);
        // Runs for rows whose effect is already over as well: stopping must leave either kind not
        // playing.
        audio()->stopEffect(id);
        EXPECT_FALSE(audio()->isEffectPlaying(id));
    }
}

TEST_F(AudioTest, MissingSoundIsLoggedAndRecorded) {
    unsigned id = audio()->playEffect(kNowhere);
    // An ASSERT, because the lines below index element 0 and would read past the end of an empty
    // list.
    ASSERT_EQ(audio()->calls().size(), 1u);
    EXPECT_EQ(audio()->calls()[0].op, "playEffect");
    EXPECT_EQ(audio()->calls()[0].file, kNowhere);
    EXPECT_EQ(audio()->calls()[0].id, id);
    bool logged = false;
    // Any captured line naming the file will do; the wording of the message is left free.
    for (const std::string& l : Log::captured()) logged |= l.find(kNowhere) != std::string::npos;
    EXPECT_TRUE(logged);
    ASSERT_EQ(audio()->effects().size(), 1u);
    EXPECT_TRUE(audio()->effects()[0].missing);
}

// Only unpaused ticks add up: 15 before the pause and 14 after make 29, still playing, and one
// more reaches 30. The 120 paused ticks are four times the beep's length. A paused effect still
// counts as playing, unlike paused music.
TEST_F(AudioTest, PausedTimeDoesNotCountTowardsTheLength) {
    unsigned id = audio()->playEffect(kBeep);
    ticks(15);
    audio()->pauseAllEffects();
    ticks(120);
    EXPECT_TRUE(audio()->isEffectPlaying(id));
    audio()->resumeAllEffects();
    ticks(14);
    EXPECT_TRUE(audio()->isEffectPlaying(id));
    ticks(1);
    EXPECT_FALSE(audio()->isEffectPlaying(id));
}

TEST_F(AudioTest, StopsAreHarmlessAndLeaveTheMusicAlone) {
    audio()->playBackgroundMusic(kHum);
    unsigned a = audio()->playEffect(kHum, true);
    unsigned b = audio()->playEffect(kBeep);
    unsigned finished = audio()->playEffect(kBeep);
    ticks(30);
    EXPECT_FALSE(audio()->isEffectPlaying(finished));
    for (unsigned id : {0u, 999999u, finished}) audio()->stopEffect(id);
    EXPECT_TRUE(audio()->isEffectPlaying(a));
    audio()->stopAllEffects();
    EXPECT_FALSE(audio()->isEffectPlaying(a));
    EXPECT_FALSE(audio()->isEffectPlaying(b));
    EXPECT_TRUE(audio()->activeEffects().empty());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopEffect(a);  // already stopped
    // Three stops in the loop plus the repeated one give 4: calls that find nothing to stop are
    // recorded too, while stopAllEffects is not counted under this name.
    EXPECT_EQ(audio()->countCalls("stopEffect"), 4u);
}

TEST_F(AudioTest, MusicStateAndVolumes) {
    audio()->setBackgroundMusicVolume(0.25f);
    audio()->setEffectsVolume(0.5f);
    audio()->resumeBackgroundMusic();  // nothing playing: harmless
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    audio()->playBackgroundMusic(kHum);
    // The call passed no loop argument, so this pins looping as the default for music.
    EXPECT_TRUE(audio()->music().loop);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->music().paused);
    audio()->resumeBackgroundMusic();
    audio()->resumeBackgroundMusic();  // not paused: harmless
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.5f);

    Director::getInstance()->reset();  // scene changes do not touch audio
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.25f);

    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // The query above is also false for paused music, so the state's own flag is checked to show a
    // real stop.
    EXPECT_FALSE(audio()->music().playing);
}

TEST_F(AudioTest, BackendSeesStartsStopsAndPauses) {
    // The engine takes ownership of the backend, so the calls go into a vector the test owns and
    // can read after the backend is detached. Every hook writes something, so an unexpected volume
    // or music call would break the exact comparison at the end.
    struct Recorder : AudioBackend {
        std::vector<std::string>* out;
        explicit Recorder(std::vector<std::string>* o) : out(o) {}
        void playEffect(unsigned id, const std::string&, bool loop) override {
            out->push_back("play " + std::to_string(id) + (loop ? " loop" : ""));
        }
        void stopEffect(unsigned id) override { out->push_back("stop " + std::to_string(id)); }
        void pauseEffect(unsigned id) override { out->push_back("pause " + std::to_string(id)); }
        void resumeEffect(unsigned id) override { out->push_back("resume " + std::to_string(id)); }
        void setEffectsVolume(float) override { out->push_back("fxvol"); }
        void playMusic(const std::string&, bool) override { out->push_back("music"); }
        void stopMusic() override { out->push_back("stop music"); }
        void pauseMusic() override { out->push_back("pause music"); }
        void resumeMusic() override { out->push_back("resume music"); }
        void setMusicVolume(float) override { out->push_back("musicvol"); }
    };
    std::vector<std::string> seen;
    audio()->setBackend(std::make_unique<Recorder>(&seen));
    unsigned id = audio()->playEffect(kHum, true);
    audio()->playEffect(kNowhere);  // never reaches the backend
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopEffect(id);
    // The second stop finds the effect already gone and must not reach the backend, hence a single
    // "stop" in the expected list.
    audio()->stopEffect(id);
    // Detaches the recorder while its vector still exists; the singleton outlives this test and
    // would otherwise keep a backend pointing at a destroyed local.
    audio()->setBackend(nullptr);
    const std::string s = std::to_string(id);
    EXPECT_EQ(seen, (std::vector<std::string>{"play " + s + " loop", "pause " + s, "resume " + s, "stop " + s}));
}

}  // namespace
