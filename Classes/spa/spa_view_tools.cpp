/*
 * Follows one finger from touch to lift and turns it into the pick-up, drag and put-down of a spa
 * tool, with helpers for eyes, drops, voices and sparkles. pickUp stores the chosen tool,
 * onTouchesMoved hands each move to that tool's handler, and putDown returns the tool to its panel
 * and clears the state of the hold before completionCheck runs. A handler that finishes its job
 * sets the tool to none, after which putDown does just its common part. Tools on the face are
 * shown and hidden by scale, which putDown reads before shrinking them.
 */
#include "spa/spa_view_shared.h"

using namespace spa_shared;

// ---------------------------------------------------------------- helpers

bool spa_view::linerBlinks() const {
    // A true result also means eyeLiner is not null, so callers use it without a check of their
    // own. Girls 1 and 3 are left out.
    return eyeLiner && (spaCharacter == 2 || spaCharacter == 4 || spaCharacter == 5 || spaCharacter == 6);
}

// Moves a node aside instead of hiding it. Parking an eye zone is how cucumberMove stops a covered
// eye from taking the second slice.
void spa_view::park(ve::Node* n) const {
    if (n) n->setPosition(kParkX, kParkY);
}

// Stops the actions for good, so openEyes(true) has nothing to resume afterwards. putDown calls
// eye_blink_ex when a mask brush is dropped before its mask was started. The eyes are left open.
void spa_view::stopEyes() {
    if (body) {
        body->setPosition(D(384, 509));
        body->stopAllActions();
    }
    if (eyesClosed) eyesClosed->stopAllActions();
    if (eyesOpenLashes) eyesOpenLashes->stopAllActions();
    if (linerBlinks()) {
        eyeLiner->stopAllActions();
        eyeLiner->setVisible(true);
    }
    if (eyesClosed) eyesClosed->setVisible(false);
    if (eyesOpenLashes) eyesOpenLashes->setVisible(true);
}

// Resuming belongs to closeEyes(true), which paused the actions. After closeEyes(false) they are
// gone, and only the visibility changes here.
void spa_view::openEyes(bool resumeActions) {
    for (ve::Node* n : {static_cast<ve::Node*>(eyesClosed), static_cast<ve::Node*>(eyesOpenLashes)}) {
        if (!n) continue;
        n->setVisible(n == eyesOpenLashes);
        if (resumeActions) n->resume();
    }
    if (linerBlinks()) {
        if (resumeActions) eyeLiner->resume();
        eyeLiner->setVisible(true);
    }
}

void spa_view::closeEyes(bool pauseActions) {
    auto halt = [pauseActions](ve::Node* n) {
        if (!n) return;
        if (pauseActions) n->pause();
        else n->stopAllActions();
    };
    if (eyesClosed) eyesClosed->setVisible(true);
    if (eyesOpenLashes) eyesOpenLashes->setVisible(false);
    halt(eyesClosed);
    halt(eyesOpenLashes);
    if (linerBlinks()) {
        halt(eyeLiner);
        eyeLiner->setVisible(false);
    }
}

void spa_view::layToolDown(ve::Sprite* onFace, Vec2 place, ve::Sprite* panelTool) {
    if (onFace) {
        onFace->setPosition(D(place));
        onFace->setScale(0);
    }
    scale1(panelTool);
}

// A tool in use has an x scale of POSX and a laid-down one 0, so half of POSX separates them. A
// tool that was picked up but not dragged does not bring the panel up.
void spa_view::showPanelIfOnFace(ve::Node* onFace) {
    if (onFace && settingPanel && onFace->getScaleX() > 0.5f * POSX) settingPanel->ShowSettingPanel();
}

void spa_view::sparkleAt(Vec2 p, int z) {
    if (ve::ParticleSystem* burst = ve::ParticleSystem::create(kEventBurst)) {
        scale1(burst);
        burst->setPosition(p);
        addChild(burst, z);
    }
}

// The latch outlives the hold, as putDown does not clear it. voiceId keeps the latest voice so
// that it can be stopped later.
void spa_view::playVoiceOnce(Voice v, const char* file) {
    if (voiceOnce[v]) return;
    voiceOnce[v] = 1;
    voiceId = audio()->playEffect(file);
}

