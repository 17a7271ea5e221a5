// The records tests and the player read: kept only while switched on, bounded in
// bytes over a long session, and readable a new part at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
#include "engine/Record.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace ve;

namespace {

constexpr const char* kHost = "com/example/Host";

// One kind of record: how to add an entry of about `bytes` text, and what is kept.
struct Kind {
    const char* name;
    std::function<void(const std::string& text)> add;
    std::function<std::size_t()> kept;
    std::function<std::string()> newest;  // the text of the newest entry
};

std::vector<Kind> kinds() {
    return {
        {"audio calls", [](const std::string& t) { AudioEngine::getInstance()->playBackgroundMusic(t); },
         [] { return AudioEngine::getInstance()->calls().size(); },
         [] { return AudioEngine::getInstance()->calls().back().file; }},
        {"log lines", [](const std::string& t) { VE_LOG("%s", t.c_str()); }, [] { return Log::captured().size(); },
         [] { return Log::captured().back(); }},
        {"store writes", [](const std::string& t) { KeyValueStore::getInstance()->setString("k", t); },
         [] { return KeyValueStore::getInstance()->log().size(); },
         [] { return KeyValueStore::getInstance()->log().back().value; }},
        {"host calls", [](const std::string& t) { JniHelper::callStaticVoidMethodWithString(kHost, "say", t); },
         [] { return JniFake::calls().size(); }, [] { return JniFake::calls().back().stringArgs.at(0); }},
        {"notifications", [](const std::string& t) { NotificationCenter::getInstance()->postNotification(t); },
         [] { return NotificationCenter::getInstance()->posts().size(); },
         [] { return NotificationCenter::getInstance()->posts().back().name; }},
        {"message boxes", [](const std::string& t) { messageBox(t, "title"); },
         [] { return MessageBoxRecord::entries().size(); }, [] { return MessageBoxRecord::entries().back().text; }},
        {"standard output", [](const std::string& t) { StdOut::write(t); },
         [] { return StdOut::captured().size(); }, [] { return StdOut::captured(); }},
    };
}

std::string textOf(std::size_t i, std::size_t bytes) {
    std::string t = "entry " + std::to_string(i) + " ";
    t.resize(bytes, 'x');
    return t;
}

void quiet() {
    Log::setStderrEnabled(false);
    StdOut::setPassThrough(false);
    JniHelper::setBackend(JniHelper::Backend::Fake);
}

}  // namespace

// An engine that no harness or player switched its records on for (a device) keeps none.
TEST(Records, ADeviceKeepsNone) {
    Context::renew();
    quiet();
    ASSERT_FALSE(Records::kept());
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        for (int i = 0; i < 3; ++i) k.add(textOf(std::size_t(i), 40));
        EXPECT_EQ(k.kept(), 0u);
    }
    auto* req = new HttpRequest();
    req->setUrl("http://127.0.0.1:9/collect");
    HttpClient::getInstance()->send(req);
    req->release();
    EXPECT_TRUE(HttpClient::getInstance()->sentUrls().empty());
    HttpClient::getInstance()->shutdown();

    // Nor a draw list; a queued draw still holds its texture until it is painted.
    Assets::Entry dot;
    dot.width = dot.height = 4;
    Assets::addEntry("records_dot.png", dot);
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->retain();
    {
        Sprite* sprite = Sprite::create("records_dot.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(4, 4);
        sprite->retain();
        rt->begin();
        rt->visitNode(sprite);
        sprite->release();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::drain();  // the sprite and the cache have let the texture go
        rt->end();
    }
    EXPECT_TRUE(Renderer::lastDrawList().empty());
    EXPECT_EQ(rt->image().pixel(4, 4).a, 255) << "painted from the texture the draw held";
    rt->release();
    Context::renew();
}

// A long session in the harness: every record stays within its byte bound, the newest kept.
TEST(Records, StayBoundedAndKeepTheNewest) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Harness h;
        quiet();
        ASSERT_TRUE(Records::kept());
        constexpr std::size_t kBytes = 1000, kEntries = 3 * kRecordBytes / kBytes;
        for (std::size_t i = 0; i < kEntries; ++i) k.add(textOf(i, kBytes));
        const std::size_t kept = k.kept();
        // The standard output counts bytes, the others entries.
        const std::size_t keptBytes = std::string(k.name) == "standard output" ? kept : kept * kBytes;
        EXPECT_LE(keptBytes, kRecordBytes);
        EXPECT_GE(keptBytes, kRecordBytes / 4) << "the recent part is still there";
        const std::string newest = textOf(kEntries - 1, kBytes);
        const std::string got = k.newest();
        EXPECT_EQ(got.substr(got.size() >= newest.size() ? got.size() - newest.size() : 0), newest);
    }
}

