#include "salon/HairSalon.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "shell/GameGlobals.h"
#include "shell/GoogleAnalytics.h"
#include "salon/HairSalonTables.h"
#include "shell/LevelScreen.h"
#include "shell/SettingPanel.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

ve::AudioEngine* audio() { return ve::AudioEngine::getInstance(); }

ve::Vec2 D(float x, float y) { return ve::Vec2(x * POSX, y * POSY); }

// Parking points are raw: far off screen whatever the window.
const ve::Vec2 kHintParking(4545654, 564654);
const ve::Vec2 kHandParking(645564, 564564);
const ve::Vec2 kTowelParking(64445564, 5645464);
const ve::Vec2 kShowerHeadParking(4545, 564564);
const ve::Vec2 kShowerWaterParking(545, 5645464);
const ve::Vec2 kDryerParking(4545, 564564);
const ve::Vec2 kMagicParking(4545, 564564);
const ve::Vec2 kToolTipParking(454564, 5454);

const char* const kToolImages[13] = {
    nullptr,
    "Panel_ShampooBottle.png",
    "Panel_hairsalon_Towel.png",
    "Panel_hairsalon_Shower.png",
    "Panel_Hairoil.png",
    "Panel_Comb.png",
    "Panel_Dryer.png",
    "Panel_Scissor.png",
    "Panel_Trimmer.png",
    "Panel_Straightner.png",
    "Panel_Curlytool.png",
    "Panel_SoftCurly.png",
    "ToolRazor.png",
};
const ve::Vec2 kToolHome[13] = {
    {0, 0},     {113, 130}, {397, 80},  {683, 100}, {113, 130}, {370, 105}, {645, 105},
    {150, 110}, {400, 110}, {175, 120}, {417, 110}, {627, 110}, {627, 110},
};
const float kBottleHomeX[6] = {93, 208, 323, 438, 553, 668};
constexpr float kBottleHomeY = 145;
const ve::Color3B kBottleColours[13] = {
    {0, 0, 0},      {26, 159, 202}, {6, 68, 185},  {65, 0, 112},    {76, 231, 41},  {255, 240, 205}, {255, 0, 0},
    {251, 81, 0},   {10, 10, 10},   {219, 0, 168}, {204, 253, 76},  {60, 14, 8},    {250, 222, 130},
};
// Tools of pages 1 to 4, first one selected on arrival.
const int kPageTools[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 12}, {9, 10, 11}};

const ve::Color3B kHairColour(236, 188, 147);
const char* const kStyleImages[4] = {nullptr, "Straight_Hair_1.png", "Curl_Hair_1.png", "Soft_Curl_Hair_1.png"};
const char* const kStyleSecondFrames[4] = {nullptr, "Straight_Hair_2.png", "Curl_Hair_2.png", "Soft_Curl_Hair_2.png"};

// The eight parts of the girl in drawing order; the body stands at (384, 512) for all.
enum Part { kEyeWhites, kLensA, kLensB, kBody, kEyebrows, kLips, kEyelashes, kEyelids, kPartCount };
const char* const kPartPatterns[kPartCount] = {
    "%dCharacter_EyeWhitePart.png", "%dCharacter_EyeLance.png", "%dCharacter_EyeLance.png",
    "%dCharacter_Body.png",         "%dEyebrow_Normal.png",      "%dLips_Normal.png",
    "%dCharacter_eyelash.png",      "%dCharacter_EyeAnimation2.png",
};
// Per girl 1..6: eye whites, lens A, lens B, (body), eyebrows, lips, eyelashes, eyelids.
const ve::Vec2 kPartPositions[6][kPartCount] = {
    {{382.11f, 563.87f}, {281.29f, 563.01f}, {474.93f, 565.82f}, {384, 512}, {377.03f, 622.87f}, {382, 398.1f},
     {379.08f, 581.81f}, {382.11f, 573.81f}},
    {{390, 497.09f}, {302.25f, 497.95f}, {475.91f, 499.03f}, {384, 512}, {387.08f, 540.96f}, {395.08f, 344.29f},
     {388.05f, 508.97f}, {389.02f, 515.03f}},
    {{372.06f, 499.03f}, {284.2f, 508.11f}, {458.94f, 508.97f}, {384, 512}, {373.03f, 543.99f}, {373.03f, 351.2f},
     {373.03f, 508.11f}, {374.11f, 507.03f}},
    {{382.11f, 504}, {287.23f, 499.03f}, {477.85f, 497.95f}, {384, 512}, {384.05f, 529.94f}, {385.03f, 349.26f},
     {384.05f, 505.95f}, {386, 502.06f}},
    {{386, 512}, {301.17f, 512}, {468.88f, 510.92f}, {384, 512}, {383.08f, 545.93f}, {384.05f, 360.28f},
     {382.11f, 523.02f}, {386, 521.08f}},
    {{387.08f, 537.93f}, {306.14f, 537.93f}, {468.88f, 537.93f}, {384, 512}, {385.03f, 579.86f}, {388.05f, 395.29f},
     {386, 550.04f}, {381.03f, 547.88f}},
};

std::string girlImage(const char* pattern) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, var_which_char_hairsalon);
    return name;
}

// arc4random() / 4294967295 with the number first made a float.
double randomFraction() { return double(float(ve::Random::arc4random())) / 4294967295.0; }
// arc4random() * 2^-32 in single precision.
float randomUnit() { return float(ve::Random::arc4random()) * (1.0f / 4294967296.0f); }
double pulseDuration() { return 0.3 + 0.3 * randomFraction(); }

// Truncation towards zero that stays defined for any float.
int truncInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= float(INT_MAX)) return INT_MAX;
    if (v <= float(INT_MIN)) return INT_MIN;
    return int(v);
}

bool notStub(const ve::Node* strand) { return double(strand->getScaleX()) > 0.05 * double(designScale); }

}  // namespace

ve::Scene* HairSalon::scene() { return makeGameScene<HairSalon>("HairSalon"); }

