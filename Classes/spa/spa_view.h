#pragma once
// The spa: the girl's dirty face, a five-page tool panel under her and fifteen
// tools that are picked up from the panel, dragged over the face and put back.
// Each page's treatment raises a page flag; four flags complete the visit.
#include <array>
#include <cstdint>

#include "shell/GameLayer.h"
#include "engine/Sprite.h"

namespace ve {
class ParticleSystem;
class RenderTexture;
}  // namespace ve
class SettingPanel;
class ParticleSetup;
class PagedScrollLayer;

class spa_view : public GameLayer {
public:
    // Tool ids of `tool`; 0 and -1 mean none.
    enum Tool {
        kNoTool = -1,
        kDirtyMaskBrush = 1,
        kTowelP1 = 2,
        kShowerP1 = 3,
        kFaceMaskBrush = 4,
        kTowelP2 = 5,
        kShowerP2 = 6,
        kPimpleRemover = 7,
        kDarkCircleRemover = 8,
        kTweezer = 9,
        kSteamer = 10,
        kTowelP4 = 11,
        kCucumberLeft = 12,
        kCucumberRight = 13,
        kTowelP5 = 14,
        kShowerP5 = 15,
    };
    // Entries of `soundLatch`.
    enum Latch {
        kLatchTowelP1,
        kLatchTowelP2,
        kLatchTowelP4,
        kLatchTowelP5,
        kLatchMask,
        kLatchMask2,
        kLatchShowerP1,
        kLatchShowerP2,
        kLatchShowerP5,
        kLatchCount
    };
    // Entries of `voiceOnce`: lines said at most once per visit, and two scheduling latches.
    enum Voice {
        kVoicePimplesPrompt,
        kVoicePainful,
        kVoiceDarkCirclesPrompt,
        kVoiceDarkCirclesHelp,
        kVoiceTweezerPrompt,
        kVoiceEyebrowsNice,
        kVoiceSteamPrompt,
        kVoiceMarksPrompt,
        kVoiceCucumberHelp,
        kVoiceCleanFace,
        kVoiceSteamWipe,
        kShowerPleaseSaidP5,
        kSteamWipeVoiceScheduled,
        kVoiceCount
    };
    static constexpr float kParkX = 15151515.f;
    static constexpr float kParkY = 515151.f;

    static ve::Scene* scene();
    static spa_view* create();
    spa_view() = default;
    ~spa_view() override = default;
    bool init() override;
    const char* typeName() const override { return "spa_view"; }

