/*
 * Runs a makeup screen from a table: init builds the face, the category pager and one hidden thumb
 * strip per category, then turns touches on after a delay. A touch ending on an icon sets
 * pendingCategory, which opens that category's strip and closes a timed gate on its thumbs. Once
 * the gate opens, a thumb tap goes through onThumb, which puts the look on or takes it off and
 * stores the item number in the category's global. A later build reads that global back in
 * restoreLook. Categories carry two numbers: k, the position in the table, and s, the index into
 * the per-category arrays.
 */
#include "makeup/MakeupScreen.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "shell/GameGlobals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/LevelScreen.h"
#include "shell/MenuTouchDown.h"
#include "shell/ScreenKit.h"
#include "shell/SettingPanel.h"
#include "shell/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Particle.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/ScrollView.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using makeup::Category;
using makeup::FaceChild;
using makeup::FaceRole;
using makeup::Look;
using makeup::LookStep;

namespace {
const char* const kSparkle = "SHINING_STAR.plist";
const char* const kCompletion = "PhaseCompleteParticle.plist";
const char* const kTapSound = "tap button.mp3";
// Equals the 0.5 s wait plus the 1.0 s move in runThumbDropIn, so thumbs start to answer when they
// have landed. Change the two together.
constexpr float kGateDelay = 1.5f;
constexpr float kTouchOnDelay = 1.5f;
constexpr float kTouchOnSecondRequest = 2.0f;
// In design units; pageSwipe multiplies it by POSX before comparing it with a drag.
constexpr float kSwipeDistance = 150;

const char* const kSparkleSounds[5] = {"sparkle 1.mp3", "sparkle 2.mp3", "sparkle 3.mp3", "sparkle 4.mp3",
                                       "sparkle 5.mp3"};

using shell::audio;
using shell::D;
using shell::truncInt;
}  // namespace

// Only a reference to the table is kept, so the table must outlive the screen. The counts must be
// set before anything is indexed: with a count of 0 each index would land on the spare slot, and
// categoryUsed.all(1) would already be true.
MakeupScreen::MakeupScreen(const makeup::ScreenTable& table) : table_(table) {
    int n = categoryCount();
    promptPlayed.setCount(n);
    categoryUsed.setCount(n);
    lastItem.setCount(n);
    lookLayer.setCount(n);
    categoryIcon.setCount(n);
    itemSparkles.setCount(n);
    thumbStrips.setCount(n);
    for (const Category& c : table_.categories)
        VE_ASSERT_LOG(c.global != nullptr, "%s: category %d has no look global", table_.name, c.k);
}

// Finds by position and does not look at the entry's own k. As iconHitTest stores c.k, each
// entry's k must be its position plus one. The value 0, which means nothing is pending, gives
// null.
const Category* MakeupScreen::categoryByK(int k) const {
    if (k < 1 || k > categoryCount()) return nullptr;
    return &table_.categories[std::size_t(k - 1)];
}

// Searches by value because s need not follow the table order; null when no category has that s.
const Category* MakeupScreen::categoryByS(int s) const {
    for (const Category& c : table_.categories)
        if (c.s == s) return &c;
    return nullptr;
}

// Returns the first match. Face layers and thumb handlers find their category this way, so a
// second category with the same look would not be reached through them.
const Category* MakeupScreen::categoryOf(Look look) const {
    for (const Category& c : table_.categories)
        if (c.look == look) return &c;
    return nullptr;
}

