#pragma once
// The makeup screen shared by every girl: the category pager under the girl,
// one thumb strip per category, looks applied and removed by tapping thumbs,
// praise and sparkles, the completion moment, the share capture, the mini-game
// keys and the back key. A girl's screen derives from it and hands it her table;
// the few places where a girl really departs are virtual.
#include <array>
#include <cstdint>
#include <string>

#include "shell/GameLayer.h"
#include "makeup/MakeupTable.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace ve {
class ParticleSystem;
class RenderTexture;
class ScrollView;
}  // namespace ve
class MenuTouchDown;
class SettingPanel;

namespace makeup {

// One entry per category, reached by its 1-based index (k or s). The table
// checks keep the index in 1..count; anything else is a bug, logged, and lands
// on a spare slot instead of beyond the array.
template <class T>
class PerCategory {
public:
    void setCount(int n) { count_ = n; }
    int count() const { return count_; }
    T& operator[](int i) { return v_[slot(i)]; }
    const T& operator[](int i) const { return v_[slot(i)]; }
    bool all(const T& value) const {
        for (int i = 1; i <= count_; ++i)
            if (!((*this)[i] == value)) return false;
        return true;
    }

private:
    std::size_t slot(int i) const {
        if (i >= 1 && i <= count_) return std::size_t(i - 1);
        VE_ASSERT_LOG(false, "makeup: category index %d outside 1..%d", i, count_);
        return kMaxCategories;
    }
    std::array<T, kMaxCategories + 1> v_{};  // the last one is the spare
    int count_ = 0;
};

// A category's strip: its scroll view and the thumbs by item number (1-based).
struct ThumbStrip {
    ve::ScrollView* view = nullptr;
    std::array<ve::MenuItemImage*, kMaxThumbs> items{};
    std::array<MenuTouchDown*, kMaxThumbs> menus{};
    ve::MenuItemImage* item(int n) const { return n >= 1 && n <= kMaxThumbs ? items[std::size_t(n - 1)] : nullptr; }
    MenuTouchDown* menu(int n) const { return n >= 1 && n <= kMaxThumbs ? menus[std::size_t(n - 1)] : nullptr; }
};

}  // namespace makeup

class MakeupScreen : public GameLayer {
public:
    // The praise lines of an application, one drawn at random.
    static constexpr const char* kPraiseLines[10] = {
        "fantastic .mp3", "gorgeous.mp3",        "hmm i loved it .mp3", "i loved it .mp3",      "lovely .mp3",
        "marvelous .mp3", "superb .mp3",         "that's awesome.mp3",  "that's beautiful.mp3", "this looks unique .mp3",
    };
    static constexpr const char* kMiniGameKey = "RemainingMiniGameToPlay_%d";
    static constexpr int kMiniGameKeys = 6;
    static constexpr int kPagerDragging = 10;

    explicit MakeupScreen(const makeup::ScreenTable& table);
    ~MakeupScreen() override = default;
    bool init() override;
    const char* typeName() const override { return "MakeupScreen"; }
    const makeup::ScreenTable& table() const { return table_; }
    const makeup::Category* categoryByK(int k) const;
    const makeup::Category* categoryByS(int s) const;
    const makeup::Category* categoryOf(makeup::Look look) const;
    int categoryCount() const { return int(table_.categories.size()); }

    // ---- strips ----
    void create_all_scrollview();
    void hide_all_scrollview();
    // Opens the strip of pendingCategory.
    virtual void call_thumb_scrollview();

    // ---- timers ----
    void set_touch_on(float dt = 0);
    void setIsScroll(float dt = 0);
    void setApprSound(float dt = 0);
    void CheckMiniGameCounter(float dt = 0);
    // Every frame: the share capture when the settings panel asked for one.
    void openShare(float dt = 0);

    // ScaleMyView_Init and ScaleMyView are GameLayer's; the fill sprites are
    // the background and the category panel.

