// The language popup on the three front screens: picks, the store, close and parking.
#include <functional>

#include "FrontScreens.h"

namespace {

// Checks the language popup where a player can open it: on the title, the girl selection and the
// level selection. The helpers open it through the real language button and hand back the popup,
// found through the global language_mainscreen on the title and by child tag on the other two. A
// pick is then followed through the store, the host calls and LanguageID to a newly built title,
// and over a restart to the next start. The two ways of closing differ: the close button parks the
// popup as a child and frees the screen 2 s later, while the back key removes it at once.
class LanguageTest : public FrontTest {
public:
    // Opens the popup from the title screen once the screen is past its 2 s.
    LanguageSelection* openOnTitle()
    {
        // The title clears isMultiLanguagePopupOpen about 2 s after it enters. Waiting 2.2 s keeps
        // that from happening under the popup. language_mainscreen must be null before the tap, or
        // the wait ends at once with an old pointer; if nothing opens, the result is null and the
        // caller must check it.
        Main_Screen* title = toTitle();
        advance(2.2);
        tapOn(title->languageButton);
        waitFor([] { return language_mainscreen != nullptr; }, 1.0);
        return static_cast<LanguageSelection*>(language_mainscreen);
    }
    LanguageSelection* popupOf(ve::Node* screenLayer)
    {
        // Both selections give their popup the same tag. This returns one match, so with a parked
        // popup and an open one side by side, count them with childrenTagged() instead.
        return static_cast<LanguageSelection*>(screenLayer->getChildByTag(CharacterSelection::kPopupTag));
    }
    // Opens the popup on the girl selection (a 1 s wait) or the level selection (0.5 s).
    LanguageSelection* openOn(bool levels)
    {
        // The cast gives both branches of the conditional a common type, since the two screens are
        // unrelated pointers otherwise. The limit of 1.5 s below covers the slower wait of 1 s as
        // well as the 0.5 s one.
        GameLayer* layer = levels ? static_cast<GameLayer*>(open<LevelScreen>()) : open<CharacterSelection>();
        advance(0.6);
        ve::Sprite* button = levels ? screen<LevelScreen>()->languageButton : screen<CharacterSelection>()->languageButton;
        tapOn(button);
        waitFor([&] { return popupOf(layer) != nullptr; }, 1.5);
        return popupOf(layer);
    }
    // Runs body in a fresh process with the popup open on the girl selection, then again on the level selection.
    void onEachSelection(const std::function<void(bool levels, LanguageSelection* popup)>& body)
    {
        for (bool levels : {false, true}) {
            SCOPED_TRACE(levels ? "levels" : "girls");
            // Both rounds need a clean start, because the first leaves globals, host records and
            // perhaps a parked popup behind.
            restartProcess();
            LanguageSelection* popup = openOn(levels);
            // A popup that fails to open ends the helper here, so the level round is skipped too.
            // A fatal failure inside body leaves only body, and the next round still runs.
            ASSERT_NE(popup, nullptr);
            body(levels, popup);
        }
    }
};

TEST_F(LanguageTest, BuildHidesThePromotionAndLaysOutElevenButtons)
{
    Main_Screen* title = toTitle();
    advance(2.2);
    tapOn(title->languageButton);
    // The flag is cleared by hand after the tap, so finding it true below proves that opening the
    // popup sets it. Clearing the records likewise leaves out whatever the button's press told the
    // host.
    isMultiLanguagePopupOpen = false;
    clearRecords();
    waitFor([] { return language_mainscreen != nullptr; }, 1.0);
    auto* popup = static_cast<LanguageSelection*>(language_mainscreen);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_EQ(jniMethods(), (std::vector<std::string>{"hideMore", "mainScreenFalse"}));
    for (const std::string& line : h.log()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    EXPECT_EQ(popup->getPositionY(), -100);

    // Every button is an item of its own menu, the menus children at z 0 in this order.
    struct Row {
        ve::Menu* menu;
        ve::MenuItemImage* item;
        std::string image;
        int tag;
        float scale;
        ve::Vec2 at;
    };
    // The background comes first, so at equal depth the close and language buttons lie over it.
    // Its tag 1000 and the close button's 1001 stay clear of the language tags 0 to 10.
    std::vector<Row> rows = {
        {popup->backgroundMenu, popup->backgroundItem, "Complete_PopupBg.png", 1000, 1, {384, 512}},
        {popup->closeMenu, popup->closeItem, "PopUp_Close.png", 1001, 1, {675, 850}},
    };
    // Three columns at x 180, 380 and 580, filled row by row; the last row holds just buttons 9
    // and 10. The rows are 170 apart except the last, which is 160 below, so the places can't be
    // worked out from one fixed step.
    const ve::Vec2 spots[11] = {{180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
                                {180, 400}, {380, 400}, {580, 400}, {180, 240}, {380, 240}};
    for (int i = 0; i < 11; ++i)
        rows.push_back({popup->languageMenus[i], popup->languageItems[i], "Language_" + std::to_string(i) + ".png", i,
                        0.6f, spots[i]});
    const auto& children = popup->getChildren();
    ASSERT_EQ(children.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.image);
        ASSERT_NE(r.menu, nullptr);
        ASSERT_NE(r.item, nullptr);
        EXPECT_EQ(children[i], r.menu);
        EXPECT_EQ(r.menu->getLocalZOrder(), 0);
        EXPECT_EQ(r.menu->getPosition(), r.at);
        EXPECT_EQ(r.item->getParent(), r.menu);
        EXPECT_EQ(r.item->textureName(), r.image);
        EXPECT_EQ(r.item->getTag(), r.tag);
        EXPECT_FLOAT_EQ(r.item->getScale(), r.scale);
    }
    // The array has a slot more than there are buttons, and it stays null. A loop over all slots
    // has to allow for that.
    EXPECT_EQ(popup->languageItems[11], nullptr);
    EXPECT_EQ(popup->backgroundItem->getOpacity(), 100);
    // The box sits in the middle of the background.
    ASSERT_EQ(popup->backgroundItem->getChildren().size(), 1u);
    ve::Node* box = popup->backgroundItem->getChildren()[0];
    EXPECT_EQ(box->textureName(), "PopUp_Box.png");
    const ve::Size& bg = popup->backgroundItem->getContentSize();
    EXPECT_EQ(box->getPosition(), ve::Vec2(bg.width / 2, bg.height / 2));
}

// Three names for one language. The pick is the button's index, and also what is stored and sent
// to the host; languageId is what the game keeps in LanguageID; prefix starts the title's image
// names and must match their spelling, capitals included. Button 6 stores "6", sets LanguageID to
// 26 and loads "JApanese_TitleWord1.png".
struct PickCase {
    int pick;
    int languageId;
    const char* prefix;
};

class LanguagePickTest : public LanguageTest, public ::testing::WithParamInterface<PickCase> {};

// A pick is stored, told to the host and kept over a restart of the application.
TEST_P(LanguagePickTest, PickStoresTellsTheHostAndRebuildsTheTitle)
{
    const PickCase c = GetParam();
    LanguageSelection* popup = openOnTitle();
    ASSERT_NE(popup, nullptr);
    // Kept only to compare addresses: the screen after the pick is a title as well, so its type
    // can't show that it was rebuilt.
    Main_Screen* before = screen<Main_Screen>();
    clearRecords();
    ve::KeyValueStore::getInstance()->clearLog();
    tapOn(popup->languageItems[c.pick]);

    using E = ve::KeyValueStore::LogEntry;
    // A pick makes two writes, each flushed before the next step: first the mark that a language
    // was chosen, then its number. The size is asserted because the lines below index into the
    // log.
    auto log = ve::KeyValueStore::getInstance()->log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].op, E::Set);
    EXPECT_EQ(log[0].key, "IsLocalAppLanguage");
    EXPECT_EQ(log[0].value, "true");
    EXPECT_EQ(log[1].op, E::Flush);
    EXPECT_EQ(log[2].key, "MyMultiLanguageID");
    EXPECT_EQ(log[2].value, std::to_string(c.pick));
    EXPECT_EQ(log[3].op, E::Flush);