// The pattern must take exactly one int. A name of 160 characters or more is cut short by
// snprintf, not overrun.
std::string MakeupScreen::pictureName(const char* pattern, int n) {
    char name[160];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Either entry can be null: the second for a one-sprite look, and both when the face picture was
// not built. Callers pass them straight on, as applyLookStep skips null.
std::array<ve::Sprite*, 2> MakeupScreen::lookSprites(const Category& c) const {
    if (c.look == Look::EyeColour) return {eyeColourLeft, eyeColourRight};
    return {lookLayer[c.s], nullptr};
}

// Remembers only the newest voice, so a caller that wants the previous line silenced must stop
// currentVoiceId before calling this.
void MakeupScreen::playVoice(const char* file) { currentVoiceId = audio()->playEffect(file); }

// ---------------------------------------------------------------- build

bool MakeupScreen::init() {
    if (!GameLayer::init()) return false;
    // A share tapped on a screen without a capture must not fire here.
    isSharing = false;

    GoogleAnalytics::addTo(this, table_.analyticsName);
    demoClass::NuboPromotion_ShowHomeScreenPopup(false);
    settingPanel = SettingPanel::create();
    if (settingPanel) addChild(settingPanel, 500);
    else VE_LOG("%s: settings panel could not be built", table_.name);

    setBackKeyEnabled(true);
    setTouchEnabled(false);
    // Touches stay off while the pager makes its one-second slide-in.
    scheduleOnce(&MakeupScreen::set_touch_on, kTouchOnDelay);
    if (table_.introVoice) playVoice(table_.introVoice);

    // Zero is no category's number. It also equals the empty pendingCategory, so a touch end that
    // hits no icon opens nothing.
    lastCategory = 0;
    pagerPage = 1;
    pagerDrag = 1;
    dragStartX = dragDelta = pendingCategory = 0;
    swipedLeft = swipedRight = 0;
    pagerTouch = 0;

    ve::Size win = ve::Director::getInstance()->getWinSize();
    background = ve::Sprite::create(table_.background);
    if (background) {
        background->setPosition(win.width / 2, win.height / 2);
        background->setScale(POSX, 1.3f * POSY);
        addChild(background, 0);
        addFillSprite(background);
    }
    if (table_.dress) {
        dress = ve::Sprite::create(table_.dress);
        if (dress) {
            dress->setPosition(D(table_.dressPosition));
            dress->setScale(POSX, POSY);
            addChild(dress, 2);
        }
    }

    faceLayer = ve::Layer::create();
    if (!faceLayer) return false;
    addChild(faceLayer, 0);
    // Lowers the whole face at once. The eye rest points and look positions are relative to this
    // layer, so they need no correction for the drop.
    faceLayer->setPositionY(faceLayer->getPositionY() - table_.faceLayerDrop);
    buildFace();

    categoryPanel = ve::Sprite::create(table_.categoryPanel);
    if (categoryPanel) {
        categoryPanel->setPosition(D(table_.categoryPanelAt));
        categoryPanel->setScale(POSX, 1.3f * POSY);
        addChild(categoryPanel, 20);
        addFillSprite(categoryPanel);
    }
    buildPager();
    if (!categoryPager) return false;

    thumbPanel = ve::Sprite::create(table_.thumbPanel);
    if (thumbPanel) {
        thumbPanel->setPosition(D(700, 602));
        thumbPanel->setScale(POSX, POSY);
        thumbPanel->setVisible(false);
        addChild(thumbPanel, 10);
    }
    create_all_scrollview();

    if (!table_.setsVolumes) {
        // This girl leaves the volumes as the screens before her left them.
    } else if (music == 1) {
        audio()->setBackgroundMusicVolume(1);
        audio()->setEffectsVolume(1);
    } else {
        // Only the music is silenced here; the effects volume is left as it was.
        audio()->setBackgroundMusicVolume(0);
    }

    if (table_.miniGameKeys) schedule(&MakeupScreen::CheckMiniGameCounter, 0.2f);
    // Folds into the pending request: touches still come on at 1.5 s.
    scheduleOnce(&MakeupScreen::set_touch_on, kTouchOnSecondRequest);
    // Scheduled before the refit, so a capture sees a pending report first.
    schedule(&MakeupScreen::openShare, 0.f);
    ScaleMyView_Init();
    scheduleScaleMyView();
    return true;
}

// A picture that fails to load is skipped and its field stays null, so later code must check these
// sprites before use. The order of the table matters: the left eye colour has to come before the
// right one, which triggers the restore for both.
void MakeupScreen::buildFace() {
    for (const FaceChild& f : table_.face) {
        ve::Sprite* sprite = ve::Sprite::create(f.picture);
        if (!sprite) {
            VE_LOG("%s: missing face picture %s", table_.name, f.picture);
            continue;
        }
        sprite->setPosition(D(f.position));
        // Pair scale stretches each axis by its own screen factor; otherwise one common factor
        // keeps the picture's proportions.
        if (f.pairScale)
            sprite->setScale(f.scale * POSX, f.scale * POSY);
        else
            sprite->setScale(f.scale * designScale);
        sprite->setFlipX(f.flipX);
        if (f.rotation != 0) sprite->setRotation(f.rotation);
        sprite->setVisible(f.visible);
        faceLayer->addChild(sprite, f.z);
        // A negative opacity in the table means the sprite keeps its default.
        if (f.opacity >= 0) sprite->setOpacity(uint8_t(f.opacity));

        switch (f.role) {
        case FaceRole::EyeBack: eyeBack = sprite; break;
        case FaceRole::EyeBackRight: eyeBackRight = sprite; break;
        case FaceRole::EyeColourLeft: eyeColourLeft = sprite; break;
        case FaceRole::EyeColourRight:
            eyeColourRight = sprite;
            // Both eyes exist and carry their build flip: now their rest points, then the look.
            if (eyeColourLeft) eyeHomeLeft = eyeColourLeft->getPosition();
            // The rest points are taken before the look is restored, so a look step that moves an
            // eye does not change where fun_eyeRotateStop puts it back.
            eyeHomeRight = eyeColourRight->getPosition();
            if (const Category* c = categoryOf(Look::EyeColour)) restoreLook(*c);
            break;
        case FaceRole::Character: characterSprite = sprite; break;
        case FaceRole::Eyebrow: eyebrow = sprite; break;
        case FaceRole::Member: memberFaceSprite(f, sprite); break;
        case FaceRole::LookLayer:
            if (const Category* c = categoryOf(f.look)) {
                // Must be stored before restoreLook, which finds the sprite again through
                // lookSprites.
                lookLayer[c->s] = sprite;
                restoreLook(*c);
            }
            break;
        }
    }
}

// Shows what the category's global says is worn, where 0 means nothing. The global holds the plain
// item number and lookOffset is added for the picture: item 3 with an offset of 1 shows picture 4.
// lastItem is not set here, so the first tap on a restored item applies it again.
void MakeupScreen::restoreLook(const Category& c) {
    int g = c.global ? *c.global : 0;
    if (g > 0) {
        std::string name = pictureName(c.lookPattern, g + c.lookOffset);
        // The picture is loaded before any sprite is touched, so a missing one falls through to
        // the empty look and leaves nothing half applied.
        if (ve::TextureCache::getInstance()->addImage(name)) {
            for (ve::Sprite* sprite : lookSprites(c)) applyLookStep(sprite, c, c.buildWorn, g + c.lookOffset);
            return;
        }
        // A number from a girl with a longer strip: her picture does not exist here.
        VE_LOG("%s: no picture %s for look %d, shown as without it", table_.name, name.c_str(), g);
    }
    // A missing look gets the empty look's end state, not its one-frame animation.
    LookStep empty = c.buildEmpty;
    if (g > 0) empty.frameAnimation = false;
    for (ve::Sprite* sprite : lookSprites(c)) applyLookStep(sprite, c, empty, 0);
}

// Each part of a step has a value that means leave alone: Keep for flip and visibility, 0 for
// scale, a negative number for opacity. The number arrives with lookOffset already added, so it
// must not be added again here.
void MakeupScreen::applyLookStep(ve::Sprite* sprite, const Category& c, const LookStep& step, int number) {
    if (!sprite) return;
    if (step.move) sprite->setPosition(D(step.position));
    if (step.flipX != makeup::Flip::Keep) sprite->setFlipX(step.flipX == makeup::Flip::On);
    if (step.scale > 0) sprite->setScale(step.scale * designScale);
    if (step.visible != makeup::Vis::Keep) sprite->setVisible(step.visible == makeup::Vis::Show);

    // An empty name means the step does not change the picture.
    std::string name;
    if (step.pic == makeup::Pic::Fixed && step.picture) name = step.picture;
    if (step.pic == makeup::Pic::Item) name = pictureName(c.lookPattern, number);
    if (!name.empty()) {
        // With a frame animation the picture is changed by an action on the sprite, otherwise the
        // texture is replaced at once.
        if (step.frameAnimation) {
            ve::SpriteFrame* frame = ve::SpriteFrame::create(name);
            ve::Animation* animation = frame ? ve::Animation::create({frame}, step.frameDelay) : nullptr;
            if (animation)
                sprite->runAction(ve::Animate::create(animation));
            else
                VE_LOG("%s: missing look picture %s", table_.name, name.c_str());
        } else if (ve::Texture* tex = ve::TextureCache::getInstance()->addImage(name)) {
            sprite->setTexture(tex);
        } else {
            VE_LOG("%s: missing look picture %s", table_.name, name.c_str());
        }
    }
    if (step.opacity >= 0) sprite->setOpacity(uint8_t(step.opacity));
}

void MakeupScreen::buildPager() {
    pagerContentWidth = 8464;
    pagerPageWidth = 768;
    categoryPager = ve::Layer::create();
    if (!categoryPager) return;
    // The size matters for input: onTouchesBegan tests the pager's bounding box to decide whether
    // a touch starts a drag. The width spans far more than one page, so the box still covers the
    // screen when a later page is showing.
    categoryPager->setContentSize(ve::Size(pagerContentWidth * POSX, 250 * POSY));
    addChild(categoryPager);
    categoryPager->setPositionY(-90 * POSY);
    categoryPager->setLocalZOrder(200);
    pagerMade();
    for (int p = 1; p <= table_.pages; ++p) {
        ve::Layer* page = ve::Layer::create();
        if (!page) continue;
        page->setContentSize(ve::Size(768 * POSX, 250 * POSY));
        // Pages lie side by side, 768 design units each: page 3 starts at 1536. movePagerTo uses
        // the same step with the opposite sign.
        page->setPosition(float(pagerPageWidth * (p - 1)) * POSX, 0);
        categoryPager->addChild(page);
        page->setLocalZOrder(210);
        pagerPages[std::size_t(p - 1)] = page;
    }
    for (const Category& c : table_.categories) {
        // The page number is 1-based and not checked here, so the table must keep it within the
        // page array. A page that could not be created is null, and its icons are skipped.
        ve::Layer* page = pagerPages[std::size_t(c.page - 1)];
        ve::Sprite* icon = page ? ve::Sprite::create(c.icon) : nullptr;
        if (!icon) {
            VE_LOG("%s: missing icon %s", table_.name, c.icon);
            continue;
        }
        icon->setScale(POSX, POSY);
        icon->setPosition(D(c.iconPosition));
        page->addChild(icon, 230);
        categoryIcon[c.s] = icon;
    }
    // Replaces the position set above: the pager starts off to the left and slides to x 0, which
    // is where page 1 rests.
    categoryPager->setPosition(D(-2000, -90));
    categoryPager->runAction(ve::MoveTo::create(1.0, D(0, -90)));
}

// ---------------------------------------------------------------- strips

ve::MenuHandler MakeupScreen::handlerFor(Look look) {
    // Stays null for a look without a case, so a new look needs both a case here and a handler
    // that forwards to onThumb.
    void (MakeupScreen::*m)(ve::Ref*) = nullptr;
    switch (look) {
    case Look::Hair: m = &MakeupScreen::Hair_Thumb_Panel_Touch; break;
    case Look::EyeColour: m = &MakeupScreen::eyecolor_Thumb_Panel_Touch; break;
    case Look::EyeLiner: m = &MakeupScreen::eyeliner_Thumb_Panel_Touch; break;
    case Look::EyeLash: m = &MakeupScreen::eyelash_Thumb_Panel_Touch; break;
    case Look::EyeShadow: m = &MakeupScreen::eyeshadow_Thumb_Panel_Touch; break;
    case Look::Lips: m = &MakeupScreen::lipstick_Thumb_Panel_Touch; break;
    case Look::Blush: m = &MakeupScreen::blush_Thumb_Panel_Touch; break;
    case Look::EarRing: m = &MakeupScreen::earring_Thumb_Panel_Touch; break;
    case Look::Necklace: m = &MakeupScreen::nackless_Thumb_Panel_Touch; break;
    case Look::Bindi: m = &MakeupScreen::Bindi_Thumb_Panel_Touch; break;
    case Look::NoseRing: m = &MakeupScreen::nosering_Thumb_Panel_Touch; break;
    case Look::Bow: m = &MakeupScreen::bow_Thumb_Panel_Touch; break;
    }
    return ve::MenuItem::bind(this, m);
}

// Builds the strips for all categories up front, hidden and with touch off; call_thumb_scrollview
// later shows one. If a view cannot be created, its strip stays null and is passed over when
// opened or hidden.
void MakeupScreen::create_all_scrollview() {
    for (int s = 1; s <= categoryCount(); ++s) {
        const Category* c = categoryByS(s);
        if (!c) continue;
        makeup::ThumbStrip& strip = thumbStrips[s];
        strip.view = ve::ScrollView::create(ve::Size(c->viewSize.width * POSX, c->viewSize.height * POSY));
        if (!strip.view) continue;
        addChild(strip.view, 22);
        strip.view->setPosition(D(c->viewPosition));
        strip.view->setDirection(ve::ScrollView::Direction::Vertical);
        strip.view->setContentSize(ve::Size(c->contentSize.width * POSX, c->contentSize.height * POSY));
        strip.view->setVisible(false);
        strip.view->setTouchEnabled(false);
        // Here items is the last item number, not a count: with firstItem 2 and items 5 the strip
        // holds the four thumbs 2 to 5. The last number must not exceed kMaxThumbs, as the arrays
        // below are indexed without a check.
        for (int n = c->firstItem; n <= c->items; ++n) {
            std::string picture = pictureName(c->thumbPattern, n + c->thumbOffset);
            ve::MenuItemImage* item = ve::MenuItemImage::create(picture, "", "", handlerFor(c->look));
            MenuTouchDown* menu = item ? MenuTouchDown::create(item, nullptr) : nullptr;
            if (!menu) {
                VE_LOG("%s: missing thumb %s", table_.name, picture.c_str());
                continue;
            }
            item->setScale(c->thumbScale * designScale);
            // A vertical scale of 0 in the table keeps the uniform scale set just before.
            if (c->thumbScaleY > 0) item->setScaleY(c->thumbScaleY * designScale);
            // The tag is how onThumb learns which item was tapped: with a tagBase of 300, item 4
            // gets 304, and subtracting the base gives 4 back.
            item->setTag(c->tagBase + n);
            // Counted from firstItem, so the first thumb sits at buildY0 even when numbering
            // starts at 2.
            menu->setPosition(D(60, c->buildY0 + c->buildStep * float(n - c->firstItem)));
            strip.view->addChild(menu);
            // Stored by item number, not by order of creation. A thumb whose picture is missing
            // leaves a null gap that the drop-in skips.
            strip.items[std::size_t(n - 1)] = item;
            strip.menus[std::size_t(n - 1)] = menu;
        }
        if (c->dropInAtBuild) runThumbDropIn(*c);
    }
}

void MakeupScreen::hide_all_scrollview() {
    for (int s = 1; s <= categoryCount(); ++s) {
        if (ve::ScrollView* view = thumbStrips[s].view) {
            view->setVisible(false);
            view->setTouchEnabled(false);
        }
    }
}

// Moves only the first dropIn thumbs, starting at firstItem; later ones stay where the build put
// them. All start positions are set before any move begins. They are 130 units apart, so the third
// starts at -1300 + 260 = -1040.
void MakeupScreen::runThumbDropIn(const Category& c) {
    const makeup::ThumbStrip& strip = thumbStrips[c.s];
    for (int j = 0; j < c.dropIn; ++j)
        if (MenuTouchDown* menu = strip.menu(c.firstItem + j)) menu->setPosition(menu->getPositionX(), (-1300 + 130 * float(j)) * POSY);
    for (int j = 0; j < c.dropIn; ++j) {
        MenuTouchDown* menu = strip.menu(c.firstItem + j);
        if (!menu) continue;
        // If the strip is reopened during a drop, the old move has to go, or two moves would pull
        // at the same thumb.
        menu->stopAllActions();
        ve::Vec2 rest(menu->getPositionX(), (c.restY0 + c.restStep * float(j)) * POSY);
        menu->runAction(ve::Sequence::create(ve::DelayTime::create(0.5), ve::MoveTo::create(1.0, rest)));
    }
}

void MakeupScreen::call_thumb_scrollview() {
    audio()->stopEffect(currentVoiceId);
    audio()->playEffect(kTapSound);
    if (thumbPanel) thumbPanel->setVisible(true);
    // Reads pendingCategory, so the caller may clear it only after this returns. With no matching
    // category just the tap sound, the panel and the gate reset take effect.
    if (const Category* c = categoryByK(pendingCategory)) {
        int s = c->s;
        // Each category speaks its prompt once per visit. Where the table gives a second line, the
        // lowest random bit chooses between the two.
        if (!promptPlayed[s]) {
            promptPlayed[s] = 1;
            const char* line = c->prompt;
            if (c->promptOdd && (ve::Random::arc4random() & 1u)) line = c->promptOdd;
            playVoice(line);
        }
        if (background) background->runAction(ve::TintTo::create(1.5, 255, 255, 255));
        // Hiding every strip first leaves only the new one visible and touchable.
        hide_all_scrollview();
        if (ve::ScrollView* view = thumbStrips[s].view) {
            view->setVisible(true);
            view->setTouchEnabled(true);
            view->setContentOffset(ve::Vec2(0, 0));
        }
        // A jump with no displacement makes the icon bounce in place. It is skipped while the icon
        // is still moving, so quick taps do not pile up bounces.
        if (ve::Sprite* icon = categoryIcon[s]; icon && icon->getNumberOfRunningActions() == 0)
            icon->runAction(ve::JumpBy::create(0.2, ve::Vec2(0, 0), 10 * POSY, 1));
        runThumbDropIn(*c);
    }
    isScroll = 0;
    // Without this a pending request would open the gate early. Open one strip at 0 s and another
    // at 1 s: the gate must open at 2.5 s, not at 1.5 s while the second strip's thumbs are still
    // falling.
    unschedule(&MakeupScreen::setIsScroll);
    scheduleOnce(&MakeupScreen::setIsScroll, kGateDelay);
}

// ---------------------------------------------------------------- timers

void MakeupScreen::set_touch_on(float) { setTouchEnabled(true); }
void MakeupScreen::setIsScroll(float) { isScroll = 1; }
void MakeupScreen::setApprSound(float) { appreciationBusy = 0; }

// Polled five times a second. A stored 1 becomes 2 and other values are left alone, so the store
// is written and flushed only on the poll that finds a 1.
void MakeupScreen::CheckMiniGameCounter(float) {
    ve::KeyValueStore* store = ve::KeyValueStore::getInstance();
    for (int i = 1; i <= kMiniGameKeys; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, kMiniGameKey, i);
        if (store->getInt(key, 0) == 1) {
            store->setInt(key, 2);
            store->flush();
        }
    }
}

