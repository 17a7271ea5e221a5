// Host bridge: calls into the host, the host's callbacks, threads.
#include <atomic>
#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "shell/GameApplication.h"
#include "GameFixture.h"
#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "shell/demoClass.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "jni/NativeEntry.h"

namespace {

// Checks traffic across the host bridge in both directions. Outgoing calls go through demoClass or
// HostBridge and are read back from ve::JniFake, which records class, method, signature and string
// arguments and counts references. Incoming callbacks are called directly as velmora_ functions,
// and their effects are read from the shared globals, the log, the key-value store and the message
// box record. Those recorders outlive a single call, so the table tests clear what they count
// before each row. The last test runs callbacks on a second thread while the loop thread writes
// the same store.
class BridgeTest : public GameFixture {};

// One outgoing operation with the exact host call it must produce. The same rows serve the test
// where the method exists and the one where it is missing.
struct HostCallCase {
    const char* name;
    // Held as std::function so that plain functions and lambdas which fix an argument fit the same
    // table.
    std::function<void()> call;
    std::string className;
    std::string method;
    std::string signature;
    // Numbers cross the bridge as decimal text, so language 13 is expected here as "13" and
    // INT_MIN as "-2147483648".
    std::vector<std::string> args;
};

// Builds the rows on each call, so the expected class names come from the settings in force at
// that moment.
std::vector<HostCallCase> hostCallCases() {
    const std::string activity = GameSettings::activityClass();
    // JNI writes an object type as L, the slash-separated class name, then a semicolon. The empty
    // parentheses mean no parameters, and the activity class itself is the return type.
    const std::string object = "()L" + activity + ";";
    return {
        {"show more", demoClass::NuboPromotion_ShowMoreButton, activity, "showMore", object, {}},
        {"hide more", demoClass::NuboPromotion_HideMoreButton, activity, "hideMore", object, {}},
        {"popup on", [] { demoClass::NuboPromotion_ShowHomeScreenPopup(true); }, activity, "mainScreenTrue", object,
         {}},
        {"popup off", [] { demoClass::NuboPromotion_ShowHomeScreenPopup(false); }, activity, "mainScreenFalse",
         object, {}},
        {"language 13", [] { demoClass::My_LanguageCodeIs(13); }, activity, "call_multilang",
         "(Ljava/lang/String;)V", {"13"}},
        {"language 0", [] { demoClass::My_LanguageCodeIs(0); }, activity, "call_multilang",
         "(Ljava/lang/String;)V", {"0"}},
        {"language INT_MIN", [] { demoClass::My_LanguageCodeIs(INT_MIN); }, activity, "call_multilang",
         "(Ljava/lang/String;)V", {"-2147483648"}},
        {"share", demoClass::Open_Share_Sheet, GameSettings::bridgeClass(), "SaveImageAndroidJNI",
         "(Ljava/lang/String;)V", {"Image_Save.png"}},
        {"full-screen ad", demoClass::ShowFullScreenAd, GameSettings::engineActivityClass(), "showInterstitialAd",
         "()V", {}},
        {"get instance", [] { HostBridge::callActivityObjectMethod("getInstance"); }, activity, "getInstance",
         object, {}},
    };
}

TEST_F(BridgeTest, EachOperationCallsItsHostMethodAndReleasesEverything) {
    startGame();
    for (const HostCallCase& c : hostCallCases()) {
        SCOPED_TRACE(c.name);
        // The second pass makes the host return null. The call must still be recorded once and the
        // reference counts must still balance, so cleanup may not depend on getting an object
        // back.
        for (bool nullResult : {false, true}) {
            // Drops the calls made by startGame() and by the previous pass; otherwise the count of
            // one below would not hold.
            ve::JniFake::reset();
            ve::JniFake::setObjectResultNull(c.className, c.method, nullResult);
            c.call();
            auto calls = ve::JniFake::calls();
            // Stops the test here on a wrong count, because the lines below index calls[0].
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].className, c.className);
            EXPECT_EQ(calls[0].method, c.method);
            EXPECT_EQ(calls[0].signature, c.signature);
            EXPECT_EQ(calls[0].stringArgs, c.args);
            // The two counters complement each other: zero outstanding means nothing was left
            // unreleased, zero bad releases means the balance was not reached by a wrong release.
            EXPECT_EQ(ve::JniFake::refsOutstanding(), 0);
            EXPECT_EQ(ve::JniFake::badReleases(), 0);
        }
    }
}

