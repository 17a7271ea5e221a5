// The engine context: each harness starts from fresh services and records, and
// frame-loop-only calls from another thread are logged.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/Harness.h"
#include "engine/Http.h"
#include "engine/Jni.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Notification.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace ve;

namespace {

// Leaves a trace in every service and record a test can read.
void useEverything(Harness& h) {
    // The entry has to be in the manifest before the sprite that names it is created. The test
    // later expects the same name to resolve as missing.
    Assets::addEntry("ctx.png", Assets::Entry{Assets::Kind::Image, 8, 8, -1});
    Scene* s = Scene::create();
    s->addChild(Sprite::create("ctx.png"));
    h.run(s);
    screenshot();
    RenderTexture* rt = RenderTexture::create(4, 4);
    // A failed ASSERT returns from this helper only, and the calling test carries on. That is also
    // why the helper returns void.
    ASSERT_NE(rt, nullptr);
    ASSERT_TRUE(rt->saveToFile("ctx.png"));
    AudioEngine::getInstance()->playEffect("ctx.mp3");
    KeyValueStore::getInstance()->setInt("ctx", 3);
    NotificationCenter::getInstance()->postNotification("ctx", nullptr);
    messageBox("text", "title");
    JniHelper::callStaticVoidMethod("ctx/Host", "ping");
    VE_LOG("ctx line");
    // Armed last and left unused, since creating a layer here would spend it. The next harness
    // must not inherit it.
    Layer::failNextInit();
}

// The inner block destroys the first harness before the second is built, so the two never overlap.
TEST(EngineContext, EachHarnessStartsFromFreshRecords) {
    {
        Harness first;
        useEverything(first);
        // Shows that traces really were left; without this the empty checks below could pass for
        // nothing.
        ASSERT_FALSE(Renderer::lastDrawList().empty());
        ASSERT_FALSE(RenderTexture::lastSavedPath().empty());
    }
    Harness second;
    EXPECT_TRUE(Renderer::lastDrawList().empty()) << "the draw list pointed at the last harness's nodes";
    EXPECT_TRUE(RenderTexture::lastSavedPath().empty());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
    EXPECT_EQ(Assets::resolve("ctx.png"), Assets::Resolution::Missing) << "extra manifest entries are gone";
    EXPECT_TRUE(AudioEngine::getInstance()->calls().empty());
    // The fallback of -1 comes back instead of the stored 3, so the key itself is gone.
    EXPECT_EQ(KeyValueStore::getInstance()->getInt("ctx", -1), -1);
    EXPECT_EQ(NotificationCenter::getInstance()->countPosts("ctx"), 0u);
    EXPECT_TRUE(MessageBoxRecord::entries().empty());
    EXPECT_TRUE(JniFake::calls().empty());
    EXPECT_FALSE(Log::contains("ctx line"));
    Layer* layer = Layer::create();
    EXPECT_NE(layer, nullptr) << "the failure switch was carried over";
    EXPECT_EQ(Context::current().offLoopCalls(), 0u);
}

TEST(EngineContext, FrameLoopOnlyCallsFromAnotherThreadAreLogged) {
    Harness h;
    Scene* s = Scene::create();
    h.run(s);
    Node* made = nullptr;
    // The main thread does nothing but wait in join() while this one runs, so the scene is not
    // touched from both at once.
    std::thread host([&] {
        // Allowed from a host thread: the log, the store, posting to the loop.
        VE_LOG("from a host thread");
        KeyValueStore::getInstance()->setBool("host", true);
        Director::getInstance()->post([] {});
        // Checked before the calls that are not allowed, so the count below can be put down to
        // them.
        EXPECT_EQ(Context::current().offLoopCalls(), 0u);
        // Not allowed: making a node and adding it.
        made = Node::create();
        s->addChild(made);
    });
    // Joining also makes the write to made visible here.
    host.join();
    EXPECT_TRUE(Log::contains("Engine: creating a node called off the frame loop"));
    EXPECT_TRUE(Log::contains("Engine: adding a child called off the frame loop"));
    // One for creating the node and one for adding it; a lower bound leaves room for further
    // checks inside those calls.
    EXPECT_GE(Context::current().offLoopCalls(), 2u);

    // The counter keeps its earlier total, so the test compares against this value and not zero.
    const std::size_t before = Context::current().offLoopCalls();
    s->removeChild(made);
    h.step();
    EXPECT_EQ(Context::current().offLoopCalls(), before) << "the same calls on the frame loop are fine";
}

}  // namespace
