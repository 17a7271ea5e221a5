// Where the US makeup screen departs from the shared design: her default look
// and dress, necklace and bow, the voice lines started by timers, the 2 s icon
// debounce with one open flag per category, the praise re-armed by a 5 s timer
// that keeps its phase, the sparkle sound by category, the eye colour's moved
// homes, the bow's one-frame animation and no touch-cancelled handler. The
// values are written out here, not read from her table, so a slip in the table
// shows.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "MakeupFixture.h"
#include "shell/MenuTouchDown.h"
#include "makeup/Phase6_US.h"
#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

using makeup::Category;
using makeup::Look;

namespace {

// Both strings have to match the played file names to the letter, odd spacing included. A wrong
// name would simply count as played 0 times, so the checks that expect silence are only worth
// something because the 0.55 s and 3.05 s checks find the same names once.
constexpr const char* kIntro = "time to look different today.mp3";
constexpr const char* kVoiceOver = "i wish to get ready like a girl from U.S.mp3";

}  // namespace

class USMakeup : public MakeupFixture {
protected:
    // static_cast makes no run-time check. It holds because the suite is instantiated with the US
    // member alone, and it may be used only after open() has set the screen.
    Phase6_US* us() const { return static_cast<Phase6_US*>(screen); }
    // One engine serves all the tests and its call list keeps growing, so a test either clears the
    // list or notes its length before the step it wants to judge.
    ve::AudioEngine& audio() const { return *ve::AudioEngine::getInstance(); }
    // Applies thumb n of the open strip of category k (the strip must be open and its gate open).
    void apply(int k, int n) { useThumb(byK(k).s, n); }
};

// ---------------------------------------------------------------- build

TEST_P(USMakeup, FirstVisitShowsHerDefaultLookUnderTheDress) {
    // open(false) hands the screen over before its first timers have fired: the voice test finds
    // no intro before 0.5 s, and touch is still off.
    ASSERT_NE(open(false), nullptr);
    advance(0.5);
    struct Row {
        const char* what;
        ve::Node* node;
        const char* picture;
        ve::Vec2 position;
        int z;
        bool visible;
    };
    // Hidden layers are listed with their pictures too, since they are built with one. Necklace
    // and bow start on picture 10 but fall back to picture 1 when taken off, and the eye liner
    // starts on 2 but also falls back to 1. Eight rows share z 0, so the table does not settle the
    // order among those.
    const Row rows[] = {
        {"eye back", screen->eyeBack, "Phase6_eye_backNW1.png", {387, 682}, 0, true},
        {"left eye colour", screen->eyeColourLeft, "makeUpDefaultEyeColor6.png", {294, 681}, 0, true},
        {"right eye colour", screen->eyeColourRight, "makeUpDefaultEyeColor6.png", {478, 681}, 0, true},
        {"girl", screen->characterSprite, "Phase6_CharacterNW1.png", {384, 512}, 0, true},
        {"eye shadow", layerOf(Look::EyeShadow), "Phase6_EyeShadow_Char_1.png", {383, 704.6f}, 0, false},
        {"eye liner", layerOf(Look::EyeLiner), "Phase6_EyeLiner_Char_2.png", {386, 690}, 0, true},
        {"eyelash", layerOf(Look::EyeLash), "Phase6_EyeLash_Char_10.png", {386, 696}, 2, true},
        {"lips", layerOf(Look::Lips), "Phase6_Lips_Char_1.png", {391, 524.5f}, 0, false},
        {"blush", layerOf(Look::Blush), "Phase6_Blush_Char_1.png", {389, 553}, 0, false},
        {"hair", layerOf(Look::Hair), "Phase6_Hair_Char_1.png", {401, 622}, 3, true},
        {"ear rings", layerOf(Look::EarRing), "Phase6_EarRings_Char_1.png", {388, 535}, 4, false},
        {"bow", layerOf(Look::Bow), "Phase6_Bow_Char_10.png", {300, 916}, 4, false},
        {"necklace", layerOf(Look::Necklace), "Phase6_Neckless_Char_10.png", {378, 302}, 5, false},
        {"dress", screen->dress, "us_dress.png", {385, 131}, 2, true},
        {"thumb panel", screen->thumbPanel, "Dubai_Girl_panel.png", {700, 602}, 10, false},
        {"category panel", screen->categoryPanel, "Phase6_objectButton_panel.png", {385, -70}, 20, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.node, nullptr);
        // The rows hold plain nodes, so the cast has to prove that each is a sprite before its
        // texture name is read. Both asserts end the test rather than let it go on with a null
        // pointer.
        auto* sprite = dynamic_cast<ve::Sprite*>(r.node);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->textureName(), r.picture);
        EXPECT_EQ(sprite->getPosition(), r.position);
        EXPECT_EQ(sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(sprite->isVisible(), r.visible);
    }
    EXPECT_EQ(screen->dress->getParent(), static_cast<ve::Node*>(screen));
    // The homes equal the two eye colour positions in the table above. This is the unshifted state
    // from which choosing a colour moves them by one unit.
    expectEyeHomesAndFace({294, 681}, {478, 681}, -35);
    // The pager is read at 1.1 s after opening, 0.5 + 0.6.
    advance(0.6);
    EXPECT_EQ(screen->categoryPager->getPosition(), ve::Vec2(0, -90));
    EXPECT_EQ(screen->pagerContentWidth, 8464);
    EXPECT_EQ(screen->pagerPageWidth, 768);
}