HairSalon* HairSalon::create() { return ve::createAuto<HairSalon>(); }

ve::Sprite* HairSalon::addSprite(const char* file, int z, ve::Vec2 scale) {
    ve::Sprite* s = ve::Sprite::create(file);
    if (!s) {
        VE_LOG("HairSalon: missing image %s", file);
        s = ve::createAuto<ve::Sprite>();  // an empty stand-in keeps every field set
    }
    s->setScale(scale.x, scale.y);
    addChild(s, z);
    return s;
}

ve::Sprite* HairSalon::addGirlPart(const char* pattern, int z) {
    return addSprite(girlImage(pattern).c_str(), z, ve::Vec2(POSX, POSY));
}

// ---------------------------------------------------------------- build

bool HairSalon::init() {
    if (!GameLayer::init()) return false;

    settingPanel = SettingPanel::create();
    if (settingPanel) addChild(settingPanel, 10000);
    else VE_LOG("HairSalon: settings panel could not be built");
    if (GoogleAnalytics* analytics = GoogleAnalytics::create()) {
        addChild(analytics);
        analytics->call_google_analytics(kScreenName);
    }

    toolPage = 1;
    bubbleCounter = kFirstBubbleTag;
    dropCounter = kFirstDropTag;
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    loopSoundArmed = true;
    hintEnabled = true;

    ve::Size win = ve::Director::getInstance()->getWinSize();
    const ve::Vec2 unit(POSX, POSY);
    background = addSprite("Background.png", 0, ve::Vec2(POSX + 1.15f, POSY + 1.15f));
    background->setPosition(win.width / 2, win.height / 2);
    toolPanel = addSprite("spa_indian_panel.png", 6009, unit);
    toolPanel->setPosition(D(385, -80));

    ve::Sprite** parts[kPartCount] = {&eyeWhiteSprite, &eyeLensSpriteA, &eyeLensSpriteB, &bodySprite,
                                      &eyebrowSprite,  &lipsSprite,     &eyelashSprite,  &eyelidSprite};
    for (int p = 0; p < kPartCount; ++p) *parts[p] = addGirlPart(kPartPatterns[p], 1);
    int girl = var_which_char_hairsalon;
    for (int p = 0; p < kPartCount; ++p) {
        ve::Vec2 at = (girl >= 1 && girl <= 6) ? kPartPositions[girl - 1][p] : ve::Vec2(384, 512);
        (*parts[p])->setPosition(D(at.x, at.y));
    }

    dropBatch = ve::SpriteBatchNode::create("sprywater.png", 500);
    bubbleBatch = ve::SpriteBatchNode::create("ShampooBubble.png", 500);
    if (!dropBatch || !bubbleBatch) {
        VE_LOG("HairSalon: a batch texture is missing");
        return false;
    }
    addChild(dropBatch, 6008);
    addChild(bubbleBatch, 6008);

    nextButton = addSprite("Next_Button.png", 6012, unit);
    nextButton->setPosition(D(736, 199));
    prevButton = addSprite("Prev_Button.png", 6012, unit);
    prevButton->setPosition(D(30, 199));
    prevButton->setVisible(false);

    for (int i = 1; i <= 12; ++i) {
        ToolShadows[i] = addSprite("Panel_Tool_Shadow.png", 6009, unit);
        ToolShadows[i]->setPosition(D(17445550, 216));
        ToolShadows[i]->setVisible(false);
    }
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 12, 9, 10, 11}) {
        Tools[i] = addSprite(kToolImages[i], 6010, unit);
        if (i == 3) Tools[i]->setAnchorPoint(ve::Vec2(0.7f, 0.85f));
        Tools[i]->setVisible(i <= 3);
    }

    hintHand = addSprite("HairSalonHand.png", 6011, ve::Vec2(0.7f * POSX, 0.7f * POSY));
    hintHand->setRotation(20);
    hintHand->setVisible(false);

    for (int i = 1; i <= 12; ++i) {
        ColorShadows[i] = addSprite("Panel_Tool_Shadow.png", 6009, unit);
        ColorShadows[i]->setPosition(D(17445550, 216));
        ColorShadows[i]->setVisible(false);
        ColorBottles[i] = addSprite("Color_Bottle_Part2.png", 6010, ve::Vec2(0.75f * POSX, 0.75f * POSY));
        ColorBottles[i]->setVisible(false);
        ColorBottleCaps[i] = addSprite("Color_Bottle_Part1.png", 6010, ve::Vec2(0.75f * POSX, 0.75f * POSY));
        ColorBottleCaps[i]->setVisible(false);
    }
    for (int i = 1; i <= 12; ++i) ColorBottles[i]->setColor(kBottleColours[i]);

    toolTip = addSprite("Black_Dot.png", -1000, unit);
    toolTip->setPosition(D(650, 100));

    const ve::Vec2 offScreen = D(65445550, 100);
    shampooHand = addSprite("ShampooHand.png", 6010, unit);
    shampooHand->setPosition(offScreen);
    towelOnHead = addSprite("Towel_On_Face.png", 6010, unit);
    towelOnHead->setPosition(offScreen);
    showerHead = addSprite("Panel_hairsalon_Shower.png", 6009, unit);
    showerHead->setAnchorPoint(ve::Vec2(0.7f, 0.85f));
    showerHead->setPosition(offScreen);

    showerWater = ve::ParticleSystem::create("shower2.plist");
    dryerAir = ve::ParticleSystem::create("drier.plist");
    magicParticle = ve::ParticleSystem::create("magic.plist");
    if (!showerWater || !dryerAir || !magicParticle) {
        VE_LOG("HairSalon: a particle file is missing");
        return false;
    }
    showerWater->setPosition(offScreen);
    showerWater->setScale(designScale);
    showerWater->setStartSize(showerWater->getStartSize() * POSY);
    showerWater->setEndSize(showerWater->getEndSize() * POSY);
    showerWater->setStartSizeVar(showerWater->getStartSizeVar() * POSY);
    showerWater->setEndSizeVar(showerWater->getEndSizeVar() * POSY);
    showerWater->setRotation(-20);
    addChild(showerWater, 6008);
    dryerAir->setPosition(D(65445550, 1005445));
    dryerAir->setScale(POSX, POSY);
    addChild(dryerAir, 6010);
    magicParticle->setPosition(D(65445550, 1005445));
    magicParticle->setScale(1.5f * POSX, 1.5f * POSY);
    addChild(magicParticle, 10000);

    for (int style = 1; style <= 3; ++style) {
        flutterFrames_[style - 1][0] = ve::SpriteFrame::create(kStyleImages[style]);
        flutterFrames_[style - 1][1] = ve::SpriteFrame::create(kStyleSecondFrames[style]);
    }

    buildStrands();

    schedule(&HairSalon::Random_Animation, 3.0f);
    ResetAllFlag();
    BlowerMethod(D(283, 1003));

    isShampoo = true;
    wiggle(Tools[1]);
    ve::Vec2 at = Tools[1]->getPosition();
    Tools[1]->runAction(ve::MoveTo::create(0.3, ve::Vec2(at.x, at.y + 1 * POSY)));
    Tools[1]->setAnchorPoint(ve::Vec2(0.5f, 0.3f));
    ToolShadows[1]->setVisible(false);

    schedule(&HairSalon::ShowHint, 6.0f);
    ShowHint();
    SetDefaultHait();
    addFillSprite(background);
    addFillSprite(toolPanel);
    ScaleMyView_Init();
    scheduleScaleMyView();
    Check_Shadow();
    return true;
}

