/*
 * Checks the calls JniHelper makes into Java against JniFake, which records them and counts
 * references, so no Java VM is needed. The fixture selects the fake backend and resets its records
 * around each test. A test then calls JniHelper directly or through three helpers that look a
 * method up, call it and release what they hold, and its assertions read the recorded calls and
 * the counters. Those records are shared static state, so a test that checks several calls one by
 * one has to reset them in between. The last test runs against the real backend instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Jni.h"
#include "engine/Record.h"

using namespace ve;

namespace {

constexpr const char* kActivity = "com/example/Host";
constexpr const char* kBridge = "com/example/Bridge";

class JniFakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Records::setKept(true);
        JniHelper::setBackend(JniHelper::Backend::Fake);
        JniFake::reset();
    }
    void TearDown() override { JniFake::reset(); }
};

// The three call shapes game code uses, written only against JniHelper.
void callVoid(const char* cls, const char* m) {
    JniMethodInfo info;
    // A failed lookup creates no reference, so returning here leaves nothing to release.
    if (!JniHelper::getStaticMethodInfo(info, cls, m, "()V")) return;
    JniHelper::callStaticVoid(info);
    // A successful lookup hands its caller a reference to the class; without this release it would
    // stay outstanding.
    JniHelper::deleteLocalRef(info.env, info.classID);
}
void callString(const char* cls, const char* m, const std::string& text) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, cls, m, "(Ljava/lang/String;)V")) return;
    jstring s = JniHelper::newStringUTF(info.env, text);
    JniHelper::callStaticVoidString(info, s);
    // The string is a second reference besides the class, and each needs its own release.
    JniHelper::deleteLocalRef(info.env, s);
    JniHelper::deleteLocalRef(info.env, info.classID);
}
void callObject(const char* cls, const char* m) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, cls, m, "()Ljava/lang/Object;")) return;
    // The result is dropped, and the test expects nothing outstanding afterwards, so this call
    // must not leave its caller a reference to release.
    JniHelper::callStaticObject(info);
    JniHelper::deleteLocalRef(info.env, info.classID);
}

TEST_F(JniFakeTest, CallsAreRecordedAndEveryReferenceIsReleased) {
    struct Case {
        const char* name;
        std::function<void()> run;
        JniFake::Call expected;
    } cases[] = {
        {"void", [] { callVoid(kActivity, "showMore"); }, {kActivity, "showMore", "()V", {}, false}},
        {"string", [] { callString(kActivity, "call_multilang", "3"); },
         {kActivity, "call_multilang", "(Ljava/lang/String;)V", {"3"}, false}},
        {"object", [] { callObject(kActivity, "getInstance"); },
         {kActivity, "getInstance", "()Ljava/lang/Object;", {}, true}},
        {"convenience void", [] { JniHelper::callStaticVoidMethod(kActivity, "hideMore"); },
         {kActivity, "hideMore", "()V", {}, false}},
        {"convenience string",
         [] { JniHelper::callStaticVoidMethodWithString(kBridge, "SaveImageAndroidJNI", "Image_Save.png"); },
         {kBridge, "SaveImageAndroidJNI", "(Ljava/lang/String;)V", {"Image_Save.png"}, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case, so the single call and the counters below belong to this case
        // alone.
        JniFake::reset();
        c.run();
        auto calls = JniFake::calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, c.expected.className);
        EXPECT_EQ(calls[0].method, c.expected.method);
        EXPECT_EQ(calls[0].signature, c.expected.signature);
        EXPECT_EQ(calls[0].stringArgs, c.expected.stringArgs);
        EXPECT_EQ(calls[0].returnsObject, c.expected.returnsObject);
        // Rules out a trivial pass of the balance checks below, where 0 created would equal 0
        // released.
        EXPECT_GT(JniFake::refsCreated(), 0);
        EXPECT_EQ(JniFake::refsOutstanding(), 0);
        EXPECT_EQ(JniFake::refsCreated(), JniFake::refsReleased());
        EXPECT_EQ(JniFake::badReleases(), 0);
    }
}

TEST_F(JniFakeTest, LeaksAndDoubleReleasesAreVisible) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kActivity, "showMore", "()V"));
    JniHelper::callStaticVoid(info);
    EXPECT_EQ(JniFake::refsOutstanding(), 1);  // the class, not yet released
    JniHelper::deleteLocalRef(info.env, info.classID);
    // Repeated on purpose: the first release takes the outstanding count from 1 to 0, and this one
    // counts as a bad release instead of taking it to -1.
    JniHelper::deleteLocalRef(info.env, info.classID);
    EXPECT_EQ(JniFake::refsOutstanding(), 0);
    EXPECT_EQ(JniFake::badReleases(), 1);
}

TEST_F(JniFakeTest, MissingMethodOrClassIsSkippedSilently) {
    JniFake::setMissing(kActivity, "showMore", "()V");
    // Without a method name the whole class is missing, not just one signature of it.
    JniFake::setMissing(kBridge);
    callVoid(kActivity, "showMore");
    callString(kBridge, "SaveImageAndroidJNI", "Image_Save.png");
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kActivity, "showMore"));
    EXPECT_TRUE(JniFake::calls().empty());
    EXPECT_EQ(JniFake::refsCreated(), 0);
    // Failed lookups count too: one each from callVoid, callString and callStaticVoidMethod.
    EXPECT_EQ(JniFake::lookupCount(), 3u);

    JniMethodInfo info;
    info.env = JniFake::env();
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kActivity, "showMore", "()V"));
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);

    callVoid(kActivity, "hideMore");  // other methods of the class still exist
    ASSERT_EQ(JniFake::calls().size(), 1u);
    EXPECT_EQ(JniFake::refsOutstanding(), 0);
}

TEST_F(JniFakeTest, StringsFromJavaAndHostCallbacks) {
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_EQ(env, JniFake::env());
    EXPECT_EQ(JniHelper::stringFromJString(env, nullptr), "");
    EXPECT_EQ(JniHelper::stringFromJString(nullptr, nullptr), "");
    jstring s = JniFake::makeString("42abc");
    EXPECT_EQ(JniHelper::stringFromJString(env, s), "42abc");
    JniHelper::deleteLocalRef(env, s);
    EXPECT_EQ(JniFake::refsOutstanding(), 0);

    // The host answering a call by calling back in, as a real activity may.
    std::vector<std::string> nested;
    JniFake::setHandler([&](const JniFake::Call& c) {
        // The method check ends the recursion, since the nested echo call runs this same handler.
        if (c.method == "showMore") JniHelper::callStaticVoidMethodWithString(kBridge, "echo", "from host");
        nested.push_back(c.method);
    });
    callVoid(kActivity, "showMore");
    // The nested call finishes inside the handler before showMore is pushed, so echo comes first.
    EXPECT_EQ(nested, (std::vector<std::string>{"echo", "showMore"}));
    EXPECT_EQ(JniFake::refsOutstanding(), 0);
}

TEST_F(JniFakeTest, RealBackendWithoutVmFindsNothing) {
    JniHelper::setBackend(JniHelper::Backend::Real);
    EXPECT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kActivity, "showMore", "()V"));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kActivity, "showMore"));
    // TearDown does not restore the backend, so the test does it here.
    JniHelper::setBackend(JniHelper::Backend::Fake);
}

}  // namespace