// A host without the method must cost nothing: no call is recorded, no reference stays open, and
// the operation simply returns to its caller.
TEST_F(BridgeTest, MissingHostMethodsAreSkippedSilently) {
    startGame();
    for (const HostCallCase& c : hostCallCases()) {
        SCOPED_TRACE(c.name);
        ve::JniFake::reset();
        ve::Log::clearCaptured();
        ve::JniFake::setMissing(c.className, c.method);
        c.call();
        EXPECT_TRUE(ve::JniFake::calls().empty());
        EXPECT_EQ(ve::JniFake::refsOutstanding(), 0);
        EXPECT_EQ(ve::JniFake::badReleases(), 0);
    }
    // A whole host class missing is no different.
    ve::JniFake::reset();
    ve::JniFake::setMissing(GameSettings::activityClass());
    // These two cover both call shapes, one returning an object without arguments and one
    // returning nothing but taking a string.
    demoClass::NuboPromotion_ShowMoreButton();
    demoClass::My_LanguageCodeIs(4);
    EXPECT_TRUE(ve::JniFake::calls().empty());
    EXPECT_EQ(ve::JniFake::refsOutstanding(), 0);
}

// Runs without startGame(), so the counts come from this one operation.
TEST_F(BridgeTest, PopupOffNeverCallsPopupOn) {
    demoClass::NuboPromotion_ShowHomeScreenPopup(false);
    EXPECT_EQ(jniCallCount("mainScreenFalse"), 1u);
    EXPECT_EQ(jniCallCount("mainScreenTrue"), 0u);
}

// Changes the names after the fixture is set up, which shows that the bridge reads them at call
// time. The new activity name must turn up in the return type of the signature as well as in the
// class name.
TEST_F(BridgeTest, ClassNamesFollowTheSettings) {
    GameSettings::setActivityClass("org/example/Host");
    GameSettings::setBridgeClass("org/example/Bridge");
    demoClass::NuboPromotion_HideMoreButton();
    demoClass::Open_Share_Sheet();
    auto calls = ve::JniFake::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].className, "org/example/Host");
    EXPECT_EQ(calls[0].signature, "()Lorg/example/Host;");
    EXPECT_EQ(calls[1].className, "org/example/Bridge");
}

struct ScaleCase {
    const char* text;  // null: the host passed no string
    int n;
    // The parsed number plus one: "90" gives 91. The sum is done in float, so the INT_MAX rows do
    // not overflow as an int addition would.
    float pixels;
};