// A drop at scale 0 counts as wiped, and so does a missing one; with no drops at all the answer is
// true.
bool spa_view::allDropsWiped() const {
    for (ve::Sprite* d : drops)
        if (d && d->getScaleX() > 0) return false;
    return true;
}

// The actions are stopped as well, since a drop's running cycle could otherwise go on changing it
// after the scale is set to 0.
void spa_view::hideDrops() {
    for (ve::Sprite* d : drops) {
        if (!d) continue;
        d->setScale(0);
        d->stopAllActions();
    }
}

// ---------------------------------------------------------------- touch frame

ve::Vec2 spa_view::touchPointOf(ve::Touch* t, bool raised) const {
    // The raise is added before the conversion to this layer's space. The touch start asks for it
    // and the moves do not, so the pick test looks 100 units above the finger.
    Vec2 gl = ve::Director::getInstance()->convertToGL(t->getLocationInView());
    if (raised) gl.y += 100;
    return convertToNodeSpace(gl);
}

// Null when the set does not hold the followed finger, which makes the move and end events of
// other fingers do nothing.
ve::Touch* spa_view::followed(const ve::TouchSet& touches) const {
    for (ve::Touch* t : touches)
        if (t->getId() == followedTouch) return t;
    return nullptr;
}

void spa_view::onTouchesBegan(const ve::TouchSet& touches, ve::Event*) {
    // One finger at a time: a second one would take over the held tool and lose its put-down.
    if (followedTouch != -1 || touches.empty()) return;
    ve::Touch* t = touches.front();
    followedTouch = t->getId();
    touch = touchBegan = touchPointOf(t, true);
    pickUp();
}

void spa_view::onTouchesMoved(const ve::TouchSet& touches, ve::Event*) {
    ve::Touch* t = followed(touches);
    if (!t) return;
    touch = touchPointOf(t, false);
    // touchBegan was raised by 100 and touch is not, so the height difference starts near -100.
    // With POSX and POSY at 1 and an unscaled layer at the origin, a finger landing at (400, 200)
    // gives touchBegan (400, 300); a move to (405, 210) differs by 5 and -90, so the drag starts.
    // The flag then stays set until putDown.
    if (touch.y - touchBegan.y < 80 * POSY && std::fabs(touch.x - touchBegan.x) < 100 * POSX) dragStarted = true;
    switch (tool) {
    case kDirtyMaskBrush: creamMove(0); break;
    case kFaceMaskBrush: creamMove(1); break;
    case kTowelP1:
    case kTowelP2:
    case kTowelP4:
    case kTowelP5: towelMove(tool); break;
    case kShowerP1:
    case kShowerP2:
    case kShowerP5: showerMove(tool); break;
    case kPimpleRemover: pimpleMove(); break;
    case kDarkCircleRemover: darkCircleMove(); break;
    case kTweezer: tweezerMove(); break;
    case kSteamer: steamMove(); break;
    case kCucumberLeft:
    case kCucumberRight: cucumberMove(tool); break;
    default: break;
    }
}

void spa_view::onTouchesEnded(const ve::TouchSet& touches, ve::Event*) {
    if (!followed(touches)) return;
    // A value of -1 means no finger is followed, so the next touch can be taken. completionCheck
    // comes after putDown and so finds the tool already laid down.
    followedTouch = -1;
    putDown();
    completionCheck();
}

// A cancelled drag is put down like a lifted one, or its tool would stay stuck in the hand.
void spa_view::onTouchesCancelled(const ve::TouchSet& touches, ve::Event* event) { onTouchesEnded(touches, event); }

// True on the first call of a hold; putDown clears the latch. steamMove and tweezerMove use the
// result to do their first-move steps once.
bool spa_view::playPickSound() {
    if (pickSoundPlayed) return false;
    pickSoundPlayed = 1;
    audio()->playEffect(kTapSound);
    return true;
}