void HairSalon::buildStrands() {
    const salon::GirlTable* table = salon::girlTable(var_which_char_hairsalon);
    if (!table) return;
    // Each coordinate from the window size, in double, as the factors are formed.
    auto place = [](const salon::AnchorPoint& a) {
        ve::Size w = ve::Director::getInstance()->getWinSize();
        double dx = w.width < w.height ? 768.0 : 1024.0;
        double dy = w.width > w.height ? 768.0 : 1024.0;
        return ve::Vec2(float(double(w.width) * a.x / dx), float(double(w.height) * a.y / dy));
    };
    PositionsFrontHair.reserve(std::size_t(table->frontCount));
    PositionsBackHair.reserve(std::size_t(table->backCount));
    for (int i = 0; i < table->frontCount; ++i) PositionsFrontHair.push_back(place(table->front[i]));
    for (int i = 0; i < table->backCount; ++i) PositionsBackHair.push_back(place(table->back[i]));

    auto makeSide = [this](const std::vector<ve::Vec2>& points, ve::Sprite** slots, int* styles, float anchorY,
                           int z) {
        for (std::size_t i = 0; i < points.size() && i < std::size_t(kRecordSlots); ++i) {
            ve::Sprite* strand = addSprite(kStyleImages[1], z, ve::Vec2(POSX, POSY));
            slots[i] = strand;
            strand->setPosition(points[i]);
            strand->setAnchorPoint(ve::Vec2(0.5f, anchorY));
            strand->setColor(kHairColour);
            styles[i] = 1;
        }
    };
    makeSide(PositionsFrontHair, FrontHair, isFrontHairStraight, 0.05f, 2);
    makeSide(PositionsBackHair, BackHair, isBackHairStraight, 0.04f, 0);
}

// ---------------------------------------------------------------- fit and back key

void HairSalon::onBackKey() {
    audio()->stopAllEffects();
    replaceWithScene(LevelScreen::scene(), "LevelScreen");
    setBackKeyEnabled(false);
}

// ---------------------------------------------------------------- touches

ve::Vec2 HairSalon::touchPointOf(const ve::Touch* touch) const {
    ve::Vec2 gl = ve::Director::getInstance()->convertToGL(touch->getLocationInView());
    return convertToNodeSpace(gl);
}

bool HairSalon::strandHit(const ve::Node* strand, ve::Vec2 p) {
    ve::Vec2 local = strand->parentToNodeTransform().apply(p);
    const ve::Size& s = strand->getContentSize();
    return ve::Rect(0, 0, s.width, s.height).containsPoint(local);
}

void HairSalon::onTouchesBegan(const ve::TouchSet& touches, ve::Event*) {
    if (touches.empty()) return;
    ve::Vec2 p = touchPointOf(touches.front());
    touchBeganPoint = p;
    lastTouchPoint = p;
    if (isMultiLanguagePopupOpen) return;
    if (isDryer) dryerFlutter();
    if (isComb) toolTip->setPosition(p);
}

void HairSalon::dryerFlutter() {
    auto flutter = [this](ve::Sprite* strand, int style) {
        if (!notStub(strand)) return;
        int s = (style >= 1 && style <= 3) ? style : 1;
        float delay = float(0.05 + 0.15 * randomFraction());
        ve::Animation* anim =
            ve::Animation::create({flutterFrames_[s - 1][0].get(), flutterFrames_[s - 1][1].get()}, delay);
        if (anim) strand->runAction(ve::RepeatForever::create(ve::Animate::create(anim)));
    };
    for (int i = 0; i < frontCount(); ++i) flutter(FrontHair[i], isFrontHairStraight[i]);
    for (int j = 0; j < backCount(); ++j) flutter(BackHair[j], isBackHairStraight[j]);
}