// Each case sets one global, opens a fresh screen and puts the global back to 0, so that the next
// build sees only its own value.
TEST_P(USMakeup, BuildRestoresNecklaceBowAndEyeColourFromTheGlobals) {
    struct Case {
        int* global;
        int value;
        Look look;
        const char* picture;
        ve::Vec2 position;
    };
    const Case cases[] = {
        {&bow_var, 4, Look::Bow, "Phase6_Bow_Char_4.png", {300, 916}},
        {&nackless_var, 7, Look::Necklace, "Phase6_Neckless_Char_7.png", {378, 302}},
        {&EyeLense_var, 3, Look::EyeColour, "Phase6_EyeColour_Char_3.png", {294, 681}},
        {&Eyeliner_var, 5, Look::EyeLiner, "Phase6_EyeLiner_Char_5.png", {386, 690}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        *c.global = c.value;
        // The global must be set before open(), because the build is what turns it into a picture.
        ASSERT_NE(open(false), nullptr);
        // A plain picture change: there at once, no frame animation.
        ve::Sprite* sprite = layerOf(c.look);
        EXPECT_EQ(sprite->textureName(), c.picture);
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_EQ(sprite->getPosition(), c.position);
        EXPECT_EQ(h.actionCount(sprite), 0u);
        // The eye colour is a pair of sprites and layerOf gives the left one, so the right one is
        // checked by hand. A colour restored by the build leaves the homes at 294 and 478; only a
        // tapped thumb moves them to 295 and 479.
        if (c.look == Look::EyeColour) {
            EXPECT_EQ(screen->eyeColourRight->textureName(), c.picture);
            EXPECT_EQ(screen->eyeColourRight->getPosition(), ve::Vec2(478, 681));
            EXPECT_EQ(screen->eyeHomeLeft, ve::Vec2(294, 681));
        }
        *c.global = 0;
    }
}

TEST_P(USMakeup, BuildSetsNoVolumesAndStartsTheScreenFields) {
    music = 0;
    // Emptying the list first means that whatever the loop finds was called by the build itself.
    audio().clearCalls();
    ASSERT_NE(open(false), nullptr);
    for (const auto& call : audio().calls()) {
        EXPECT_NE(call.op, "setEffectsVolume");
        EXPECT_NE(call.op, "setBackgroundMusicVolume");
        EXPECT_NE(call.op, "playEffect") << call.file << ": no line until 0.5 s";
    }
    music = 1;
    // The constructor leaves voiceIndex and appreciationArmed at 0, so the 1 in both comes from
    // the build. An armed flag at the start is what lets the very first thumb earn a praise.
    EXPECT_EQ(us()->voiceIndex, 1);
    EXPECT_EQ(us()->appreciationArmed, 1);
    EXPECT_EQ(us()->categorySwitchBusy, 0);
    EXPECT_EQ(screen->pagerPage, 1);
    EXPECT_EQ(screen->pagerDrag, 1);
    EXPECT_TRUE(us()->stripOpen.all(0));
    EXPECT_TRUE(h.logContains("parent_layerY : -110.000000"));
    // Touch is off at first and on by 1.5 s, which is why a test that taps after open(false) has
    // to wait first.
    EXPECT_FALSE(screen->isTouchEnabled());
    advance(1.5);
    EXPECT_TRUE(screen->isTouchEnabled());
}

TEST_P(USMakeup, FieldsStartAtTheirValuesWhateverTheStorageHeld) {
    alignas(Phase6_US) unsigned char storage[sizeof(Phase6_US)];
    // The 0xA5 fill makes a field that the constructor forgets show up as garbage. In fresh memory
    // it might happen to be 0 and pass.
    std::memset(storage, 0xA5, sizeof storage);
    Phase6_US* p = new (storage) Phase6_US();
    EXPECT_EQ(p->categorySwitchBusy, 0);
    EXPECT_EQ(p->voiceIndex, 0);
    EXPECT_EQ(p->appreciationArmed, 0);
    EXPECT_EQ(p->sparkleCategory, 0);
    // There is one flag per category, indexed by k from 1 to 10 and not from 0.
    EXPECT_EQ(p->stripOpen.count(), 10);
    EXPECT_TRUE(p->stripOpen.all(0));
    // The object lives in a local array through placement new, so its destructor is called by
    // hand; delete would try to free memory that was never allocated.
    p->~Phase6_US();
}

// ---------------------------------------------------------------- voices

TEST_P(USMakeup, IntroAtHalfASecondThenTheVoiceOverAtThree) {
    ASSERT_NE(open(false), nullptr);
    // Later waits are worked out from this moment, as in builtAt + 0.55 - h.time(), so the errors
    // of several steps do not add up. Each timer is bracketed: silent at 0.45 s and played by 0.55
    // s, silent at 2.95 s and played by 3.05 s.
    const double builtAt = h.time();
    advance(0.45);
    EXPECT_EQ(effectsPlayed(kIntro), 0u);
    advance(builtAt + 0.55 - h.time());
    ASSERT_EQ(effectsPlayed(kIntro), 1u);
    const unsigned intro = lastEffectId(kIntro);
    // The screen keeps the id of its current voice line, which is how the next line can stop this
    // one.
    EXPECT_EQ(screen->currentVoiceId, intro);
    advance(builtAt + 2.95 - h.time());
    EXPECT_EQ(effectsPlayed(kVoiceOver), 0u);
    advance(builtAt + 3.05 - h.time());
    ASSERT_EQ(effectsPlayed(kVoiceOver), 1u);
    EXPECT_EQ(screen->currentVoiceId, lastEffectId(kVoiceOver));
    bool introStopped = false;
    // One stop call that carries the intro's id is enough: |= keeps the flag true once it is set,
    // whatever calls follow.
    for (const auto& call : audio().calls()) introStopped |= call.op == "stopEffect" && call.id == intro;
    EXPECT_TRUE(introStopped);
}

TEST_P(USMakeup, AnIconTapBeforeThreeSecondsReplacesTheVoiceOverByItsPrompt) {
    // The eye liner sits on page 3: the swipes take time, so tap the hair on page 1.
    ASSERT_NE(open(false), nullptr);
    const double builtAt = h.time();
    // At 1.6 s touch is on and the intro, started at 0.5 s, is still sounding. The voice-over is
    // not due until 3 s, so the tap falls between the two.
    advance(1.6);
    const unsigned intro = lastEffectId(kIntro);
    ASSERT_TRUE(audio().isEffectPlaying(intro));
    tapIcon(1);
    // 0.65 s and then 0.1 s more bracket the 0.7 s delay of the prompt.
    advance(0.65);
    EXPECT_EQ(effectsPlayed("select a beautiful hair style .mp3"), 0u);
    EXPECT_EQ(effectsPlayed("let's make a nice hair style .mp3"), 0u);
    advance(0.1);
    EXPECT_EQ(effectsPlayed("select a beautiful hair style .mp3"), 1u) << "0.7 s after the tap";
    EXPECT_FALSE(audio().isEffectPlaying(intro));
    // The prompt came at about 2.3 s, and 3.5 s is well past the 3 s at which the voice-over would
    // have started, so a count of 0 means it was dropped and not just late.
    advance(builtAt + 3.5 - h.time());
    EXPECT_EQ(effectsPlayed(kVoiceOver), 0u);
}

TEST_P(USMakeup, EachCategoryPromptsOnceAVisitAfterItsFirstAcceptedTap) {
    ASSERT_NE(open(), nullptr);
    // The list is in order of k but counts from 0, so category 6 finds its line at prompts[5].
    const char* const prompts[] = {
        "select a beautiful hair style .mp3",       "choose a nice eye color lence .mp3",
        "time to pick a nice color lips stick .mp3", "hey i wish to do eye shadow .mp3",
        "let me put a nice eye lashes .mp3",        "hmm i wish to do eye liner today .mp3",
        "time to do nice shade of blush .mp3",      "i wish to wear nice ear rings today .mp3",
        "select a gorgerous and nice neckless .mp3", "pick a beautiful bow for me .mp3",
    };
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        tapIcon(k);
        ASSERT_EQ(us()->stripOpen[k], 1);
        // The index starts at 1 and goes up by one with each category's first tap: 2 after the
        // hair, 11 after the bow. This sum holds only because the loop visits the categories in
        // order.
        EXPECT_EQ(us()->voiceIndex, k + 1);
        advance(0.75);
        EXPECT_EQ(effectsPlayed(prompts[k - 1]), 1u);
        EXPECT_EQ(screen->currentVoiceId, lastEffectId(prompts[k - 1]));
    }
    // Back to the eye liner: it opens again, silently.
    tapIcon(6);
    EXPECT_EQ(us()->stripOpen[6], 1);
    // A second prompt would come 0.7 s after the tap, so a wait of 1 s is long enough to catch
    // one.
    advance(1.0);
    EXPECT_EQ(effectsPlayed(prompts[5]), 1u);
}

