/*
 * Drives the engine from a test: it supplies scenes, input and time, then lets the test inspect
 * the result. Construction and destruction each renew the engine context, and a temporary folder
 * serves as writable storage in between. Touch helpers convert their points, funnel into input()
 * and, when autoStep_ is set, run a tick at once so that the effect is visible on return. Lookups
 * and dumps start at the given root, or at the running scene when it is null, and return null or
 * an empty result if there is neither.
 */
#include "engine/Harness.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/Action.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/Http.h"
#include "engine/Jni.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Notification.h"
#include "engine/Random.h"
#include "engine/Record.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Time.h"

namespace ve {

namespace {
// Fetched on each use, because Context::renew() replaces the director and a stored pointer would
// dangle.
Director* dir() { return Director::getInstance(); }
}  // namespace

// Every harness runs on an engine context of its own: nothing of an earlier
// run (scenes, records, store, draw list) can leak into it.
Harness::Harness() {
    // Has to come first: the settings below belong on the new context, not on the one being
    // deleted.
    Context::renew();
    // Tests read the records; a device keeps none.
    Records::setKept(true);
    // A run replays exactly: an answer lands at the tick after its request.
    HttpClient::getInstance()->setLockstep(true);
    const char* verbose = std::getenv("VE_TEST_VERBOSE");
    // Log output reaches stderr only if the variable is set, non-empty and not "0".
    Log::setStderrEnabled(verbose && *verbose && std::string(verbose) != "0");
    Random::seed(1);

    std::string tmpl = (std::filesystem::temp_directory_path() / "ve-harness-XXXXXX").string();
    // mkdtemp() overwrites the trailing X characters in place, hence the mutable buffer. If it
    // fails, no writable folder is set and the destructor has nothing to remove.
    if (char* made = mkdtemp(tmpl.data())) folder_ = made;
    if (!folder_.empty()) Assets::setWritableFolder(folder_);
}

Harness::~Harness() {
    // Replaces the context before the folder is deleted, so this run's services are gone by the
    // time their files are.
    Context::renew();
    if (!folder_.empty()) {
        std::error_code ec;
        // The error_code overload reports a file system failure instead of throwing, which would
        // be fatal in a destructor.
        std::filesystem::remove_all(folder_, ec);
    }
    Log::setStderrEnabled(true);
}

// --- window ---

void Harness::setFrameSize(float w, float h) { GLView::shared()->setFrameSize(w, h); }

void Harness::setDesignSize(float w, float h) { GLView::shared()->setDesignResolutionSize(w, h); }

Size Harness::winSize() const { return dir()->getWinSize(); }

// --- scenes ---

void Harness::run(Scene* scene) {
    // This only files the request; the tick that follows applies it, so the scene has been entered
    // when run() returns.
    dir()->runWithScene(scene);
    step();
}

Scene* Harness::scene() const { return dir()->getRunningScene(); }

// --- clock ---

void Harness::step(int n) {
    // While the animation is stopped, these calls drain the lifecycle queue but do not advance the
    // clock.
    for (int i = 0; i < n; ++i) dir()->tick();
}

int Harness::ticksFor(double seconds, double dt) {
    if (seconds <= 0 || dt <= 0) return 0;
    int n = 0;
    double t = 0;
    // Adds dt repeatedly, as the director's clock does, and rounds up: 0.25 seconds at 0.1 per
    // tick gives 3. The tolerance absorbs rounding error: ten additions of 0.1 end just below 1.0,
    // and without it an eleventh tick would be counted.
    while (t < seconds - kTimeTolerance) {
        t += dt;
        ++n;
    }
    return n;
}

int Harness::advance(double seconds) {
    // The interval is read once, so a change made during these ticks does not alter how many are
    // run.
    int n = ticksFor(seconds, dir()->getAnimationInterval());
    step(n);
    return n;
}

uint64_t Harness::ticks() const { return dir()->getTickCount(); }

double Harness::time() const { return dir()->getTime(); }

// --- input ---

TouchDispatcher::Point Harness::pointFromGl(int id, Vec2 gl) const {
    // A point carries both coordinate forms, so the y axis is flipped here to give the top-left
    // view position next to the GL one.
    return {id, Vec2(gl.x, winSize().height - gl.y), gl};
}

TouchDispatcher::Point Harness::pointFromView(int id, Vec2 px) const {
    // Scales from frame pixels to design units first; the flip to GL must use the design height.
    Vec2 view = GLView::shared()->frameToView(px);
    return {id, view, dir()->convertToGL(view)};
}

Vec2 Harness::glToView(Vec2 gl) const {
    GLView* v = GLView::shared();
    Vec2 view(gl.x, winSize().height - gl.y);
    // The inverse of pointFromView(), with the same fallback as frameToView(). With a 960x640
    // frame and a 480x320 design size, GL (48,288) flips to view (48,32) and scales to pixel
    // (96,64).
    if (!v->hasDesignSize() || v->getFrameSize().width <= 0 || v->getFrameSize().height <= 0) return view;
    Size f = v->getFrameSize(), d = v->getDesignResolutionSize();
    return Vec2(view.x * f.width / d.width, view.y * f.height / d.height);
}

Vec2 Harness::viewToGl(Vec2 px) const { return pointFromView(0, px).gl; }

Vec2 Harness::glPointFor(const Node* node, Vec2 local) const { return node->convertToWorldSpace(local); }

Vec2 Harness::viewPointFor(const Node* node, Vec2 local) const { return glToView(glPointFor(node, local)); }

void Harness::input(TouchPhase phase, const std::vector<TouchDispatcher::Point>& points) {
    dir()->queueTouches(phase, points);
    // Without autoStep_ the input stays queued until the test calls step(), so several events can
    // be delivered in a single tick.
    if (autoStep_) step();
}

void Harness::touches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& gl) {
    std::vector<TouchDispatcher::Point> pts;
    // All points go into one vector and so arrive as one multi-touch event; separate calls would
    // give separate events.
    for (auto& [id, p] : gl) pts.push_back(pointFromGl(id, p));
    input(phase, pts);
}

