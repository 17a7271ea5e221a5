/*
 * Turns drags of the mask brushes, the shower and the towel into the washing steps of the face.
 * creamMove raises a counter that doubles as mask opacity until completeMask ends the painting;
 * showerMove fades the mask through removeMask and then starts the water drops; towelMove wipes
 * them, and endTowelStep closes the step. The washDone fields link the steps: 0 lets a shower
 * start the drops, -1 blocks a second start, and painting or wiping sets 0 again. The move methods
 * choose by id but removeMask, drop_animation and shower_done by Which_Page, so the two have to
 * agree.
 */
#include "spa/spa_view_shared.h"

using namespace spa_shared;

// ---------------------------------------------------------------- mask creams

void spa_view::creamMove(int which) {
    if (!dragStarted) return;
    // A value of 1 selects the face mask, and anything else the dirt mask. The same number indexes
    // maskApplying, where washPage1 reads entry 0 and washPage2 entry 1.
    const bool face = which == 1;
    ve::Sprite* brush = face ? faceMaskBrush : dirtyMaskBrush;
    std::array<ve::Sprite*, 2>& layers = face ? mask2Layers : mask1Layers;
    // A reference to the member, so coverage adds up over several drags and completeMask can
    // change the value while this method is still running.
    int& counter = face ? brush_2 : brush_1;
    if (!brush || !layers[0] || !layers[1]) return;

    if (playPickSound()) {
        if (settingPanel) settingPanel->HideSettingPanel();
        brush->runAction(ve::Sequence::create(ve::ScaleTo::create(0.2, 1.1f * POSX, 1.1f * POSY),
                                              ve::ScaleTo::create(0.2, POSX, POSY)));
    }
    // The brush's box from before this move against the reach box under the mask.
    Vec2 m1 = layers[1]->getPosition();
    // Relative to the layer's position, the face box runs from 155 left to 100 right and from 200
    // below to 50 above; the other runs from 95 left to 160 right and from 215 below to 85 above.
    ve::Rect reach = face ? ve::Rect(m1.x - 155 * POSX, m1.y - 200 * POSY, 255 * POSX, 250 * POSY)
                          : ve::Rect(m1.x - 95 * POSX, m1.y - 215 * POSY, 255 * POSX, 300 * POSY);
    // Painting over the mask area again undoes the end of an earlier wash: the drops go, the towel
    // dims to 150, and washDone at 0 lets the shower start new drops.
    if (brush->getBoundingBox().intersectsRect(reach)) {
        (face ? washDoneP2 : washDoneP1) = 0;
        hideDrops();
        if (ve::Sprite* towel = face ? towelP2 : towelP1) towel->setOpacity(150);
    }
    if (panelShownOnDrop == 1) panelShownOnDrop = 0;
    if (pages) pages->SetTouchOff(true);
    brush->setPosition(touch + D(0, 180));
    if (face) brush->setLocalZOrder(21);
    // The same offset places brushTip and the stamps, so the painted trail and the coverage test
    // below follow one point.
    const Vec2 tipOffset = face ? D(40, 180) : D(-50, 140);
    if (brushTip) brushTip->setPosition(touch + tipOffset);

    if (paintTexture) {
        // The stamps have to be visited between begin and end to land in the texture.
        paintTexture->begin();
        brushPoint = touch + tipOffset;
        float d = prevBrushPoint.distance(brushPoint);
        // Shorter moves leave prevBrushPoint alone, so a very slow drag adds up until it is more
        // than one unit long and then gets its stamp.
        if (d > 1) {
            if (face && faceMaskBox) faceMaskBox->setTag(1);
            // A touch reported far outside the window must not stamp without end; no stroke a finger
            // on the screen draws is longer than the bound, so each of those keeps a stamp per unit.
            int n = truncInt(d);
            const int most = longestStroke();
            const bool spread = n > most;
            if (spread) n = most;
            if (eraser) {
                for (int i = 0; i < n; ++i) {
                    // With d = 12.6 there are 12 stamps, at 0, 1, 2 up to 11 units from the start.
                    // When the count was cut to the bound, dividing by n instead spreads the
                    // stamps evenly over the whole stroke.
                    float along = spread ? float(i) / float(n) : float(i) / d;
                    eraser->setPosition(prevBrushPoint + (brushPoint - prevBrushPoint) * along);
                    eraser->setRotation(float(ve::Random::lrand48() % 360));
                    paintTexture->visitNode(eraser);
                }
                // The loop stops short of the end point. prevBrushPoint takes it over, so a stroke
                // that continues from there stamps it with i = 0.
                eraser->setPosition(brushPoint);
            }
            prevBrushPoint = brushPoint;
        }
        paintTexture->end();
    }

    // Strokes beside the mask still paint into the texture, but they neither raise the counter nor
    // play the sound.
    if (!brushTip || !brushTip->getBoundingBox().intersectsRect(layers[0]->getBoundingBox())) return;
    maskApplying[std::size_t(which)] = true;
    Latch latch = face ? kLatchMask2 : kLatchMask;
    if (!soundLatch[latch]) {
        soundLatch[latch] = true;
        (face ? mask2SoundId : maskSoundId) = audio()->playEffect("mask.mp3");
        if (face) scheduleOnce(&spa_view::mask2_sfx, 1.0f);
        else scheduleOnce(&spa_view::mask_sfx, 1.07f);
    }
    // From 0, 245 counted moves bring the counter to 245, and the next one calls completeMask,
    // which sets it to 255. The opacity below is read after that, so the last move shows the mask
    // in full.
    if (counter > 244) completeMask(which);
    else ++counter;
    uint8_t o = uint8_t(std::clamp(counter, 0, 255));
    layers[1]->setOpacity(o);
    layers[0]->setOpacity(o);
    if (face) {
        layers[1]->setLocalZOrder(55);
        mask2Started = 1;
    } else {
        mask1Started = 1;
    }
}

