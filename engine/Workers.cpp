/*
 * Splits a job into numbered pieces that helper threads and the calling thread draw from one
 * shared counter until it runs out. The pool is built on first use; run() publishes a job under a
 * mutex, wakes the helpers, works alongside them and waits until they have all checked in. One job
 * holds the pool at a time, and a caller that finds it taken does its pieces itself.
 */
#include "engine/Workers.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace ve {
namespace workers {

namespace {

// Past this, the pieces of a window-size picture are too few to keep more threads busy.
constexpr int kMostThreads = 8;

class Pool {
public:
    Pool() : pid_(getpid()) {
        unsigned cores = std::thread::hardware_concurrency();
        // hardware_concurrency may return 0 when it can't tell, which gives -1 and is clamped to
        // no helpers; 4 cores give 3 helpers, 16 give 7.
        int helpers = std::clamp(int(cores) - 1, 0, kMostThreads - 1);
        for (int i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { loop(i + 1); });
    }
    int slots() const { return int(threads_.size()) + 1; }

    void run(int pieces, const std::function<void(int, int)>& task) {
        if (pieces <= 0) return;
        std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        // A forked child has a copy of this object but none of its helper threads, so waiting for
        // them there would not end.
        if (!busy.owns_lock() || threads_.empty() || pieces == 1 || getpid() != pid_) {
            for (int i = 0; i < pieces; ++i) task(i, 0);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_);
            task_ = &task;
            pieces_ = pieces;
            next_.store(0, std::memory_order_relaxed);
            working_ = int(threads_.size());
            ++job_;
        }
        wake_.notify_all();
        take(0);
        std::unique_lock<std::mutex> lock(m_);
        // Counts helpers, not pieces: one that woke late and drew nothing must still check in
        // before task_ and next_ may change for another job.
        done_.wait(lock, [this] { return working_ == 0; });
        task_ = nullptr;
    }

private:
    void take(int slot) {
        for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < pieces_;) (*task_)(i, slot);
    }
    void loop(int slot) {
        unsigned long seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_);
                wake_.wait(lock, [&] { return job_ != seen; });
                seen = job_;
            }
            take(slot);
            std::lock_guard<std::mutex> lock(m_);
            if (--working_ == 0) done_.notify_one();
        }
    }

    const pid_t pid_;
    std::mutex busy_;  // one job at a time
    std::mutex m_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)>* task_ = nullptr;
    int pieces_ = 0;
    std::atomic<int> next_{0};
    int working_ = 0;
    unsigned long job_ = 0;
    std::vector<std::thread> threads_;
};

// Never destroyed: its threads wait for work until the process ends.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

int slots() { return pool().slots(); }

void run(int pieces, const std::function<void(int, int)>& task) { pool().run(pieces, task); }

}  // namespace workers
}  // namespace ve