    EXPECT_EQ(jniStringArgs("call_multilang"), std::vector<std::string>{std::to_string(c.pick)});
    EXPECT_EQ(LanguageID, c.languageId);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(h.logContains("value of languag id in language class is " + std::to_string(c.languageId)));
    // Only the first three calls belong to the pick. The new title adds its own after them, so the
    // whole list is not compared here.
    std::vector<std::string> host = jniMethods();
    ASSERT_GE(host.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(host.begin(), host.begin() + 3),
              (std::vector<std::string>{"showMore", "mainScreenTrue", "call_multilang"}));
    Main_Screen* title = screen<Main_Screen>();
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title, before);
    EXPECT_EQ(title->titleWords[0]->textureName(), std::string(c.prefix) + "_TitleWord1.png");

    // The restart drops the globals and the store's records in memory, so the values read next
    // must come from the file the pick flushed.
    restartProcess();
    EXPECT_TRUE(ve::KeyValueStore::getInstance()->getBool("IsLocalAppLanguage"));
    EXPECT_EQ(ve::KeyValueStore::getInstance()->getInt("MyMultiLanguageID"), c.pick);
    title = toTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(LanguageID, c.languageId);
    // The host hears the number twice during one start. Both calls belong to this start, because
    // the restart has reset the host's records.
    EXPECT_EQ(jniStringArgs("call_multilang"), std::vector<std::string>(2, std::to_string(c.pick)));
    EXPECT_EQ(title->titleWords[4]->textureName(), std::string(c.prefix) + "_TitleWord5.png");
}