void HairSalon::onTouchesMoved(const ve::TouchSet& touches, ve::Event*) {
    if (touches.empty()) return;
    ve::Vec2 p = touchPointOf(touches.front());
    if (isMultiLanguagePopupOpen) return;
    if (lastTouchPoint.distance(p) < 10.0f) return;
    lastTouchPoint = p;

    struct Row {
        bool HairSalon::*flag;
        void (HairSalon::*method)(ve::Vec2);
        const char* sound;
        bool loop;
    };
    static const Row kDispatch[] = {
        {&HairSalon::isShampoo, &HairSalon::Shampoo_Method, "shampoo rub.mp3", true},
        {&HairSalon::isTowel, &HairSalon::Towel_Method, "towel.mp3", true},
        {&HairSalon::isShower, &HairSalon::Shower_Method, "shower.mp3", true},
        {&HairSalon::isComb, &HairSalon::CombMethod, "comb.mp3", true},
        {&HairSalon::isDryer, &HairSalon::BlowerMethod, "blower.mp3", true},
        {&HairSalon::isScissor, &HairSalon::SccisorMethod, "scissor cut.mp3", true},
        {&HairSalon::isTrimmer, &HairSalon::TrimmerMethod, "hair trimmer.mp3", true},
        {&HairSalon::isHairOil, &HairSalon::HairOilMethod, "hair restoration.mp3", true},
        {&HairSalon::isStraightener, &HairSalon::StraightMethod, "hair straightener.mp3", true},
        {&HairSalon::isCurler, &HairSalon::CurlMethod, "hair design machine sound.mp3", true},
        {&HairSalon::isSoftCurler, &HairSalon::SoftCurlMethod, "hair design machine sound.mp3", true},
        {&HairSalon::isColor, &HairSalon::ColorMethod, "spray.mp3", true},
        {&HairSalon::isRazor, &HairSalon::RazorMethod, "razer.mp3", false},
    };
    for (const Row& row : kDispatch) {
        if (!(this->*row.flag)) continue;
        if (row.flag == &HairSalon::isDryer) {
            dryerAir->setPosition(p);
            if (FrontHair[1]) dryerAir->setRotation(FrontHair[1]->getRotation());
        }
        (this->*row.method)(p);
        isToolWorking = true;
        if (loopSoundArmed) {
            audio()->playEffect(row.sound, row.loop);
            loopSoundArmed = false;
        }
    }
    if (isToolWorking) {
        hintEnabled = false;
        hintHand->stopAllActions();
        hintHand->setPosition(kHintParking);
        hintHand->setVisible(false);
    }
}

void HairSalon::onTouchesEnded(const ve::TouchSet& touches, ve::Event*) {
    if (touches.empty()) return;
    ve::Vec2 p = touchPointOf(touches.front());
    if (isMultiLanguagePopupOpen) return;
    for (int j = 0; j < backCount(); ++j) BackHair[j]->stopAllActions();
    for (int i = 0; i < frontCount(); ++i) FrontHair[i]->stopAllActions();
    if (tryTaps(p)) return;
    dragEnd();
}

void HairSalon::dragEnd() {
    shampooHand->setPosition(kHandParking);
    towelOnHead->setPosition(kTowelParking);
    showerHead->setPosition(kShowerHeadParking);
    showerWater->setPosition(kShowerWaterParking);
    dryerAir->setPosition(kDryerParking);
    magicParticle->setPosition(kMagicParking);
    isToolWorking = false;
    loopSoundArmed = true;
    audio()->stopAllEffects();
    toolTip->setScale(designScale);
    toolTip->setPosition(kToolTipParking);
}

// ---------------------------------------------------------------- reset and panel

void HairSalon::ResetAllFlag() {
    audio()->stopAllEffects();
    hintHand->stopAllActions();
    hintHand->setPosition(kHintParking);
    hintHand->setVisible(false);
    hintEnabled = true;

    shampooHand->setPosition(kHandParking);
    towelOnHead->setPosition(kTowelParking);
    showerHead->setPosition(kShowerHeadParking);
    showerWater->setPosition(kShowerWaterParking);
    dryerAir->setPosition(kDryerParking);
    magicParticle->setPosition(kMagicParking);

    for (int i = 1; i <= 12; ++i) {
        Tools[i]->stopAllActions();
        Tools[i]->setRotation(0);
    }
    for (int k = 1; k <= 12; ++k) {
        ColorBottles[k]->stopAllActions();
        ColorBottleCaps[k]->stopAllActions();
    }
    for (int i = 1; i <= 12; ++i) Tools[i]->setPosition(D(kToolHome[i].x, kToolHome[i].y));
    for (int k = 1; k <= 12; ++k) ColorBottles[k]->setPosition(D(kBottleHomeX[(k - 1) % 6], kBottleHomeY));
    for (int k = 1; k <= 12; ++k) ColorBottleCaps[k]->setPosition(D(kBottleHomeX[(k - 1) % 6], kBottleHomeY));
    for (int i = 1; i <= 12; ++i) {
        if (i == 3) continue;
        Tools[i]->setRotation(0);
        Tools[i]->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    }
    for (int k = 1; k <= 12; ++k) {
        ColorBottles[k]->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
        ColorBottleCaps[k]->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
        ColorBottleCaps[k]->setRotation(0);
        ColorBottles[k]->setRotation(0);
    }
    for (int i = 1; i <= 12; ++i) {
        ve::Vec2 at = Tools[i]->getPosition();
        ToolShadows[i]->setPosition(at.x, at.y - 0.5f * Tools[i]->getContentSize().height);
    }
    for (int k = 1; k <= 12; ++k) {
        ve::Vec2 at = ColorBottleCaps[k]->getPosition();
        ColorShadows[k]->setPosition(at.x, at.y - 0.5f * ColorBottleCaps[k]->getContentSize().height);
    }
    isShampoo = isTowel = isShower = isHairOil = isScissor = isDryer = isComb = false;
    isStraightener = isCurler = isSoftCurler = isTrimmer = isColor = isRazor = false;
}

void HairSalon::Check_Shadow() {
    for (int i = 1; i <= 12; ++i) {
        ToolShadows[i]->setVisible(Tools[i]->isVisible());
        ColorShadows[i]->setVisible(ColorBottles[i]->isVisible());
        if (Tools[i]->getNumberOfRunningActions() > 0) ToolShadows[i]->setVisible(false);
        if (ColorBottles[i]->getNumberOfRunningActions() > 0) ColorShadows[i]->setVisible(false);
    }
}