void MakeupScreen::openShare(float) { shareScreen(table_.name, settingPanel); }

void MakeupScreen::onBackKey() {
    // Keeps a voice line from running on into the level screen.
    audio()->stopAllEffects();
    replaceWithScene(LevelScreen::scene(), "LevelScreen");
}

// ---------------------------------------------------------------- touches

void MakeupScreen::storeTouch(const ve::TouchSet& touches) {
    // An empty set leaves touchPoint at the last known place. With several fingers down only the
    // first one counts.
    if (touches.empty()) return;
    ve::Vec2 gl = ve::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    touchPoint = convertToNodeSpace(gl);
}

void MakeupScreen::onTouchesBegan(const ve::TouchSet& touches, ve::Event*) {
    storeTouch(touches);
    // The eyes follow a touch unless it starts on the category panel or on a visible thumb panel.
    // This is decided once, at the start, and holds for the whole drag.
    eyeFollowArmed = 1;
    if (categoryPanel && categoryPanel->getBoundingBox().containsPoint(touchPoint))
        eyeFollowArmed = 0;
    else if (thumbPanel && thumbPanel->getBoundingBox().containsPoint(touchPoint) && thumbPanel->isVisible())
        eyeFollowArmed = 0;
    if (categoryPager && categoryPager->getBoundingBox().containsPoint(touchPoint)) {
        pagerDrag = kPagerDragging;
        dragStartX = truncInt(touchPoint.x);
        pagerTouch = 1;
    }
}

