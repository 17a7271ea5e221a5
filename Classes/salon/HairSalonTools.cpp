/*
 * Turns a finger's drag into tool work on the hair strands. A touch start records where the stroke
 * begins, each move of enough distance runs the tools whose flags are set, and the touch end stops
 * the strands' animations and then either handles a tap or parks the tool effects. The tools pass
 * results to each other through the strand sprites themselves: scale, rotation, visibility,
 * texture and colour, plus a style number per strand. Washing also adds bubbles and drops, kept
 * both in a batch node and in a list, which the towel later wipes away. Cut strands drop out of
 * combing, drying and styling until the hair oil regrows them.
 */
#include "salon/HairSalonShared.h"

using namespace salon_shared;

// ---------------------------------------------------------------- touches

ve::Vec2 HairSalon::touchPointOf(const ve::Touch* touch) const {
    ve::Vec2 gl = ve::Director::getInstance()->convertToGL(touch->getLocationInView());
    // The strands are children of the layer, so their positions and this point can be compared and
    // assigned without further conversion.
    return convertToNodeSpace(gl);
}

// Moves the point into the strand's own unscaled space, so rotation and scale are taken into
// account: 60 units along a strand drawn at half scale becomes 120, inside an image 200 high. The
// whole rectangle counts, and so does a hidden strand, so callers test visibility themselves.
bool HairSalon::strandHit(const ve::Node* strand, ve::Vec2 p) {
    ve::Vec2 local = strand->parentToNodeTransform().apply(p);
    const ve::Size& s = strand->getContentSize();
    return ve::Rect(0, 0, s.width, s.height).containsPoint(local);
}

void HairSalon::onTouchesBegan(const ve::TouchSet& touches, ve::Event*) {
    if (touches.empty()) return;
    ve::Vec2 p = touchPointOf(touches.front());
    // Fixed for the whole drag: strokeAngle measures from here, while lastTouchPoint moves on with
    // each accepted move.
    touchBeganPoint = p;
    lastTouchPoint = p;
    if (isMultiLanguagePopupOpen) return;
    if (isDryer) dryerFlutter();
    if (isComb) toolTip->setPosition(p);
}

