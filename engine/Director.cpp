/*
 * Runs the game by a fixed time step per tick() and converts between frame pixels, design units
 * and GL coordinates. Work from other threads enters through two mutex-guarded queues, which
 * tick() empties on the frame loop. A scene change is only recorded when requested and is carried
 * out late in the tick, after tasks, actions and timers. Application's pause and resume calls
 * travel through the lifecycle queue, which drains even while the animation is stopped.
 */
#include "engine/Director.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/Action.h"
#include "engine/Context.h"
#include "engine/Http.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace ve {

// The mutex guards both deques and is not held while a queued function runs, so such a function
// may post more work without deadlocking.
struct Director::Queues {
    std::mutex m;
    std::deque<std::function<void()>> tasks;      // input and posted tasks, one FIFO
    std::deque<std::function<void()>> lifecycle;  // drained even while stopped
};

Director::Director()
    : queues_(std::make_unique<Queues>()),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>()) {}

// The pointer belongs to the live context and dangles after Context::renew(), so fetch it again
// instead of keeping it.
Director* Director::getInstance() { return &Context::current().get<Director>(); }

GLView* Director::viewForSize() const { return glView_ ? glView_ : GLView::shared(); }

Size Director::getWinSize() const {
    GLView* v = viewForSize();
    return v->hasDesignSize() ? v->getDesignResolutionSize() : v->getFrameSize();
}

// With a window height of 320, a point 20 below the top edge gets y = 300.
Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    return Vec2(viewPoint.x, getWinSize().height - viewPoint.y);
}

void Director::setOpenGLView(GLView* view) { glView_ = view; }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    VE_FRAME_LOOP_ONLY("replacing the scene");
    if (!scene) {
        VE_LOG("Director::replaceScene: scene is null");
        return;
    }
    // Asking again for the scene already pending must not retain it twice, as only one release
    // follows.
    if (scene == pending_) return;
    if (pending_) losers_.push_back(pending_);  // keeps the reference until step 4
    scene->retain();
    pending_ = scene;
}

void Director::applyPendingScene() {
    // Losers never run: their paused actions and timers are dropped with them.
    std::vector<Scene*> losers;
    // Swapped out first, because a cleanup() below may call replaceScene() and append to losers_
    // during the loop.
    losers.swap(losers_);
    for (Scene* s : losers) {
        // Requests A, B, A leave A and B here with A pending again: B is cleaned up, while A only
        // gives back its extra reference. A superseded request for the running scene is spared the
        // same way.
        if (s != running_ && s != pending_) s->cleanup();
        s->release();
    }
    if (!pending_) return;
    Scene* next = pending_;
    // Cleared before onExit() and onEnter(), so a replaceScene() made inside them is kept as a new
    // request for the next tick.
    pending_ = nullptr;
    // The scene keeps running without exit or enter calls; only the reference taken by the request
    // is dropped.
    if (next == running_) {
        next->release();
        return;
    }
    Scene* old = running_;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    // Switched before the old scene is released, so getRunningScene() does not name a scene that
    // may just have been destroyed.
    running_ = next;
    if (old) old->release();
    next->onEnter();
}

void Director::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(queues_->m);
    queues_->tasks.push_back(std::move(task));
}

void Director::postLifecycle(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(queues_->m);
    queues_->lifecycle.push_back(std::move(task));
}

void Director::queueTouches(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points) {
    if (points.empty()) return;
    // The points are captured by value, since the caller's vector may be gone when the task runs.
    post([this, phase, points] { touches_->dispatch(phase, points); });
}

void Director::queueBackKey() {
    post([this] { touches_->dispatchBackKey(); });
}

void Director::drainLifecycle() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queues_->m);
        // Taking the whole batch lets the handlers run unlocked; whatever they post waits for the
        // next drain.
        batch.swap(queues_->lifecycle);
    }
    for (auto& f : batch) f();
}

std::size_t Director::pendingTaskCount() const {
    std::lock_guard<std::mutex> lock(queues_->m);
    return queues_->tasks.size();
}