void Harness::viewTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& px) {
    std::vector<TouchDispatcher::Point> pts;
    for (auto& [id, p] : px) pts.push_back(pointFromView(id, p));
    input(phase, pts);
}

void Harness::touchBegan(int id, Vec2 gl) { touches(TouchPhase::Began, {{id, gl}}); }
void Harness::touchMoved(int id, Vec2 gl) { touches(TouchPhase::Moved, {{id, gl}}); }
void Harness::touchEnded(int id, Vec2 gl) { touches(TouchPhase::Ended, {{id, gl}}); }
void Harness::touchCancelled(int id, Vec2 gl) { touches(TouchPhase::Cancelled, {{id, gl}}); }
void Harness::viewTouchBegan(int id, Vec2 px) { viewTouches(TouchPhase::Began, {{id, px}}); }
void Harness::viewTouchMoved(int id, Vec2 px) { viewTouches(TouchPhase::Moved, {{id, px}}); }
void Harness::viewTouchEnded(int id, Vec2 px) { viewTouches(TouchPhase::Ended, {{id, px}}); }
void Harness::viewTouchCancelled(int id, Vec2 px) { viewTouches(TouchPhase::Cancelled, {{id, px}}); }

// Under autoStep_ the two phases land in consecutive ticks; otherwise both wait and are delivered
// in order in the same tick.
void Harness::tap(Vec2 gl, int id) {
    touchBegan(id, gl);
    touchEnded(id, gl);
}

void Harness::viewTap(Vec2 px, int id) {
    viewTouchBegan(id, px);
    viewTouchEnded(id, px);
}

void Harness::drag(Vec2 from, Vec2 to, int steps, int id) {
    touchBegan(id, from);
    // The last move lands on the target: 4 steps from x = 0 to 100 move to 25, 50, 75 and 100,
    // then the touch ends at 100. With autoStep_ that takes steps + 2 ticks. Zero steps skips the
    // loop, so there is no division by zero.
    for (int i = 1; i <= steps; ++i) touchMoved(id, from + (to - from) * (float(i) / float(steps)));
    touchEnded(id, to);
}