// The longest stroke one move of a finger on the screen can draw, in layer units: the window as
// the layer sees it, its top raised as a touch that begins is, with room at both ends for the
// pick-up and tip offsets. A transform that cannot be inverted falls back to a fixed ceiling.
int spa_view::longestStroke() const {
    constexpr int kCeiling = 1 << 16;
    const ve::Size win = ve::Director::getInstance()->getWinSize();
    // Both corners go through the node's transform, so the result is in the same units as the
    // touch positions, whatever the layer's scale.
    const Vec2 a = convertToNodeSpace(Vec2(0, 0));
    const Vec2 b = convertToNodeSpace(Vec2(win.width, win.height + 100));
    // The 200 units added at each end cover the largest offset in creamMove, which is 180.
    const double w = std::fabs(double(b.x) - double(a.x)) + 2 * 200 * double(POSX);
    const double h = std::fabs(double(b.y) - double(a.y)) + 2 * 200 * double(POSY);
    const double len = std::sqrt(w * w + h * h);
    // An infinite or NaN length fails this comparison and gives the ceiling, so the conversion to
    // int only sees values that fit. The added 1 makes up for truncation: 1500.4 gives 1501.
    return len < kCeiling ? int(len) + 1 : kCeiling;
}

// Ends the painting for one mask: fills the counter, puts the brush back at its resting place and
// clears the tool. creamMove calls it from inside a move and then writes the full opacity to both
// layers itself.
void spa_view::completeMask(int which) {
    const bool face = which == 1;
    (face ? brush_2 : brush_1) = 255;
    if (settingPanel) settingPanel->ShowSettingPanel();
    // These flags become 1 in endTowelStep, not here, so the prompt follows each finished mask
    // until the page has been towelled once with its mask done.
    if ((face ? showerPleaseSaid_p2 : showerPleaseSaid_p1) == 0) scheduleOnce(&spa_view::shower_please_vocal, 1.0f);
    if (face) {
        mask2Done = 1;
        if (faceMaskBrush) faceMaskBrush->setPosition(D(138, 204));
    } else {
        mask1Done = 1;
        if (dirtyMaskBrush) dirtyMaskBrush->setPosition(D(207, 207));
    }
    tool = kNoTool;
    // drop_animation sets these flags once the dirt or dots are washed off, so repainting a clean
    // face gives no sparkle. mask2Painted is set only inside this branch, while mask1Painted is
    // set below in either case.
    if (!(face ? faceDotsRemoved : faceDirtRemoved)) {
        audio()->playEffect(kParticleSound);
        sparkleAt(D(400, 500), 9990);
        if (face) mask2Painted = 1;
    }
    std::array<ve::Sprite*, 2>& layers = face ? mask2Layers : mask1Layers;
    layers[1]->setOpacity(255);
    layers[1]->setLocalZOrder(face ? 55 : 50);
    if (face) layers[0]->setOpacity(255);
    else mask1Painted = 1;
}

