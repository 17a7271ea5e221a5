/*
 * Turns the drag of a picked tool into treatment of the girl's face: pimples, dark circles and
 * eyebrow hairs, then steam and cucumber slices. A move step swaps the panel's copy of the tool
 * for an on-face copy that follows the touch, then tests a box against the spots to treat.
 * Progress is kept in sprite tags, opacities and counters, so it carries over from move to move.
 * When a treatment is finished the tool is set to none and laid down, at once or from a scheduled
 * callback. The first three treatments can be done in any order; whichever ends last completes
 * their page.
 */
#include "spa/spa_view_shared.h"

using namespace spa_shared;

// ---------------------------------------------------------------- pimples, dark circles, eyebrows

void spa_view::pageThreeCompletion() {
    // Index 2 is the third page. The flag is set rather than counted, so a second call leaves it
    // at 1. That can happen when another treatment finishes in the 0.4 s between the sixth hair
    // and eyebrow_Done, which then runs the same check again.
    pageDone[2] = 1;
    if (settingPanel) settingPanel->ShowSettingPanel();
    if (particles) particles->ResetParticle(false, D(384, 600), 1.0f);
}

// Removes every pimple the tip touches in this move, so one move can take several. Tag 1 on a hint
// marker means its pimple is gone: it keeps the marker hidden and stops the pimple from being
// counted twice.
void spa_view::pimpleMove() {
    if (!dragStarted) return;
    playPickSound();
    if (settingPanel) settingPanel->HideSettingPanel();
    if (pages) pages->SetTouchOff(true);
    for (std::size_t i = 0; i < 7; ++i)
        if (hintMarkers[i] && hintMarkers[i]->getTag() != 1) hintMarkers[i]->setVisible(true);
    scale1(pimpleRemoverOnFace);
    playVoiceOnce(kVoicePimplesPrompt, "time to remove the pimples .mp3");
    if (pimpleRemoverOnFace) pimpleRemoverOnFace->setPosition(touch + D(1, 80));
    if (brushTip) brushTip->setPosition(touch + D(35, 180));
    // Only the vertical scale goes to zero, which hides the panel's tool while its on-face copy is
    // dragged; layToolDown brings it back.
    if (pimpleRemover) pimpleRemover->setScaleY(0);
    if (!brushTip) return;
    ve::Rect tip = brushTip->getBoundingBox();
    for (std::size_t i = 0; i < 7; ++i) {
        ve::Sprite* m = hintMarkers[i];
        if (!m || m->getTag() == 1) continue;
        // The target is a small box that starts at the marker's position, not the marker's
        // picture, so the tip has to reach that point itself.
        if (!tip.intersectsRect(ve::Rect(m->getPosition(), ve::Size(2 * POSX, 2 * POSY)))) continue;
        playVoiceOnce(kVoicePainful, "it's very painful.mp3");
        audio()->playEffect("pimple remover.mp3");
        sparkleAt(m->getPosition(), 9990);
        if (mask1Layers[1]) {
            mask1Layers[1]->setOpacity(255);
            mask1Layers[1]->setLocalZOrder(25);
        }
        m->setTag(1);
        if (pimples[i]) pimples[i]->setVisible(false);
        m->setVisible(false);
        // Only untagged markers get this far, so the count reaches 7 on the last pimple and needs
        // all seven markers to exist. The loop may still run on after the tool is laid down, but
        // the markers left are all tagged and skipped.
        if (++pimplesRemoved >= 7) {
            if (settingPanel) settingPanel->ShowSettingPanel();
            tool = kNoTool;
            layToolDown(pimpleRemoverOnFace, {160, 180}, pimpleRemover);
            // The other two treatments of the page must be finished as well: both circles faded to
            // opacity 0 and six hairs plucked. If not, the one that ends later makes this check.
            if (darkCircleLeft && darkCircleRight && darkCircleLeft->getOpacity() == 0 &&
                darkCircleRight->getOpacity() == 0 && hairsPlucked >= 6)
                pageThreeCompletion();
        }
    }
}

