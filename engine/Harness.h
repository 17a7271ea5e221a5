#pragma once
// Test harness: a fresh engine context per instance, a virtual clock, scripted
// input, node look-ups and a tree dump.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace ve {

class Harness {
public:
    // A fresh engine context whose frame loop is this thread, a temporary
    // writable folder, Random seeded with 1, its records kept (Record.h) and
    // HTTP in lockstep (an answer lands at the tick after its request).
    Harness();
    // Drops the context so nothing leaks into the next harness.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- window (before run) ---
    void setFrameSize(float w, float h);
    void setDesignSize(float w, float h);
    Size winSize() const;

    // --- scenes ---
    // Asks for the scene and runs the tick that enters it.
    void run(Scene* scene);
    Scene* scene() const;

    // --- clock ---
    void step(int n = 1);
    // The ticks needed for this much virtual time (1e-6 tolerance); returns how many ran.
    int advance(double seconds);
    static int ticksFor(double seconds, double dt = 1.0 / 60);
    uint64_t ticks() const;
    double time() const;

    // --- input: GL design coordinates ---
    // Each helper queues one phase event and, unless auto-step is off, runs one tick.
    void touchBegan(int id, Vec2 gl);
    void touchMoved(int id, Vec2 gl);
    void touchEnded(int id, Vec2 gl);
    void touchCancelled(int id, Vec2 gl);
    void touches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& gl);
    void tap(Vec2 gl, int id = 1);
    // Began at from, steps moves (the last one at to), ended at to.
    void drag(Vec2 from, Vec2 to, int steps = 4, int id = 1);

    // --- input: view coordinates (frame pixels, origin top-left) ---
    void viewTouchBegan(int id, Vec2 px);
    void viewTouchMoved(int id, Vec2 px);
    void viewTouchEnded(int id, Vec2 px);
    void viewTouchCancelled(int id, Vec2 px);
    void viewTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& px);
    void viewTap(Vec2 px, int id = 1);
    void viewDrag(Vec2 from, Vec2 to, int steps = 4, int id = 1);

    // The frame pixel whose touch lands on this node-space point, through the current transforms.
    Vec2 viewPointFor(const Node* node, Vec2 local) const;
    // The GL design point of a node-space point.
    Vec2 glPointFor(const Node* node, Vec2 local) const;
    // GL design point <-> frame pixel.
    Vec2 glToView(Vec2 gl) const;
    Vec2 viewToGl(Vec2 px) const;

    void backKey();
    // When off, input helpers only queue; step() delivers.
    void setAutoStep(bool on) { autoStep_ = on; }

    // --- nodes (root defaults to the running scene) ---
    Node* findByTag(int tag, Node* root = nullptr, bool recursive = true) const;
    std::vector<Node*> findAll(const std::function<bool(Node*)>& pred, Node* root = nullptr) const;
    Node* findByTexture(const std::string& name, Node* root = nullptr) const;
    std::vector<Node*> findAllByTexture(const std::string& name, Node* root = nullptr) const;
    // Slash-separated steps from root; a step is a tag ("12"), a type name ("Menu"),
    // or "*", each optionally with an index among the matches ("Sprite[2]").
    Node* findByPath(const std::string& path, Node* root = nullptr) const;
    // One line per node, indented by depth.
    std::string dumpTree(Node* root = nullptr) const;
    static std::string describe(const Node* n);

    // --- scheduler, actions ---
    std::vector<TimerInfo> timersOf(const Node* n) const;
    std::size_t actionCount(const Node* n) const;
    std::vector<int> actionTags(const Node* n) const;

    // --- faults, random, log ---
    void failNextLayerInit();
    void seed(uint64_t s);
    void queueArc4(uint32_t v);
    void queueLrand48(long v);
    std::vector<std::string> log() const;
    bool logContains(const std::string& line) const;
    std::size_t logCount(const std::string& line) const;
    void clearLog();

    const std::string& writableFolder() const { return folder_; }

private:
    void input(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points);
    TouchDispatcher::Point pointFromGl(int id, Vec2 gl) const;
    TouchDispatcher::Point pointFromView(int id, Vec2 px) const;
    Node* rootOr(Node* root) const;

    std::string folder_;
    bool autoStep_ = true;
};

}  // namespace ve