// Rearms the fade that showerWashesMask disarms. removeMask schedules it after each step, which
// limits the fade to one step per rearming.
void spa_view::removeCan(float) {
    if (dirtyMaskBrush) dirtyMaskBrush->setTag(0);
    maskWashArmed = true;
}

// ---------------------------------------------------------------- showers

void spa_view::showerMove(int id) {
    if (!dragStarted || !faceShower) return;
    const bool p5 = id == kShowerP5;
    const Latch latch = id == kShowerP1 ? kLatchShowerP1 : id == kShowerP2 ? kLatchShowerP2 : kLatchShowerP5;
    // Page 2 keeps its own id for the looping sound; pages 1 and 5 share one.
    unsigned& soundId = id == kShowerP2 ? showerSoundIdP2 : showerSoundId;
    ve::Sprite* panelShower = id == kShowerP1 ? showerP1 : id == kShowerP2 ? showerP2 : showerP5;

    closeEyes(p5);
    // The clip loops, so without the latch each move would start another endless copy and
    // overwrite the id needed to stop the one before.
    auto startLoop = [&] {
        if (soundLatch[latch]) return;
        soundLatch[latch] = true;
        soundId = audio()->playEffect("shower.mp3", true);
    };
    if (!p5) startLoop();
    // On pages 1 and 2 a scale of 0 marks the first move after the shower was put away. scale1
    // below ends that state, so this test has to stay ahead of it. Page 5 asks playPickSound on
    // every move.
    if ((p5 || faceShower->getScaleX() <= 0) && playPickSound()) {
        if (showerWater) showerWater->resetSystem();
        if (p5 && settingPanel) settingPanel->HideSettingPanel();
    }
    if (!p5 && settingPanel) settingPanel->HideSettingPanel();
    if (pages) pages->SetTouchOff(true);
    // One flag serves both pages, so the voice line is scheduled once, not once per page.
    if (!p5 && !refreshVoiceScheduled) {
        refreshVoiceScheduled = true;
        scheduleOnce(&spa_view::shower_ref, 3.0f);
    }
    // Above this height the shower and its water stay where they last were, while the washing
    // below still runs.
    if (touch.y <= (670 + I5_Height) * POSY) {
        if (showerWater) showerWater->setPosition(touch + D(5, 280));
        faceShower->setPosition(touch + D(50, -400));
    }
    if (p5) {
        if (voiceOnce[kShowerPleaseSaidP5] == 0) {
            voiceOnce[kShowerPleaseSaidP5] = 1;
            voiceId = audio()->playEffect("shower please.mp3");
        }
        startLoop();
    }
    scale1(faceShower);
    scale0(panelShower);
    // Washing comes last because its hit test uses the shower's box, which is only right after the
    // move and scaling above.
    if (id == kShowerP1) washPage1();
    else if (id == kShowerP2) washPage2();
    else washPage5();
}

// Needs a non-null faceShower; showerMove checks that before any page washer runs.
bool spa_view::showerOverFace() const {
    return zoneMarkers[0] && faceShower->getBoundingBox().intersectsRect(zoneMarkers[0]->getBoundingBox());
}