void MakeupScreen::placePagerUnderFinger() {
    // The finger's travel is added to the page's resting place. With POSX 1 on page 2, a drag from
    // 400 to 300 gives -100 - 768 = -868.
    if (pagerPage < 1 || pagerPage > makeup::lastPage(table_)) return;
    float x = (touchPoint.x - float(dragStartX)) - float(pagerPageWidth * (pagerPage - 1)) * POSX;
    categoryPager->setPosition(x, -90 * POSY);
}

void MakeupScreen::onTouchesMoved(const ve::TouchSet& touches, ve::Event*) {
    storeTouch(touches);
    if (eyeFollowArmed) fun_eyeRotateStart();
    if (pagerDrag != kPagerDragging || !categoryPager) return;
    float a = float(dragStartX);
    float b = touchPoint.x;
    if (a > b) {
        // The sign carries the direction: 400 to 300 gives 100, a left swipe, and 400 to 550 gives
        // -150, a right swipe. pageSwipe relies on this. Turning back past the start swaps the
        // flags, so at most one is set.
        dragDelta = truncInt(a - b);
        placePagerUnderFinger();
        swipedLeft = 1;
        swipedRight = 0;
    } else if (a < b) {
        dragDelta = truncInt(a - b);
        placePagerUnderFinger();
        swipedRight = 1;
        swipedLeft = 0;
    }
}