// Fades at most one circle by one step per move, then checks in the same move whether both are
// gone. A circle's opacity is its progress, and a hint marker is shown again on the next move
// while its circle is still visible.
void spa_view::darkCircleMove() {
    if (!dragStarted || !darkCircleLeft || !darkCircleRight) return;
    if (settingPanel) settingPanel->HideSettingPanel();
    playPickSound();
    if (pages) pages->SetTouchOff(true);
    if (hintMarkers[7] && darkCircleLeft->getOpacity() != 0) hintMarkers[7]->setVisible(true);
    if (hintMarkers[8] && darkCircleRight->getOpacity() != 0) hintMarkers[8]->setVisible(true);
    playVoiceOnce(kVoiceDarkCirclesPrompt, "kindly remove the dark circles .mp3");
    scale1(darkCircleRemoverOnFace);
    if (darkCircleRemoverOnFace) darkCircleRemoverOnFace->setPosition(touch + D(1, 90));
    if (brushTip) brushTip->setPosition(touch + D(35, 180));
    if (darkCircleRemover) darkCircleRemover->setScaleY(0);
    if (brushTip) {
        ve::Rect tip = brushTip->getBoundingBox();
        // The left circle's tag is the latch for both sides: while it is 1, no rub on either side
        // takes effect. The side is stored in a field because removeLeftBalck takes no side of its
        // own.
        auto rub = [this](int side) {
            if (darkCircleLeft->getTag() == 1) return;
            darkCircleSide = side;
            removeLeftBalck();
            darkCircleLeft->setTag(1);
        };
        if (hintMarkers[7] && tip.intersectsRect(hintMarkers[7]->getBoundingBox())) {
            hintMarkers[7]->setVisible(false);
            rub(1);
        } else if (hintMarkers[8] && tip.intersectsRect(hintMarkers[8]->getBoundingBox())) {
            hintMarkers[8]->setVisible(false);
            rub(2);
        }
    }
    // Goes on only when both circles have reached opacity 0, and darkCirclesDone lets the ending
    // run once. The rub above may already have laid the tool down; doing it again gives the same
    // result.
    if (darkCircleLeft->getOpacity() != 0 || darkCircleRight->getOpacity() != 0 || darkCirclesDone) return;
    tool = kNoTool;
    if (pimplesRemoved >= 7 && hairsPlucked >= 6) pageThreeCompletion();
    playVoiceOnce(kVoiceDarkCirclesHelp, "i am sure it will help me .mp3");
    if (settingPanel) settingPanel->ShowSettingPanel();
    darkCirclesDone = true;
    layToolDown(darkCircleRemoverOnFace, {385, 157}, darkCircleRemover);
}

// Takes one step off the circle chosen by darkCircleSide, left for 1 and right for 2; any other
// value returns at once. Despite the name it serves both sides.
void spa_view::removeLeftBalck(float) {
    ve::Sprite* c = nullptr;
    ve::Sprite* other = nullptr;
    ve::Sprite* marker = nullptr;
    if (darkCircleSide == 1) c = darkCircleLeft, other = darkCircleRight, marker = hintMarkers[7];
    else if (darkCircleSide == 2) c = darkCircleRight, other = darkCircleLeft, marker = hintMarkers[8];
    if (!c || !other) return;
    VE_LOG("%s", darkCircleSide == 1 ? "Left" : "Right");
    uint8_t o = c->getOpacity();
    // Steps of 15 stop at 30 so that the unsigned opacity cannot wrap below zero. From 255,
    // sixteen steps lead to 15, and the seventeenth takes the other branch, which sets 0 and plays
    // the sound and sparkle. At 0 neither branch runs, so the sparkle comes once per circle.
    if (o >= 30) {
        c->setOpacity(uint8_t(o - 15));
    } else if (o >= 1) {
        c->setOpacity(0);
        audio()->playEffect(kParticleSound);
        if (marker) sparkleAt(marker->getPosition(), 200);
        if (other->getOpacity() == 0) {
            tool = kNoTool;
            layToolDown(darkCircleRemoverOnFace, {385, 157}, darkCircleRemover);
        }
    }
    scheduleOnce(&spa_view::romeving, 0.01f);
}