// Fades the mask by one step while the shower is over the face, and returns true only if the drops
// may still be started. The fade goes on when washDone is -1; only the answer changes. onFace is
// set here but not cleared.
bool spa_view::showerWashesMask(bool& onFace, int washDone) {
    if (!showerOverFace()) return false;
    onFace = true;
    // Disarm before the call: removeMask schedules the rearming, so a burst of move events within
    // that delay costs the mask a single step.
    if (maskWashArmed) {
        maskWashArmed = false;
        removeMask();
    }
    return washDone == 0;
}

void spa_view::washPage1() {
    if (!showerWashesMask(showerOnFaceP1, washDoneP1)) return;
    // Read after the fade step above. A missing layer counts as fully washed.
    uint8_t left = mask1Layers[0] ? mask1Layers[0]->getOpacity() : 0;
    if (mask1Painted == 1 && left <= 4) {
        // Later moves would otherwise schedule the drops again and again. The towel sets this back
        // to 0 as soon as it wipes a drop.
        washDoneP1 = -1;
        scheduleOnce(&spa_view::drop_animation, 0.3f);
        // Both counters restart, so the next mask builds up from transparent instead of jumping to
        // its old opacity.
        brush_1 = brush_2 = 0;
        if (maskApplying[0] && !washSparkleShownP1) {
            washSparkleShownP1 = true;
            maskApplying[0] = false;
            sparkleAt(D(400, 500), 9990);
            audio()->playEffect(kParticleSound);
        }
        return;
    }
    // Without a finished mask the drops still start, 0.4 seconds later, but no sparkle is shown.
    if (left <= 4) {
        washDoneP1 = -1;
        scheduleOnce(&spa_view::drop_animation, 0.4f);
    }
}

void spa_view::washPage2() {
    if (!showerWashesMask(showerOnFaceP2, washDoneP2)) return;
    uint8_t l0 = mask2Layers[0] ? mask2Layers[0]->getOpacity() : 0;
    uint8_t l1 = mask2Layers[1] ? mask2Layers[1]->getOpacity() : 0;
    VE_LOG("value of mask_done[2]===%d", mask2Painted);
    VE_LOG("value of onface_whole_cream is->%d", int(l1));
    // With a finished mask only the upper layer decides; without one, both layers have to be
    // almost gone, as the test further down shows.
    if (mask2Painted == 1 && l1 <= 4) {
        washDoneP2 = -1;
        scheduleOnce(&spa_view::drop_animation, 1.0f);
        brush_1 = brush_2 = 0;
        VE_LOG("value of isParticleOnce1 is=%d", int(washSparkleShownP2));
        if (maskApplying[1] && !washSparkleShownP2) {
            VE_LOG("condition true");
            washSparkleShownP2 = true;
            maskApplying[1] = false;
            sparkleAt(D(400, 500), 9990);
            audio()->playEffect(kParticleSound);
        }
        return;
    }
    if (l0 <= 4 && l1 <= 4) {
        washDoneP2 = -1;
        scheduleOnce(&spa_view::drop_animation, 1.0f);
    }
}

// Slides a slice vertically to toY design units, then hides it by scale. The sprite stays in place
// as a node, so it can be shown again.
void spa_view::takeFaceSliceOff(ve::Sprite* slice, float toY, float time) {
    if (!slice) return;
    slice->runAction(ve::Sequence::create(ve::MoveTo::create(time, Vec2(slice->getPositionX(), toY * POSY)),
                                          ve::CallFunc::create([slice] { slice->setScale(0); })));
}

// Callers pass the slide time of takeFaceSliceOff as the delay, so the plate slice appears just as
// the face slice vanishes.
void spa_view::bringPlateSliceBack(ve::Sprite* slice, float delay) {
    if (!slice) return;
    slice->runAction(ve::Sequence::create(ve::DelayTime::create(delay), ve::CallFunc::create([slice] { scale1(slice); })));
}