void MakeupScreen::fun_eyeRotateStart() {
    ve::Size win = ve::Director::getInstance()->getWinSize();
    ve::Vec2 centre(win.width / 2, win.height / 2 + 50 * POSY);
    // Both eyes get the same offset, measured from their rest points and not from where they are
    // now, so repeated moves do not add up. There is no limit here; the table's factor alone keeps
    // the shift small.
    ve::Vec2 offset = (touchPoint - centre) * table_.eyeFollow;
    if (eyeColourLeft) eyeColourLeft->setPosition(eyeHomeLeft + offset);
    if (eyeColourRight) eyeColourRight->setPosition(eyeHomeRight + offset);
}

void MakeupScreen::fun_eyeRotateStop() {
    if (eyeColourLeft) {
        // Any action still running on the eye is stopped first, so it cannot move the eye away
        // again after the reset.
        eyeColourLeft->stopAllActions();
        eyeColourLeft->setPosition(eyeHomeLeft);
    }
    if (eyeColourRight) {
        eyeColourRight->stopAllActions();
        eyeColourRight->setPosition(eyeHomeRight);
    }
}

void MakeupScreen::onTouchesEnded(const ve::TouchSet& touches, ve::Event*) {
    storeTouch(touches);
    // The table's text is used as the format, so it must take two floating-point values;
    // pagerTouchLog must take one int.
    VE_LOG(table_.touchLog, touchPoint.x, touchPoint.y);
    fun_eyeRotateStop();
    pagerDrag = 0;
    if (table_.pagerTouchLog) VE_LOG(table_.pagerTouchLog, pagerTouch);
    if (pagerTouch == 1) {
        // Runs before pageSwipe, so the icons tested are those of the page shown during the touch,
        // not of the page being turned to.
        iconHitTest();
        openTouchedCategory();
    }
    pageSwipe();
    checkCompletion();
}

