// The worker threads that share out the pieces of one job.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/Workers.h"

using namespace ve;

// Pieces record the pair of slot and thread id they ran with; the checks wait until run has
// returned and read the finished lists.
TEST(Workers, EveryPieceRunsOnceWithASlotOfItsThread) {
    ASSERT_GE(workers::slots(), 1);
    for (int pieces : {0, 1, 2, 7, 100}) {
        SCOPED_TRACE(pieces);
        // With 0 pieces one spare counter is still made, though the check loop then looks at none.
        std::vector<std::atomic<int>> runs(std::size_t(pieces > 0 ? pieces : 1));
        std::mutex m;
        std::vector<std::pair<int, std::thread::id>> slotOwners;
        bool outOfRange = false;
        workers::run(pieces, [&](int piece, int slot) {
            runs[std::size_t(piece)].fetch_add(1);
            // The pair list and the flag are plain data, so one lock guards both; the counter
            // above is atomic and needs none.
            std::lock_guard<std::mutex> lock(m);
            outOfRange = outOfRange || slot < 0 || slot >= workers::slots();
            slotOwners.emplace_back(slot, std::this_thread::get_id());
        });
        for (int i = 0; i < pieces; ++i) EXPECT_EQ(runs[std::size_t(i)].load(), 1) << "piece " << i;
        EXPECT_FALSE(outOfRange);
        // A slot belongs to one thread for the whole job: scratch room per slot is never shared.
        std::set<std::pair<int, std::thread::id>> owners(slotOwners.begin(), slotOwners.end());
        // The pairs in owners are distinct, so a second insert of one slot means two threads had
        // it: (1, A) and (1, B) fail, a repeated (1, A) does not.
        std::set<int> slots;
        for (auto& o : owners) EXPECT_TRUE(slots.insert(o.first).second) << "slot " << o.first << " on two threads";
    }
}

TEST(Workers, AJobStartedInsideAJobRunsWhole) {
    std::atomic<int> inner{0};
    // 4 outer pieces times 5 inner ones give 20.
    workers::run(4, [&](int, int) { workers::run(5, [&](int, int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 20);
}

TEST(Workers, JobsFromTwoThreadsAtOnceBothRunWhole) {
    std::atomic<int> a{0}, b{0};
    std::thread other([&] {
        for (int k = 0; k < 50; ++k) workers::run(9, [&](int, int) { a.fetch_add(1); });
    });
    for (int k = 0; k < 50; ++k) workers::run(9, [&](int, int) { b.fetch_add(1); });
    // Both counters are final only after the join.
    other.join();
    EXPECT_EQ(a.load(), 450);
    EXPECT_EQ(b.load(), 450);
}