void Harness::viewDrag(Vec2 from, Vec2 to, int steps, int id) {
    viewTouchBegan(id, from);
    for (int i = 1; i <= steps; ++i) viewTouchMoved(id, from + (to - from) * (float(i) / float(steps)));
    viewTouchEnded(id, to);
}

void Harness::backKey() {
    dir()->queueBackKey();
    if (autoStep_) step();
}

// --- nodes ---

Node* Harness::rootOr(Node* root) const { return root ? root : dir()->getRunningScene(); }

namespace {
void walk(Node* n, const std::function<bool(Node*)>& visit) {
    // Pre-order in child order; visit returns false to stop.
    std::vector<Node*> stack{n};
    // The stack holds plain pointers, so visit must not release nodes that are still waiting on
    // it.
    while (!stack.empty()) {
        Node* cur = stack.back();
        stack.pop_back();
        if (!visit(cur)) return;
        const auto& kids = cur->getChildren();
        // Pushed in reverse so the first child is popped first. A root with children A and B,
        // where A has a child C, is visited as root, A, C, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
}
}  // namespace

Node* Harness::findByTag(int tag, Node* root, bool recursive) const {
    root = rootOr(root);
    if (!root) return nullptr;
    if (!recursive) return root->getChildByTag(tag);
    Node* found = nullptr;
    walk(root, [&](Node* n) {
        // The root itself is not a candidate, which matches the non-recursive branch, where only
        // children are searched.
        if (n != root && n->getTag() == tag) found = n;
        return !found;
    });
    return found;
}

std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& pred, Node* root) const {
    std::vector<Node*> out;
    root = rootOr(root);
    if (!root) return out;
    walk(root, [&](Node* n) {
        if (pred(n)) out.push_back(n);
        return true;
    });
    return out;
}

Node* Harness::findByTexture(const std::string& name, Node* root) const {
    root = rootOr(root);
    if (!root) return nullptr;
    Node* found = nullptr;
    walk(root, [&](Node* n) {
        // Unlike findByTag(), this can return the root itself.
        if (n->textureName() == name) found = n;
        return !found;
    });
    return found;
}

std::vector<Node*> Harness::findAllByTexture(const std::string& name, Node* root) const {
    return findAll([&](Node* n) { return n->textureName() == name; }, root);
}

// Each segment picks one child by tag, type name or "*", with an optional zero-based index counted
// among the matches. "Layer[1]/7" takes the second child whose type name is Layer, then its first
// child with tag 7. A segment without a match ends the search with null; an empty path returns the
// starting node.
Node* Harness::findByPath(const std::string& path, Node* root) const {
    Node* cur = rootOr(root);
    std::stringstream ss(path);
    std::string seg;
    while (cur && std::getline(ss, seg, '/')) {
        // Leading, trailing and doubled slashes are thus ignored.
        if (seg.empty()) continue;
        std::size_t index = 0;
        auto br = seg.find('[');
        if (br != std::string::npos) {
            index = std::size_t(std::strtoul(seg.c_str() + br + 1, nullptr, 10));
            // The index suffix is cut off before the segment is parsed, otherwise "7[2]" would not
            // be read as a tag.
            seg.resize(br);
        }
        char* end = nullptr;
        long tag = std::strtol(seg.c_str(), &end, 10);
        // The whole segment must be numeric: "12a" is compared as a type name.
        bool isTag = !seg.empty() && end && *end == '\0';
        Node* next = nullptr;
        std::size_t seen = 0;
        for (Node* c : cur->getChildren()) {
            bool match = seg == "*" || (isTag ? c->getTag() == int(tag) : seg == c->typeName());
            // The counter advances only on a match, because && skips it otherwise.
            if (match && seen++ == index) {
                next = c;
                break;
            }
        }
        cur = next;
    }
    return cur;
}

