/*
 * Plays the game with seeded random input and then checks that the key-value store's file matches
 * what the store holds in memory. Each event is a gesture, a wait, a life-cycle change or a host
 * callback, and steps the harness itself so that frames pass under its control. The loop watches
 * which screen is showing; after too long on one, odd-numbered events press drawn things not yet
 * tried there. The store check comes last because it shuts the store down.
 */
#include "Monkey.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <random>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/KeyValueStore.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "jni/NativeEntry.h"
#include "Play.h"

namespace player {

namespace {

// Atomic so that another thread, such as one watching for a hang, can read the progress while the
// run goes on.
std::atomic<long> currentEvent{0};

// A screen is known by the class of its scene's first child, so two scenes whose first children
// share a class count as the same screen.
std::string screenOf(ve::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return "(none)";
    return className(scene->getChildren().front());
}

// Centres of what a player would press: visible sprites and menu items, in window space.
void pressables(ve::Node* node, std::vector<ve::Vec2>& out) {
    // Returning here leaves out the whole subtree: children of a hidden node are not drawn either,
    // whatever their own flag says.
    if (!node->isVisible()) return;
    if (dynamic_cast<ve::Sprite*>(node) || dynamic_cast<ve::MenuItem*>(node)) {
        const ve::Size& sz = node->getContentSize();
        ve::Vec2 c = node->convertToWorldSpace({sz.width / 2, sz.height / 2});
        // Keeps centres inside the 768 x 1024 window and drops nodes 700 or more wide, which are
        // more likely backdrops than buttons. The width is the node's own content size, before any
        // scaling.
        if (c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024 && sz.width < 700) out.push_back(c);
    }
    for (ve::Node* child : node->getChildren()) pressables(child, out);
}

// All choices come from one generator seeded from the options, so adding, removing or reordering a
// draw changes every later event for a given seed.
class Monkey {
public:
    Monkey(ve::Harness& h, const MonkeyOptions& o) : h_(h), opt_(o), rng_(o.seed) {}