// ---------------------------------------------------------------- icon taps

TEST_P(USMakeup, IconTapsAreDebouncedAndTheOpenStripsIconIsInert) {
    ASSERT_NE(open(), nullptr);
    const Category& hair = byK(1);
    const Category& eyes = byK(2);
    enum Act { Hair, Eyes };
    struct Step {
        double waitBefore;  // after the previous step
        Act act;
        bool opened;        // sparkle, "Other button.mp3" and two "tap button.mp3"
        int openStrip;      // s of the visible strip
    };
    // The steps lean on each other, so their order matters. The third is accepted with no wait,
    // and the 2 s of the last two are counted from it: 1.9 s is too early, and 1.9 + 0.15 = 2.05 s
    // is enough.
    const Step script[] = {
        {0.0, Hair, true, hair.s},
        {2.1, Hair, false, hair.s},  // its strip is open
        {0.0, Eyes, true, eyes.s},   // any other icon opens at once: the inert tap set no debounce
        {1.9, Hair, false, eyes.s},  // within 2 s of the accepted tap
        {0.15, Hair, true, hair.s},  // 2.05 s after it
    };
    int i = 0;
    for (const Step& st : script) {
        SCOPED_TRACE(i++);
        advance(st.waitBefore);
        const Category& c = st.act == Hair ? hair : eyes;
        showPage(c.page);
        // Sounds and sparkles of earlier steps are still in the totals, so both are noted here and
        // only the difference is put down to this tap.
        std::size_t mark = audio().calls().size();
        std::size_t sparkles = particlesAt(200, "SHINING_STAR.plist");
        tapLayer(centreInLayer(screen->categoryIcon[c.s]));
        std::vector<std::string> played = effectFilesSince(mark);
        if (st.opened) {
            const std::vector<std::string> want = {"tap button.mp3", "Other button.mp3", "tap button.mp3"};
            EXPECT_EQ(played, want);
            EXPECT_EQ(particlesAt(200, "SHINING_STAR.plist") - sparkles, 1u);
            EXPECT_EQ(us()->categorySwitchBusy, 1);
        } else {
            EXPECT_TRUE(played.empty());
            EXPECT_EQ(particlesAt(200, "SHINING_STAR.plist"), sparkles);
        }
        // Strips are numbered by s and not by k. The loop demands that exactly one is visible, so
        // opening a strip must also hide the one before it.
        for (int s = 1; s <= 10; ++s) EXPECT_EQ(screen->thumbStrips[s].view->isVisible(), s == st.openStrip) << s;
        // A refused tap must leave nothing pending either, or a later opening could act on the
        // wrong category.
        EXPECT_EQ(screen->pendingCategory, 0);
    }
}