std::string Harness::describe(const Node* n) {
    // Reused for each formatted part; snprintf cuts off longer text instead of writing past the
    // end.
    char buf[512];
    const Vec2& p = n->getPosition();
    const Vec2& a = n->getAnchorPoint();
    const Size& s = n->getContentSize();
    const Color3B& c = n->getColor();
    std::snprintf(buf, sizeof buf,
                  "%s tag=%d z=%d arrival=%llu pos=(%g,%g) anchor=(%g,%g) size=(%g,%g) scale=(%g,%g) rot=%g "
                  "visible=%d opacity=%u color=(%u,%u,%u)",
                  n->typeName(), n->getTag(), n->getLocalZOrder(), (unsigned long long)n->getArrival(), p.x, p.y,
                  a.x, a.y, s.width, s.height, n->getScaleX(), n->getScaleY(), n->getRotation(),
                  n->isVisible() ? 1 : 0, unsigned(n->getOpacity()), unsigned(c.r), unsigned(c.g),
                  unsigned(c.b));
    std::string out = buf;
    std::string tex = n->textureName();
    if (!tex.empty()) out += " texture=\"" + tex + "\"";
    // The cast gives null for nodes that are not sprites, so the rectangle and flip flags appear
    // only for sprites.
    if (auto* sprite = dynamic_cast<const Sprite*>(n)) {
        const Rect& r = sprite->getTextureRect();
        std::snprintf(buf, sizeof buf, " rect=(%g,%g,%g,%g) flip=(%d,%d)", r.origin.x, r.origin.y, r.size.width,
                      r.size.height, sprite->isFlipX() ? 1 : 0, sprite->isFlipY() ? 1 : 0);
        out += buf;
    }
    out += " actions=" + std::to_string(n->getNumberOfRunningActions());
    auto running = Director::getInstance()->getActionManager()->actionsOf(n);
    if (!running.empty()) {
        out += " action-tags=[";
        for (std::size_t i = 0; i < running.size(); ++i)
            out += (i ? "," : "") + std::to_string(running[i]->getTag());
        out += "]";
    }
    auto timers = Director::getInstance()->getScheduler()->timersOf(n);
    if (!timers.empty()) {
        out += " timers=[";
        for (std::size_t i = 0; i < timers.size(); ++i) {
            std::snprintf(buf, sizeof buf, "%s%s interval=%g elapsed=%.6f%s", i ? ", " : "", timers[i].key.c_str(),
                          timers[i].interval, timers[i].elapsed, timers[i].paused ? " paused" : "");
            out += buf;
        }
        out += "]";
    }
    // Only the unusual states are written, so a running, unpaused node ends without a marker.
    if (!n->isRunning()) out += " not-running";
    if (n->isPaused()) out += " paused";
    return out;
}

std::string Harness::dumpTree(Node* root) const {
    root = rootOr(root);
    if (!root) return "(no scene)\n";
    std::string out;
    // A std::function captured by reference lets the lambda call itself. Each node takes one line,
    // indented by two spaces per level and followed by its subtree.
    std::function<void(const Node*, int)> rec = [&](const Node* n, int depth) {
        out.append(std::size_t(depth) * 2, ' ');
        out += describe(n);
        out += '\n';
        for (const Node* c : n->getChildren()) rec(c, depth + 1);
    };
    rec(root, 0);
    return out;
}

// --- scheduler, actions ---

std::vector<TimerInfo> Harness::timersOf(const Node* n) const { return dir()->getScheduler()->timersOf(n); }

std::size_t Harness::actionCount(const Node* n) const { return n->getNumberOfRunningActions(); }

std::vector<int> Harness::actionTags(const Node* n) const {
    std::vector<int> tags;
    for (Action* a : dir()->getActionManager()->actionsOf(n)) tags.push_back(a->getTag());
    return tags;
}

// --- faults, random, log ---

void Harness::failNextLayerInit() { Layer::failNextInit(); }
// The constructor has already seeded with 1, so this is needed only for a different sequence.
void Harness::seed(uint64_t s) { Random::seed(s); }
void Harness::queueArc4(uint32_t v) { Random::queueArc4(v); }
void Harness::queueLrand48(long v) { Random::queueLrand48(v); }
std::vector<std::string> Harness::log() const { return Log::captured(); }
bool Harness::logContains(const std::string& line) const { return Log::contains(line); }
std::size_t Harness::logCount(const std::string& line) const { return Log::count(line); }
void Harness::clearLog() { Log::clearCaptured(); }

}  // namespace ve
