#pragma once
// The director: the frame loop on a virtual clock, scene replacement, the
// thread-safe post queue and the lifecycle queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace ve {

class Scene;
class Scheduler;
class ActionManager;
class GLView;
class TextureCache;

class Director {
public:
    static Director* getInstance();

    // Frame size in pixels until a design size is set, the design size afterwards.
    Size getWinSize() const;
    // View point (origin top-left) to GL (origin bottom-left).
    Vec2 convertToGL(const Vec2& viewPoint) const;

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return glView_; }

    // Applied at step 4 of this tick (the next one when called between ticks); the last request wins.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    Scene* getPendingScene() const { return pending_; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Stopping takes effect from the next tick; only the lifecycle queue drains meanwhile.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Thread-safe; runs at step 1 of the next tick.
    void post(std::function<void()> task);
    // Thread-safe; drained at every tick, even while the animation is stopped.
    void postLifecycle(std::function<void()> task);
    // Queues input (any thread); delivered at step 1 in arrival order.
    void queueTouches(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points);
    void queueBackKey();

    // One tick of the frame loop (a stopped loop only drains the lifecycle queue).
    void tick();
    bool inTick() const { return inTick_; }
    // The tick being run, or the last finished one between ticks. Things started now
    // (actions, timers, entering nodes) are stamped with it and first advanced at a later tick.
    uint64_t getTickCount() const { return ticks_; }
    // The tick being run, or the next one between ticks.
    uint64_t currentTick() const { return inTick_ ? ticks_ : ticks_ + 1; }
    double getTime() const { return time_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touches_.get(); }

    // GL restore entry points: headless no-ops, each counted on its own.
    struct GLRestoreCounts {
        int stateCacheInvalidated = 0, shadersReloaded = 0, primitivesReinitialised = 0, defaultsReset = 0;
    };
    void invalidateGLStateCache() { ++glRestores_.stateCacheInvalidated; }
    void reloadDefaultShaders() { ++glRestores_.shadersReloaded; }
    void reinitPrimitiveDrawing() { ++glRestores_.primitivesReinitialised; }
    void resetGLDefaults() { ++glRestores_.defaultsReset; }
    const GLRestoreCounts& glRestoreCounts() const { return glRestores_; }

    // Tears the running game down (scenes, timers, actions, queues, clock) for a fresh start.
    void reset();

    // Per-tick hook for engine parts stepped at step 2 after actions (particle systems).
    // A hook added again under the same name replaces the old one; hooks survive reset().
    void addStepHook(const std::string& name, std::function<void(double)> hook);
    void removeStepHook(const std::string& name);
    // Tasks and input waiting for the next step 1.
    std::size_t pendingTaskCount() const;

private:
    friend class Context;
    Director();
    void applyPendingScene();
    void drainLifecycle();
    GLView* viewForSize() const;

    struct Queues;
    std::unique_ptr<Queues> queues_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::vector<std::pair<std::string, std::function<void(double)>>> stepHooks_;
    GLView* glView_ = nullptr;
    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    std::vector<Scene*> losers_;  // superseded requests, released at step 4
    double interval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool inTick_ = false;
    uint64_t ticks_ = 0;
    double time_ = 0;
    GLRestoreCounts glRestores_;
};

// Exact-fit headless GL view.
class GLView {
public:
    static GLView* shared();
    void setFrameSize(float w, float h) { frame_ = Size(w, h); }
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float w, float h);
    Size getDesignResolutionSize() const { return design_; }
    bool hasDesignSize() const { return design_.width > 0 && design_.height > 0; }
    float getScaleX() const { return hasDesignSize() ? frame_.width / design_.width : 1.f; }
    float getScaleY() const { return hasDesignSize() ? frame_.height / design_.height : 1.f; }
    // A host point in frame pixels (origin top-left) to a view point in design units.
    Vec2 frameToView(const Vec2& px) const;
    void reset() { frame_ = Size(); design_ = Size(); }

private:
    Size frame_;
    Size design_;
};

// Application base: one process-wide shared instance.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();
    // Calls the launch handler once.
    int run();
    virtual bool onLaunch() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
    // Engine pause/resume entry points: post the handlers to the lifecycle queue;
    // ignored before the application exists.
    static void enterBackground();
    static void enterForeground();

private:
    bool launched_ = false;
};

}  // namespace ve
