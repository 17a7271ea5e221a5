/*
 * Turns touch dispatch into lines of text that a test can compare. World starts a harness with an
 * empty scene; probes made with a pointer to its log are added to that scene, and each touch or
 * back key handler appends one line, so the log shows the order of calls across the probes that
 * share it. A handler writes its line before it runs its callback, so what the callback sets off
 * is logged after it.
 */
#pragma once
// Touch receivers for the dispatch tests: each writes "name phase ids" into a shared log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Harness.h"

namespace dispatch_test {

using Log = std::vector<std::string>;

// A layer that records every handler it is called on; single-touch at a priority when asked.
class Probe : public ve::Layer {
public:
    static Probe* make(Log* log, std::string name, bool single = false, int priority = 0, bool swallows = false) {
        auto* p = ve::createAuto<Probe>();
        p->log_ = log;
        p->name_ = std::move(name);
        p->single_ = single;
        p->priority_ = priority;
        p->swallows_ = swallows;
        // The fields above must be set by now, because registerWithTouchDispatcher reads them to
        // choose the kind of registration.
        p->setTouchEnabled(true);
        return p;
    }
    void registerWithTouchDispatcher() override {
        if (single_)
            ve::Director::getInstance()->getTouchDispatcher()->addTargeted(this, this, priority_, swallows_);
        else
            ve::Layer::registerWithTouchDispatcher();
    }
    bool onTouchBegan(ve::Touch* t, ve::Event*) override {
        rec("began", t);
        if (onBegan) onBegan();
        // claim is read after onBegan has run, so the callback can still change the answer.
        return claim;
    }
    void onTouchMoved(ve::Touch* t, ve::Event*) override { rec("moved", t); }
    void onTouchEnded(ve::Touch* t, ve::Event*) override {
        rec("ended", t);
        if (onEnded) onEnded();
    }
    void onTouchCancelled(ve::Touch* t, ve::Event*) override { rec("cancelled", t); }
    void onTouchesBegan(const ve::TouchSet& s, ve::Event*) override {
        recSet("began", s);
        if (onBegan) onBegan();
    }
    void onTouchesMoved(const ve::TouchSet& s, ve::Event*) override { recSet("moved", s); }
    void onTouchesEnded(const ve::TouchSet& s, ve::Event*) override {
        recSet("ended", s);
        if (onEnded) onEnded();
    }
    void onTouchesCancelled(const ve::TouchSet& s, ve::Event*) override { recSet("cancelled", s); }
    void onBackKey() override {
        log_->push_back(name_ + " back");
        if (onBack) onBack();
    }

    bool claim = true;
    std::function<void()> onBegan, onEnded, onBack;
    // A single touch updates all four. A touch set updates just lastLocation and lastView, from
    // its first touch, and an empty set leaves them as they were.
    ve::Vec2 lastLocation, lastPrevious, lastStart, lastView;

private:
    void rec(const char* phase, ve::Touch* t) {
        log_->push_back(name_ + " " + phase + " " + std::to_string(t->getId()));
        lastLocation = t->getLocation();
        lastPrevious = t->getPreviousLocation();
        lastStart = t->getStartLocation();
        lastView = t->getLocationInView();
    }
    void recSet(const char* phase, const ve::TouchSet& s) {
        // Touches 1 and 2 on a probe named A give "A began [1,2]", where rec writes "A began 1"
        // for one touch.
        std::string ids;
        for (ve::Touch* t : s) ids += (ids.empty() ? "" : ",") + std::to_string(t->getId());
        log_->push_back(name_ + " " + phase + " [" + ids + "]");
        if (!s.empty()) {
            lastLocation = s.front()->getLocation();
            lastView = s.front()->getLocationInView();
        }
    }
    Log* log_ = nullptr;
    std::string name_;
    bool single_ = false;
    int priority_ = 0;
    bool swallows_ = false;
};

// A harness at the 768 x 1024 design running one scene to add probes to.
struct World {
    ve::Harness h;
    ve::Scene* scene = ve::Scene::create();
    Log log;
    World() {
        h.setFrameSize(768, 1024);
        h.setDesignSize(768, 1024);
        h.run(scene);
    }
    Probe* add(Probe* p, bool enabled = true) {
        // Overrides the touch state that make switched on, before the probe enters the running
        // scene.
        p->setTouchEnabled(enabled);
        scene->addChild(p);
        return p;
    }
};

}  // namespace dispatch_test