std::vector<ve::Sprite*> HairSalon::pageSprites(int page) const {
    std::vector<ve::Sprite*> out;
    if (page >= 1 && page <= 4) {
        for (int t : kPageTools[page - 1]) out.push_back(Tools[t]);
    } else if (page == 5 || page == 6) {
        int first = page == 5 ? 1 : 7;
        for (int k = first; k < first + 6; ++k) {
            out.push_back(ColorBottles[k]);
            out.push_back(ColorBottleCaps[k]);
        }
    }
    return out;
}

bool* HairSalon::toolFlag(int tool) {
    switch (tool) {
    case 1: return &isShampoo;
    case 2: return &isTowel;
    case 3: return &isShower;
    case 4: return &isHairOil;
    case 5: return &isComb;
    case 6: return &isDryer;
    case 7: return &isScissor;
    case 8: return &isTrimmer;
    case 9: return &isStraightener;
    case 10: return &isCurler;
    case 11: return &isSoftCurler;
    case 12: return &isRazor;
    default: return &isColor;
    }
}

void HairSalon::wiggle(ve::Node* n) {
    n->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::RotateTo::create(1.0, -10), ve::RotateTo::create(1.0, 10))));
}

bool HairSalon::acceptsTap(const ve::Sprite* s, ve::Vec2 p) const {
    return s->getBoundingBox().containsPoint(p) && s->getNumberOfRunningActions() == 0 && s->isVisible() &&
           !isToolWorking;
}

bool HairSalon::tryTaps(ve::Vec2 p) {
    if (toolPage < 6 && acceptsTap(nextButton, p)) {
        turnPage(+1);
        return true;
    }
    if (toolPage > 1 && acceptsTap(prevButton, p)) {
        turnPage(-1);
        return true;
    }
    for (int i = 1; i <= 12; ++i) {
        if (acceptsTap(Tools[i], p)) {
            tapTool(i);
            return true;
        }
    }
    for (int k = 1; k <= 12; ++k) {
        if (acceptsTap(ColorBottles[k], p)) {
            tapBottle(k);
            return true;
        }
    }
    return false;
}

void HairSalon::clearBubblesAndDrops() {
    while (!bubbles_.empty()) RemoveChildBubble(bubbles_.front());
    while (!drops_.empty()) RemoveChildDrop(drops_.front());
}

void HairSalon::turnPage(int delta) {
    ResetAllFlag();
    audio()->playEffect("tap button.mp3");
    clearBubblesAndDrops();
    ve::Sprite* pressed = delta > 0 ? nextButton : prevButton;
    pressed->runAction(ve::Sequence::create(ve::ScaleTo::create(0.15, 0.9f * designScale),
                                            ve::ScaleTo::create(0.15, designScale)));
    (delta > 0 ? prevButton : nextButton)->setVisible(true);
    for (ve::Sprite* s : pageSprites(toolPage)) s->setVisible(false);
    toolPage += delta;
    for (ve::Sprite* s : pageSprites(toolPage)) s->setVisible(true);
    selectPageFirst();
    if (toolPage == 6) nextButton->setVisible(false);
    if (toolPage == 1) prevButton->setVisible(false);
    Check_Shadow();
}

void HairSalon::selectPageFirst() {
    auto lift = [this](ve::Sprite* s) {
        wiggle(s);
        ve::Vec2 at = s->getPosition();
        s->runAction(ve::MoveTo::create(0.3, ve::Vec2(at.x, at.y + 1 * POSY)));
        s->setAnchorPoint(ve::Vec2(0.5f, 0.3f));
    };
    if (toolPage <= 4) {
        int tool = kPageTools[toolPage - 1][0];
        *toolFlag(tool) = true;
        lift(Tools[tool]);
        return;
    }
    int bottle = toolPage == 5 ? 1 : 7;
    isColor = true;
    lift(ColorBottles[bottle]);
    lift(ColorBottleCaps[bottle]);
    const ve::Color3B& c = ColorBottles[bottle]->getColor();
    chosenColorR = c.r;
    chosenColorG = c.g;
    chosenColorB = c.b;
}

void HairSalon::tapTool(int tool) {
    ResetAllFlag();
    audio()->playEffect("tap button.mp3");
    *toolFlag(tool) = true;
    ve::Sprite* s = Tools[tool];
    wiggle(s);
    ve::Vec2 at = s->getPosition();
    s->runAction(ve::MoveTo::create(0.3, ve::Vec2(at.x, at.y + 1 * POSY)));
    s->setRotation(0);
    ToolShadows[tool]->setVisible(false);
    if (tool == 3)
        s->runAction(ve::MoveTo::create(0.3, ve::Vec2(at.x, at.y + 35 * POSY)));
    else
        s->setAnchorPoint(ve::Vec2(0.5f, 0.3f));
    Check_Shadow();
}

void HairSalon::tapBottle(int bottle) {
    ResetAllFlag();
    audio()->playEffect("tap button.mp3");
    wiggle(ColorBottles[bottle]);
    wiggle(ColorBottleCaps[bottle]);
    isColor = true;
    const ve::Color3B& c = ColorBottles[bottle]->getColor();
    chosenColorR = c.r;
    chosenColorG = c.g;
    chosenColorB = c.b;
    for (ve::Sprite* s : {ColorBottles[bottle], ColorBottleCaps[bottle]}) {
        s->setRotation(0);
        s->setAnchorPoint(ve::Vec2(0.5f, 0.3f));
    }
    ColorShadows[bottle]->setVisible(false);
    Check_Shadow();
}

// ---------------------------------------------------------------- default hair

ve::Texture* HairSalon::styleTexture(int style) {
    if (style < 1 || style > 3) return nullptr;
    return ve::TextureCache::getInstance()->addImage(kStyleImages[style]);
}