TEST_P(USMakeup, SelectionSparkleAndSparkleSoundFollowTheCategory) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        int k;
        ve::Vec2 sparkle;
        const char* sound;
    };
    // The sound runs through five files in turn, (k - 1) % 5 + 1, so category 6 is back at 1 and
    // category 10 ends at 5. The sparkle does not copy the icon's height: the lips icon sits at y
    // 185, its sparkle at 155.
    const Case cases[] = {
        {1, {214, 155}, "sparkle 1.mp3"}, {2, {515, 155}, "sparkle 2.mp3"},  {3, {214, 155}, "sparkle 3.mp3"},
        {4, {515, 155}, "sparkle 4.mp3"}, {5, {214, 155}, "sparkle 5.mp3"},  {6, {515, 155}, "sparkle 1.mp3"},
        {7, {214, 155}, "sparkle 2.mp3"}, {8, {515, 155}, "sparkle 3.mp3"},  {9, {214, 170}, "sparkle 4.mp3"},
        {10, {515, 155}, "sparkle 5.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        openCategory(c.k);
        ASSERT_NE(screen->selectionSparkle, nullptr);
        EXPECT_EQ(screen->selectionSparkle->getPosition(), c.sparkle);
        EXPECT_EQ(screen->selectionSparkle->getLocalZOrder(), 200);
        // A thumb answers only inside the visible band, so it is scrolled there before the call
        // list is marked and the tap is made. Hair and eye colour begin at item 2, hence
        // firstItem.
        bringIntoBand(byK(c.k).s, byK(c.k).firstItem);
        std::size_t mark = audio().calls().size();
        tapThumb(byK(c.k).s, byK(c.k).firstItem);
        std::vector<std::string> played = effectFilesSince(mark);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front(), c.sound) << "the sparkle sound comes before any praise";
        EXPECT_EQ(std::count(played.begin(), played.end(), std::string(c.sound)), 1);
    }
}