void MakeupScreen::onTouchesCancelled(const ve::TouchSet&, ve::Event*) { fun_eyeRotateStop(); }

void MakeupScreen::iconHitTest() {
    // Left icon first, so the right one wins when both are hit.
    for (const Category& c : table_.categories) {
        if (c.page != pagerPage) continue;
        ve::Sprite* icon = categoryIcon[c.s];
        if (!icon) continue;
        // The icon's box is in page coordinates and the touch in the screen's. On a settled page
        // the x values agree, because the pager's shift cancels the page's offset: -768 and +768
        // on page 2. Only y needs adjusting, by hitRaise.
        ve::Vec2 raised(touchPoint.x, touchPoint.y + c.hitRaise * POSY);
        if (icon->getBoundingBox().containsPoint(raised) && acceptIconHit(c)) pendingCategory = sparkleCategory = c.k;
    }
}

void MakeupScreen::openTouchedCategory() {
    // Tapping the open category's icon again does nothing. After category 3 opens, lastCategory is
    // 3 and pendingCategory 0. If the next pager touch hits no icon, k is 0, lastCategory becomes
    // 0 and category 3 can open again.
    int k = pendingCategory;
    if (k == lastCategory) return;
    lastCategory = k;
    const Category* c = categoryByK(k);
    if (!c) return;
    if (ve::ParticleSystem* sparkle = ve::ParticleSystem::create(kSparkle)) {
        sparkle->setPosition(D(c->selectionSparkle));
        addChild(sparkle, 200);
        selectionSparkle = sparkle;
    }
    call_thumb_scrollview();
    // Cleared only now, because the call above finds its category through it.
    pendingCategory = 0;
}

