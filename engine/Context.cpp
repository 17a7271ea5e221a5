#include "engine/Context.h"

#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"

namespace ve {

namespace {
std::atomic<Context*> g_live{nullptr};
std::atomic<std::size_t> g_slots{0};
}  // namespace

std::size_t Context::nextSlot() {
    std::size_t i = g_slots.fetch_add(1);
    if (i >= kSlots) std::abort();  // raise kSlots: a service was added
    return i;
}

Context& Context::current() {
    Context* c = g_live.load(std::memory_order_acquire);
    if (c) return *c;
    // Never destroyed: engine objects may still be released during static teardown.
    static Context* first = [] {
        auto* made = new Context();
        g_live.store(made, std::memory_order_release);
        return made;
    }();
    return *first;
}

Context::Slot* Context::make(std::size_t index, Factory factory) {
    std::lock_guard<std::mutex> lock(makeMu_);
    Slot* held = __atomic_load_n(&slots_[index], __ATOMIC_ACQUIRE);
    if (held) return held;
    // Made outside the slot so a service whose constructor reaches another one
    // (under this same lock's owner thread) cannot see itself half-built.
    held = factory().release();
    __atomic_store_n(&slots_[index], held, __ATOMIC_RELEASE);
    made_.push_back(index);
    return held;
}

void Context::teardown() {
    // Transfers first: their callbacks would otherwise run into released scenes.
    if (HttpClient* http = find<HttpClient>()) http->shutdown();
    if (Director* d = find<Director>()) d->reset();
    if (TextureCache* cache = find<TextureCache>()) cache->removeAllTextures();
    AutoreleasePool::drain();
}

Context::~Context() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        delete slots_[*it];
        slots_[*it] = nullptr;
    }
}

void Context::renew() {
    Context& old = current();
    old.teardown();
    auto* fresh = new Context();
    fresh->frameLoop_.store(std::this_thread::get_id());
    g_live.store(fresh, std::memory_order_release);
    // Whatever the old services release on their way out reaches the fresh
    // context, which has nothing of theirs to mind.
    delete &old;
}

void Context::claimFrameLoop() {
    std::thread::id none{};
    frameLoop_.compare_exchange_strong(none, std::this_thread::get_id());
}

bool Context::onFrameLoop() const {
    std::thread::id loop = frameLoop_.load();
    return loop == std::thread::id{} || loop == std::this_thread::get_id();
}

bool Context::checkFrameLoop(const char* what) {
    if (frameLoop_.load() == std::thread::id{}) claimFrameLoop();
    if (onFrameLoop()) return true;
    ++offLoop_;
    VE_LOG("Engine: %s called off the frame loop", what);
    return false;
}

}  // namespace ve