// ---------------------------------------------------------------- praise

TEST_P(USMakeup, PraiseIsReArmedByAFiveSecondTimerThatKeepsItsPhase) {
    ASSERT_NE(open(), nullptr);
    openCategory(3);  // lips, ten items
    const unsigned prompt = screen->currentVoiceId;
    ASSERT_TRUE(audio().isEffectPlaying(prompt));
    advance(1.6);  // rows 1..5 of the lips rest inside the band at offset 0
    // Thumb taps at these times after the first praise; a praise plays only when armed.
    struct Tap {
        double at;
        int thumb;
        bool praise;
    };
    // With t0 the first praise, the ticks fall at 5 s and 10 s. The praise at 5.5 s uses up the
    // first of them. Had its request restarted the timer, the next tick would come at 10.5 s and
    // the tap at 10.2 s would stay silent.
    const Tap taps[] = {
        {0.0, 1, true},
        {1.0, 2, false},
        {4.9, 3, false},   // the first tick is 5 s after the first praise
        {5.5, 4, true},    // armed by it; asks for the timer again
        {9.9, 5, false},
        {10.2, 1, true},   // the tick at 10 s still came: a re-request did not restart the timer
    };
    h.queueArc4(13);  // "i loved it .mp3"
    tapThumb(byK(3).s, 1);
    const double t0 = h.time();
    ASSERT_EQ(praisesPlayed(), 1u);
    EXPECT_EQ(effectsPlayed("i loved it .mp3"), 1u);
    EXPECT_FALSE(audio().isEffectPlaying(prompt)) << "the praise cuts the prompt";
    EXPECT_EQ(screen->currentVoiceId, prompt) << "the praise's id is not kept";
    EXPECT_TRUE(audio().isEffectPlaying(lastEffectId("i loved it .mp3")));
    std::size_t want = 1;
    for (const Tap& t : taps) {
        // The tap at 0.0 was made above, since t0 is taken from it.
        if (t.at == 0.0) continue;
        SCOPED_TRACE(t.at);
        advance(t0 + t.at - h.time());
        tapThumb(byK(3).s, t.thumb);
        want += t.praise;
        EXPECT_EQ(praisesPlayed(), want);
        // The flag reads 0 after every tap: a praise has just used it up, or no tick has armed it
        // since the last one.
        EXPECT_EQ(us()->appreciationArmed, 0);
    }
}

