#pragma once
// One run of the engine: it owns every service and record (director, texture
// cache, audio, store, HTTP, notifications, assets, log, random, the fake JNI
// registry, renderer records...). The game reaches them through their
// getInstance()-style accessors; a test harness renews the context, so each
// harness starts from fresh services by construction.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ve {

class Context {
public:
    // The live context, made on first use. Never null.
    static Context& current();
    // Tears the live context down (transfers cancelled, scenes released) and
    // replaces it with a fresh one whose frame loop is the calling thread.
    static void renew();

    // The service or record of type T in this context, made on first use.
    template <class T>
    T& get() {
        Slot*& s = slots_[slotIndex<T>()];
        Slot* held = __atomic_load_n(&s, __ATOMIC_ACQUIRE);
        if (!held) held = make(slotIndex<T>(), [] { return std::unique_ptr<Slot>(new Holder<T>(new T())); });
        return *static_cast<Holder<T>*>(held)->value;
    }
    // The service if it was ever made, else null (teardown must not make one).
    template <class T>
    T* find() {
        Slot* held = __atomic_load_n(&slots_[slotIndex<T>()], __ATOMIC_ACQUIRE);
        return held ? static_cast<Holder<T>*>(held)->value.get() : nullptr;
    }

    // Frame-loop-only calls check their thread against this one (debug and test
    // builds): the first thread to make a node, tick or run a scene claims it.
    void claimFrameLoop();
    bool onFrameLoop() const;
    // Logs a violation when called off the frame loop; returns whether it was on it.
    bool checkFrameLoop(const char* what);
    // Violations logged so far in this context.
    std::size_t offLoopCalls() const { return offLoop_.load(); }

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context();

private:
    Context() = default;
    struct Slot {
        virtual ~Slot() = default;
    };
    // Services with private constructors name Context a friend; it makes them here.
    template <class T>
    struct Holder : Slot {
        explicit Holder(T* made) : value(made) {}
        std::unique_ptr<T> value;
    };
    static constexpr std::size_t kSlots = 32;
    static std::size_t nextSlot();
    template <class T>
    static std::size_t slotIndex() {
        static const std::size_t index = nextSlot();
        return index;
    }
    using Factory = std::unique_ptr<Slot> (*)();
    Slot* make(std::size_t index, Factory factory);
    void teardown();

    Slot* slots_[kSlots] = {};
    std::mutex makeMu_;
    std::vector<std::size_t> made_;  // creation order; destroyed in reverse
    std::atomic<std::thread::id> frameLoop_{};
    std::atomic<std::size_t> offLoop_{0};
};

// Debug and test builds check the thread of frame-loop-only calls.
#ifdef VE_THREAD_CHECKS
#define VE_FRAME_LOOP_ONLY(what) ::ve::Context::current().checkFrameLoop(what)
#else
#define VE_FRAME_LOOP_ONLY(what) ((void)0)
#endif

}  // namespace ve
