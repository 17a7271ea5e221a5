/*
 * Builds the hair salon layer and handles the choice of tools and bottles, the starting hair, the
 * girl's moods and the hint hand. A tap goes through tryTaps to a page turn, a tool or a bottle;
 * these paths first call ResetAllFlag, then raise one flag and set the chosen sprite wiggling.
 * That endless wiggle doubles as state, since Check_Shadow and acceptsTap take a sprite with
 * running actions as busy. The build order matters: sprites must exist before the reset, and
 * strands before their default hair is applied. Sprite arrays for tools and bottles count from 1.
 */
#include "salon/HairSalonShared.h"

using namespace salon_shared;

ve::Scene* HairSalon::scene() { return makeGameScene<HairSalon>("HairSalon"); }

HairSalon* HairSalon::create() { return ve::createAuto<HairSalon>(); }

// The layer takes the sprite as a child, and the fields just point to it. Callers pass the full
// scale, screen factors included.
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
    // The base must be set up before children are added or timers started; a failure here leaves
    // nothing half built.
    if (!GameLayer::init()) return false;

    settingPanel = SettingPanel::create();
    if (settingPanel) addChild(settingPanel, 10000);
    else VE_LOG("HairSalon: settings panel could not be built");
    GoogleAnalytics::addTo(this, kScreenName);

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

    // The order here must match kPartPatterns and the columns of kPartPositions. It is also the
    // drawing order at the shared z of 1: eye white and lenses go in before the body and so lie
    // under it, with brows, lips and lashes on top.
    ve::Sprite** parts[kPartCount] = {&eyeWhiteSprite, &eyeLensSpriteA, &eyeLensSpriteB, &bodySprite,
                                      &eyebrowSprite,  &lipsSprite,     &eyelashSprite,  &eyelidSprite};
    for (int p = 0; p < kPartCount; ++p) *parts[p] = addGirlPart(kPartPatterns[p], 1);
    int girl = var_which_char_hairsalon;
    for (int p = 0; p < kPartCount; ++p) {
        // kPartPositions has rows for girls 1 to 6. Another number gets the design centre for each
        // part instead of a read past the table.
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

    // A selection shadow, parked far off screen until its tool or bottle is chosen.
    auto parkedShadow = [&] {
        ve::Sprite* shadow = addSprite("Panel_Tool_Shadow.png", 6009, unit);
        shadow->setPosition(D(17445550, 216));
        shadow->setVisible(false);
        return shadow;
    };
    for (int i = 1; i <= 12; ++i) ToolShadows[i] = parkedShadow();
    // Tools share one z, so the creation order decides which covers which: 12 is made before 9, 10
    // and 11 and lies under them.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 12, 9, 10, 11}) {
        Tools[i] = addSprite(kToolImages[i], 6010, unit);
        // Tool 3 hangs from an off-centre point. ResetAllFlag leaves this anchor alone, so it is
        // set just once, here.
        if (i == 3) Tools[i]->setAnchorPoint(ve::Vec2(0.7f, 0.85f));
        Tools[i]->setVisible(i <= 3);
    }

    hintHand = addSprite("HairSalonHand.png", 6011, ve::Vec2(0.7f * POSX, 0.7f * POSY));
    hintHand->setRotation(20);
    hintHand->setVisible(false);

    for (int i = 1; i <= 12; ++i) {
        ColorShadows[i] = parkedShadow();
        ColorBottles[i] = addSprite("Color_Bottle_Part2.png", 6010, ve::Vec2(0.75f * POSX, 0.75f * POSY));
        ColorBottles[i]->setVisible(false);
        ColorBottleCaps[i] = addSprite("Color_Bottle_Part1.png", 6010, ve::Vec2(0.75f * POSX, 0.75f * POSY));
        ColorBottleCaps[i]->setVisible(false);
    }
    // The tint goes on the bottle's body, not its cap. It is more than decoration: choosing a
    // bottle reads this colour back as the dye.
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
    // The three effects are used without a null test from here on, so a missing file ends the
    // build.
    if (!showerWater || !dryerAir || !magicParticle) {
        VE_LOG("HairSalon: a particle file is missing");
        return false;
    }
    showerWater->setPosition(offScreen);
    showerWater->setScale(designScale);
    // Sizes and their variances take the same factor, so the spread keeps its proportion: with
    // POSY 1.5, a size of 20 give or take 4 becomes 30 give or take 6.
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
    // Reaches into the hand, tools, bottles, caps and shadows, so it can run only once they exist.
    // It also clears the tool flags, so the first tool has to be chosen after it.
    ResetAllFlag();
    BlowerMethod(D(283, 1003));

    isShampoo = true;
    wiggle(Tools[1]);
    // The position is read before the move starts. The move adds one design unit; most of the lift
    // comes from the anchor, which drops from 0.5 to 0.3 and so raises a picture 200 high by about
    // 40 while its position stays.
    ve::Vec2 at = Tools[1]->getPosition();
    Tools[1]->runAction(ve::MoveTo::create(0.3, ve::Vec2(at.x, at.y + 1 * POSY)));
    Tools[1]->setAnchorPoint(ve::Vec2(0.5f, 0.3f));
    ToolShadows[1]->setVisible(false);

    schedule(&HairSalon::ShowHint, 6.0f);
    // The timer first fires after 6 s, so the hint is started once by hand.
    ShowHint();
    SetDefaultHait();
    addFillSprite(background);
    addFillSprite(toolPanel);
    ScaleMyView_Init();
    scheduleScaleMyView();
    // Comes after tool 1 has started wiggling, as the shadows depend on which sprites are moving.
    Check_Shadow();
    return true;
}