TEST_P(USMakeup, APromptDoesNotCutThePraise) {
    ASSERT_NE(open(), nullptr);
    openCategory(3);
    bringIntoBand(byK(3).s, 1);
    h.queueArc4(0);
    tapThumb(byK(3).s, 1);
    const unsigned praise = lastEffectId("fantastic .mp3");
    // An id of 0 would mean that the praise was not found, and the search for a stop call below
    // would then pass without proving anything.
    ASSERT_NE(praise, 0u);
    advance(2.1);
    tapIcon(4);  // eye shadow, same page
    advance(0.75);
    EXPECT_EQ(effectsPlayed("hey i wish to do eye shadow .mp3"), 1u);
    // The screen does not keep the praise's id, so a prompt that stops the current voice aims at
    // the earlier prompt and leaves the praise alone.
    for (const auto& call : audio().calls()) EXPECT_FALSE(call.op == "stopEffect" && call.id == praise);
}

// ---------------------------------------------------------------- looks

TEST_P(USMakeup, EyeColourMovesItsHomesByOneUnitAndTheEyesFollowFromThere) {
    ScaleingRatio.store(1.f);  // a layer point is a touch point
    ASSERT_NE(open(), nullptr);
    openCategory(2);
    struct Case {
        int thumb;
        const char* picture;
        ve::Vec2 left, right;
        float scale;
    };
    // The second tap on thumb 3 takes the colour off again, and the homes go back from 295 to 294.
    // The third case then reaches 295 and not 296, so the shift does not build up.
    const Case cases[] = {
        {3, "Phase6_EyeColour_Char_3.png", {295, 681}, {479, 681}, 1.04f},
        {3, "makeUpDefaultEyeColor6.png", {294, 681}, {478, 681}, 1.0f},
        {5, "Phase6_EyeColour_Char_5.png", {295, 681}, {479, 681}, 1.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        useThumb(2, c.thumb);
        for (ve::Sprite* eye : {screen->eyeColourLeft, screen->eyeColourRight}) {
            EXPECT_EQ(eye->textureName(), c.picture);
            EXPECT_FLOAT_EQ(eye->getScaleX(), c.scale);
            EXPECT_TRUE(eye->isVisible());
        }
        EXPECT_EQ(screen->eyeColourLeft->getPosition(), c.left);
        EXPECT_EQ(screen->eyeColourRight->getPosition(), c.right);
        EXPECT_EQ(screen->eyeHomeLeft, c.left);
        EXPECT_EQ(screen->eyeHomeRight, c.right);
        advance(0.5);
    }
    // The eyes follow a finger at 0.021 of its offset from (384, 562).
    h.touchBegan(2, gl({100, 700}));
    h.touchMoved(2, gl({184, 762}));
    // The finger is at (184, 762), that is (-200, 200) from the centre. Times 0.021 this gives
    // (-4.2, 4.2), so the left eye stands at (290.8, 685.2), measured from the moved home 295.
    EXPECT_NEAR(screen->eyeColourLeft->getPositionX(), 295 - 200 * 0.021f, 1e-3);
    EXPECT_NEAR(screen->eyeColourLeft->getPositionY(), 681 + 200 * 0.021f, 1e-3);
    EXPECT_NEAR(screen->eyeColourRight->getPositionX(), 479 - 200 * 0.021f, 1e-3);
    // No cancel handler: a cancelled touch leaves them there until the next touch end.
    h.touchCancelled(2, gl({184, 762}));
    EXPECT_NEAR(screen->eyeColourLeft->getPositionX(), 295 - 200 * 0.021f, 1e-3);
    // The end of this tap sends the eyes home, to 295 and not 294, because colour 5 is still worn.
    tapLayer({30, 700});
    EXPECT_EQ(screen->eyeColourLeft->getPosition(), ve::Vec2(295, 681));
}

TEST_P(USMakeup, LookTableAppliesAndRemovesHerPictures) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        int k;
        int thumb;
        const char* applied;
        const char* removed;   // the picture after the removal
        bool visibleAfter;
        int* global;
    };
    // The eye colour has its own test and is left out. Hair, eyelash and eye liner stay visible
    // after removal because they fall back to a default picture: hair 1 and eyelash 10 are not
    // offered as thumbs, while the other looks are hidden.
    const Case cases[] = {
        {1, 2, "Phase6_Hair_Char_2.png", "Phase6_Hair_Char_1.png", true, &hair_var},
        {3, 10, "Phase6_Lips_Char_10.png", "Phase6_Lips_Char_1.png", false, &LipStick_var},
        {4, 1, "Phase6_EyeShadow_Char_1.png", "Phase6_EyeShadow_Char_1.png", false, &Eyeshadow_var},
        {5, 9, "Phase6_EyeLash_Char_9.png", "Phase6_EyeLash_Char_10.png", true, &EyeLash_var},
        {6, 4, "Phase6_EyeLiner_Char_4.png", "Phase6_EyeLiner_Char_1.png", true, &Eyeliner_var},
        {7, 10, "Phase6_Blush_Char_10.png", "Phase6_Blush_Char_1.png", false, &blush_var},
        {8, 10, "Phase6_EarRings_Char_10.png", "Phase6_EarRings_Char_1.png", false, &EarRing_var},
        {9, 6, "Phase6_Neckless_Char_6.png", "Phase6_Neckless_Char_1.png", false, &nackless_var},
        {10, 6, "Phase6_Bow_Char_6.png", "Phase6_Bow_Char_1.png", false, &bow_var},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applied);
        const Category& cat = byK(c.k);
        ve::Sprite* sprite = lookSprite(cat);
        openCategory(c.k);
        useThumb(cat.s, c.thumb);
        EXPECT_EQ(*c.global, c.thumb);
        EXPECT_EQ(screen->thumbStrips[cat.s].item(c.thumb)->getTag(), cat.tagBase + c.thumb);
        EXPECT_TRUE(sprite->isVisible());
        // The bow's picture arrives with an animation frame and not within the tap, so a short
        // step is needed before the name is read.
        advance(0.05);
        EXPECT_EQ(sprite->textureName(), c.applied);
        // The same thumb a second time is what removes the look and sets its global back to 0.
        useThumb(cat.s, c.thumb);
        advance(0.05);
        EXPECT_EQ(*c.global, 0);
        EXPECT_EQ(sprite->textureName(), c.removed);
        EXPECT_EQ(sprite->isVisible(), c.visibleAfter);
    }
    // Necklace and bow share the tag base 10000 and still keep to their own globals.
    EXPECT_EQ(byK(9).tagBase, 10000);
    EXPECT_EQ(byK(10).tagBase, 10000);
}