    void update(float dt) override;
    void onTouchesBegan(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesMoved(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesEnded(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesCancelled(const ve::TouchSet& touches, ve::Event* event) override;
    void onBackKey() override;

    void openShare(float dt = 0);
    void levelComplete(float dt = 0);
    void touch_enable(float dt = 0);
    void setTouch(float dt = 0);
    void changeZOrder(float dt = 0);
    void romeving(float dt = 0);
    void eye_blink_ex(float dt = 0);
    void removeMask(float dt = 0);
    void drop_animation(float dt = 0);
    void shower_done(float dt = 0);
    void removeCan(float dt = 0);
    void removeLeftBalck(float dt = 0);
    void eyebrow_Done(float dt = 0);
    void steam_complete(float dt = 0);
    void cucumber_after_done(float dt = 0);
    void cucumber_back(float dt = 0);
    void random_view_start_vocal(float dt = 0);
    void random_tool1_vocal(float dt = 0);
    void shower_please_vocal(float dt = 0);
    void shower_ref(float dt = 0);
    void wipe_towel(float dt = 0);
    void sound(float dt = 0);
    void towel_sfx(float dt = 0);
    void towel2_sfx(float dt = 0);
    void towel3_sfx(float dt = 0);
    void towel4_sfx(float dt = 0);
    void mask_sfx(float dt = 0);
    void mask2_sfx(float dt = 0);

    // ---- shared nodes and services ----
    SettingPanel* settingPanel = nullptr;
    ParticleSetup* particles = nullptr;
    PagedScrollLayer* pages = nullptr;
    std::array<ve::Layer*, 5> page{};
    ve::Sprite* background = nullptr;
    ve::Sprite* panelBar = nullptr;
    ve::RenderTexture* paintTexture = nullptr;
    ve::Sprite* eraser = nullptr;
    ve::Sprite* brushTip = nullptr;

    // ---- the girl ----
    int spaCharacter = 0;
    ve::Sprite* body = nullptr;
    ve::Sprite* dressSprite = nullptr;
    ve::Sprite* hairTowel = nullptr;
    ve::Sprite* eyeBack = nullptr;
    ve::Sprite* irisLeft = nullptr;
    ve::Sprite* irisRight = nullptr;
    ve::Sprite* eyesOpenLashes = nullptr;
    ve::Sprite* eyesClosed = nullptr;
    ve::Sprite* eyeLiner = nullptr;
    ve::Sprite* faceDirt = nullptr;
    ve::Sprite* faceDots = nullptr;
    ve::Sprite* cucumberDirtLeft = nullptr;
    ve::Sprite* cucumberDirtRight = nullptr;
    ve::Sprite* darkCircleLeft = nullptr;
    ve::Sprite* darkCircleRight = nullptr;
    std::array<ve::Sprite*, 7> pimples{};
    std::array<std::array<ve::Sprite*, 4>, 2> eyebrowHairs{};
    std::array<ve::Sprite*, 2> mask1Layers{};
    std::array<ve::Sprite*, 2> mask2Layers{};

    // ---- panel tools ----
    ve::Sprite* dirtyMaskJar = nullptr;
    ve::Sprite* dirtyMaskBrush = nullptr;
    ve::Sprite* towelP1 = nullptr;
    ve::Sprite* showerP1 = nullptr;
    ve::Sprite* faceMaskBox = nullptr;
    ve::Sprite* faceMaskBrush = nullptr;
    ve::Sprite* towelP2 = nullptr;
    ve::Sprite* showerP2 = nullptr;
    ve::Sprite* pimpleRemover = nullptr;
    ve::Sprite* darkCircleRemover = nullptr;
    ve::Sprite* tweezer = nullptr;
    ve::Sprite* steamer = nullptr;
    ve::Sprite* towelP4 = nullptr;
    ve::Sprite* cucumberPlate = nullptr;
    ve::Sprite* cucumberLeft = nullptr;
    ve::Sprite* cucumberRight = nullptr;
    ve::Sprite* towelP5 = nullptr;
    ve::Sprite* showerP5 = nullptr;

    // ---- on-face tools and effects ----
    ve::Sprite* faceTowel = nullptr;
    ve::Sprite* faceShower = nullptr;
    ve::Sprite* steamOnFace = nullptr;
    ve::Sprite* cucumberOnFaceLeft = nullptr;
    ve::Sprite* cucumberOnFaceRight = nullptr;
    ve::Sprite* pimpleRemoverOnFace = nullptr;
    ve::Sprite* darkCircleRemoverOnFace = nullptr;
    ve::Sprite* tweezerOnFace = nullptr;
    ve::ParticleSystem* showerWater = nullptr;
    ve::ParticleSystem* steamParticle = nullptr;
    std::array<ve::Sprite*, 19> drops{};
    std::array<ve::Sprite*, 4> zoneMarkers{};
    std::array<ve::Sprite*, 13> hintMarkers{};

    // ---- touch and drag ----
    int tool = 0;
    ve::Vec2 touch;
    ve::Vec2 touchBegan;
    bool dragStarted = false;
    int pickSoundPlayed = 0;
    int panelShownOnDrop = 0;
    ve::Vec2 prevBrushPoint;
    ve::Vec2 brushPoint;
    bool touchReady = true;
    // The touch the handlers follow; others are ignored until it ends.
    int followedTouch = -1;

    // ---- step progress ----
    std::array<bool, 2> maskApplying{};
    int mask1Started = 0, mask2Started = 0;
    int mask1Painted = 0, mask2Painted = 0;
    int mask1Done = 0, mask2Done = 0;
    bool faceDirtRemoved = false, faceDotsRemoved = false;
    bool maskWashArmed = true;
    int washDoneP1 = 0, washDoneP2 = 0, washDoneP5 = 0;
    bool showerOnFaceP1 = false, showerOnFaceP2 = false;
    bool cucumberWashStarted = false, cucumberResetScheduled = false;
    int showerPleaseSaid_p1 = 0, showerPleaseSaid_p2 = 0;
    int pimplesRemoved = 0, hairsPlucked = 0, darkCircleSide = 0;
    bool darkCirclesDone = false;
    int steamCount = 0, cucumbersPlaced = 0, cucumbersDone = 0;
    bool cucumberOnEye = false, cucumberPlacedFlag = false;

    // ---- page flags and completion ----
    std::array<int, 5> pageDone{};
    int pagesDoneCount = 0;
    bool levelCompleteScheduled = false;
    int lastPage = 0;

    // ---- sounds and latches ----
    unsigned voiceId = 0, voiceSoundId = 0;
    unsigned towelSoundId = 0, showerSoundId = 0, showerSoundIdP2 = 0, maskSoundId = 0, mask2SoundId = 0;
    std::array<bool, kLatchCount> soundLatch{};
    std::array<int, kVoiceCount> voiceOnce{};
    bool maskPromptScheduled = false, wipeVoiceScheduledP1 = false, wipeVoiceScheduledP2 = false;
    bool refreshVoiceScheduled = false;
    bool cucumberSparkleShown = false, steamSparkleShown = false, steamTowelSparkleShown = false;
    bool dirtTowelSparkleShown = false, maskTowelSparkleShown = false, cucumberTowelSparkleShown = false;
    bool washSparkleShownP1 = false, washSparkleShownP2 = false, cucumberWashSparkleShown = false;
    bool breathingRestarted = false;

    // ---- tables filled by the build ----
    std::array<ve::Vec2, 20> dropStart{};
    std::array<ve::Vec2, 5> leftPluckPoints{};
    std::array<ve::Vec2, 5> rightPluckPoints{};

private:
    // Build stretches.
    bool buildGirl();
    void buildFacePoints();
    bool buildPanel();
    void buildOnFace();
    void buildDropsAndMasks();

    // Touch frame.
    ve::Vec2 touchPointOf(ve::Touch* t, bool raised) const;
    ve::Touch* followed(const ve::TouchSet& touches) const;
    void pickUp();
    // The tap sound of a picked tool's first move; true when it played now.
    bool playPickSound();
    void prepareDirtyMaskBrush();
    void prepareFaceMaskBrush();
    void putDown();
    void completionCheck();
    void firstMoveCommon();

    // Move steps.
    void creamMove(int which);
    int longestStroke() const;
    void completeMask(int which);
    void showerMove(int id);
    // The shower's face box over the face zone.
    bool showerOverFace() const;
    // Page 1 or 2: the shower over the face marks it there and takes the mask off the first
    // time; true while the page's wash is still to come.
    bool showerWashesMask(bool& onFace, int washDone);
    void washPage1();
    void washPage2();
    void washPage5();
    void takeFaceSliceOff(ve::Sprite* slice, float toY, float time);
    void bringPlateSliceBack(ve::Sprite* slice, float delay);
    void towelMove(int id);
    void towelRemovesCucumbers();
    void endTowelStep(int id);
    void pimpleMove();
    void darkCircleMove();
    void tweezerMove();
    void pageThreeCompletion();
    void steamMove();
    void cucumberMove(int id);

    // Helpers.
    bool linerBlinks() const;
    void stopEyes();
    void openEyes(bool resumeActions);
    void closeEyes(bool pauseActions);
    void park(ve::Node* n) const;
    // A tool laid down: its on-face sprite shrunk away at its place, the panel's own at full size again.
    void layToolDown(ve::Sprite* onFace, ve::Vec2 place, ve::Sprite* panelTool);
    void showPanelIfOnFace(ve::Node* onFace);
    void sparkleAt(ve::Vec2 p, int z);
    void playVoiceOnce(Voice v, const char* file);
    bool allDropsWiped() const;
    void hideDrops();
};
