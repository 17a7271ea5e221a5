/*
 * Loads particle settings from a plist and follows each system through idle, emitting, lingering
 * and done by adding up time. A registry owned by the context holds plain pointers to the systems
 * whose state still depends on time, and a step hook on the director advances them through
 * stepAll. Methods that change the state finish with updateRegistration, which compares needsTime
 * with the registry and adds or removes the system. A new state or transition has to keep to that,
 * or the system is stepped needlessly or not at all.
 */
#include "engine/Particle.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

#include "engine/Assets.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

namespace ve {

namespace {

// The systems that count in the tick; a struct so the context owns one.
struct Registry {
    std::vector<ParticleSystem*> systems;
};
std::vector<ParticleSystem*>& registry() { return Context::current().get<Registry>().systems; }

uint64_t tickNow() { return Director::getInstance()->getTickCount(); }

void installStepHook() {
    // Re-adding under the same name is expected to replace the hook, never to double it.
    Director::getInstance()->addStepHook("ParticleSystem", [](double dt) { ParticleSystem::stepAll(dt); });
}

// Plist numbers are element text, while booleans are empty elements named true or false, so the
// tag name decides. A missing value, another kind of element or one without text gives the
// fallback.
double numberOf(const pugi::xml_node& value, double fallback) {
    std::string kind = value.name();
    if (kind == "real" || kind == "integer" || kind == "string") return value.text().as_double(fallback);
    if (kind == "true") return 1;
    if (kind == "false") return 0;
    return fallback;
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWith<ParticleSystem>([&](ParticleSystem& ps) { return ps.initWithFile(plistFile); });
}

ParticleSystem::~ParticleSystem() {
    // With the flag cleared needsTime is false, so the call below takes this pointer out of the
    // registry before the object is gone.
    running_ = false;
    updateRegistration();
}

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    installStepHook();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!init()) return false;
    file_ = plistFile;
    const Assets::Entry* entry = Assets::find(plistFile);
    if (entry && entry->kind != Assets::Kind::Particle) entry = nullptr;
    // With an error code the file check returns false on failure instead of throwing.
    std::error_code ec;
    std::string path = Assets::fullPath(plistFile);
    bool onDisk = !plistFile.empty() && std::filesystem::is_regular_file(path, ec);
    // readPlist fails only before it sets a field, so falling through to the manifest entry still
    // finds the defaults untouched.
    if (onDisk && readPlist(path)) {
        setPosition(sourcePosition_);
        return true;
    }
    if (!entry) {
        VE_LOG("ParticleSystem: %s %s", plistFile.c_str(), onDisk ? "unreadable" : "missing");
        return false;
    }
    // Listed but not on disk (or unreadable): defaults with the manifest's duration.
    duration_ = entry->duration;
    return true;
}

bool ParticleSystem::readPlist(const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_file(path.c_str());
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!ok || !dict) {
        VE_LOG("ParticleSystem: cannot parse %s: %s", path.c_str(), ok ? "no dict" : ok.description());
        return false;
    }
    // Keys and values alternate as siblings in the dict, so each value is the node right after its
    // key. Unknown keys are passed over, and the current field value serves as the fallback.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        std::string k = key.text().get();
        if (k == "duration") duration_ = numberOf(value, duration_);
        else if (k == "sourcePositionx") sourcePosition_.x = float(numberOf(value, sourcePosition_.x));
        else if (k == "sourcePositiony") sourcePosition_.y = float(numberOf(value, sourcePosition_.y));
        else if (k == "startParticleSize") startSize_ = float(numberOf(value, startSize_));
        else if (k == "startParticleSizeVariance") startSizeVar_ = float(numberOf(value, startSizeVar_));
        else if (k == "finishParticleSize") endSize_ = float(numberOf(value, endSize_));
        else if (k == "finishParticleSizeVariance") endSizeVar_ = float(numberOf(value, endSizeVar_));
        else if (k == "particleLifespan") life_ = numberOf(value, life_);
        else if (k == "particleLifespanVariance") lifeVar_ = numberOf(value, lifeVar_);
    }
    // Any negative duration means endless.
    if (duration_ < 0) duration_ = kDurationInfinity;
    // Clamped so that the longest life, the sum of both, cannot be negative when the linger time
    // is compared with it.
    if (life_ < 0) life_ = 0;
    if (lifeVar_ < 0) lifeVar_ = 0;
    return true;
}