// Plucks the hairs under the tip, three on each brow. The hairs use slots 1 to 3 of their arrays,
// and so do the pluck points; slot 0 is not read here. Tag 1 marks a plucked hair.
void spa_view::tweezerMove() {
    if (!touchReady || !dragStarted) return;
    if (playPickSound() && settingPanel) settingPanel->HideSettingPanel();
    if (pages) pages->SetTouchOff(true);
    // A brow's hint is shown only while it has a hair left to pluck; a hair sprite that is null
    // does not count as left.
    auto unplucked = [this](int side) {
        for (int i = 1; i <= 3; ++i) {
            ve::Sprite* hair = eyebrowHairs[std::size_t(side)][std::size_t(i)];
            if (hair && hair->getTag() != 1) return true;
        }
        return false;
    };
    if (hintMarkers[10] && unplucked(1)) hintMarkers[10]->setVisible(true);
    if (hintMarkers[9] && unplucked(0)) hintMarkers[9]->setVisible(true);
    playVoiceOnce(kVoiceTweezerPrompt, "pluck the unwanted hair .mp3");
    scale1(tweezerOnFace);
    if (tweezerOnFace) tweezerOnFace->setPosition(touch + D(30, 80));
    if (tweezer) tweezer->setScaleY(0);
    if (!eraser) return;
    // The eraser sprite doubles as the tweezer's tip, and its offset from the touch differs for
    // character 6.
    eraser->setPosition(touch + (spaCharacter == 6 ? D(45, 80) : D(35, 160)));
    // The stamps leave it turned; as a tip its box is taken upright.
    eraser->setRotation(0);
    ve::Rect tip = eraser->getBoundingBox();
    for (int i = 1; i <= 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            ve::Sprite* hair = eyebrowHairs[std::size_t(side)][std::size_t(i)];
            Vec2 pluck = (side == 0 ? leftPluckPoints : rightPluckPoints)[std::size_t(i)];
            if (!hair || hair->getTag() == 1) continue;
            if (!tip.intersectsRect(ve::Rect(pluck, ve::Size(3 * POSX, 3 * POSY)))) continue;
            // The tag is set at once although the hair is hidden only 0.18 s later. Without it,
            // further moves during that delay would count the same hair again.
            hair->setTag(1);
            ++hairsPlucked;
            if (ve::Sprite* m = hintMarkers[side == 0 ? 9 : 10]) m->setVisible(false);
            ve::Animation* pinch = ve::Animation::create(
                {ve::SpriteFrame::create("eyebrow_twezzer_on_face_2.png"),
                 ve::SpriteFrame::create("eyebrow_twezzer_on_face_1.png")},
                0.4f);
            voiceId = audio()->playEffect("twizzer.mp3");
            if (tweezerOnFace && pinch)
                tweezerOnFace->runAction(ve::Sequence::create(ve::DelayTime::create(0.1), ve::Animate::create(pinch)));
            hair->runAction(ve::Sequence::create(ve::DelayTime::create(0.18), ve::Hide::create()));
            if (ve::ParticleSystem* p = ve::ParticleSystem::create("eyebrow_pra.plist")) {
                scale1(p);
                p->setPosition(hair->getPosition() + D(0, 30));
                addChild(p, 200);
            }
            // Looks at this brow alone, so the larger sparkle comes when its third hair goes,
            // whatever the state of the other brow.
            bool browDone = true;
            for (int j = 1; j <= 3; ++j) {
                ve::Sprite* h = eyebrowHairs[std::size_t(side)][std::size_t(j)];
                if (h && h->getTag() != 1) browDone = false;
            }
            if (browDone && particles) particles->ResetParticle(false, hair->getPosition(), 0.0f);
            scheduleOnce(&spa_view::setTouch, 1.0f);
            // Two brows of three hairs make six. The ending waits 0.4 s, by which time the last
            // hair's 0.18 s delay is over.
            if (hairsPlucked >= 6) scheduleOnce(&spa_view::eyebrow_Done, 0.4f);
        }
    }
}

