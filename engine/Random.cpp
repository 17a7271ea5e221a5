/*
 * Supplies random numbers through two calls shaped like those of the C library, with a source that
 * can be switched. Queued values come out first, in order; after them the seeded generator or the
 * system source answers. Queues, generator and mode belong to the context and share one mutex.
 */
#include "engine/Random.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <random>

#include "engine/Context.h"

// The C library's arc4random where it has one (glibc 2.36, bionic, Apple).
#if defined(__BIONIC__) || defined(__APPLE__) || \
    (defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 36)))
#define VE_HAVE_ARC4RANDOM 1
#endif

namespace ve::Random {

namespace {
struct State {
    std::mutex m;
    bool deterministic = false;
    std::mt19937_64 gen{std::random_device{}()};
    std::deque<uint32_t> arcQueue;
    std::deque<long> lrandQueue;
};
State& state() { return Context::current().get<State>(); }

// The next scripted value, if one is queued.
template <class T>
std::optional<T> takeQueued(std::deque<T>& queue) {
    // An optional keeps an empty queue apart from a queued 0.
    if (queue.empty()) return std::nullopt;
    T v = queue.front();
    queue.pop_front();
    return v;
}
}  // namespace

uint32_t arc4random() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.m);
    if (std::optional<uint32_t> v = takeQueued(s.arcQueue)) return *v;
#ifdef VE_HAVE_ARC4RANDOM
    if (!s.deterministic) return ::arc4random();
#endif
    // Seeded, or a C library without arc4random: the generator stands in.
    return uint32_t(s.gen() >> 32);
}

long lrand48() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.m);
    if (std::optional<long> v = takeQueued(s.lrandQueue)) return *v;
    if (!s.deterministic) return ::lrand48();
    // Keeps the top 31 bits, so results run from 0 to 2147483647 as with lrand48.
    return long(s.gen() >> 33);
}

void seed(uint64_t v) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.m);
    s.deterministic = true;
    // Both calls draw on this one generator, so a sequence repeats only if they are made in the
    // same order. Queued values stay and still come first.
    s.gen.seed(v);
}

void useSystem() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.m);
    s.deterministic = false;
    s.gen.seed(std::random_device{}());
}

void queueArc4(uint32_t v) {
    std::lock_guard<std::mutex> lock(state().m);
    state().arcQueue.push_back(v);
}
void queueLrand48(long v) {
    std::lock_guard<std::mutex> lock(state().m);
    state().lrandQueue.push_back(v);
}
void clearQueues() {
    std::lock_guard<std::mutex> lock(state().m);
    state().arcQueue.clear();
    state().lrandQueue.clear();
}

}  // namespace ve::Random