// Tests the tools of the current page in a fixed order and takes the first whose box holds the
// raised touch point, so the earlier test wins where two boxes overlap.
void spa_view::pickUp() {
    auto hit = [this](ve::Sprite* s, int pg) {
        return s && Which_Page == pg && s->getBoundingBox().containsPoint(touch);
    };
    // Towels must also be above opacity 150: steam_complete sets the page-4 towel to 255, which
    // passes, and cucumberMove sets the page-5 towel to 150, which does not.
    auto usable = [&hit](ve::Sprite* s, int pg) { return hit(s, pg) && s->getOpacity() > 150; };
    bool picked = true;
    if (hit(dirtyMaskJar, 1)) {
        prepareDirtyMaskBrush();
    } else if (usable(towelP1, 1)) {
        tool = kTowelP1;
        brush_1 = brush_2 = 0;
    } else if (hit(showerP1, 1)) {
        tool = kShowerP1;
    } else if (hit(faceMaskBrush, 2)) {
        prepareFaceMaskBrush();
    } else if (usable(towelP2, 2)) {
        tool = kTowelP2;
        brush_1 = brush_2 = 0;
    } else if (hit(showerP2, 2)) {
        tool = kShowerP2;
        washSparkleShownP2 = false;
    } else if (hit(pimpleRemover, 3)) {
        tool = kPimpleRemover;
    } else if (hit(darkCircleRemover, 3)) {
        tool = kDarkCircleRemover;
    } else if (hit(tweezer, 3)) {
        tool = kTweezer;
    } else if (hit(steamer, 4)) {
        tool = kSteamer;
    } else if (usable(towelP4, 4)) {
        tool = kTowelP4;
    } else if (hit(cucumberLeft, 5)) {
        tool = kCucumberLeft;
    } else if (hit(cucumberRight, 5)) {
        tool = kCucumberRight;
    } else if (usable(towelP5, 5)) {
        tool = kTowelP5;
    } else if (hit(showerP5, 5)) {
        tool = kShowerP5;
    } else {
        picked = false;
    }
    // Off from the pick-up on, or the first move would scroll the panel from under the tool and
    // leave its icons off their pick boxes; the panel's own touch end switches it on again.
    if (picked && pages) pages->SetTouchOff(true);
}

void spa_view::prepareDirtyMaskBrush() {
    // A brush_1 of 255 makes this pick-up clear the mask layers and begin again from 0.
    if (brush_1 == 255) {
        for (ve::Sprite* m : mask1Layers)
            if (m) m->setOpacity(0);
        brush_1 = 0;
    }
    if (!maskPromptScheduled) {
        maskPromptScheduled = true;
        scheduleOnce(&spa_view::random_tool1_vocal, 0.1f);
    }
    // Needed on each pick-up, since putDown parks the texture and the first layer when the mask
    // was not started.
    if (paintTexture) paintTexture->setPosition(D(384, 512));
    if (mask1Layers[0]) mask1Layers[0]->setPosition(D(kGirls[spaCharacter - 1].dirtyMask));
    stopEyes();
    tool = kDirtyMaskBrush;
    if (mask1Layers[1]) mask1Layers[1]->setOpacity(0);
    // Tag 1 on the brush limits this block to the first pick-up while the tag stands, so later
    // ones do not reset the layer and painting can go on where it was left.
    if (dirtyMaskBrush && dirtyMaskBrush->getTag() != 1) {
        dirtyMaskBrush->setTag(1);
        prevBrushPoint = touch + D(-60, 150);
        if (ve::Sprite* m = mask1Layers[0]) {
            m->setLocalZOrder(15);
            m->setOpacity(0);
            m->setTexture(ve::TextureCache::getInstance()->addImage(fmt("Spaview_Character%d_Face_Mask1.png", spaCharacter)));
        }
    }
}