void HairSalon::SetDefaultHait() {
    const salon::GirlTable* table = salon::girlTable(var_which_char_hairsalon);
    if (table) {
        auto apply = [](ve::Sprite* strand, const salon::HairRow& row, int& style) {
            strand->setRotation(row.rotation);
            ve::Size w = ve::Director::getInstance()->getWinSize();
            double d = w.width > w.height ? 768.0 : 1024.0;
            double factor = row.length > 0 ? double(row.length) : 1.0;
            strand->setScaleY(float(double(w.height) * factor / d));
            style = row.style;
        };
        // The table holds one row per anchor point, so the list sizes bound both.
        for (int i = 0; i < frontCount() && i < table->frontCount; ++i)
            apply(FrontHair[i], table->frontHair[i], isFrontHairStraight[i]);
        for (int j = 0; j < backCount() && j < table->backCount; ++j)
            apply(BackHair[j], table->backHair[j], isBackHairStraight[j]);
    }
    for (int i = 0; i < frontCount(); ++i)
        if (ve::Texture* t = styleTexture(isFrontHairStraight[i])) FrontHair[i]->setTexture(t);
    for (int j = 0; j < backCount(); ++j)
        if (ve::Texture* t = styleTexture(isBackHairStraight[j])) BackHair[j]->setTexture(t);
    SetPreviousRotation();
}

void HairSalon::SetPreviousRotation() {
    for (int i = 0; i < frontCount(); ++i) PreviousRotationFront[i] = FrontHair[i]->getRotation();
    for (int j = 0; j < backCount(); ++j) PreviousRotationBack[j] = BackHair[j]->getRotation();
}

// ---------------------------------------------------------------- comb, hair oil, dryer

float HairSalon::strokeAngle(ve::Vec2 p) const {
    float dx = p.x - touchBeganPoint.x;
    float dy = p.y - touchBeganPoint.y;
    return float(std::atan2(double(dx), double(dy)) * double(57.29578f));
}

void HairSalon::strokeTurn(ve::Sprite* strand, int k, bool front, float s) {
    float previous = front ? PreviousRotationFront[k] : PreviousRotationBack[k];
    strand->setRotation(strand->getRotation() + (s - previous));
    SetPreviousRotation();
}

void HairSalon::CombMethod(ve::Vec2 p) {
    toolTip->setPosition(p);
    for (int i = 0; i < frontCount(); ++i) {
        ve::Sprite* s = FrontHair[i];
        if (strandHit(s, p) && s->isVisible() && notStub(s)) strokeTurn(s, i, true, strokeAngle(p));
    }
    for (int j = 0; j < backCount(); ++j) {
        ve::Sprite* s = BackHair[j];
        if (strandHit(s, p) && s->isVisible() && notStub(s)) strokeTurn(s, j, false, strokeAngle(p));
    }
}

void HairSalon::HairOilMethod(ve::Vec2 p) {
    magicParticle->setPosition(p);
    toolTip->setPosition(p);
    ve::Rect tip = toolTip->getBoundingBox();
    auto regrow = [&](ve::Sprite* s) {
        if (!strandHit(s, p) && !tip.containsPoint(s->getPosition())) return;
        if (!(s->getScaleY() < designScale)) return;
        s->setScaleX(POSX);
        s->setScaleY(float(double(s->getScaleY()) + 0.1 * double(designScale)));
        s->setVisible(true);
    };
    for (int i = 0; i < frontCount(); ++i) regrow(FrontHair[i]);
    for (int j = 0; j < backCount(); ++j) regrow(BackHair[j]);
}

float HairSalon::changingAngleAccordingToCoordinateSystem(ve::Vec2, ve::Vec2, float angle) const {
    return angle + 270;
}

void HairSalon::BlowerMethod(ve::Vec2 p) {
    auto turn = [&](ve::Sprite* s, ve::Vec2 q) {
        if (!s->isVisible() || !notStub(s)) return;
        ve::Vec2 d = p - q;
        float a = atan2f(d.y, d.x) * 57.29578f;
        s->setRotation(changingAngleAccordingToCoordinateSystem(q, p, -a));
    };
    const float reach = 1800 * POSY;
    for (int i = 0; i < frontCount(); ++i) {
        ve::Sprite* s = FrontHair[i];
        ve::Vec2 q = s->getPosition();
        turn(s, q);
        float z = reach - q.distance(p);
        if (z >= 1.0f) reorderChild(s, truncInt(z));
        VE_LOG("%0.2f", z);
    }
    for (int j = 0; j < backCount(); ++j) turn(BackHair[j], BackHair[j]->getPosition());
}

// ---------------------------------------------------------------- washing

void HairSalon::Shampoo_Method(ve::Vec2 p) {
    shampooHand->setPosition(p);
    for (int i = 0; i < frontCount(); ++i) {
        if (!strandHit(FrontHair[i], p)) continue;
        if (p.x < 600 * POSX) {
            ve::Sprite* bubble = ve::Sprite::createWithTexture(bubbleBatch->getTexture());
            if (!bubble) return;
            bubble->setPosition(p);
            bubbleBatch->addChild(bubble, 0, bubbleCounter);
            bubble->setScale(0);
            double d1 = pulseDuration();
            double d2 = pulseDuration();
            bubble->runAction(ve::RepeatForever::create(ve::Sequence::create(
                ve::ScaleTo::create(d1, 0.9f * designScale), ve::ScaleTo::create(d2, 0.7f * designScale))));
            bubbles_.push_back(bubble);
            ++bubbleCounter;
        }
        return;
    }
}

void HairSalon::makeDrop(ve::Sprite* strand) {
    ve::Sprite* drop = ve::Sprite::createWithTexture(dropBatch->getTexture());
    if (!drop) return;
    float u = randomUnit();
    float h = strand->getContentSize().height * POSY;
    ve::Vec2 root = strand->getPosition();
    drop->setPosition(root.x, root.y - u * h);
    dropBatch->addChild(drop, 0, dropCounter);
    drop->setScale(0);
    double d1 = pulseDuration();
    double d2 = pulseDuration();
    float v = randomUnit();
    drop->runAction(ve::Sequence::create(ve::ScaleTo::create(d1, 0.9f * designScale),
                                         ve::ScaleTo::create(d2, v * designScale)));
    drops_.push_back(drop);
    ++dropCounter;
}