// Gives each strand that is not a stub an endless two-frame loop matching its style. A style
// outside 1 to 3 falls back to 1, because flutterFrames_ has rows for those three only; style 2
// reads row 1.
void HairSalon::dryerFlutter() {
    auto flutter = [this](ve::Sprite* strand, int style) {
        if (!notStub(strand)) return;
        int s = (style >= 1 && style <= 3) ? style : 1;
        // A separate delay of 0.05 to 0.2 seconds per strand keeps the hair from flapping in step.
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
    // The distance is taken from the last accepted point, so slow drags add up: three steps of 4
    // units in one direction reach 12, and the third one runs the tool.
    if (lastTouchPoint.distance(p) < 10.0f) return;
    lastTouchPoint = p;

    struct Row {
        bool HairSalon::*flag;
        void (HairSalon::*method)(ve::Vec2);
        const char* sound;
        bool loop;
    };
    // One row per tool flag, so a new tool needs its flag, method and sound here to react to
    // drags. The razor is the one row whose sound does not loop.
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
    // There is no break, so every row whose flag is set runs, in table order.
    for (const Row& row : kDispatch) {
        if (!(this->*row.flag)) continue;
        if (row.flag == &HairSalon::isDryer) {
            dryerAir->setPosition(p);
            // The air takes the rotation front strand 1 had before this move, since BlowerMethod
            // turns the strands only afterwards.
            if (FrontHair[1]) dryerAir->setRotation(FrontHair[1]->getRotation());
        }
        (this->*row.method)(p);
        isToolWorking = true;
        // Starts the sound once per drag; dragEnd arms it again. Without this flag each accepted
        // move would start another loop on top of the last.
        if (loopSoundArmed) {
            audio()->playEffect(row.sound, row.loop);
            loopSoundArmed = false;
        }
    }
    if (isToolWorking) {
        hintEnabled = false;
        // Stopping the hand's actions comes before parking it, so that no running movement can
        // pull it back from there.
        hintHand->stopAllActions();
        hintHand->setPosition(kHintParking);
        hintHand->setVisible(false);
    }
}

void HairSalon::onTouchesEnded(const ve::TouchSet& touches, ve::Event*) {
    if (touches.empty()) return;
    ve::Vec2 p = touchPointOf(touches.front());
    if (isMultiLanguagePopupOpen) return;
    // Ends the loops from dryerFlutter, which would otherwise go on after the finger lifts.
    for (int j = 0; j < backCount(); ++j) BackHair[j]->stopAllActions();
    for (int i = 0; i < frontCount(); ++i) FrontHair[i]->stopAllActions();
    // When tryTaps returns true, dragEnd is not run for this touch.
    if (tryTaps(p)) return;
    dragEnd();
}

// Parks the effects of all tools whichever was in use, so the caller need not know. The tool tip
// is left to dragEnd.
void HairSalon::parkToolEffects() {
    shampooHand->setPosition(kHandParking);
    towelOnHead->setPosition(kTowelParking);
    showerHead->setPosition(kShowerHeadParking);
    showerWater->setPosition(kShowerWaterParking);
    dryerAir->setPosition(kDryerParking);
    magicParticle->setPosition(kMagicParking);
}

void HairSalon::dragEnd() {
    parkToolEffects();
    isToolWorking = false;
    loopSoundArmed = true;
    // The looping tool sounds have no end of their own, so they must be stopped here.
    audio()->stopAllEffects();
    toolTip->setScale(designScale);
    toolTip->setPosition(kToolTipParking);
}

// ---------------------------------------------------------------- comb, hair oil, dryer

float HairSalon::strokeAngle(ve::Vec2 p) const {
    float dx = p.x - touchBeganPoint.x;
    float dy = p.y - touchBeganPoint.y;
    // With dx as the first argument the angle runs clockwise from straight up, the same sense as a
    // sprite's rotation: a drag to the right gives 90, up 0, left -90. No movement gives 0.
    return float(std::atan2(double(dx), double(dy)) * double(57.29578f));
}

// Turns the strand by the difference between the stroke angle and its recorded value: rotation 20,
// record 30 and stroke 45 give 35. The record arrays have 300 entries against 500 strand slots, so
// k must stay below 300.
void HairSalon::strokeTurn(ve::Sprite* strand, int k, bool front, float s) {
    float previous = front ? PreviousRotationFront[k] : PreviousRotationBack[k];
    strand->setRotation(strand->getRotation() + (s - previous));
    // Runs after every single turn, before the sweep reads the record of the next strand.
    SetPreviousRotation();
}

void HairSalon::strokeStrandsUnder(ve::Vec2 p) {
    for (int i = 0; i < frontCount(); ++i) {
        ve::Sprite* s = FrontHair[i];
        // strandHit also accepts strands hidden by the razor, hence the visibility test; stubs
        // left by the trimmer are passed over too.
        if (strandHit(s, p) && s->isVisible() && notStub(s)) strokeTurn(s, i, true, strokeAngle(p));
    }
    for (int j = 0; j < backCount(); ++j) {
        ve::Sprite* s = BackHair[j];
        if (strandHit(s, p) && s->isVisible() && notStub(s)) strokeTurn(s, j, false, strokeAngle(p));
    }
}

void HairSalon::CombMethod(ve::Vec2 p) {
    toolTip->setPosition(p);
    strokeStrandsUnder(p);
}

void HairSalon::HairOilMethod(ve::Vec2 p) {
    magicParticle->setPosition(p);
    toolTip->setPosition(p);
    ve::Rect tip = toolTip->getBoundingBox();
    auto regrow = [&](ve::Sprite* s) {
        // A strand cut very short is hard to touch, so having its anchor point inside the tool
        // tip's box is enough as well.
        if (!strandHit(s, p) && !tip.containsPoint(s->getPosition())) return;
        // Growth stops once the length reaches designScale. Each pass adds a tenth of it, so a
        // front stub at 0.04 needs ten passes and ends at about 1.04.
        if (!(s->getScaleY() < designScale)) return;
        // Restores the width that the trimmer shrank, so that notStub accepts the strand again;
        // setVisible below undoes the razor.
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
        // atan2f counts counter-clockwise and sprite rotation clockwise, so the angle is negated.
        // With the 270 added, a strand points away from the dryer: a touch directly above its
        // anchor gives 90, then -90 + 270 = 180, hanging down.
        float a = atan2f(d.y, d.x) * 57.29578f;
        s->setRotation(changingAngleAccordingToCoordinateSystem(q, p, -a));
    };
    const float reach = 1800 * POSY;
    for (int i = 0; i < frontCount(); ++i) {
        ve::Sprite* s = FrontHair[i];
        ve::Vec2 q = s->getPosition();
        turn(s, q);
        // The nearer a front strand is to the dryer, the higher it is drawn: with POSY at 1, a
        // distance of 300 gives z 1500. Below 1 the old order stays. Back strands only turn and
        // keep their order.
        float z = reach - q.distance(p);
        if (z >= 1.0f) reorderChild(s, truncInt(z));
        VE_LOG("%0.2f", z);
    }
    for (int j = 0; j < backCount(); ++j) turn(BackHair[j], BackHair[j]->getPosition());
}

// ---------------------------------------------------------------- washing

void HairSalon::Shampoo_Method(ve::Vec2 p) {
    shampooHand->setPosition(p);
    // The first front strand under the finger ends the loop, so a move adds one bubble at most
    // however many strands overlap. Right of 600 * POSX it adds none.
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
            // From zero the bubble grows to 0.9, then swings between 0.7 and 0.9; its own two
            // durations keep it out of step with the others.
            bubble->runAction(ve::RepeatForever::create(ve::Sequence::create(
                ve::ScaleTo::create(d1, 0.9f * designScale), ve::ScaleTo::create(d2, 0.7f * designScale))));
            // Appending while the tag counter rises keeps the list in ascending tag order.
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
    // Goes straight down from the anchor, which fits because Shower_Method has just turned the
    // strand to 180. With the anchor at y 600, h 200 and u 0.25 the drop sits at 550.
    drop->setPosition(root.x, root.y - u * h);
    dropBatch->addChild(drop, 0, dropCounter);
    drop->setScale(0);
    double d1 = pulseDuration();
    double d2 = pulseDuration();
    float v = randomUnit();
    // Unlike a bubble the drop does not repeat: it settles at a random size between 0 and
    // designScale.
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

    // Must be read after the tip has been moved and doubled, as this box decides what the water
    // reaches.
    ve::Rect tip = toolTip->getBoundingBox();
    for (ve::Sprite* bubble : bubbles_) {
        if (bubble->getBoundingBox().intersectsRect(tip)) {
            RemoveChildBubble(bubble);
            // RemoveChildBubble erases from the list being walked, so the loop has to stop here;
            // one bubble goes per move.
            break;
        }
    }
    // Straightens down the first suitable strand only, so each move wets at most one front and one
    // back strand. Those already at 180 are skipped, which lets the next move reach the next
    // strand. About one in three leaves a drop.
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
    strokeStrandsUnder(p);
    ve::Rect towel = towelOnHead->getBoundingBox();
    // The hits are collected first because removing a bubble or drop changes the list being
    // walked.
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
    // The list holds plain pointers, so the entry goes before the batch lets go of the sprite.
    if (it != bubbles_.end()) bubbles_.erase(it);
    bubbleBatch->removeChild(node, true);
}

void HairSalon::RemoveChildDrop(ve::Node* node) {
    if (!node) return;
    auto it = std::find(drops_.begin(), drops_.end(), node);
    if (it != drops_.end()) drops_.erase(it);
    dropBatch->removeChild(node, true);
}

// Called as the last step of a cut piece's or colour puff's own sequence; both were added to the
// layer itself.
void HairSalon::RemoveChildSeq(ve::Node* node) { removeChild(node, false); }

// ---------------------------------------------------------------- cutting

void HairSalon::ParticleGenerator(ve::Sprite* strand, ve::Vec2 p, float factor) {
    ve::Sprite* piece = ve::Sprite::createWithTexture(strand->getTexture());
    if (!piece) return;
    piece->setPosition(p);
    piece->setScaleX(strand->getScaleX());
    // The piece gets the length being cut off: with designScale 1, a strand at 1.0 cut at factor
    // 0.6 drops a piece of 0.4.
    piece->setScaleY(strand->getScaleY() - factor * designScale);
    piece->setColor(strand->getColor());
    addChild(piece, strand->getLocalZOrder());
    piece->runAction(ve::FadeOut::create(0.5));
    piece->runAction(ve::MoveTo::create(0.5, ve::Vec2(p.x, p.y - 100 * POSY)));
    piece->runAction(ve::RotateTo::create(0.5, float(ve::Random::arc4random() % 360u)));
    // The delay equals the length of the fade, fall and spin, so the piece is removed just as it
    // has faded; change all four together.
    piece->runAction(ve::Sequence::create(ve::DelayTime::create(0.5), ve::CallFuncN::create(this, &HairSalon::RemoveChildSeq)));
}

void HairSalon::cutStep(ve::Sprite* s, bool front, ve::Vec2 p, Cutter tool) {
    // The length factor at which the strand would end at the finger: a distance of 150.7 becomes
    // 150, and over a height of 300 gives 0.5.
    float d = float(truncInt(s->getPosition().distance(p))) / s->getContentSize().height;
    // A strand can only get shorter here. Once it is down to 0.2 * POSY, or already ends before
    // the finger, the scissors do nothing more, while the trimmer leaves a stub and the razor
    // hides it.
    if (double(s->getScaleY()) > 0.2 * double(POSY) && s->getScaleY() > d * POSY) {
        // Has to come before the new length is set, since the piece is sized from the old one;
        // about half the cuts drop one.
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
        // For strands with a scale below designScale the razor compares boxes, using a tip
        // enlarged three times, instead of asking for an exact hit. The tip returns to normal size
        // before the next strand is visited.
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
    // Fetched once per move through the texture cache and shared by all strands hit.
    ve::Texture* tex = ve::TextureCache::getInstance()->addImage(image);
    for (int i = 0; i < frontCount(); ++i) {
        if (!takenByStyleTest(FrontHair[i], p)) continue;
        FrontHair[i]->setTexture(tex);
        // Must change together with the texture, because dryerFlutter picks its frames by this
        // number and would otherwise show the former style.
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
    // Each strand under the finger gets its own puff, drawn just above it and tinted with the new
    // colour. If a puff cannot be made, that strand is coloured all the same and the others still
    // follow.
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
        // Waits as long as the fade, 0.15 seconds, and then takes the puff off the layer.
        puff->runAction(
            ve::Sequence::create(ve::DelayTime::create(0.15), ve::CallFuncN::create(this, &HairSalon::RemoveChildSeq)));
    };
    for (int i = 0; i < frontCount(); ++i) spray(FrontHair[i]);
    for (int j = 0; j < backCount(); ++j) spray(BackHair[j]);
}