// Creates one strand per anchor point of the chosen girl. Without a table for her number no
// strands are made.
void HairSalon::buildStrands() {
    const salon::GirlTable* table = salon::girlTable(var_which_char_hairsalon);
    if (!table) return;
    // Each coordinate from the window size, in double, as the factors are formed.
    auto place = [](const salon::AnchorPoint& a) {
        // Design size is 768 by 1024 upright and 1024 by 768 lying down. In a 1536 by 2048 window
        // the anchor (384, 512) lands on (768, 1024).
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
        // Strand i belongs to point i, and the later loops rely on the shared index. kRecordSlots
        // keeps the writes inside the fixed arrays.
        for (std::size_t i = 0; i < points.size() && i < std::size_t(kRecordSlots); ++i) {
            ve::Sprite* strand = addSprite(kStyleImages[1], z, ve::Vec2(POSX, POSY));
            slots[i] = strand;
            strand->setPosition(points[i]);
            // An anchor near the bottom edge makes a strand turn and stretch from that end, so it
            // stays fixed at its anchor point.
            strand->setAnchorPoint(ve::Vec2(0.5f, anchorY));
            strand->setColor(kHairColour);
            styles[i] = 1;
        }
    };
    // Front hair at z 2 covers the face parts at z 1. Back hair at z 0 lies behind them, yet over
    // the background, which was added earlier at the same z.
    makeSide(PositionsFrontHair, FrontHair, isFrontHairStraight, 0.05f, 2);
    makeSide(PositionsBackHair, BackHair, isBackHairStraight, 0.04f, 0);
}

// ---------------------------------------------------------------- fit and back key

void HairSalon::onBackKey() {
    audio()->stopAllEffects();
    replaceWithScene(LevelScreen::scene(), "LevelScreen");
    // Stops a second press from replacing the scene again while the change is under way.
    setBackKeyEnabled(false);
}

// ---------------------------------------------------------------- reset and panel

void HairSalon::ResetAllFlag() {
    // Silences everything playing, so callers must play their tap sound after the reset; played
    // before, it would be cut off at once.
    audio()->stopAllEffects();
    hintHand->stopAllActions();
    hintHand->setPosition(kHintParking);
    hintHand->setVisible(false);
    hintEnabled = true;
    parkToolEffects();

    // Actions stop before positions are set. A move still running would otherwise carry the sprite
    // away from its home again.
    for (int i = 1; i <= 12; ++i) {
        Tools[i]->stopAllActions();
        Tools[i]->setRotation(0);
    }
    for (int k = 1; k <= 12; ++k) {
        ColorBottles[k]->stopAllActions();
        ColorBottleCaps[k]->stopAllActions();
    }
    for (int i = 1; i <= 12; ++i) Tools[i]->setPosition(D(kToolHome[i].x, kToolHome[i].y));
    // Two pages share six places: bottle 8 uses index 7 % 6 = 1, the place of bottle 2. They do
    // not clash because the pages are not shown together.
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
    // Shadows are placed from the positions just restored, so this has to follow the loops that
    // send tools and bottles home.
    for (int i = 1; i <= 12; ++i) {
        ve::Vec2 at = Tools[i]->getPosition();
        ToolShadows[i]->setPosition(at.x, at.y - 0.5f * Tools[i]->getContentSize().height);
    }
    for (int k = 1; k <= 12; ++k) {
        ve::Vec2 at = ColorBottleCaps[k]->getPosition();
        ColorShadows[k]->setPosition(at.x, at.y - 0.5f * ColorBottleCaps[k]->getContentSize().height);
    }
    // These are the thirteen flags toolFlag can return. A new tool needs its flag cleared here, or
    // it would stay chosen next to the following one.
    isShampoo = isTowel = isShower = isHairOil = isScissor = isDryer = isComb = false;
    isStraightener = isCurler = isSoftCurler = isTrimmer = isColor = isRazor = false;
}