void HairSalon::Shower_Method(ve::Vec2 p) {
    showerHead->setPosition(p);
    toolTip->setPosition(p.x - 120 * POSY, p.y + 11 * POSY);
    toolTip->setScale(2 * designScale);
    showerWater->setPosition(p.x - 90 * POSY, p.y + 115 * POSY);
    reorderChild(showerHead, 6009);

    ve::Rect tip = toolTip->getBoundingBox();
    for (ve::Sprite* bubble : bubbles_) {
        if (bubble->getBoundingBox().intersectsRect(tip)) {
            RemoveChildBubble(bubble);
            break;
        }
    }
    auto washFirst = [&](ve::Sprite** slots, int count) {
        for (int k = 0; k < count; ++k) {
            ve::Sprite* s = slots[k];
            if (!s->getBoundingBox().intersectsRect(tip) || !s->isVisible() || !notStub(s) ||
                s->getRotation() == 180)
                continue;
            s->setRotation(180);
            if (ve::Random::arc4random() % 3 == 1) makeDrop(s);
            return;
        }
    };
    washFirst(FrontHair, frontCount());
    washFirst(BackHair, backCount());
    SetPreviousRotation();
}

void HairSalon::Towel_Method(ve::Vec2 p) {
    towelOnHead->setPosition(p);
    reorderChild(towelOnHead, 6000);
    for (int i = 0; i < frontCount(); ++i) {
        ve::Sprite* s = FrontHair[i];
        if (strandHit(s, p) && s->isVisible() && notStub(s)) strokeTurn(s, i, true, strokeAngle(p));
    }
    for (int j = 0; j < backCount(); ++j) {
        ve::Sprite* s = BackHair[j];
        if (strandHit(s, p) && s->isVisible() && notStub(s)) strokeTurn(s, j, false, strokeAngle(p));
    }
    ve::Rect towel = towelOnHead->getBoundingBox();
    std::vector<ve::Sprite*> wiped;
    for (ve::Sprite* b : bubbles_)
        if (b->getBoundingBox().intersectsRect(towel)) wiped.push_back(b);
    for (ve::Sprite* b : wiped) RemoveChildBubble(b);
    wiped.clear();
    for (ve::Sprite* d : drops_)
        if (d->getBoundingBox().intersectsRect(towel)) wiped.push_back(d);
    for (ve::Sprite* d : wiped) RemoveChildDrop(d);
}

void HairSalon::RemoveChildBubble(ve::Node* node) {
    if (!node) return;
    auto it = std::find(bubbles_.begin(), bubbles_.end(), node);
    if (it != bubbles_.end()) bubbles_.erase(it);
    bubbleBatch->removeChild(node, true);
}

void HairSalon::RemoveChildDrop(ve::Node* node) {
    if (!node) return;
    auto it = std::find(drops_.begin(), drops_.end(), node);
    if (it != drops_.end()) drops_.erase(it);
    dropBatch->removeChild(node, true);
}

void HairSalon::RemoveChildSeq(ve::Node* node) { removeChild(node, false); }

// ---------------------------------------------------------------- cutting

void HairSalon::ParticleGenerator(ve::Sprite* strand, ve::Vec2 p, float factor) {
    ve::Sprite* piece = ve::Sprite::createWithTexture(strand->getTexture());
    if (!piece) return;
    piece->setPosition(p);
    piece->setScaleX(strand->getScaleX());
    piece->setScaleY(strand->getScaleY() - factor * designScale);
    piece->setColor(strand->getColor());
    addChild(piece, strand->getLocalZOrder());
    piece->runAction(ve::FadeOut::create(0.5));
    piece->runAction(ve::MoveTo::create(0.5, ve::Vec2(p.x, p.y - 100 * POSY)));
    piece->runAction(ve::RotateTo::create(0.5, float(ve::Random::arc4random() % 360u)));
    piece->runAction(ve::Sequence::create(ve::DelayTime::create(0.5), ve::CallFuncN::create(this, &HairSalon::RemoveChildSeq)));
}

void HairSalon::cutStep(ve::Sprite* s, bool front, ve::Vec2 p, Cutter tool) {
    float d = float(truncInt(s->getPosition().distance(p))) / s->getContentSize().height;
    if (double(s->getScaleY()) > 0.2 * double(POSY) && s->getScaleY() > d * POSY) {
        if (ve::Random::arc4random() % 2 == 1) ParticleGenerator(s, p, d);
        s->setScaleY(d * POSY);
        return;
    }
    if (tool == Cutter::Trimmer) {
        s->setScale(0.04f * (front ? designScale : POSY));
        ParticleGenerator(s, p, d);
    } else if (tool == Cutter::Razor) {
        s->setVisible(false);
        ParticleGenerator(s, p, d);
    }
}

void HairSalon::cutMove(ve::Vec2 p, Cutter tool) {
    toolTip->setPosition(p);
    auto visit = [&](ve::Sprite* s, bool front) {
        if (tool == Cutter::Razor && s->getScale() < designScale) {
            toolTip->setScale(3 * designScale);
            toolTip->setPosition(p);
            if (toolTip->getBoundingBox().intersectsRect(s->getBoundingBox()) && s->isVisible())
                cutStep(s, front, p, tool);
            toolTip->setScale(designScale);
            return;
        }
        if (strandHit(s, p) && s->isVisible()) cutStep(s, front, p, tool);
    };
    for (int i = 0; i < frontCount(); ++i) visit(FrontHair[i], true);
    for (int j = 0; j < backCount(); ++j) visit(BackHair[j], false);
}