// Page 5 has no mask to fade, so touching the face is enough to start the drops. The rest takes
// cucumber slices off: both at once when two are placed, or the one that was hit.
void spa_view::washPage5() {
    if (showerOverFace() && washDoneP5 == 0) {
        washDoneP5 = -1;
        scheduleOnce(&spa_view::drop_animation, 0.3f);
    }
    VE_LOG("cucumber_val : %d", cucumbersPlaced);
    auto meets = [](const ve::Rect& box, ve::Sprite* s) { return s && box.intersectsRect(s->getBoundingBox()); };
    // With a scale of 1 and a touch at (300, 400), this covers x from 230 to 380 and y from 400 to
    // 710.
    ve::Rect spray(touch.x - 70 * POSX, touch.y, 150 * POSX, 310 * POSY);
    if ((meets(spray, cucumberOnFaceRight) || meets(spray, cucumberOnFaceLeft)) && cucumbersPlaced == 2) {
        cucumberOnEye = false;
        // Zero here keeps the following moves out of this branch while the slices are still
        // sliding.
        cucumbersPlaced = 0;
        if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
        if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
        if (!cucumberWashStarted) {
            cucumberWashStarted = true;
            if (!cucumberWashSparkleShown) {
                cucumberWashSparkleShown = true;
                if (particles) particles->ResetParticle(false, D(386, 512), 0.7f);
            }
            cucumberPlacedFlag = false;
            takeFaceSliceOff(cucumberOnFaceRight, -100, 0.6f);
            takeFaceSliceOff(cucumberOnFaceLeft, -100, 0.6f);
            bringPlateSliceBack(cucumberLeft, 0.6f);
            bringPlateSliceBack(cucumberRight, 0.6f);
            // endTowelStep reads this flag to decide whether the page 5 towel earns its burst.
            if (!cucumberSparkleShown) {
                cucumberSparkleShown = true;
                if (particles) particles->ResetParticle(false, D(386, 512), 0.7f);
            }
        }
        if (!cucumberResetScheduled) {
            cucumberResetScheduled = true;
            scheduleOnce(&spa_view::cucumber_after_done, 1.2f);
        }
    } else if (cucumbersPlaced == 1) {
        // A single slice needs a closer hit: a box of 10 by 10 units, 300 above the touch. The
        // right slice is tested first and wins if both meet it.
        ve::Rect nozzle(touch.x, touch.y + 300 * POSY, 10 * POSX, 10 * POSY);
        ve::Sprite* onFace = nullptr;
        ve::Sprite* plate = nullptr;
        if (meets(nozzle, cucumberOnFaceRight)) onFace = cucumberOnFaceRight, plate = cucumberRight;
        else if (meets(nozzle, cucumberOnFaceLeft)) onFace = cucumberOnFaceLeft, plate = cucumberLeft;
        if (onFace) {
            cucumberPlacedFlag = false;
            cucumberOnEye = false;
            cucumbersPlaced = 0;
            takeFaceSliceOff(onFace, -100, 0.6f);
            bringPlateSliceBack(plate, 0.6f);
            if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
            if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
            if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
            if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
        }
    }
}

// One step of the fade, for the mask of the current page. On other pages it only schedules the
// rearming.
void spa_view::removeMask(float) {
    if (Which_Page == 1 || Which_Page == 2) {
        std::array<ve::Sprite*, 2>& layers = Which_Page == 1 ? mask1Layers : mask2Layers;
        if (layers[0] && layers[1]) {
            uint8_t o0 = layers[0]->getOpacity();
            // From 255 in steps of 5 the lower layer reaches 20, then 15, and the next call clears
            // both layers to 0. The page washers' limit of 4 is therefore first met at 0.
            if (o0 >= 20) {
                if (layers[1]->getOpacity() != 0) {
                    if (Which_Page == 1) {
                        // On page 1 the upper layer copies the lower one's new value; on page 2 it
                        // fades from its own opacity, and the dots fade with it.
                        layers[1]->setOpacity(lowered(o0, 5));
                    } else {
                        layers[1]->setOpacity(lowered(layers[1]->getOpacity(), 5));
                        // Stops at 0: washed dots must not come back.
                        if (faceDots) faceDots->setOpacity(lowered(faceDots->getOpacity(), 5));
                    }
                }
                layers[0]->setOpacity(lowered(o0, 5));
            } else {
                if (dirtyMaskBrush) dirtyMaskBrush->setTag(0);
                if (Which_Page == 2 && faceMaskBox) faceMaskBox->setTag(0);
                layers[0]->setOpacity(0);
                layers[1]->setOpacity(0);
                // Both masks are checked, whichever page is current, because they share one
                // paintTexture and parking it must wait until neither shows.
                bool gone = (!mask2Layers[1] || mask2Layers[1]->getOpacity() == 0) &&
                            (!mask1Layers[0] || mask1Layers[0]->getOpacity() == 0);
                if (gone) {
                    park(paintTexture);
                    if (!breathingRestarted) {
                        breathingRestarted = true;
                        eye_blink_ex();
                    }
                }
            }
        }
    }
    // Has to run on every path, or maskWashArmed would stay false and the fade would stop after
    // one step.
    scheduleOnce(&spa_view::removeCan, 0.01f);
}