TEST_P(USMakeup, BowChangesThroughAOneFrameAnimation) {
    ASSERT_NE(open(), nullptr);
    // The necklace gets a value of its own as a witness: tag 10007 could stand for necklace 7 as
    // well as bow 7, and a mix-up would overwrite this 3.
    nackless_var = 3;
    openCategory(10);
    ve::Sprite* bow = layerOf(Look::Bow);
    useThumb(10, 7);
    EXPECT_EQ(bow_var, 7);
    EXPECT_EQ(nackless_var, 3) << "the bow handler takes its own base off";
    EXPECT_TRUE(bow->isVisible()) << "made visible first";
    EXPECT_EQ(bow->textureName(), "Phase6_Bow_Char_10.png") << "the frame arrives with the animation";
    EXPECT_EQ(h.actionCount(bow), 1u);
    // One short step is enough to run the whole animation: the new picture is in place and no
    // action is left on the sprite.
    advance(0.02);
    EXPECT_EQ(bow->textureName(), "Phase6_Bow_Char_7.png");
    EXPECT_EQ(h.actionCount(bow), 0u);
    ASSERT_NE(screen->itemSparkles[10][0], nullptr);
    EXPECT_EQ(screen->itemSparkles[10][0]->getPosition(), ve::Vec2(300, 916));
}

// ---------------------------------------------------------------- strips

