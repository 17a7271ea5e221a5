/*
 * Checks that message boxes raised from several threads are all recorded, and that the
 * notification centre delivers, counts and drops posts as expected. Both keep process-wide state,
 * so each test clears what it reads before it starts. The notification tests use the addresses of
 * local objects as observer identities and collect results through lambdas that capture locals, so
 * they finish with a reset rather than leave such observers to a later post.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Notification.h"
#include "engine/Record.h"

using namespace ve;

namespace {

struct Dummy : Ref {};

TEST(MessageBoxTest, CallsFromSeveralThreadsAreAllRecorded) {
    Records::setKept(true);
    MessageBoxRecord::clear();
    Log::clearCaptured();
    Log::setStderrEnabled(false);
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // The thread number follows the five characters of "text ", which the substr(5) below
            // relies on: "text 3" counts for thread 3.
            for (int i = 0; i < kEach; ++i) messageBox("text " + std::to_string(t), "title " + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    auto entries = MessageBoxRecord::entries();
    ASSERT_EQ(entries.size(), std::size_t(kThreads * kEach));
    int perThread[kThreads] = {};
    for (const auto& e : entries) ++perThread[std::stoi(e.text.substr(5))];
    for (int n : perThread) EXPECT_EQ(n, kEach);
    messageBox("AdColony ad Available", "AdColony ad Available");
    EXPECT_EQ(MessageBoxRecord::entries().back().title, "AdColony ad Available");
    // A lower bound, since other lines may be captured too; the 200 threaded boxes and the last
    // one must leave at least 201.
    EXPECT_GE(Log::captured().size(), std::size_t(kThreads * kEach + 1));
    Log::setStderrEnabled(true);
}

TEST(NotificationTest, PostObserveRemove) {
    Records::setKept(true);
    auto* nc = NotificationCenter::getInstance();
    nc->reset();
    Dummy a, b;
    Dummy payload;
    std::vector<std::string> got;
    nc->addObserver(&a, [&](Ref* o) { got.push_back(o == &payload ? "a+payload" : "a"); }, "ping");
    nc->addObserver(&b, [&](Ref*) { got.push_back("b"); }, "ping");
    nc->addObserver(&b, [&](Ref*) { got.push_back("b other"); }, "other");

    nc->postNotification("event_come_to_foreground");  // nobody listens
    nc->postNotification("ping", &payload);
    nc->removeObserver(&a, "ping");
    nc->postNotification("ping");
    nc->removeAllObservers(&b);
    nc->postNotification("ping");
    nc->postNotification("other");

    // a is removed after the first ping; b hears two and is gone before the third and before
    // "other".
    EXPECT_EQ(got, (std::vector<std::string>{"a+payload", "b", "b"}));
    ASSERT_EQ(nc->posts().size(), 5u);
    EXPECT_EQ(nc->posts()[0].name, "event_come_to_foreground");
    // A post that reaches nobody is still recorded, with a delivery count of zero.
    EXPECT_EQ(nc->posts()[0].delivered, 0u);
    EXPECT_EQ(nc->posts()[1].object, &payload);
    EXPECT_EQ(nc->posts()[1].delivered, 2u);
    EXPECT_EQ(nc->countPosts("ping"), 3u);
    nc->reset();
}

TEST(NotificationTest, ObserversChangedDuringDelivery) {
    auto* nc = NotificationCenter::getInstance();
    nc->reset();
    Dummy a, b, c;
    int aRuns = 0, bRuns = 0, cRuns = 0;
    // a removes b and itself and adds c; b must be skipped, c waits for the next post.
    nc->addObserver(&a, [&](Ref*) {
        ++aRuns;
        nc->removeObserver(&b, "n");
        nc->removeObserver(&a, "n");
        nc->addObserver(&c, [&](Ref*) { ++cRuns; }, "n");
    }, "n");
    nc->addObserver(&b, [&](Ref*) { ++bRuns; }, "n");
    nc->postNotification("n");
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(bRuns, 0);
    EXPECT_EQ(cRuns, 0);
    nc->postNotification("n");
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(cRuns, 1);
    nc->reset();
}

}  // namespace