void Director::tick() {
    VE_FRAME_LOOP_ONLY("a tick");
    if (inTick_) {
        VE_LOG("Director::tick: called from inside a tick");
        return;
    }
    // Comes before the animating_ test, so a handler that calls startAnimation() gets a full tick
    // in this same call.
    drainLifecycle();
    if (!animating_) return;

    inTick_ = true;
    ++ticks_;
    time_ += interval_;
    // Copied so that a task changing the interval affects the next tick, not the rest of this one.
    double dt = interval_;

    // 1. Input and posted tasks, in arrival order; what they post waits for the next tick.
    // In lockstep the answers of transfers in flight are in the queue before it is taken.
    if (HttpClient* http = Context::current().find<HttpClient>()) http->awaitInFlight();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queues_->m);
        batch.swap(queues_->tasks);
    }
    for (auto& f : batch) f();
    // Frees whatever the tasks captured before actions and timers run.
    batch.clear();

    // 2. Actions, then the engine parts stepped after them.
    actions_->update(dt, ticks_);
    for (auto& [name, hook] : stepHooks_) hook(dt);

    // 3. Timers.
    scheduler_->fire(dt, ticks_);

    // 4. Scene replacement.
    applyPendingScene();

    // 5. Autorelease pool.
    AutoreleasePool::drain();

    inTick_ = false;
}

void Director::addStepHook(const std::string& name, std::function<void(double)> hook) {
    for (auto& h : stepHooks_) {
        // A replaced hook keeps its place in the calling order.
        if (h.first == name) {
            h.second = std::move(hook);
            return;
        }
    }
    stepHooks_.emplace_back(name, std::move(hook));
}

void Director::removeStepHook(const std::string& name) {
    for (auto it = stepHooks_.begin(); it != stepHooks_.end(); ++it) {
        if (it->first == name) {
            stepHooks_.erase(it);
            return;
        }
    }
}

void Director::reset() {
    inTick_ = false;
    if (running_) {
        Scene* s = running_;
        // A scene that is not running must not get onExit() again, but it is still cleaned up.
        if (s->isRunning()) s->onExit();
        s->cleanup();
        running_ = nullptr;
        s->release();
    }
    std::vector<Scene*> losers;
    losers.swap(losers_);
    if (pending_) losers.push_back(pending_);
    pending_ = nullptr;
    for (Scene* s : losers) {
        s->cleanup();
        s->release();
    }
    {
        std::lock_guard<std::mutex> lock(queues_->m);
        queues_->tasks.clear();
        queues_->lifecycle.clear();
    }
    scheduler_->clear();
    actions_->clear();
    touches_->clear();
    AutoreleasePool::drain();
    // Releases above may have queued more work or registered more timers.
    scheduler_->clear();
    actions_->clear();
    touches_->clear();
    glView_ = nullptr;
    GLView::shared()->reset();
    interval_ = 1.0 / 60;
    displayStats_ = false;
    animating_ = true;
    ticks_ = 0;
    time_ = 0;
    glRestores_ = {};
    AutoreleasePool::drain();
}

// --- GLView ---

GLView* GLView::shared() { return &Context::current().get<GLView>(); }

void GLView::setDesignResolutionSize(float w, float h) { design_ = Size(w, h); }

Vec2 GLView::frameToView(const Vec2& px) const {
    // With a 960x640 frame and a 480x320 design size, pixel (96,64) becomes (48,32). Without
    // usable sizes the point passes through unscaled, which also avoids dividing by zero.
    if (!hasDesignSize() || frame_.width <= 0 || frame_.height <= 0) return px;
    return Vec2(px.x * design_.width / frame_.width, px.y * design_.height / frame_.height);
}

// --- Application ---

namespace {
std::atomic<Application*> sharedApp{nullptr};
}

Application::Application() { sharedApp.store(this); }

Application::~Application() {
    Application* self = this;
    // Clears the pointer only if it still names this object, so destroying an older application
    // leaves a newer one registered.
    sharedApp.compare_exchange_strong(self, nullptr);
}

Application* Application::getInstance() { return sharedApp.load(); }

int Application::run() {
    if (launched_) return 0;
    launched_ = true;
    return onLaunch() ? 0 : 1;
}

void Application::enterBackground() {
    if (!getInstance()) return;
    Director::getInstance()->postLifecycle([] {
        // Looked up again because the application may have been destroyed between the posting and
        // the drain.
        if (Application* a = getInstance()) a->onBackground();
    });
}

void Application::enterForeground() {
    if (!getInstance()) return;
    Director::getInstance()->postLifecycle([] {
        if (Application* a = getInstance()) a->onForeground();
    });
}

}  // namespace ve
