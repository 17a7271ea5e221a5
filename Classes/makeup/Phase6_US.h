#pragma once
// The US girl's makeup screen: ten categories on five pager pages (necklace and
// bow besides the usual eight) and a dress over her face. It departs from the
// shared screen more than any other girl: its voice lines come from timers that
// read a line number, a category switch is debounced for 2 s and guarded by
// one open flag per category, and its praise is re-armed by a repeating 5 s
// timer. It sets no volumes and leaves the mini-game keys alone.
#include "makeup/MakeupScreen.h"

class Phase6_US : public MakeupMember<Phase6_US> {
public:
    static constexpr const char* kClassName = "Phase6_US";
    static constexpr const char* kIntroLine = "time to look different today.mp3";
    static constexpr const char* kVoiceOverLine = "i wish to get ready like a girl from U.S.mp3";
    static constexpr const char* kOpenSound = "Other button.mp3";
    static constexpr float kIntroDelay = 0.5f;
    static constexpr float kVoiceOverDelay = 3.0f;
    static constexpr float kPromptDelay = 0.7f;
    static constexpr float kSwitchDebounce = 2.0f;
    static constexpr float kPraiseRearm = 5.0f;
    static const makeup::ScreenTable& screenTable();

    Phase6_US();
    bool init() override;

    void call_thumb_scrollview() override;
    // No cancel handler here: a cancelled touch leaves the eyes and the pager drag as they were.
    void onTouchesCancelled(const ve::TouchSet&, ve::Event*) override {}

    void funEyeRotateStart() { fun_eyeRotateStart(); }
    void funEyeRotateStop() { fun_eyeRotateStop(); }

    // ---- voices ----
    void setAudio(float dt = 0);
    void setVoiceOver(float dt = 0);
    // The first accepted tap of category k asks for its prompt 0.7 s later.
    void promptRequest(int k);
    void play_object_sound();
    void reset_object_sound(float dt = 0);
    void setSparcalSFX();
    void play_sound() {}
    void bottomScrollOn(float dt = 0);
    // The sparkle sound comes first, then the praise (both from here: the base calls them back to back).
    void randomAppreciation() override;
    void sparcleSound() override {}

    // ---- fields of this screen (promptPlayed is used by k here) ----
    makeup::PerCategory<uint8_t> stripOpen;  // by k
    uint8_t categorySwitchBusy = 0;
    // sparkleCategory (the base's) holds the k of the last accepted icon tap.
    int voiceIndex = 0;          // the build sets 1
    uint8_t appreciationArmed = 0;  // the build sets 1

protected:
    bool acceptIconHit(const makeup::Category& c) override;
    void openTouchedCategory() override;
    void applyLookStep(ve::Sprite* sprite, const makeup::Category& c, const makeup::LookStep& step,
                       int number) override;
    void pagerMade() override;
};