void spa_view::drop_animation(float) {
    for (int k = 1; k <= 19; ++k) {
        ve::Sprite* d = drops[std::size_t(k - 1)];
        if (!d) continue;
        // Starting over without this would leave two endless loops moving and fading the same
        // drop.
        d->stopAllActions();
        d->setScale(1.3f * designScale);
        // dropStart counts from 1, while drops, kDropWait and kDropFade count from 0.
        Vec2 start = dropStart[std::size_t(k)];
        float wait = kDropWait[k - 1];
        std::vector<ve::FiniteTimeAction*> cycle;
        // A negative wait means that the cycle has no pause at all.
        if (wait >= 0) cycle.push_back(ve::DelayTime::create(wait));
        // MoveTo has a fixed target, so without this jump back the drop would stand still from its
        // second cycle on.
        cycle.push_back(ve::Place::create(start));
        cycle.push_back(ve::FadeIn::create(0.5));
        cycle.push_back(ve::MoveTo::create(1.0, start + D(0, -9)));
        cycle.push_back(ve::FadeOut::create(kDropFade[k - 1]));
        d->runAction(ve::RepeatForever::create(ve::Sequence::create(cycle)));
    }
    scheduleOnce(&spa_view::shower_done, 0.1f);
    // The dirt goes only if a finished mask was washed off on its own page. The flag then stops
    // the sparkle in completeMask and allows the burst in endTowelStep.
    if (mask1Painted == 1 && Which_Page == 1 && faceDirt) {
        faceDirt->setScale(0);
        park(faceDirt);
        faceDirtRemoved = true;
    }
    if (mask2Painted == 1 && Which_Page == 2 && faceDots) {
        faceDots->setScale(0);
        faceDotsRemoved = true;
    }
}