// The IDs follow no order of the buttons, so all eleven pairs are spelled out: button 0 gives 54
// and button 10 gives 13.
INSTANTIATE_TEST_SUITE_P(EveryButton, LanguagePickTest,
                         ::testing::Values(PickCase{0, 54, "Chinese"}, PickCase{1, 19, "French"},
                                           PickCase{2, 10, "German"}, PickCase{3, 15, "Spanish"},
                                           PickCase{4, 41, "Russian"}, PickCase{5, 29, "Korean"},
                                           PickCase{6, 26, "JApanese"}, PickCase{7, 34, "Dutch"},
                                           PickCase{8, 2, "Arabic"}, PickCase{9, 21, "Hindi"},
                                           PickCase{10, 13, "English"}));

TEST_F(LanguageTest, PickOutsideTheButtonsChangesNothing)
{
    LanguageSelection* popup = openOnTitle();
    Main_Screen* title = screen<Main_Screen>();
    ve::KeyValueStore::getInstance()->clearLog();
    clearRecords();
    // The tags cover both ends and two likely mix-ups: 11 is just past the last button, -1 just
    // before the first, 54 is a real LanguageID but not a button, and the last is the background's
    // own tag. The handler is called directly, as no button carries the first three.
    for (int tag : {11, -1, 54, LanguageSelection::kBackgroundTag}) {
        ve::Node* fake = ve::Node::create();
        fake->setTag(tag);
        popup->Button_TouchMethod(fake);
    }
    step(2);
    EXPECT_TRUE(ve::KeyValueStore::getInstance()->log().empty());
    EXPECT_TRUE(jniMethods().empty());
    EXPECT_TRUE(effectFilesSince().empty());
    EXPECT_EQ(screen<Main_Screen>(), title);
    EXPECT_TRUE(isMultiLanguagePopupOpen);

    // A stored pick beyond the buttons reads as English at the next start.
    auto* store = ve::KeyValueStore::getInstance();
    // Written straight to the store in the same form as a pick, since no button can produce 11. At
    // the next start LanguageID falls back to 13, yet the host is still told the raw "11".
    store->setBool("IsLocalAppLanguage", true);
    store->setInt("MyMultiLanguageID", 11);
    store->flush();
    restartProcess();
    title = toTitle();
    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(jniStringArgs("call_multilang"), std::vector<std::string>(2, "11"));
    EXPECT_EQ(title->titleWords[0]->textureName(), "English_TitleWord1.png");
}