    // ---- touches and back key ----
    void onTouchesBegan(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesMoved(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesEnded(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesCancelled(const ve::TouchSet& touches, ve::Event* event) override;
    void onBackKey() override;
    void fun_eyeRotateStart();
    void fun_eyeRotateStop();

    // ---- thumbs ----
    void Hair_Thumb_Panel_Touch(ve::Ref* sender);
    void eyecolor_Thumb_Panel_Touch(ve::Ref* sender);
    void eyeliner_Thumb_Panel_Touch(ve::Ref* sender);
    void eyelash_Thumb_Panel_Touch(ve::Ref* sender);
    void eyeshadow_Thumb_Panel_Touch(ve::Ref* sender);
    void lipstick_Thumb_Panel_Touch(ve::Ref* sender);
    void blush_Thumb_Panel_Touch(ve::Ref* sender);
    void earring_Thumb_Panel_Touch(ve::Ref* sender);
    void nackless_Thumb_Panel_Touch(ve::Ref* sender);
    void Bindi_Thumb_Panel_Touch(ve::Ref* sender);
    void nosering_Thumb_Panel_Touch(ve::Ref* sender);
    void bow_Thumb_Panel_Touch(ve::Ref* sender);
    virtual void randomAppreciation();
    virtual void sparcleSound();

    // The sprites that show a category's look (two for the eye colour).
    std::array<ve::Sprite*, 2> lookSprites(const makeup::Category& c) const;
    // The picture name of the pattern for number n.
    static std::string pictureName(const char* pattern, int n);

    // ---- fields (all start at the values the build relies on) ----
    uint8_t eyeFollowArmed = 0;
    uint8_t isScroll = 0;
    uint8_t phaseComplete = 0;
    SettingPanel* settingPanel = nullptr;
    uint8_t appreciationBusy = 0;
    unsigned currentVoiceId = 0;
    makeup::PerCategory<uint8_t> promptPlayed;  // by s
    ve::Sprite* background = nullptr;
    ve::Sprite* dress = nullptr;  // only with a dress in the table
    int lastCategory = 0;
    makeup::PerCategory<uint8_t> categoryUsed;  // by s
    ve::Layer* faceLayer = nullptr;
    ve::Vec2 eyeHomeLeft, eyeHomeRight;
    ve::Sprite* eyeColourLeft = nullptr;
    ve::Sprite* eyeColourRight = nullptr;
    ve::Sprite* eyeBack = nullptr;
    ve::Sprite* eyeBackRight = nullptr;
    makeup::PerCategory<int> lastItem;  // by s
    ve::Vec2 touchPoint;
    ve::Sprite* characterSprite = nullptr;
    makeup::PerCategory<ve::Sprite*> lookLayer;  // by s; the eye colour's is eyeColourLeft
    ve::Sprite* eyebrow = nullptr;
    ve::Sprite* categoryPanel = nullptr;
    ve::Sprite* thumbPanel = nullptr;
    ve::Layer* categoryPager = nullptr;
    std::array<ve::Layer*, makeup::kMaxPages> pagerPages{};
    int pagerContentWidth = 0;
    int pagerPageWidth = 0;
    int pagerPage = 1;
    int pagerDrag = 1;
    int dragStartX = 0;
    int dragDelta = 0;
    int pendingCategory = 0;
    int sparkleCategory = 0;  // k of the icon hit last, never cleared
    uint8_t swipedLeft = 0;
    uint8_t swipedRight = 0;
    int pagerTouch = 0;
    makeup::PerCategory<ve::Sprite*> categoryIcon;  // by s
    ve::ParticleSystem* selectionSparkle = nullptr;
    makeup::PerCategory<std::array<ve::ParticleSystem*, makeup::kMaxItemSparkles>> itemSparkles;  // by s
    makeup::PerCategory<makeup::ThumbStrip> thumbStrips;  // by s

protected:
    // ---- override points ----
    // (drawCapture is GameLayer's: a girl that hides more, or draws at another
    // scale, does it around the base call.)
    // One look layer taking a step; a girl whose layer changes another way overrides it.
    virtual void applyLookStep(ve::Sprite* sprite, const makeup::Category& c, const makeup::LookStep& step, int number);
    // The category opening of a touch end (the design's lastCategory lock).
    virtual void openTouchedCategory();
    // The completion moment, at most once a visit.
    virtual void checkCompletion();
    // An icon whose box holds the touch; false: it does not count as hit.
    virtual bool acceptIconHit(const makeup::Category&) { return true; }
    // The pager layer exists, before its pages and its slide-in.
    virtual void pagerMade() {}
    // A face sprite of role Member, just added to the face layer; the girl keeps it.
    virtual void memberFaceSprite(const makeup::FaceChild&, ve::Sprite*) {}

    void onThumb(makeup::Look look, ve::Ref* sender);
    void buildFace();
    void buildPager();
    void restoreLook(const makeup::Category& c);
    void runThumbDropIn(const makeup::Category& c);
    void playVoice(const char* file);
    void storeTouch(const ve::TouchSet& touches);
    void iconHitTest();
    void pageSwipe();
    void movePagerTo(int page);
    void placePagerUnderFinger();
    ve::MenuHandler handlerFor(makeup::Look look);

private:
    const makeup::ScreenTable& table_;
};

// A girl's screen: her table and the scene plumbing, nothing else unless she departs.
template <class Self>
class MakeupMember : public MakeupScreen {
public:
    using MakeupScreen::MakeupScreen;
    static Self* create() { return ve::createAuto<Self>(); }
    static ve::Scene* scene() { return makeGameScene<Self>(Self::kClassName); }
    const char* typeName() const override { return Self::kClassName; }
};
