/*
 * Plays the spoken prompts and reopens sound latches, in callbacks that fit the scheduler. The
 * washing code schedules several of them: a latch is set when a rubbing sound starts, and its
 * callback here clears it later so that the sound may start again.
 */
#include "spa/spa_view_shared.h"

using namespace spa_shared;

// ---------------------------------------------------------------- voices and sound latches

void spa_view::random_view_start_vocal(float) {
    static const char* const kGreetings[3] = {"hi i need a make over let me visit the spa.mp3",
                                              "hey need to visit the spa today.mp3", "time to visit the spa .mp3"};
    uint32_t r = ve::Random::arc4random() % 3;
    audio()->playEffect(kGreetings[r]);
    // Greeting 0 holds touch_enable back for 5.2 seconds, the other two for 3.2.
    scheduleOnce(&spa_view::touch_enable, r == 0 ? 5.2f : 3.2f);
}

void spa_view::random_tool1_vocal(float) {
    audio()->playEffect(ve::Random::arc4random() % 2 ? "time to apply the mask .mp3" : "apply the face mask .mp3");
}

void spa_view::shower_please_vocal(float) { audio()->playEffect("shower please.mp3"); }

void spa_view::shower_ref(float) {
    // Stop first: voiceSoundId is overwritten next, and wipe_towel shares it, so the older clip
    // could no longer be stopped through it.
    audio()->stopEffect(voiceSoundId);
    voiceSoundId = audio()->playEffect("aha it refreshing .mp3");
}

void spa_view::wipe_towel(float) {
    audio()->stopEffect(voiceSoundId);
    voiceSoundId = audio()->playEffect("wipe the face with the towel .mp3");
}

void spa_view::sound(float) { playVoiceOnce(kVoiceSteamWipe, "wipe the face please .mp3"); }

void spa_view::towel_sfx(float) { soundLatch[kLatchTowelP1] = false; }
void spa_view::towel2_sfx(float) { soundLatch[kLatchTowelP2] = false; }
void spa_view::towel3_sfx(float) { soundLatch[kLatchTowelP4] = false; }
void spa_view::towel4_sfx(float) { soundLatch[kLatchTowelP5] = false; }
void spa_view::mask_sfx(float) { soundLatch[kLatchMask] = false; }
void spa_view::mask2_sfx(float) { soundLatch[kLatchMask2] = false; }