void HairSalon::SccisorMethod(ve::Vec2 p) { cutMove(p, Cutter::Scissor); }
void HairSalon::TrimmerMethod(ve::Vec2 p) { cutMove(p, Cutter::Trimmer); }
void HairSalon::RazorMethod(ve::Vec2 p) { cutMove(p, Cutter::Razor); }

// ---------------------------------------------------------------- styling and colour

bool HairSalon::takenByStyleTest(const ve::Sprite* s, ve::Vec2 p) const {
    return strandHit(s, p) && s->isVisible() && notStub(s);
}

void HairSalon::styleMove(ve::Vec2 p, const char* image, int style) {
    toolTip->setPosition(p);
    ve::Texture* tex = ve::TextureCache::getInstance()->addImage(image);
    for (int i = 0; i < frontCount(); ++i) {
        if (!takenByStyleTest(FrontHair[i], p)) continue;
        FrontHair[i]->setTexture(tex);
        isFrontHairStraight[i] = style;
    }
    for (int j = 0; j < backCount(); ++j) {
        if (!takenByStyleTest(BackHair[j], p)) continue;
        BackHair[j]->setTexture(tex);
        isBackHairStraight[j] = style;
    }
}

void HairSalon::StraightMethod(ve::Vec2 p) { styleMove(p, kStyleImages[1], 1); }
void HairSalon::CurlMethod(ve::Vec2 p) { styleMove(p, kStyleImages[2], 2); }
void HairSalon::SoftCurlMethod(ve::Vec2 p) { styleMove(p, kStyleImages[3], 3); }

void HairSalon::ColorMethod(ve::Vec2 p) {
    const ve::Color3B colour(uint8_t(chosenColorR & 0xff), uint8_t(chosenColorG & 0xff), uint8_t(chosenColorB & 0xff));
    auto spray = [&](ve::Sprite* s) {
        if (!takenByStyleTest(s, p)) return;
        s->setColor(colour);
        ve::Sprite* puff = ve::Sprite::create("HairParticleImage.png");
        if (!puff) return;
        puff->setPosition(p);
        puff->setScale(designScale);
        puff->setColor(s->getColor());
        puff->setOpacity(255);
        addChild(puff, s->getLocalZOrder() + 1);
        puff->runAction(ve::FadeOut::create(0.15));
        puff->runAction(
            ve::Sequence::create(ve::DelayTime::create(0.15), ve::CallFuncN::create(this, &HairSalon::RemoveChildSeq)));
    };
    for (int i = 0; i < frontCount(); ++i) spray(FrontHair[i]);
    for (int j = 0; j < backCount(); ++j) spray(BackHair[j]);
}

// ---------------------------------------------------------------- face and hint

void HairSalon::Random_Animation(float) {
    switch (ve::Random::arc4random() % 10u) {
    case 0: Happy_Animation(); break;
    case 1: Angry_Animation(); break;
    case 2: Sad_Animation(); break;
    default: EyeAnimation(); break;
    }
}

void HairSalon::EyeAnimation() {
    std::vector<ve::SpriteFrame*> frames = {
        ve::SpriteFrame::create(girlImage("%dCharacter_EyeAnimation2.png")),
        ve::SpriteFrame::create(girlImage("%dCharacter_EyeAnimation1.png")),
        ve::SpriteFrame::create(girlImage("%dCharacter_EyeAnimation2.png")),
    };
    if (ve::Animation* anim = ve::Animation::create(frames, 0.15f)) eyelidSprite->runAction(ve::Animate::create(anim));
}

void HairSalon::showMood(const char* eyebrow, const char* lips) {
    ve::TextureCache* cache = ve::TextureCache::getInstance();
    eyebrowSprite->setTexture(cache->addImage(girlImage(eyebrow)));
    lipsSprite->setTexture(cache->addImage(girlImage(lips)));
    // Only a pending return to normal goes; the refit's scale keeps running.
    stopActionByTag(kMoodActionTag);
    ve::Action* back = ve::Sequence::create(ve::DelayTime::create(1.0), ve::CallFunc::create(this, &HairSalon::Normal_Animation));
    back->setTag(kMoodActionTag);
    runAction(back);
}

void HairSalon::Happy_Animation() { showMood("%dEyebrow_Happy.png", "%dLips_Happy.png"); }
void HairSalon::Angry_Animation() { showMood("%dEyebrow_Angry.png", "%dLips_Angry.png"); }
void HairSalon::Sad_Animation() { showMood("%dEyebrow_Sad.png", "%dLips_Sad.png"); }

void HairSalon::Normal_Animation() {
    ve::TextureCache* cache = ve::TextureCache::getInstance();
    eyebrowSprite->setTexture(cache->addImage(girlImage("%dEyebrow_Normal.png")));
    lipsSprite->setTexture(cache->addImage(girlImage("%dLips_Normal.png")));
}

void HairSalon::ShowHint(float) {
    if (!hintEnabled) return;
    hintHand->runAction(ve::Sequence::create(
        ve::MoveTo::create(0.001, D(152, 499)), ve::Show::create(), ve::Blink::create(0.8, 3),
        ve::CallFunc::create(this, &HairSalon::ParticleOnHint), ve::MoveTo::create(1.0, D(639, 672)),
        ve::CallFunc::create(this, &HairSalon::ParticleOnHint), ve::Hide::create()));
}

void HairSalon::ParticleOnHint() {
    ve::ParticleSystem* burst = ve::ParticleSystem::create("TapPartical.plist");
    if (!burst) return;
    ve::Vec2 at = hintHand->getPosition();
    burst->setPosition(at.x, at.y + 50 * POSY);
    burst->setScale(POSX, POSY);
    addChild(burst, 6011);
    // A spent burst leaves the layer, so the hint does not pile up nodes.
    burst->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::DelayTime::create(0.25), ve::CallFuncN::create(this, &HairSalon::sweepBurst))));
}

void HairSalon::sweepBurst(ve::Node* burst) {
    auto* system = static_cast<ve::ParticleSystem*>(burst);
    if (system->isDone()) removeChild(burst, true);
}