// Works like prepareDirtyMaskBrush with its own layers and brush_2. A brush_2 of 255 also marks
// the face dirt as removed and lets the page-2 wash sparkle show again.
void spa_view::prepareFaceMaskBrush() {
    if (paintTexture) paintTexture->setPosition(D(384, 512));
    if (brush_2 == 255) {
        faceDirtRemoved = true;
        washSparkleShownP2 = false;
        for (ve::Sprite* m : mask2Layers)
            if (m) m->setOpacity(0);
        mask2Painted = 1;
        brush_2 = 0;
    }
    if (mask2Layers[0]) mask2Layers[0]->setPosition(D(kGirls[spaCharacter - 1].faceMask));
    stopEyes();
    tool = kFaceMaskBrush;
    if (faceMaskBox && faceMaskBox->getTag() != 1) {
        prevBrushPoint = touch + D(-60, 150);
        if (faceMaskBrush) faceMaskBrush->setTag(1);
        for (ve::Sprite* m : mask2Layers)
            if (m) m->setLocalZOrder(15);
        if (ve::Sprite* m = mask2Layers[0]) {
            m->setOpacity(0);
            m->setTexture(ve::TextureCache::getInstance()->addImage(fmt("Spaview_Character%d_Face_Mask2.png", spaCharacter)));
        }
    }
}