// Parsing skips leading blanks, accepts one sign and stops at the first non-digit: "  +7px" gives
// 7 and "12.9" gives 12. Numbers too large for an int stop at its limits. Null, empty text and a
// sign not followed directly by a digit, as in "- 4", give 0, which is still a report and stores 1
// pixel.
TEST_F(BridgeTest, ViewScaleReportParsesLeadingIntegerSafely) {
    const ScaleCase cases[] = {
        {"90", 90, 91.f},
        {"abc", 0, 1.f},
        {"-5", -5, -4.f},
        {"99999999999", INT_MAX, float(INT_MAX) + 1.f},
        {"-99999999999", INT_MIN, float(INT_MIN) + 1.f},
        {"2147483647", INT_MAX, float(INT_MAX) + 1.f},
        {nullptr, 0, 1.f},
        {"", 0, 1.f},
        {"  +7px", 7, 8.f},
        {"\t-0", 0, 1.f},
        {"12.9", 12, 13.f},
        {"- 4", 0, 1.f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        IsScaleWithAnimation.store(false);
        // No row expects 100, so a callback that stored nothing would fail the comparison below.
        ScalePixels.store(100.f);
        ve::Log::clearCaptured();

        velmora_ScaleMyView(c.text);

        EXPECT_TRUE(IsScaleWithAnimation.load());
        EXPECT_EQ(ScalePixels.load(), c.pixels);
        // The log line carries the parsed number, not the stored pixels: 90 for the first row,
        // where 91 is stored.
        EXPECT_EQ(ve::Log::count(std::to_string(c.n) + " View Scale"), 1u);
        EXPECT_EQ(velmora_leadingInt(c.text), c.n);
    }
}

TEST_F(BridgeTest, ShareCallbackOnlyLogs) {
    // Set beforehand so that a callback which cleared the flag would be noticed; it has to stay
    // true.
    isSharing = true;
    velmora_saveShareCallback();
    EXPECT_TRUE(ve::Log::contains("Sharing Done"));
    EXPECT_TRUE(isSharing);
    EXPECT_TRUE(ve::KeyValueStore::getInstance()->log().empty());
    EXPECT_TRUE(ve::MessageBoxRecord::entries().empty());
}

struct AdCase {
    const char* name;
    void (*callback)();
    // Used for both text and title of the box. The spelling is compared exactly, so it must match
    // the callback's string letter for letter.
    const char* message;
    bool stored;
};

TEST_F(BridgeTest, AdCallbacksShowBoxStoreAndFlush) {
    const AdCase cases[] = {
        {"available", velmora_isAdColonyAdAvailable, "AdColony ad Available", true},
        {"shown", velmora_AdColonyVideoShown, "AdColony Video Compelte", false},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Covers an absent key and a key already holding the opposite value, which the callback
        // has to overwrite.
        for (bool keyBefore : {false, true}) {
            ve::KeyValueStore* store = ve::KeyValueStore::getInstance();
            store->reset();
            if (keyBefore) store->seedBool("isAdColonyAdAvailable", !c.stored);
            ve::MessageBoxRecord::clear();
            // Calling twice shows that a repeat is not swallowed: two boxes and two flushes,
            // although the stored value no longer changes.
            for (int i = 0; i < 2; ++i) c.callback();

            auto boxes = ve::MessageBoxRecord::entries();
            ASSERT_EQ(boxes.size(), 2u) << "one box per call";
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].title, c.message);
            EXPECT_EQ(store->flushCount(), 2u);
            reopenStore();
            EXPECT_TRUE(store->contains("isAdColonyAdAvailable"));
            // The default passed in is the opposite of the expected value, so a missing key cannot
            // look like a correct one.
            EXPECT_EQ(store->getBool("isAdColonyAdAvailable", !c.stored), c.stored);
        }
    }
}

// Two threads share one store and one box record. Afterwards the loop's two integers, the host's
// flag and one box per host call must all be there.
TEST_F(BridgeTest, AdCallbacksFromHostThreadWhileLoopWritesStore) {
    startGame();
    ve::KeyValueStore* store = ve::KeyValueStore::getInstance();
    ve::MessageBoxRecord::clear();
    constexpr int kHostCalls = 200;
    // Holds the host thread back until the loop thread is ready, so that the two really overlap.
    std::atomic<bool> go{false};
    std::thread host([&] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < kHostCalls; ++i) {
            if (i % 2 == 0) velmora_isAdColonyAdAvailable();
            else velmora_AdColonyVideoShown();
        }
        // The loop above ends on i = 199, an odd number, and so stores false. This call fixes the
        // final value as true.
        velmora_isAdColonyAdAvailable();  // the last word: available
    });
    go = true;
    int lastPick = 0;
    for (int i = 0; i < 300; ++i) {
        lastPick = i % 11;
        // Ends on 299 % 11 = 2, while the counter below ends on 2 + 299 = 301.
        store->setInt("MyMultiLanguageID", lastPick);
        store->setInt("RemainingMiniGameToPlay_3", 2 + i);
        store->flush();
        step();
    }
    // Keep fatal assertions out of the stretch between starting the thread and this join: they
    // return early, and destroying a joinable std::thread ends the process.
    host.join();
    store->flush();

    EXPECT_EQ(ve::MessageBoxRecord::entries().size(), std::size_t(kHostCalls + 1));
    reopenStore();
    EXPECT_EQ(store->getInt("MyMultiLanguageID"), lastPick);
    EXPECT_EQ(store->getInt("RemainingMiniGameToPlay_3"), 2 + 299);
    EXPECT_TRUE(store->getBool("isAdColonyAdAvailable"));
}

}  // namespace
