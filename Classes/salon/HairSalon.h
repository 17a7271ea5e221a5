#pragma once
// The hair salon: the chosen girl with one sprite per hair strand on her anchor
// points, a six-page tool panel (twelve tools, twelve colour bottles) and the
// tools that wash, dry, comb, cut, style and colour the strands under the finger.
#include <vector>

#include "shell/GameLayer.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

class SettingPanel;

class HairSalon : public GameLayer {
public:
    static constexpr int kStrandSlots = 500;
    static constexpr int kRecordSlots = 300;
    static constexpr int kPanelSlots = 25;
    static constexpr int kFirstBubbleTag = 5000;
    static constexpr int kFirstDropTag = 2000;
    // The mood's "wait, then normal" sequence: a new mood stops only this.
    static constexpr int kMoodActionTag = 0x300D;
    static constexpr const char* kScreenName = "Velmora_HairSaloonnew";

    static ve::Scene* scene();
    static HairSalon* create();
    HairSalon() = default;
    bool init() override;
    ~HairSalon() override = default;
    const char* typeName() const override { return "HairSalon"; }

    void onTouchesBegan(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesMoved(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesEnded(const ve::TouchSet& touches, ve::Event* event) override;
    void onBackKey() override;

    // ---- panel ----
    void ResetAllFlag();
    void Check_Shadow();
    // ---- hair ----
    void SetDefaultHait();
    void SetPreviousRotation();
    // ---- tools: each takes the touch point in the layer's space ----
    void Shampoo_Method(ve::Vec2 p);
    void Towel_Method(ve::Vec2 p);
    void Shower_Method(ve::Vec2 p);
    void HairOilMethod(ve::Vec2 p);
    void CombMethod(ve::Vec2 p);
    void BlowerMethod(ve::Vec2 p);
    void SccisorMethod(ve::Vec2 p);
    void TrimmerMethod(ve::Vec2 p);
    void RazorMethod(ve::Vec2 p);
    void StraightMethod(ve::Vec2 p);
    void CurlMethod(ve::Vec2 p);
    void SoftCurlMethod(ve::Vec2 p);
    void ColorMethod(ve::Vec2 p);
    float changingAngleAccordingToCoordinateSystem(ve::Vec2 strand, ve::Vec2 point, float angle) const;
    void ParticleGenerator(ve::Sprite* strand, ve::Vec2 p, float factor);
    void RemoveChildSeq(ve::Node* node);
    void RemoveChildBubble(ve::Node* node);
    void RemoveChildDrop(ve::Node* node);
    // ---- face and hint ----
    void Random_Animation(float dt = 0);
    void EyeAnimation();
    void Happy_Animation();
    void Angry_Animation();
    void Sad_Animation();
    void Normal_Animation();
    void ShowHint(float dt = 0);
    void ParticleOnHint();

    // ---- tests and tools ----
    // Whether the strand's image covers the layer point.
    static bool strandHit(const ve::Node* strand, ve::Vec2 p);
    // The touch point of a touch: GL through the layer's inverse transform.
    ve::Vec2 touchPointOf(const ve::Touch* touch) const;
    int frontCount() const { return int(PositionsFrontHair.size()); }
    int backCount() const { return int(PositionsBackHair.size()); }
    const std::vector<ve::Sprite*>& liveBubbles() const { return bubbles_; }
    const std::vector<ve::Sprite*>& liveDrops() const { return drops_; }
    // The sprites of a tool page (tools, or bottles with their caps).
    std::vector<ve::Sprite*> pageSprites(int page) const;

    // Field order follows the object layout of the screen.
    ve::Vec2 touchBeganPoint;
    ve::Vec2 lastTouchPoint;
    SettingPanel* settingPanel = nullptr;
    std::vector<ve::Vec2> PositionsFrontHair;
    std::vector<ve::Vec2> PositionsBackHair;
    ve::SpriteBatchNode* bubbleBatch = nullptr;
    ve::SpriteBatchNode* dropBatch = nullptr;
    ve::Sprite* bodySprite = nullptr;
    ve::Sprite* eyeWhiteSprite = nullptr;
    ve::Sprite* eyebrowSprite = nullptr;
    ve::Sprite* eyelashSprite = nullptr;
    ve::Sprite* eyelidSprite = nullptr;
    ve::Sprite* eyeLensSpriteA = nullptr;
    ve::Sprite* eyeLensSpriteB = nullptr;
    ve::Sprite* lipsSprite = nullptr;
    ve::Sprite* shampooHand = nullptr;
    ve::Sprite* towelOnHead = nullptr;
    ve::Sprite* showerHead = nullptr;
    ve::ParticleSystem* showerWater = nullptr;
    ve::ParticleSystem* dryerAir = nullptr;
    ve::ParticleSystem* magicParticle = nullptr;
    ve::Sprite* FrontHair[kStrandSlots] = {};
    ve::Sprite* BackHair[kStrandSlots] = {};
    ve::Sprite* toolPanel = nullptr;
    ve::Sprite* background = nullptr;
    ve::Sprite* Tools[kPanelSlots] = {};
    ve::Sprite* ToolShadows[kPanelSlots] = {};
    ve::Sprite* ColorShadows[kPanelSlots] = {};
    int chosenColorR = 0, chosenColorG = 0, chosenColorB = 0;
    bool isToolWorking = false;
    ve::Sprite* ColorBottles[kPanelSlots] = {};
    ve::Sprite* ColorBottleCaps[kPanelSlots] = {};
    int isFrontHairStraight[kStrandSlots] = {};
    int isBackHairStraight[kStrandSlots] = {};
    int bubbleCounter = 0;
    int dropCounter = 0;
    bool isShampoo = false;
    bool isTowel = false;
    bool isShower = false;
    bool isHairOil = false;
    bool isScissor = false;
    bool isDryer = false;
    bool isComb = false;
    bool isStraightener = false;
    bool isCurler = false;
    bool isSoftCurler = false;
    bool isTrimmer = false;
    bool isColor = false;
    bool isRazor = false;
    bool loopSoundArmed = false;
    ve::Sprite* toolTip = nullptr;
    float PreviousRotationFront[kRecordSlots] = {};
    float StrokeAngleFront[kRecordSlots] = {};
    bool SelectedFront[kRecordSlots] = {};
    bool SelectedBack[kRecordSlots] = {};
    float PreviousRotationBack[kRecordSlots] = {};
    float StrokeAngleBack[kRecordSlots] = {};
    ve::Sprite* nextButton = nullptr;
    ve::Sprite* prevButton = nullptr;
    int toolPage = 0;
    bool hintEnabled = false;
    ve::Sprite* hintHand = nullptr;

private:
    struct Strand {
        ve::Sprite* sprite;
        int index;
        bool front;
    };
    ve::Sprite* addSprite(const char* file, int z, ve::Vec2 scale);
    ve::Sprite* addGirlPart(const char* pattern, int z);
    void buildStrands();
    // Flag i of the dispatch order (tool numbers 1..12, 0 for the colour spray).
    bool* toolFlag(int tool);
    void dryerFlutter();
    void dragEnd();
    // The hand, towel, shower head and water, dryer air and magic sparkle back to their parkings.
    void parkToolEffects();
    bool tryTaps(ve::Vec2 p);
    bool acceptsTap(const ve::Sprite* s, ve::Vec2 p) const;
    void turnPage(int delta);
    void selectPageFirst();
    void tapTool(int tool);
    void tapBottle(int bottle);
    void wiggle(ve::Node* n);
    void clearBubblesAndDrops();
    void strokeTurn(ve::Sprite* strand, int k, bool front, float strokeAngle);
    float strokeAngle(ve::Vec2 p) const;
    // Turns every shown, uncut strand under the point by the stroke (comb and towel).
    void strokeStrandsUnder(ve::Vec2 p);
    bool takenByStyleTest(const ve::Sprite* strand, ve::Vec2 p) const;
    void styleMove(ve::Vec2 p, const char* image, int style);
    enum class Cutter { Scissor, Trimmer, Razor };
    void cutMove(ve::Vec2 p, Cutter tool);
    void cutStep(ve::Sprite* strand, bool front, ve::Vec2 p, Cutter tool);
    void showMood(const char* eyebrow, const char* lips);
    void makeDrop(ve::Sprite* strand);
    void sweepBurst(ve::Node* burst);
    ve::Texture* styleTexture(int style);

    std::vector<ve::Sprite*> bubbles_;  // live bubbles, ascending tag
    std::vector<ve::Sprite*> drops_;    // live drops, ascending tag
    ve::RefPtr<ve::SpriteFrame> flutterFrames_[3][2];
};