void spa_view::eyebrow_Done(float) {
    playVoiceOnce(kVoiceEyebrowsNice, "aww that's nice .mp3");
    if (settingPanel) settingPanel->ShowSettingPanel();
    // The pinch animation may still be running on the tweezer, so it is stopped before the sprite
    // is shrunk away.
    if (tweezerOnFace) tweezerOnFace->stopAllActions();
    layToolDown(tweezerOnFace, {630, 157}, tweezer);
    // Only the tweezer's own drag ends here; another tool picked meanwhile keeps its put-down.
    if (tool == kTweezer) tool = kNoTool;
    if (darkCircleLeft && darkCircleRight && darkCircleLeft->getOpacity() == 0 &&
        darkCircleRight->getOpacity() == 0 && pimplesRemoved >= 7 && hairsPlucked >= 6)
        pageThreeCompletion();
}

// ---------------------------------------------------------------- steam and cucumbers

void spa_view::steamMove() {
    // Without the on-face steamer there is nothing to test against the face, so the panel's
    // steamer is left as it is.
    if (!dragStarted || !steamOnFace) return;
    if (playPickSound()) {
        if (steamParticle) steamParticle->resetSystem();
        if (settingPanel) settingPanel->HideSettingPanel();
    }
    if (pages) pages->SetTouchOff(true);
    scale1(steamOnFace);
    scale0(steamer);
    if (steamParticle) steamParticle->setPosition(touch + D(1, 190));
    steamOnFace->setPosition(touch + D(1, 110));
    playVoiceOnce(kVoiceSteamPrompt, "time to take the steam .mp3");
    if (!zoneMarkers[1] || !steamOnFace->getBoundingBox().intersectsRect(zoneMarkers[1]->getBoundingBox())) return;
    // Counts moves made over the face zone, not time. On the 60th the drops are scheduled for 1.2
    // s and the ending for 2.0 s later. Restarting at 1 keeps the next move from scheduling them
    // again; it would take 59 more counted moves before the ending sets the count to 0.
    if (++steamCount == 60) {
        steamCount = 1;
        scheduleOnce(&spa_view::drop_animation, 1.2f);
        scheduleOnce(&spa_view::steam_complete, 2.0f);
    }
}

void spa_view::steam_complete(float) {
    if (settingPanel) settingPanel->ShowSettingPanel();
    steamCount = 0;
    // Only the steamer's own drag ends here; another tool picked meanwhile keeps its put-down.
    if (tool == kSteamer) tool = kNoTool;
    if (!steamSparkleShown) {
        steamSparkleShown = true;
        if (particles) particles->ResetParticle(false, D(386, 512), 0.6f);
    }
    layToolDown(steamOnFace, {116, 226}, steamer);
    park(steamParticle);
    if (towelP4) towelP4->setOpacity(255);
    if (settingPanel) settingPanel->ShowSettingPanel();
    // The latch is set when the line is scheduled, not when it plays, so a repeated steaming does
    // not schedule it a second time.
    if (voiceOnce[kSteamWipeVoiceScheduled] == 0) {
        voiceOnce[kSteamWipeVoiceScheduled] = 1;
        scheduleOnce(&spa_view::sound, 0.0f);
    }
}

