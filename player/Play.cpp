/*
 * Finds nodes by the picture they show and runs a parsed script against the harness, one command
 * after another. play turns commands into touch, key or wait input and steps the loop itself,
 * calling afterTick after every tick. Press looks its node up in the running scene at the moment
 * it runs, so a script has to wait for a screen before pressing on it. The first failing press,
 * shot or expect ends the run, with the counts so far kept in the result.
 */
#include "Play.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/Layer.h"

namespace player {

// n must not be null: typeid needs the object to find its dynamic class. The demangled text is
// allocated with malloc, hence free as the deleter; if demangling fails the raw name is returned.
std::string className(const ve::Node* n) {
    int status = 0;
    const char* raw = typeid(*n).name();
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(raw);
}

std::string screenName(ve::Scene* scene) {
    if (!scene) return "(none)";
    const auto& children = scene->getChildren();
    return children.empty() ? "Scene" : className(children.front());
}

namespace {

// Visits a node before its children and the children in list order, so each later match replaces
// best and the last one visited wins. An invisible node hides its whole subtree, even children
// that are visible themselves.
ve::Node* topmost(ve::Node* node, const std::string& picture, ve::Node* best) {
    if (!node->isVisible()) return best;
    if (node->textureName() == picture) best = node;
    for (ve::Node* child : node->getChildren()) best = topmost(child, picture, best);
    return best;
}

// n is shared by the whole walk and drops only on a match: with n = 2 the first match makes it 1,
// the second makes it 0 and is returned.
ve::Node* nth(ve::Node* node, const std::string& picture, int& n) {
    if (!node->isVisible()) return nullptr;
    if (node->textureName() == picture && --n == 0) return node;
    for (ve::Node* child : node->getChildren())
        if (ve::Node* found = nth(child, picture, n)) return found;
    return nullptr;
}

std::string at(float x, float y) { return std::to_string(int(x)) + " " + std::to_string(int(y)); }

}  // namespace

ve::Node* findShowing(ve::Node* root, const std::string& picture, int n) {
    if (!root) return nullptr;
    return n > 0 ? nth(root, picture, n) : topmost(root, picture, nullptr);
}

PlayResult play(ve::Harness& h, const std::vector<Command>& commands, const PlayHooks& hooks) {
    PlayResult result;
    auto say = [&](const std::string& line) {
        if (hooks.say) hooks.say(line);
    };
    auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h.step();
            if (hooks.afterTick) hooks.afterTick();
        }
    };
    auto fail = [&](const Command& c, const std::string& why) {
        result.error = "line " + std::to_string(c.line) + ": " + why;
        return result;
    };
    // Moves in even steps; returns where the last one landed.
    auto stroke = [&](ve::Vec2 from, ve::Vec2 to, int steps) {
        ve::Vec2 p = from;
        // From x 0 to 80 in 8 steps the finger visits 10, 20 and so on to 80, with a tick after
        // each; the start point isn't sent again.
        for (int i = 1; i <= steps; ++i) {
            p = from + (to - from) * (float(i) / float(steps));
            h.touchMoved(1, p);
            ticks(1);
        }
        return p;
    };
    auto tapAt = [&](ve::Vec2 p) {
        h.touchBegan(1, p);
        ticks(1);
        h.touchEnded(1, p);
        ticks(1);
    };

    h.setAutoStep(false);
    // Kept between commands: Down sets it, Move starts its stroke from it and stores the landing
    // point, and Up lifts there.
    ve::Vec2 finger;  // where the finger that is down stands
    for (const Command& c : commands) {
        using K = Command::Kind;
        switch (c.kind) {
        case K::Tap:
            say("tap " + at(c.x1, c.y1));
            tapAt({c.x1, c.y1});
            break;
        case K::Press: {
            ve::Node* target = findShowing(ve::Director::getInstance()->getRunningScene(), c.name, c.nth);
            if (!target)
                return fail(c, "nothing on screen shows \"" + echoed(c.name) + "\"" +
                                   (c.nth ? " @" + std::to_string(c.nth) : std::string()));
            // The middle of the node's own box, taken to world space because touches are not given
            // in the node's space.
            const ve::Size& sz = target->getContentSize();
            ve::Vec2 p = target->convertToWorldSpace({sz.width / 2, sz.height / 2});
            say("press \"" + echoed(c.name) + "\" at " + at(p.x, p.y));
            tapAt(p);
            break;
        }
        case K::Drag:
            say("drag " + at(c.x1, c.y1) + " -> " + at(c.x2, c.y2));
            h.touchBegan(1, {c.x1, c.y1});
            ticks(1);
            stroke({c.x1, c.y1}, {c.x2, c.y2}, c.steps);
            h.touchEnded(1, {c.x2, c.y2});
            ticks(1);
            break;
        case K::Down:
            say("down " + at(c.x1, c.y1));
            finger = {c.x1, c.y1};
            h.touchBegan(1, finger);
            ticks(1);
            break;
        case K::Move:
            say("move " + at(c.x1, c.y1) + " in " + std::to_string(c.steps));
            finger = stroke(finger, {c.x1, c.y1}, c.steps);
            break;
        case K::Up:
            say("up");
            h.touchEnded(1, finger);
            ticks(1);
            break;
        case K::Wait: {
            char what[48];
            std::snprintf(what, sizeof what, "wait %.2f s", c.seconds);
            say(what);
            ticks(ve::Harness::ticksFor(c.seconds));
            break;
        }
        case K::Back:
            say("back");
            h.backKey();
            ticks(1);
            break;
        case K::Shot:
            // Without the hook the shot isn't counted either.
            if (!hooks.shot) break;
            if (std::string why = hooks.shot(c.name); !why.empty()) return fail(c, why);
            ++result.shots;
            break;
        case K::Expect: {
            const std::string showing = screenName(ve::Director::getInstance()->getRunningScene());
            if (showing != c.name) return fail(c, "expected screen " + echoed(c.name) + ", showing " + showing);
            say("expect " + echoed(c.name) + ": ok");
            ++result.checks;
            break;
        }
        }
    }
    return result;
}

}  // namespace player
