#include "engine/Particle.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

#include "engine/Assets.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ReadFile.h"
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

// What a particle file says (nothing when it cannot be used), read once per file and
// version in a context.
struct CachedPlist {
    off_t size = 0;
    struct timespec modified {};
    std::optional<ParticleSystem::FileValues> values;
};
struct PlistCache {
    std::map<std::string, CachedPlist> files;
};

bool sameVersion(const CachedPlist& c, const struct stat& st) {
    return c.size == st.st_size && c.modified.tv_sec == st.st_mtim.tv_sec && c.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// A value that is no finite number (nan, inf, or beyond a float for the float fields) keeps
// its default, with a log line.
template <class T>
void readNumber(const pugi::xml_node& value, const std::string& path, const std::string& key, T& field) {
    std::string kind = value.name();
    double v;
    if (kind == "real" || kind == "integer" || kind == "string") v = value.text().as_double(double(field));
    else if (kind == "true") v = 1;
    else if (kind == "false") v = 0;
    else return;
    if (!std::isfinite(v) || !std::isfinite(T(v))) {
        VE_LOG("ParticleSystem: %s: %s is not a finite number; its default is kept", path.c_str(), key.c_str());
        return;
    }
    field = T(v);
}

std::optional<ParticleSystem::FileValues> parsePlist(const std::string& path, const std::string& text) {
    ParticleSystem::FileValues out;
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_buffer(text.data(), text.size());
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!ok || !dict) {
        VE_LOG("ParticleSystem: cannot parse %s: %s", path.c_str(), ok ? "no dict" : ok.description());
        return std::nullopt;
    }
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        std::string k = key.text().get();
        if (k == "duration") readNumber(value, path, k, out.duration);
        else if (k == "sourcePositionx") readNumber(value, path, k, out.source.x);
        else if (k == "sourcePositiony") readNumber(value, path, k, out.source.y);
        else if (k == "startParticleSize") readNumber(value, path, k, out.startSize);
        else if (k == "startParticleSizeVariance") readNumber(value, path, k, out.startSizeVar);
        else if (k == "finishParticleSize") readNumber(value, path, k, out.endSize);
        else if (k == "finishParticleSizeVariance") readNumber(value, path, k, out.endSizeVar);
        else if (k == "particleLifespan") readNumber(value, path, k, out.life);
        else if (k == "particleLifespanVariance") readNumber(value, path, k, out.lifeVar);
    }
    // Any negative duration means endless.
    if (out.duration < 0) out.duration = ParticleSystem::kDurationInfinity;
    if (out.life < 0) out.life = 0;
    if (out.lifeVar < 0) out.lifeVar = 0;
    return out;
}

// The file's values, parsed at its first use (and again only when it changes); null when
// it cannot be used: not there, not a regular file, unreadable, over the cap or unparsable.
const ParticleSystem::FileValues* plistAt(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    auto& files = Context::current().get<PlistCache>().files;
    auto it = files.find(path);
    if (it == files.end() || !sameVersion(it->second, st)) {
        std::string text;
        CachedPlist fresh;
        switch (readWholeFile(path, ParticleSystem::kMaxFileBytes, text, &st)) {
        case ReadResult::Ok: fresh.values = parsePlist(path, text); break;
        case ReadResult::Oversized:
            VE_LOG("ParticleSystem: %s is larger than %zu bytes; not read", path.c_str(),
                   ParticleSystem::kMaxFileBytes);
            break;
        case ReadResult::Failed:
            VE_LOG("ParticleSystem: cannot read %s: %s", path.c_str(), std::strerror(errno));
            break;
        case ReadResult::NotRegular: break;
        }
        fresh.size = st.st_size;
        fresh.modified = st.st_mtim;
        it = files.insert_or_assign(path, std::move(fresh)).first;
    }
    return it->second.values ? &*it->second.values : nullptr;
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
    const std::string path = plistFile.empty() ? std::string() : Assets::fullPath(plistFile);
    std::error_code ec;
    if (const FileValues* v = plistAt(path)) {
        values_ = *v;
        setPosition(values_.source);
        return true;
    }
    if (!entry) {
        const bool onDisk = !path.empty() && std::filesystem::is_regular_file(path, ec);
        VE_LOG("ParticleSystem: %s %s", plistFile.c_str(), onDisk ? "unreadable" : "missing");
        return false;
    }
    // Listed but not on disk (or not usable): defaults with the manifest's duration.
    values_.duration = entry->duration;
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
        case State::Emitting: return values_.duration >= 0;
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
    if (paused_) return;
    switch (state_) {
        case State::Idle:
            state_ = State::Emitting;
            elapsed_ = 0;
            [[fallthrough]];
        case State::Emitting:
            elapsed_ += dt;
            if (values_.duration >= 0 && elapsed_ + kTimeTolerance >= values_.duration) {
                lingered_ = elapsed_ - values_.duration;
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