    MonkeyReport run() {
        // With automatic stepping off, frames advance where this class asks for them.
        h_.setAutoStep(false);
        MonkeyReport report;
        std::string screen = screenOf(ve::Director::getInstance()->getRunningScene());
        report.screens.insert(screen);
        int onScreen = 0;
        for (long e = 1; e <= opt_.events; ++e) {
            currentEvent = e;
            // Steering alternates with random events, so host reports and back keys still come.
            if (onScreen > opt_.patience && (e & 1))
                steer();
            else
                randomEvent();
            std::string now = screenOf(ve::Director::getInstance()->getRunningScene());
            if (now != screen) {
                if (opt_.verbose) std::printf("monkey: event %ld: screen -> %s\n", e, now.c_str());
                screen = now;
                onScreen = 0;
                // The remembered points belong to the screen just left; kept, they would make
                // steer() pass over untried things at the same places on the new one.
                pressed_.clear();
                report.screens.insert(now);
            } else {
                ++onScreen;
            }
            report.events = e;
        }
        // Let whatever is pending land, then stop the game's timers.
        step(120);
        if (opt_.verbose) std::printf("%s\n", h_.dumpTree().c_str());
        report.storeWhole = storeReadsBack(report.storeProblem);
        return report;
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float coord(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    // Reaches 40 units past each edge of the window, so touches outside it are tried as well.
    ve::Vec2 anywhere() { return {coord(-40, 808), coord(-40, 1064)}; }
    void step(int n) { for (int i = 0; i < n; ++i) h_.step(); }

    void tap(ve::Vec2 p, int id = 1) {
        h_.touchBegan(id, p);
        step(uniform(1, 3));
        h_.touchEnded(id, p);
        step(1);
    }

    // Moves in equal steps along the line from a to b, one frame each: with 4 moves t is 0.25,
    // 0.5, 0.75 and 1, so the last move lands on b. One drag in ten ends as a cancelled touch.
    void drag(ve::Vec2 a, ve::Vec2 b, int id = 1) {
        int moves = uniform(1, 12);
        h_.touchBegan(id, a);
        step(1);
        for (int i = 1; i <= moves; ++i) {
            float t = float(i) / float(moves);
            h_.touchMoved(id, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            step(1);
        }
        if (uniform(0, 9) == 0)
            h_.touchCancelled(id, b);
        else
            h_.touchEnded(id, b);
        step(1);
    }

    // Began and Moved carry all fingers in one event, unlike the single touches of tap() and
    // drag(). Ids run from 1 and stay with their points through the shuffle, so each finger that
    // went down is lifted once.
    void fingers() {
        int n = uniform(2, 3);
        std::vector<std::pair<int, ve::Vec2>> pts;
        for (int i = 0; i < n; ++i) pts.push_back({i + 1, anywhere()});
        h_.touches(ve::TouchPhase::Began, pts);
        step(1);
        for (auto& p : pts) p.second += ve::Vec2(coord(-60, 60), coord(-60, 60));
        h_.touches(ve::TouchPhase::Moved, pts);
        step(1);
        // Fingers lift one at a time, in a random order.
        std::shuffle(pts.begin(), pts.end(), rng_);
        for (auto& p : pts) {
            h_.touches(ve::TouchPhase::Ended, {p});
            step(uniform(0, 2));
        }
        step(1);
    }

    // A host callback on its own thread while the frame loop ticks.
    void hostCallback() {
        int which = uniform(0, 3);
        std::string text;
        if (which == 0) {
            // Mostly what a host sends; now and then garbage, which can squash the screen until the next report.
            const char* usual[] = {"90", "95", "100", "85", "99", " 80", "92%"};
            const char* odd[] = {"abc", "-5", "99999999999", "14", "", "+7"};
            text = uniform(0, 9) < 8 ? usual[uniform(0, 6)] : odd[uniform(0, 5)];
        }
        // The text is captured by copy, so the thread has its own. Joining before the return keeps
        // callbacks from overlapping each other and from outliving the event.
        std::thread host([which, text] {
            switch (which) {
            case 0: velmora_ScaleMyView(text.c_str()); break;
            case 1: velmora_isAdColonyAdAvailable(); break;
            case 2: velmora_AdColonyVideoShown(); break;
            default: velmora_saveShareCallback(); break;
            }
        });
        step(1);
        host.join();
    }

    void randomEvent() {
        // The bands of r are percentages: 40 taps, 15 drags, 5 for several fingers, 3 trips to the
        // background, 1 context loss, 6 host callbacks and 10 presses. Of 60 and 61 a third become
        // back keys, about 0.7 in 100; the rest fall through to the short wait. Order matters, as
        // each test relies on the ones above having failed.
        int r = uniform(0, 99);
        if (r < 40) tap(anywhere());
        else if (r < 55) drag(anywhere(), anywhere());
        else if (r < 60) fingers();
        else if (r < 62 && uniform(0, 2) == 0) { h_.backKey(); step(1); }
        else if (r < 76) step(uniform(1, 10));
        else if (r < 80) step(uniform(30, 200));
        else if (r < 83) {
            ve::Application::enterBackground();
            step(uniform(1, 30));
            ve::Application::enterForeground();
            step(1);
        } else if (r < 84) {
            // With the game already running and its GL view set, this takes the path for a
            // re-created GL context; the size passed is ignored there.
            velmora_nativeInit(720, 1280);
            step(1);
        } else if (r < 90) hostCallback();
        else {
            // Press something that is on the screen.
            std::vector<ve::Vec2> pts;
            if (ve::Scene* s = ve::Director::getInstance()->getRunningScene()) pressables(s, pts);
            if (!pts.empty()) tap(pts[std::size_t(uniform(0, int(pts.size()) - 1))]);
            else step(1);
        }
    }

    // Too long on one screen: press what is drawn, a new thing each time, and give it time.
    void steer() {
        std::vector<ve::Vec2> pts;
        if (ve::Scene* s = ve::Director::getInstance()->getRunningScene()) pressables(s, pts);
        std::vector<ve::Vec2> fresh;
        // Points are compared by whole units, so (120.7, 88.2) counts as (120, 88) and a button
        // that drifts by a fraction isn't taken for a new one. Once everything has been tried the
        // memory is cleared and the round starts again.
        for (auto& p : pts)
            if (!pressed_.count({int(p.x), int(p.y)})) fresh.push_back(p);
        if (fresh.empty()) {
            pressed_.clear();
            fresh = pts;
        }
        // Still empty means the screen shows nothing to press, so a random event is used in place
        // of the tap.
        if (fresh.empty()) {
            randomEvent();
            return;
        }
        ve::Vec2 p = fresh[std::size_t(uniform(0, int(fresh.size()) - 1))];
        pressed_.insert({int(p.x), int(p.y)});
        tap(p);
        step(100);  // past the screens' 1.5 s input gates
    }

    ve::Harness& h_;
    MonkeyOptions opt_;
    std::mt19937_64 rng_;
    std::set<std::pair<int, int>> pressed_;
};

}  // namespace

MonkeyReport runMonkey(ve::Harness& harness, const MonkeyOptions& opt) { return Monkey(harness, opt).run(); }

// Compares both ways: each entry held must be in the file with the same type and text, and the
// file may have no extra keys. The first difference ends the check and is described in problem,
// which is empty on success.
bool storeReadsBack(std::string& problem) {
    ve::KeyValueStore* store = ve::KeyValueStore::getInstance();
    // Shut down before the snapshot is taken and the file read, so both describe the store's final
    // state. A caller must be finished with the store by then.
    store->shutdown();
    const auto held = store->snapshot();
    const std::string path = store->filePath();
    problem.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (held.empty()) return true;  // nothing was ever kept
        problem = "no store file at " + path + " for " + std::to_string(held.size()) + " entries";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::map<std::string, ve::KeyValueStore::Value> saved;
    if (!ve::KeyValueStore::parse(text.str(), saved)) {
        problem = "the store file " + path + " does not parse";
        return false;
    }
    for (const auto& [key, v] : held) {
        auto it = saved.find(key);
        if (it == saved.end()) {
            problem = "\"" + key + "\" is missing from " + path;
            return false;
        }
        if (it->second.type != v.type || it->second.text != v.text) {
            problem = "\"" + key + "\" reads back as \"" + it->second.text + "\", not \"" + v.text + "\"";
            return false;
        }
    }
    for (const auto& [key, v] : saved)
        if (!held.count(key)) {
            problem = "\"" + key + "\" in " + path + " is not in the store";
            return false;
        }
    return true;
}

long monkeyCurrentEvent() { return currentEvent.load(); }

}  // namespace player