void ParticleSystem::resetSystem() {
    state_ = State::Idle;
    elapsed_ = 0;
    lingered_ = 0;
    // stepAll advances a system only in a tick later than this one, so a restart during tick 7
    // gets its first time in tick 8.
    armedTick_ = tickNow();
    updateRegistration();
}

void ParticleSystem::stopSystem() {
    if (state_ == State::Lingering || state_ == State::Done) return;
    bool emitted = state_ == State::Emitting;
    lingered_ = 0;
    // A system that is still idle has let nothing out and is done at once. An emitting one lingers
    // only if its particles live longer than the tolerance.
    state_ = emitted && getMaxLife() > kTimeTolerance ? State::Lingering : State::Done;
    updateRegistration();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    armedTick_ = tickNow();
    updateRegistration();
}

void ParticleSystem::onExit() {
    Node::onExit();
    // Follows the base class call so that the running flag is judged as that call leaves it. State
    // and times are kept, so a system that enters again goes on where it was.
    updateRegistration();
}

bool ParticleSystem::needsTime() const {
    if (!running_) return false;
    switch (state_) {
        case State::Idle: return true;
        // Endless emission has no end to wait for, so such a system leaves the registry after its
        // first advance and its elapsed time stops growing there.
        case State::Emitting: return duration_ >= 0;
        case State::Lingering: return true;
        case State::Done: return false;
    }
    return false;
}

void ParticleSystem::updateRegistration() {
    auto& reg = registry();
    bool want = needsTime();
    if (want && slot_ < 0) {
        slot_ = std::ptrdiff_t(reg.size());
        reg.push_back(this);
    } else if (!want && slot_ >= 0) {
        // The last entry fills the gap, so removal needs no search or shifting: taking A out of A,
        // B, C leaves C, B with C in slot 0. When this system is itself the last, its slot is
        // written here too, so the reset to -1 has to come afterwards.
        ParticleSystem* last = reg.back();
        reg[std::size_t(slot_)] = last;
        last->slot_ = slot_;
        reg.pop_back();
        slot_ = -1;
    }
}

void ParticleSystem::advance(double dt) {
    // A paused system keeps its slot but counts no time.
    if (paused_) return;
    switch (state_) {
        case State::Idle:
            state_ = State::Emitting;
            elapsed_ = 0;
            [[fallthrough]];
        case State::Emitting:
            elapsed_ += dt;
            if (duration_ >= 0 && elapsed_ + kTimeTolerance >= duration_) {
                // The overshoot counts as linger time. With a duration of 1, steps of 0.4 and a
                // longest life of 0.5, the third step reaches 1.2 and lingers from 0.2; the fourth
                // makes it 0.6 and the system is done.
                lingered_ = elapsed_ - duration_;
                state_ = lingered_ + kTimeTolerance >= getMaxLife() ? State::Done : State::Lingering;
            }
            break;
        case State::Lingering:
            lingered_ += dt;
            if (lingered_ + kTimeTolerance >= getMaxLife()) state_ = State::Done;
            break;
        case State::Done:
            break;
    }
    updateRegistration();
}

void ParticleSystem::stepAll(double dt) {
    auto& reg = registry();
    uint64_t tick = tickNow();
    // Backwards: a system that stops counting swaps an already stepped one into its slot.
    for (std::size_t i = reg.size(); i-- > 0;) {
        if (i >= reg.size()) continue;
        ParticleSystem* ps = reg[i];
        if (tick > ps->armedTick_) ps->advance(dt);
    }
}

std::size_t ParticleSystem::countingCount() { return registry().size(); }

void ParticleSystem::draw(Renderer& r, const Affine& world) {
    // An idle system still draws its marker, even before its first advance.
    if (state_ == State::Done) return;
    r.fillRect(this, Size(0, 0), world, Color4B(0, 0, 0, 0));
}

}  // namespace ve