// Drags either slice and sets it on whichever eye it reaches first, so the left slice may end up
// on the right eye. The id picks the sprites; the zone touched picks the eye.
void spa_view::cucumberMove(int id) {
    if (!dragStarted) return;
    const bool left = id == kCucumberLeft;
    ve::Sprite* plate = left ? cucumberLeft : cucumberRight;
    ve::Sprite* onFace = left ? cucumberOnFaceLeft : cucumberOnFaceRight;
    ve::Sprite* other = left ? cucumberOnFaceRight : cucumberOnFaceLeft;
    // Checked before the plate's slice is shrunk, or the slice would vanish with nothing to drag
    // in its place.
    if (!onFace) return;
    if (settingPanel) settingPanel->HideSettingPanel();
    playPickSound();
    if (voiceOnce[kVoiceMarksPrompt] == 0 && !cucumberOnEye) {
        voiceOnce[kVoiceMarksPrompt] = 1;
        voiceId = audio()->playEffect("time to remove the marks .mp3");
    }
    if (pages) pages->SetTouchOff(true);
    scale0(plate);
    scale1(onFace);
    onFace->setPosition(touch + D(1, 90));
    // The dragged slice is drawn over the one already placed, 101 against 100, and drops back to
    // 100 once it is set down.
    onFace->setLocalZOrder(101);
    if (other) other->setLocalZOrder(100);
    if (hintMarkers[11]) hintMarkers[11]->setVisible(true);
    if (hintMarkers[12]) hintMarkers[12]->setVisible(true);
    closeEyes(true);

    ve::Rect box = onFace->getBoundingBox();
    bool onLeft = zoneMarkers[2] && box.intersectsRect(zoneMarkers[2]->getBoundingBox());
    bool onRight = zoneMarkers[3] && box.intersectsRect(zoneMarkers[3]->getBoundingBox());
    if (!onLeft && !onRight) return;

    cucumberPlacedFlag = true;
    if (settingPanel) settingPanel->ShowSettingPanel();
    ++cucumbersPlaced;
    pickSoundPlayed = 0;
    // Both slices are on, so a new reset may be scheduled for this round.
    if (cucumbersPlaced == 2) cucumberResetScheduled = false;
    tool = kNoTool;
    cucumberOnEye = true;
    // Zone markers 2 and 3 pair with hint markers 11 and 12, and the slice snaps to the hint's
    // position. When the box touches both zones the left eye wins.
    if (ve::Sprite* m = hintMarkers[onLeft ? 11 : 12]) onFace->setPosition(m->getPosition());
    // The other slice can only take the other eye now.
    park(zoneMarkers[onLeft ? 2 : 3]);
    if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
    if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
    onFace->setLocalZOrder(100);
    audio()->playEffect("eye mask put.mp3");
    // A newly placed slice makes the page's wash due again: its done mark is cleared, the drops
    // are hidden and the towel is dimmed.
    washDoneP5 = 0;
    hideDrops();
    if (towelP5) towelP5->setOpacity(150);
    if (cucumbersPlaced > 1) {
        scale0(cucumberDirtLeft);
        scale0(cucumberDirtRight);
        if (!cucumberSparkleShown && particles) particles->ResetParticle(false, D(386, 512), 0.1f);
        if (voiceOnce[kVoiceCucumberHelp] == 0) {
            voiceOnce[kVoiceCucumberHelp] = 1;
            voiceId = audio()->playEffect("i am sure it will help me .mp3");
            cucumbersDone = 1;
        }
    }
}

// Puts the slices back on the plate, opens the eyes and returns the eye zones to their table
// positions. The zones were parked when the slices were placed; left there, no later slice could
// find an eye.
void spa_view::cucumber_after_done(float) {
    cucumberWashStarted = false;
    openEyes(true);
    if (cucumberOnFaceLeft) cucumberOnFaceLeft->setPosition(D(100, 180));
    if (cucumberOnFaceRight) cucumberOnFaceRight->setPosition(D(180, 180));
    scale1(cucumberLeft);
    scale1(cucumberRight);
    if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
    if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
}

void spa_view::cucumber_back(float) {
    scale1(cucumberLeft);
    scale0(cucumberOnFaceLeft);
    if (cucumberOnFaceLeft) cucumberOnFaceLeft->setPosition(D(100, 180));
    scale1(cucumberRight);
    scale0(cucumberOnFaceRight);
    if (cucumberOnFaceRight) cucumberOnFaceRight->setPosition(D(180, 180));
    openEyes(true);
    // The count must start from 0 for the next round, or its first slice would already pass the
    // test for two slices in cucumberMove.
    cucumbersPlaced = 0;
    if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
    if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
    if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
    if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
}