// A shadow shows under a sprite that is visible and at rest. The chosen tool or bottle wiggles
// without end, so it loses its shadow until the next reset.
void HairSalon::Check_Shadow() {
    for (int i = 1; i <= 12; ++i) {
        ToolShadows[i]->setVisible(Tools[i]->isVisible());
        ColorShadows[i]->setVisible(ColorBottles[i]->isVisible());
        if (Tools[i]->getNumberOfRunningActions() > 0) ToolShadows[i]->setVisible(false);
        if (ColorBottles[i]->getNumberOfRunningActions() > 0) ColorShadows[i]->setVisible(false);
    }
}

// Pages 1 to 4 list tools, page 5 bottles 1 to 6 and page 6 bottles 7 to 12, each bottle with its
// cap. Another page number gives an empty list.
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

// A number outside 1 to 12 yields the colour flag, so callers must pass a valid tool number.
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

// Runs until stopAllActions, which keeps the running action count above zero; that count marks the
// sprite as chosen.
void HairSalon::wiggle(ve::Node* n) {
    n->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::RotateTo::create(1.0, -10), ve::RotateTo::create(1.0, 10))));
}

// A chosen tool refuses a second tap because it is wiggling, and a page button refuses taps during
// its 0.3 s press. Hidden sprites of other pages overlap the visible ones, hence the visibility
// test.
bool HairSalon::acceptsTap(const ve::Sprite* s, ve::Vec2 p) const {
    return s->getBoundingBox().containsPoint(p) && s->getNumberOfRunningActions() == 0 && s->isVisible() &&
           !isToolWorking;
}

// The first sprite that accepts the point wins, page buttons ahead of tools and bottles. The page
// limits here are what keep turnPage within 1 to 6. False means that nothing took the touch.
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

// Both loops end only if the remove call takes the front entry out of its list.
void HairSalon::clearBubblesAndDrops() {
    while (!bubbles_.empty()) RemoveChildBubble(bubbles_.front());
    while (!drops_.empty()) RemoveChildDrop(drops_.front());
}

// Expects +1 or -1 and does no range check of its own. The old page is hidden before toolPage
// changes and the new one shown after it, since pageSprites is asked by number.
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
    // Needs the new toolPage, and the reset above must have cleared the previous choice, or two
    // tools would be active.
    selectPageFirst();
    if (toolPage == 6) nextButton->setVisible(false);
    if (toolPage == 1) prevButton->setVisible(false);
    Check_Shadow();
}

// Chooses the page's first tool, or bottle 1 on page 5 and bottle 7 on page 6, much as a tap would
// but without reset or sound. Its caller provides both.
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
    // Tool 3 keeps its own anchor, so it gets none of the lift the others gain from the lower one;
    // a move of 35 design units raises it instead.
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
    // Body and cap are separate sprites and must get the same rotation and anchor, or the bottle
    // would come apart as it wiggles.
    for (ve::Sprite* s : {ColorBottles[bottle], ColorBottleCaps[bottle]}) {
        s->setRotation(0);
        s->setAnchorPoint(ve::Vec2(0.5f, 0.3f));
    }
    ColorShadows[bottle]->setVisible(false);
    Check_Shadow();
}

// ---------------------------------------------------------------- default hair

ve::Texture* HairSalon::styleTexture(int style) {
    // An unknown style gives null, and callers then keep the strand's present texture.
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
            // The row's length is a factor on the height scale, with 1 used for zero or less. In
            // an upright window 2048 high, length 0.5 gives 2048 * 0.5 / 1024 = 1.0.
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
    // Textures follow the styles, so this runs after the rows are applied. Without a table the
    // strands would keep the style they were made with.
    for (int i = 0; i < frontCount(); ++i)
        if (ve::Texture* t = styleTexture(isFrontHairStraight[i])) FrontHair[i]->setTexture(t);
    for (int j = 0; j < backCount(); ++j)
        if (ve::Texture* t = styleTexture(isBackHairStraight[j])) BackHair[j]->setTexture(t);
    // Must come last, so that the recorded angles are those of the default hair.
    SetPreviousRotation();
}

void HairSalon::SetPreviousRotation() {
    for (int i = 0; i < frontCount(); ++i) PreviousRotationFront[i] = FrontHair[i]->getRotation();
    for (int j = 0; j < backCount(); ++j) PreviousRotationBack[j] = BackHair[j]->getRotation();
}

// ---------------------------------------------------------------- face and hint

void HairSalon::Random_Animation(float) {
    // Out of ten equal chances three go to the moods, one each, and seven to the eye animation.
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

// Swaps brows and lips at once and books the way back 1 s later. The tag lets a new mood cancel
// the booked return of the last one, which would otherwise cut the new mood short.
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
    // The tiny first move jumps the hand to its start. Blink and glide take about 1.8 s, so a run
    // is over before the next 6 s tick, and the closing Hide leaves no hand on screen.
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

// Called four times a second by the burst's own action. Removing with cleanup also ends that
// action, so it does not go on for a node that has left.
void HairSalon::sweepBurst(ve::Node* burst) {
    auto* system = static_cast<ve::ParticleSystem*>(burst);
    if (system->isDone()) removeChild(burst, true);
}