// Only moves the layer; the caller updates pagerPage and must have checked that the pager exists.
void MakeupScreen::movePagerTo(int page) {
    float x = -float(pagerPageWidth * (page - 1)) * POSX;
    categoryPager->runAction(ve::MoveTo::create(0.2, ve::Vec2(x, -90 * POSY)));
}

// Settles the pager after a drag. With POSX 1 on page 2, a dragDelta of 160 reaches the 150 needed
// and turns to page 3, while 100 slides back to page 2. On the first and last page an outward
// swipe springs back.
void MakeupScreen::pageSwipe() {
    if (!categoryPager) return;
    int p = pagerPage;
    const int last = makeup::lastPage(table_);
    if (swipedLeft == 1) {
        if (p < last) {
            if (float(dragDelta) >= kSwipeDistance * POSX) {
                movePagerTo(p + 1);
                pagerPage = p + 1;
            } else {
                movePagerTo(p);
            }
        } else {
            movePagerTo(last);
        }
        swipedLeft = 0;
        pagerDrag = 1;
    }
    if (swipedRight == 1) {
        if (p > 1) {
            // Right swipes have a negative dragDelta, so the threshold is negative too.
            if (float(dragDelta) <= -kSwipeDistance * POSX) {
                movePagerTo(p - 1);
                pagerPage = p - 1;
            } else {
                movePagerTo(p);
            }
        } else {
            movePagerTo(1);
        }
        swipedRight = 0;
        pagerDrag = 1;
    }
}

void MakeupScreen::checkCompletion() {
    // Needs a tap on an item in every category. Taking the item off again does not clear
    // categoryUsed, so looks need not still be worn.
    if (phaseComplete || !categoryUsed.all(1)) return;
    phaseComplete = 1;
    // The particle file places it.
    if (ve::ParticleSystem* done = ve::ParticleSystem::create(kCompletion)) addChild(done, 1000);
    if (settingPanel) settingPanel->OpenSettingPanel();
}

// ---------------------------------------------------------------- thumbs