// Brings the towel of the current page to full opacity once the drops are running. The page is
// read when the callback fires, not when it was scheduled.
void spa_view::shower_done(float) {
    switch (Which_Page) {
    case 1:
        if (towelP1) towelP1->setOpacity(255);
        break;
    case 2:
        if (towelP2) towelP2->setOpacity(255);
        break;
    case 5:
        if (towelP5) towelP5->setOpacity(255);
        voiceId = audio()->playEffect("wipe the face please .mp3");
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- towels

void spa_view::towelMove(int id) {
    if (!dragStarted || !faceTowel) return;
    ve::Sprite* panelTowel = id == kTowelP1 ? towelP1 : id == kTowelP2 ? towelP2 : id == kTowelP4 ? towelP4 : towelP5;
    const Latch latch = id == kTowelP1 ? kLatchTowelP1
                        : id == kTowelP2 ? kLatchTowelP2
                        : id == kTowelP4 ? kLatchTowelP4
                                         : kLatchTowelP5;
    // Page 4 has no wash state to reset, so its pointer stays null.
    int* wash = id == kTowelP1 ? &washDoneP1 : id == kTowelP2 ? &washDoneP2 : id == kTowelP5 ? &washDoneP5 : nullptr;

    if (playPickSound()) {
        if (settingPanel) settingPanel->HideSettingPanel();
    } else if (id == kTowelP4 && settingPanel) {
        settingPanel->HideSettingPanel();
    }
    if (pages) pages->SetTouchOff(true);
    scale1(faceTowel);
    faceTowel->setPosition(touch);
    scale0(panelTowel);
    if (id == kTowelP5) towelRemovesCucumbers();

    ve::Rect towelBox = faceTowel->getBoundingBox();
    // The latch closes at the first drop hit, so one move starts at most one clip, and the
    // scheduled callback reopens it about a second later.
    for (ve::Sprite* d : drops) {
        if (!d || soundLatch[latch] || !towelBox.intersectsRect(d->getBoundingBox())) continue;
        soundLatch[latch] = true;
        towelSoundId = audio()->playEffect("towel.mp3");
        switch (id) {
        case kTowelP1: scheduleOnce(&spa_view::towel_sfx, 1.0f); break;
        case kTowelP2: scheduleOnce(&spa_view::towel2_sfx, 1.0f); break;
        case kTowelP4: scheduleOnce(&spa_view::towel3_sfx, 0.95f); break;
        default: scheduleOnce(&spa_view::towel4_sfx, 0.95f); break;
        }
    }
    for (ve::Sprite* d : drops) {
        // Wiping uses a smaller box than the sound does: 40 wide and 100 high, up and to the right
        // of the touch. The towel can therefore be heard before a drop disappears.
        ve::Rect wipeBox(touch.x, touch.y, 40 * POSX, 100 * POSY);
        if (!d || !wipeBox.intersectsRect(d->getBoundingBox())) continue;
        if (wash) *wash = 0;
        d->setScale(0);
        // Ends the endless cycle of the drop; drop_animation gives it scale and actions again.
        d->stopAllActions();
    }
    if (id == kTowelP4) {
        towelBox = faceTowel->getBoundingBox();
        if ((cucumberOnFaceLeft && towelBox.intersectsRect(cucumberOnFaceLeft->getBoundingBox())) ||
            (cucumberOnFaceRight && towelBox.intersectsRect(cucumberOnFaceRight->getBoundingBox())))
            scheduleOnce(&spa_view::cucumber_back, 0.3f);
    }
    // Checked after the wiping loop, so the move that takes the last drop also ends the step.
    if (allDropsWiped()) endTowelStep(id);
}

// Lets the page 5 towel push slices off the face. With two placed, touching either takes both;
// with one, only the slice that was touched goes.
void spa_view::towelRemovesCucumbers() {
    if (cucumbersPlaced != 0) {
        if (cucumberOnFaceLeft) cucumberOnFaceLeft->setLocalZOrder(99);
        if (cucumberOnFaceRight) cucumberOnFaceRight->setLocalZOrder(99);
        if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
        if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
    }
    ve::Rect reach(touch.x - 70 * POSX, touch.y, 150 * POSX, 210 * POSY);
    auto meets = [&reach](ve::Sprite* s) { return s && reach.intersectsRect(s->getBoundingBox()); };
    bool off = false;
    if (cucumbersPlaced == 1) {
        ve::Sprite* onFace = nullptr;
        ve::Sprite* plate = nullptr;
        // The scale test skips a slice that takeFaceSliceOff has already shrunk to 0, so the
        // remaining one can be chosen.
        if (meets(cucumberOnFaceRight) && cucumberOnFaceRight->getScaleX() > 0.5f * POSX)
            onFace = cucumberOnFaceRight, plate = cucumberRight;
        else if (meets(cucumberOnFaceLeft) && cucumberOnFaceLeft->getScaleX() > 0.5f * POSX)
            onFace = cucumberOnFaceLeft, plate = cucumberLeft;
        if (onFace) {
            cucumberOnEye = false;
            cucumbersPlaced = 0;
            takeFaceSliceOff(onFace, -200, 1.0f);
            bringPlateSliceBack(plate, 1.0f);
            off = true;
        }
    } else if (cucumbersPlaced == 2) {
        if (meets(cucumberOnFaceRight) || meets(cucumberOnFaceLeft)) {
            cucumberOnEye = false;
            cucumbersPlaced = 0;
            takeFaceSliceOff(cucumberOnFaceLeft, -100, 1.0f);
            takeFaceSliceOff(cucumberOnFaceRight, -100, 1.0f);
            bringPlateSliceBack(cucumberLeft, 1.0f);
            bringPlateSliceBack(cucumberRight, 1.0f);
            off = true;
        }
    }
    // A towel that touched no slice leaves the eyes and the zone markers as they are.
    if (!off) return;
    if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
    if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
    if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
    if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
    openEyes(true);
    scheduleOnce(&spa_view::changeZOrder, 0.26f);
}

// Puts the towel back and settles what the page has earned. Needs a non-null faceTowel, which
// towelMove has checked.
void spa_view::endTowelStep(int id) {
    audio()->stopEffect(towelSoundId);
    if (settingPanel) settingPanel->ShowSettingPanel();
    tool = kNoTool;
    faceTowel->setScale(0);
    faceTowel->setPosition(D(431, 140));
    ve::Sprite* panelTowel = id == kTowelP1 ? towelP1 : id == kTowelP2 ? towelP2 : id == kTowelP4 ? towelP4 : towelP5;
    scale1(panelTowel);
    if (panelTowel) panelTowel->setOpacity(150);
    if (id == kTowelP5) playVoiceOnce(kVoiceCleanFace, "wow my face is looking so clean .mp3");

    // Each page has its own condition and its own shown flag, so its burst plays once. Every case
    // sets the pointer, which is why it can be followed without a check.
    bool burst = false;
    bool* shown = nullptr;
    switch (id) {
    case kTowelP1: burst = faceDirtRemoved, shown = &dirtTowelSparkleShown; break;
    case kTowelP2: burst = faceDotsRemoved, shown = &maskTowelSparkleShown; break;
    case kTowelP4: burst = true, shown = &steamTowelSparkleShown; break;
    default: burst = cucumberSparkleShown, shown = &cucumberTowelSparkleShown; break;
    }
    if (burst && !*shown) {
        *shown = true;
        if (particles) particles->ResetParticle(false, D(386, 512), 0.0f);
    }
    // Repeats the reset of the wiping loop, so the shower can start drops again even if no drop
    // was hit in this move.
    if (id == kTowelP1) washDoneP1 = 0;
    if (id == kTowelP2) washDoneP2 = 0;
    if (id == kTowelP5) washDoneP5 = 0;

    auto pageBurst = [this](float delay) {
        if (settingPanel) settingPanel->ShowSettingPanel();
        if (particles) particles->ResetParticle(false, D(386, 600), delay);
    };
    // A mask page is done at the first towel after its mask, with its burst.
    auto maskPageDone = [&](int maskDone, int& done, std::size_t page) {
        // The flag passed as done is the one completeMask tests, so setting it stops both a second
        // page burst and further shower prompts.
        if (maskDone != 1 || done != 0) return;
        pageDone[page] = 1;
        done = 1;
        pageBurst(0.0f);
    };
    switch (id) {
    case kTowelP1:
        maskPageDone(mask1Done, showerPleaseSaid_p1, 0);
        break;
    case kTowelP2:
        maskPageDone(mask2Done, showerPleaseSaid_p2, 1);
        break;
    case kTowelP4:
        pageDone[3] = 1;
        // Reopens the latch at once instead of waiting for towel3_sfx.
        soundLatch[kLatchTowelP4] = false;
        break;
    default:
        // The credit is used up here, so another towel step gives no second burst until
        // cucumbersDone is 1 again.
        if (cucumbersDone == 1) {
            pageDone[4] = 1;
            cucumbersDone = 0;
            pageBurst(1.0f);
        }
        // Unlike page 4, this leaves the latch closed, so the rubbing sound stays off until
        // something clears it, such as a towel4_sfx still pending.
        soundLatch[kLatchTowelP5] = true;
        break;
    }
}