// The background between the buttons keeps the touch from the screen below,
// even once the title has cleared the flag under an early popup.
TEST_F(LanguageTest, BackgroundSwallowsTouchesBetweenTheButtons)
{
    Main_Screen* title = toTitle();
    // Tapping at 1.05 s opens the popup before the title clears the flag. Moving on to 2.1 s after
    // the title's entry then leaves the popup up with the flag false, so the background alone has
    // to stop the touch.
    advance(1.05);
    tapOn(title->languageButton);
    waitFor([] { return language_mainscreen != nullptr; }, 1.0);
    auto* popup = static_cast<LanguageSelection*>(language_mainscreen);
    advance(titleTime + 2.1 - h.time());
    ASSERT_FALSE(isMultiLanguagePopupOpen);

    // Over the play button, between the bottom row and the box's edge.
    ve::Vec2 inPopup(389, 290);
    // The popup sits 100 lower than its parent, so the same spot has other coordinates on the
    // title. The assert makes sure the play button really lies underneath; otherwise the test
    // would pass without proving anything.
    ve::Vec2 onTitle = title->convertToNodeSpace(popup->convertToWorldSpace(inPopup));
    ASSERT_TRUE(title->playButton->getBoundingBox().containsPoint(onTitle));
    clearRecords();
    tapAt(popup, inPopup);
    EXPECT_TRUE(effectFilesSince().empty());
    EXPECT_TRUE(jniMethods().empty());
    // 70 ticks are about 1.17 s, which gives a press that slipped through time to change the
    // screen.
    step(70);
    EXPECT_EQ(screen<Main_Screen>(), title);
}

// Close: click, More shown, the home popup only on the title; parked, and the
// screen below deaf for 2 s.
TEST_F(LanguageTest, CloseParksThePopupAndKeepsTheScreenDeafForTwoSeconds)
{
    // The openers take the fixture as a LanguageTest reference, so the helpers they call have to
    // be public. hostOnClose lists the host calls in order.
    struct Case {
        const char* where;
        std::function<LanguageSelection*(LanguageTest&)> openPopup;
        std::vector<std::string> hostOnClose;
    };
    const Case cases[] = {
        {"title", [](LanguageTest& t) { return t.openOnTitle(); }, {"showMore", "mainScreenTrue"}},
        {"girls", [](LanguageTest& t) { return t.openOn(false); }, {"showMore"}},
        {"levels", [](LanguageTest& t) { return t.openOn(true); }, {"showMore"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        restartProcess();
        LanguageSelection* popup = c.openPopup(*this);
        ASSERT_NE(popup, nullptr);
        ve::Node* below = popup->getParent();
        // The popup is parked and the host told by the time the finger lifts, but the flag stays
        // true. It must first turn false 2 s after the press, within a frame, and until then the
        // screen below ignores taps.
        expectAfterPress(popup->closeItem, 2.0, [] { return !isMultiLanguagePopupOpen; }, [&] {
            EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"Other buttonNW1.mp3"});
            EXPECT_EQ(jniMethods(), c.hostOnClose);
            EXPECT_EQ(popup->getPosition(), ve::Vec2(LanguageSelection::kParkX, LanguageSelection::kParkY));
            EXPECT_EQ(popup->getParent(), below);
            EXPECT_TRUE(isMultiLanguagePopupOpen);
        });
    }
}