void MakeupScreen::Hair_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::Hair, sender); }
void MakeupScreen::eyecolor_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::EyeColour, sender); }
void MakeupScreen::eyeliner_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::EyeLiner, sender); }
void MakeupScreen::eyelash_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::EyeLash, sender); }
void MakeupScreen::eyeshadow_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::EyeShadow, sender); }
void MakeupScreen::lipstick_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::Lips, sender); }
void MakeupScreen::blush_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::Blush, sender); }
void MakeupScreen::earring_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::EarRing, sender); }
void MakeupScreen::nackless_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::Necklace, sender); }
void MakeupScreen::Bindi_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::Bindi, sender); }
void MakeupScreen::nosering_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::NoseRing, sender); }
void MakeupScreen::bow_Thumb_Panel_Touch(ve::Ref* sender) { onThumb(Look::Bow, sender); }

void MakeupScreen::onThumb(Look look, ve::Ref* sender) {
    const Category* c = categoryOf(look);
    auto* thumb = dynamic_cast<ve::Node*>(sender);
    // The global is written below without another check, so a category without one has to stop
    // here.
    if (!c || !c->global || !thumb) return;
    // The point is where this touch last began or moved: the thumb fires before touch-ended.
    if (!(touchPoint.y < table_.gateHigh && touchPoint.y > table_.gateLow && isScroll)) return;
    int n = thumb->getTag() - c->tagBase;
    if (n < c->firstItem || n > c->items) {
        VE_LOG("%s: thumb tag %d is not an item of its strip", table_.name, thumb->getTag());
        return;
    }
    if (c->tapLog) VE_LOG(c->tapLog, n);
    int s = c->s;
    categoryUsed[s] = 1;
    // A vertical pulse of 0 in the table means the same as the horizontal one.
    const float y1 = c->pulse1Y > 0 ? c->pulse1Y : c->pulse1, y2 = c->pulse2Y > 0 ? c->pulse2Y : c->pulse2;
    // The thumb keeps the size of the second pulse, so that value sets how it looks after a tap.
    thumb->runAction(ve::Sequence::create(ve::ScaleTo::create(0.2, c->pulse1 * designScale, y1 * designScale),
                                          ve::ScaleTo::create(0.2, c->pulse2 * designScale, y2 * designScale)));

    // A second tap on the same item takes it off and sets the global to 0, so the next build shows
    // the empty look. Praise and sparkles are for putting an item on only.
    if (n == lastItem[s]) {
        for (ve::Sprite* sprite : lookSprites(*c)) applyLookStep(sprite, *c, c->remove, 0);
        *c->global = 0;
        lastItem[s] = 0;
        return;
    }
    *c->global = n;
    randomAppreciation();
    sparcleSound();
    for (int i = 0; i < c->sparkleCount; ++i) {
        ve::ParticleSystem* sparkle = ve::ParticleSystem::create(kSparkle);
        if (!sparkle) continue;
        sparkle->setPosition(D(c->sparkles[i]));
        addChild(sparkle, 20);
        itemSparkles[s][std::size_t(i)] = sparkle;
    }
    // The offset is added for the picture only; the global keeps the plain n, and restoreLook adds
    // the same offset, so the next build shows the same picture.
    for (ve::Sprite* sprite : lookSprites(*c)) applyLookStep(sprite, *c, c->apply, n + c->lookOffset);
    lastItem[s] = n;
}

void MakeupScreen::randomAppreciation() {
    // While the flag is set, further items get no praise; setApprSound clears it after praiseRearm
    // seconds, so rapid taps do not restart the voice.
    if (appreciationBusy) return;
    appreciationBusy = 1;
    scheduleOnce(&MakeupScreen::setApprSound, table_.praiseRearm);
    audio()->stopEffect(currentVoiceId);
    // The 10 must match the length of kPraiseLines.
    playVoice(kPraiseLines[ve::Random::arc4random() % 10u]);
}

void MakeupScreen::sparcleSound() {
    // A single sound in the table wins over the choice by category, and a random one of the five
    // is the fallback.
    if (table_.sparkleSound) {
        audio()->playEffect(table_.sparkleSound);
        return;
    }
    if (table_.sparkleByCategory) {
        // Categories 6 to 10 reuse the five sounds: category 7 gives (7 - 1) % 5 = 1, the second
        // entry. With no icon hit yet, or a number above 10, nothing plays.
        if (sparkleCategory >= 1 && sparkleCategory <= 10) audio()->playEffect(kSparkleSounds[(sparkleCategory - 1) % 5]);
        return;
    }
    audio()->playEffect(kSparkleSounds[ve::Random::arc4random() % 5u]);
}