TEST_P(USMakeup, DropInIsGuardedByTheOpenFlag) {
    ASSERT_NE(open(), nullptr);
    // Strips are found by s: the lips are category 3 but strip 6, the eye shadow category 4 but
    // strip 5. The open flags below go by k.
    const makeup::ThumbStrip& lips = screen->thumbStrips[6];
    const makeup::ThumbStrip& shadow = screen->thumbStrips[5];
    openCategory(4);
    advance(0.1);
    EXPECT_FLOAT_EQ(shadow.menu(1)->getPositionY(), 50);
    openCategory(3);
    advance(1.6);
    for (int n = 1; n <= 9; ++n) EXPECT_FLOAT_EQ(lips.menu(n)->getPositionY(), 50 + 130.f * float(n - 1)) << n;
    // Only nine lip thumbs are brought up. The tenth still lines up with them, because its build
    // row is the tenth of the same spacing: 50 + 9 * 130 = 1220.
    EXPECT_FLOAT_EQ(lips.menu(10)->getPositionY(), 1220) << "thumb 10 keeps its build row";
    // Eye shadow again: its flag was cleared when lips opened, so it drops in again.
    tapIcon(4);
    // Read straight after the tap, before any time passes, the thumb is at the start of its
    // drop-in; it is back at 50 by the check 2.1 s later.
    EXPECT_FLOAT_EQ(shadow.menu(1)->getPositionY(), -1300);
    EXPECT_EQ(us()->stripOpen[4], 1);
    EXPECT_EQ(us()->stripOpen[3], 0);
    // Called directly for the open strip, the opening runs without a drop-in.
    advance(2.1);
    ASSERT_FLOAT_EQ(shadow.menu(1)->getPositionY(), 50);
    // An icon tap normally leaves the category here for the opening to pick up. Setting it by hand
    // gets past the tap's own check on the open strip, so that the opening's guard is tested
    // alone.
    screen->pendingCategory = 4;
    screen->call_thumb_scrollview();
    EXPECT_FLOAT_EQ(shadow.menu(1)->getPositionY(), 50);
    // The position alone could not tell a drop-in that has yet to move the thumb, so the test also
    // asks that no action is waiting.
    EXPECT_EQ(h.actionCount(shadow.menu(1)), 0u);
}

TEST_P(USMakeup, TouchEndLogIsADesignPoint) {
    ScaleingRatio.store(1.f);
    ASSERT_NE(open(), nullptr);
    // The log is emptied so that the match can come only from the touch that follows.
    h.clearLog();
    tapLayer({30, 700});
    EXPECT_TRUE(h.logContains("Vec2(30*POSX,700*POSY)"));
}

// Her screen leaves the mini-game keys alone: a stored 1 stays 1, and no
// check runs every 0.2 s.
TEST_P(USMakeup, MiniGameKeysAreLeftAlone) {
    auto* store = ve::KeyValueStore::getInstance();
    store->seedInt("RemainingMiniGameToPlay_1", 1);
    store->seedInt("RemainingMiniGameToPlay_6", 1);
    // Seeding writes to the store as well, so its log is cleared and the flush count noted before
    // the screen opens.
    store->clearLog();
    const std::size_t flushes = store->flushCount();
    ASSERT_NE(open(false), nullptr);
    const std::string check = ve::selectorKey(&MakeupScreen::CheckMiniGameCounter);
    for (const auto& t : h.timersOf(screen)) EXPECT_NE(t.key, check);
    // One second would hold about five rounds of a 0.2 s check, enough for a write to show.
    advance(1.0);
    EXPECT_EQ(store->getInt("RemainingMiniGameToPlay_1"), 1);
    EXPECT_EQ(store->getInt("RemainingMiniGameToPlay_6"), 1);
    // Reading the keys is allowed; only a Set entry fails the test.
    for (const auto& e : store->log()) EXPECT_NE(e.op, ve::KeyValueStore::LogEntry::Set) << e.key;
    EXPECT_EQ(store->flushCount(), flushes);
}

// A thumb's tag is its strip's base plus its item number; the necklace and the
// bow share the base 10000.
TEST_P(USMakeup, ThumbTagsCarryTheirStripsBase) {
    // The bases do not rise with k: the lips, third here, have 7000, and the eye liner, sixth, has
    // 4000.
    const int bases[] = {2000, 3000, 7000, 6000, 5000, 4000, 8000, 9000, 10000, 10000};  // by k
    ASSERT_NE(open(false), nullptr);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const makeup::ThumbStrip& strip = screen->thumbStrips[byK(k).s];
        for (int n = 1; n <= 10; ++n) {
            // Not every strip has all ten numbers: hair and eye colour begin at 2, the eyelashes
            // stop at 9. A missing item is passed over.
            if (ve::MenuItemImage* item = strip.item(n)) { EXPECT_EQ(item->getTag(), bases[k - 1] + n) << n; }
        }
        // Since missing items are skipped, an empty strip would pass the loop unnoticed. Item 5
        // exists in every strip, so its absence shows that the strip was not built.
        ASSERT_NE(strip.item(5), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(US, USMakeup, ::testing::Values(memberNamed("US")), memberName);