TEST(Records, SentUrlsStayBounded) {
    Harness h;
    quiet();
    constexpr std::size_t kBytes = 4000, kEntries = 2 * kRecordBytes / kBytes;
    // Refused before any connection: nothing leaves the machine.
    for (std::size_t i = 0; i < kEntries; ++i) {
        auto* req = new HttpRequest();
        req->setUrl("nohttp://" + textOf(i, kBytes));
        HttpClient::getInstance()->send(req);
        req->release();
    }
    auto sent = HttpClient::getInstance()->sentUrls();
    EXPECT_LE(sent.size() * kBytes, kRecordBytes);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "nohttp://" + textOf(kEntries - 1, kBytes));
    HttpClient::getInstance()->shutdown();
}

// A reader takes what is new since its last look, each entry once, even across drops.
TEST(Records, AReaderTakesOnlyWhatIsNew) {
    Harness h;
    quiet();
    auto* audio = AudioEngine::getInstance();
    uint64_t audioNext = 0, logNext = 0, storeNext = 0, hostNext = 0;
    EXPECT_TRUE(audio->callsSince(audioNext).empty());
    audio->stopEffect(1);
    audio->stopEffect(2);
    VE_LOG("one");
    auto calls = audio->callsSince(audioNext);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].id, 2u);
    EXPECT_EQ(audioNext, 2u);
    EXPECT_TRUE(audio->callsSince(audioNext).empty());
    audio->clearCalls();  // numbering carries on
    audio->stopEffect(3);
    calls = audio->callsSince(audioNext);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 3u);
    EXPECT_EQ(Log::capturedSince(logNext), std::vector<std::string>{"one"});
    KeyValueStore::getInstance()->setInt("n", 1);
    KeyValueStore::getInstance()->flush();
    EXPECT_EQ(KeyValueStore::getInstance()->logSince(storeNext).size(), 2u);
    JniHelper::callStaticVoidMethod(kHost, "hello");
    auto host = JniFake::callsSince(hostNext);
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0].method, "hello");

    // Past the bound a slow reader misses the dropped part but never reads an entry twice.
    Record<std::string> r(&recordBytes, 10 * sizeof(std::string));
    uint64_t next = 0;
    for (int i = 0; i < 4; ++i) r.add(std::to_string(i));
    EXPECT_EQ(r.since(next), (std::vector<std::string>{"0", "1", "2", "3"}));
    for (int i = 4; i < 30; ++i) r.add(std::to_string(i));
    auto later = r.since(next);
    ASSERT_FALSE(later.empty());
    EXPECT_LE(later.size(), 10u);
    EXPECT_EQ(later.back(), "29");
    EXPECT_GT(std::stoi(later.front()), 3);
    EXPECT_EQ(next, 30u);
    EXPECT_EQ(r.total(), 30u);
}

// One record's bookkeeping: its bytes, the numbers of what it keeps, a clear.
TEST(Records, ARecordCountsItsBytesAndNumbersItsEntries) {
    Harness h;
    const std::size_t each = recordBytes(std::string("e"));
    Record<std::string> r(&recordBytes, 4 * each);
    EXPECT_EQ(r.find(0), nullptr);
    for (int i = 0; i < 4; ++i) r.add(std::string(1, char('a' + i)));
    EXPECT_EQ(r.bytes(), 4 * each);
    ASSERT_NE(r.find(0), nullptr);
    EXPECT_EQ(*r.find(0), "a");
    EXPECT_EQ(*r.find(3), "d");
    EXPECT_EQ(r.find(4), nullptr);
    r.add(std::string("e"));  // one over: the older half (two) goes
    EXPECT_EQ(r.items(), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(r.bytes(), 3 * each);
    EXPECT_EQ(r.find(1), nullptr);
    ASSERT_NE(r.find(2), nullptr);
    EXPECT_EQ(*r.find(2), "c");
    EXPECT_EQ(*r.find(4), "e");
    EXPECT_EQ(r.find(5), nullptr);
    // A single entry larger than the whole bound is not kept either.
    r.add(std::string(10 * each, 'x'));
    EXPECT_TRUE(r.items().empty());
    EXPECT_EQ(r.bytes(), 0u);
    EXPECT_EQ(r.total(), 6u);
    r.add(std::string("f"));
    r.clear();
    EXPECT_EQ(r.bytes(), 0u);
    EXPECT_TRUE(r.items().empty());
    EXPECT_EQ(r.total(), 7u);
    EXPECT_EQ(r.find(6), nullptr);
    r.add(std::string("g"));
    EXPECT_EQ(*r.find(7), "g");
    EXPECT_EQ(r.bytes(), each);
    // Alone, too.
    r.clear();
    r.add(std::string(10 * each, 'y'));
    EXPECT_TRUE(r.items().empty());
    EXPECT_EQ(r.total(), 9u);
}