// Wherever it was opened, a pick tells the host the same and leads to a new title screen:
// More shown, the home popup on, the number, then the new title's own build.
TEST_F(LanguageTest, PickOnAnyScreenTellsTheHostTheSameAndLeadsToTheTitle)
{
    const std::pair<const char*, std::function<LanguageSelection*(LanguageTest&)>> openers[] = {
        {"title", [](LanguageTest& t) { return t.openOnTitle(); }},
        {"girls", [](LanguageTest& t) { return t.openOn(false); }},
        {"levels", [](LanguageTest& t) { return t.openOn(true); }},
    };
    for (const auto& [where, openPopup] : openers) {
        SCOPED_TRACE(where);
        restartProcess();
        LanguageSelection* popup = openPopup(*this);
        ASSERT_NE(popup, nullptr);
        ve::Node* below = popup->getParent();
        clearRecords();
        tapOn(popup->languageItems[5]);
        ASSERT_NE(screen<Main_Screen>(), nullptr);
        // When the popup was opened on the title, the old and the new screen have the same type,
        // so only the address tells them apart.
        EXPECT_NE(screen<Main_Screen>(), below);
        EXPECT_EQ(jniMethods(),
                  (std::vector<std::string>{"showMore", "mainScreenTrue", "call_multilang", "mainScreenTrue", "showMore"}));
        EXPECT_EQ(effectFilesSince(), (std::vector<std::string>{"Other buttonNW1.mp3", "VELMORA.mp3"}))
            << "the click, then the new title's sound";
        EXPECT_EQ(LanguageID, 29);
        EXPECT_EQ(jniStringArgs("call_multilang"), std::vector<std::string>{"5"});
        EXPECT_EQ(screen<Main_Screen>()->titleWords[2]->textureName(), "Korean_TitleWord3.png");
    }
}

// The girl and level selections' back key: it closes the popup first, then leaves.
TEST_F(LanguageTest, BackKeyClosesThePopupThenLeaves)
{
    onEachSelection([&](bool levels, LanguageSelection* popup) {
        ve::Node* below = popup->getParent();
        clearRecords();
        // Unlike the close button, back takes the popup out of its parent and clears the flag in
        // the same call, with no step in between. It sends "showMore" alone, as these screens have
        // no home popup to bring back.
        h.backKey();
        EXPECT_EQ(jniMethods(), std::vector<std::string>{"showMore"});
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        EXPECT_EQ(childrenTagged(below, CharacterSelection::kPopupTag), 0);
        h.backKey();
        // The second press leaves one screen back: from the levels to the girls, from the girls to
        // the title.
        if (levels) {
            EXPECT_NE(screen<CharacterSelection>(), nullptr);
        } else {
            EXPECT_NE(screen<Main_Screen>(), nullptr);
        }
        // The records were cleared before the first press, so a count of 1 over both means that
        // closing the popup does not stop the effects; leaving does.
        EXPECT_EQ(ve::AudioEngine::getInstance()->countCalls("stopAllEffects"), 1u);
    });
}

// Open, close, wait 2 s, open again: back must take the open popup along with
// the parked one, and the screen must answer taps again.
TEST_F(LanguageTest, BackKeyRemovesTheOpenPopupNotJustAParkedOne)
{
    onEachSelection([&](bool levels, LanguageSelection* first) {
        ve::Node* below = first->getParent();
        tapOn(first->closeItem);
        // The close button keeps the screen deaf for 2 s, so a tap on the language button before
        // that would open nothing.
        advance(2.1);
        ASSERT_FALSE(isMultiLanguagePopupOpen);
        ve::Sprite* button = levels ? screen<LevelScreen>()->languageButton : screen<CharacterSelection>()->languageButton;
        tapOn(button);
        // The parked popup still carries the tag, so waiting for any tagged child would end at
        // once. Two tagged children mean that the new popup has really opened.
        waitFor([&] { return childrenTagged(below, CharacterSelection::kPopupTag) == 2; }, 1.5);
        ASSERT_EQ(childrenTagged(below, CharacterSelection::kPopupTag), 2);

        h.backKey();
        EXPECT_EQ(childrenTagged(below, CharacterSelection::kPopupTag), 0);
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        clearRecords();
        // The tap follows the back key without a wait, so the screen must answer at once; the 2 s
        // of deafness belong to the close button. On the levels the hair salon button sets
        // Which_Phase to 3, on the girls the centre of region 3 picks girl 3.
        if (levels) {
            tapOn(screen<LevelScreen>()->hairSalonButton);
            EXPECT_EQ(Which_Phase, 3);
        } else {
            tapAt(below, regionCentre(3));
            EXPECT_EQ(Which_Character, 3);
        }
        // A single sound shows that one press went through and that nothing from the removed
        // popups answered as well.
        EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"particleSound.mp3"});
    });
}

}  // namespace