void spa_view::putDown() {
    // These resets run on each lift, also when a finished job has already set the tool to none;
    // the switch below then leaves by its default case.
    park(eraser);
    prevBrushPoint = Vec2(0, 0);
    pickSoundPlayed = 0;
    if (steamParticle) steamParticle->stopSystem();
    if (showerWater) showerWater->stopSystem();
    dragStarted = false;

    auto showPanel = [this] {
        if (settingPanel) settingPanel->ShowSettingPanel();
    };
    auto towelBack = [this](ve::Sprite* panelTowel, Vec2 rest) {
        scale0(faceTowel);
        if (faceTowel) faceTowel->setPosition(D(rest));
        scale1(panelTowel);
    };
    auto showerBack = [this](ve::Sprite* panelShower) {
        if (faceShower) {
            faceShower->setPosition(D(690, -140));
            faceShower->setScale(0);
        }
        scale1(panelShower);
    };
    auto reopenAfterShower = [this] {
        if (eyesClosed) eyesClosed->setVisible(false);
        if (eyesOpenLashes) eyesOpenLashes->setVisible(true);
        if (linerBlinks()) eyeLiner->setVisible(true);
        eye_blink_ex();
    };
    // The first drop stands for the whole set.
    auto dropsRun = [this] { return drops[0] && drops[0]->getScaleX() > 0.5f * POSX; };
    // Both ends are included. Markers 0 to 6 belong to the pimples, 7 and 8 to the dark circles, 9
    // and 10 to the brows, 11 and 12 to the eyes.
    auto hideMarkers = [this](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i <= to; ++i)
            if (hintMarkers[i]) hintMarkers[i]->setVisible(false);
    };
    // Reached by a slice that found no eye, as a placed one has already cleared the tool. The eyes
    // stay shut if the other slice lies on one.
    auto sliceBack = [this, &hideMarkers](ve::Sprite* onFace, ve::Sprite* plate, Vec2 rest) {
        showPanelIfOnFace(onFace);
        scale1(plate);
        if (onFace) {
            onFace->setScale(0);
            onFace->setPosition(D(rest));
            onFace->setLocalZOrder(100);
        }
        hideMarkers(11, 12);
        // A page change and the page-4 towel take the slices off without clearing cucumberOnEye:
        // the eyes open whenever no slice lies on them.
        if (cucumbersPlaced == 0) openEyes(true);
    };

    switch (tool) {
    case kDirtyMaskBrush:
        park(eraser);
        // The mask was not started, so the texture and layer are moved away, and the blink that
        // stopEyes ended at pick-up is started again.
        if (!mask1Started) {
            park(paintTexture);
            park(mask1Layers[0]);
            for (ve::Sprite* m : mask1Layers)
                if (m) m->setOpacity(0);
            eye_blink_ex();
        }
        // The face mask brush shares this flag, so the first put-down of either brush shows the
        // panel and later ones do not while it stands.
        if (!panelShownOnDrop) {
            showPanel();
            panelShownOnDrop = 1;
        }
        if (dirtyMaskBrush) dirtyMaskBrush->setPosition(D(207, 207));
        break;
    case kTowelP1:
        soundLatch[kLatchTowelP1] = false;
        audio()->stopEffect(towelSoundId);
        showPanelIfOnFace(faceTowel);
        towelBack(towelP1, {431, 140});
        break;
    case kShowerP1:
        reopenAfterShower();
        audio()->stopEffect(showerSoundId);
        soundLatch[kLatchShowerP1] = false;
        showPanelIfOnFace(faceShower);
        // The wipe reminder is scheduled once while its flag stands, and only if drops are showing
        // when the shower is let go.
        if (showerOnFaceP1 && !wipeVoiceScheduledP1 && dropsRun()) {
            wipeVoiceScheduledP1 = true;
            scheduleOnce(&spa_view::wipe_towel, 1.0f);
        }
        showerBack(showerP1);
        break;
    case kFaceMaskBrush:
        if (!panelShownOnDrop) {
            panelShownOnDrop = 1;
            showPanel();
        }
        audio()->stopEffect(maskSoundId);
        if (!mask2Started) {
            park(paintTexture);
            park(mask2Layers[0]);
            eye_blink_ex();
        }
        if (faceMaskBrush) faceMaskBrush->setPosition(D(138, 204));
        break;
    case kTowelP2:
        showPanelIfOnFace(faceTowel);
        audio()->stopEffect(towelSoundId);
        towelBack(towelP2, {431, 140});
        break;
    case kShowerP2:
        audio()->stopEffect(showerSoundIdP2);
        soundLatch[kLatchShowerP2] = false;
        reopenAfterShower();
        showPanelIfOnFace(faceShower);
        if (showerOnFaceP2 && !wipeVoiceScheduledP2 && dropsRun()) {
            wipeVoiceScheduledP2 = true;
            scheduleOnce(&spa_view::wipe_towel, 1.0f);
        }
        showerBack(showerP2);
        break;
    case kPimpleRemover:
        // The order matters here and in the cases like it: layToolDown sets the scale to 0, and
        // the panel would not come back if that were done first.
        showPanelIfOnFace(pimpleRemoverOnFace);
        layToolDown(pimpleRemoverOnFace, {160, 180}, pimpleRemover);
        hideMarkers(0, 6);
        break;
    case kDarkCircleRemover:
        showPanelIfOnFace(darkCircleRemoverOnFace);
        layToolDown(darkCircleRemoverOnFace, {385, 157}, darkCircleRemover);
        hideMarkers(7, 8);
        break;
    case kTweezer:
        showPanelIfOnFace(tweezerOnFace);
        if (tweezerOnFace) tweezerOnFace->stopAllActions();
        layToolDown(tweezerOnFace, {630, 157}, tweezer);
        hideMarkers(9, 10);
        break;
    case kSteamer:
        showPanelIfOnFace(steamOnFace);
        // Steaming has to be done in one hold: lifting after 59 counted moves loses them all.
        steamCount = 0;
        layToolDown(steamOnFace, {180, 226}, steamer);
        if (steamParticle) steamParticle->setPosition(D(100, -1000));
        break;
    case kTowelP4:
        soundLatch[kLatchTowelP4] = false;
        showPanelIfOnFace(faceTowel);
        // A callback still pending would otherwise fire after the towel has been laid down.
        unschedule(&spa_view::towel3_sfx);
        audio()->stopEffect(towelSoundId);
        towelBack(towelP4, {431, 140});
        break;
    case kCucumberLeft:
        sliceBack(cucumberOnFaceLeft, cucumberLeft, {572, 180});
        break;
    case kCucumberRight:
        sliceBack(cucumberOnFaceRight, cucumberRight, {656, 180});
        break;
    case kTowelP5:
        showPanelIfOnFace(faceTowel);
        unschedule(&spa_view::towel4_sfx);
        soundLatch[kLatchTowelP5] = false;
        audio()->stopEffect(voiceId);
        towelBack(towelP5, {428, 167});
        break;
    case kShowerP5:
        // Reopen whenever no slice lies on the eyes: the towel and a page change take them off too.
        if (cucumbersPlaced == 0) openEyes(true);
        showPanelIfOnFace(faceShower);
        audio()->stopEffect(showerSoundId);
        soundLatch[kLatchShowerP5] = false;
        showerBack(showerP5);
        audio()->stopEffect(voiceId);
        break;
    default:
        return;
    }
    tool = kNoTool;
}
