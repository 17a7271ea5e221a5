/*
 * Records audio calls, keeps the state of effects and music, and passes the work on to a backend
 * when one is set. Nothing fires when an effect ends: refresh() compares its length with the
 * Director's time whenever effects are played, stopped, paused, resumed or queried, which is why
 * effects_ is mutable. Music has no length here, so it counts as playing until it is stopped or
 * replaced. Calls are noted even when they change nothing.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace ve {

namespace {
constexpr std::size_t kFinishedKept = 256;
}  // namespace

AudioEngine* AudioEngine::getInstance() { return &Context::current().get<AudioEngine>(); }

double AudioEngine::now() const { return Director::getInstance()->getTime(); }

// Adds the time since the last resume to what was played before it. With length 2, played 1.5 and
// resumedAt 10, the effect ends at 10.5. A paused effect adds nothing, and a looping one or one of
// unknown length never expires.
bool AudioEngine::expired(const Effect& e, double t) const {
    if (!e.state.playing || e.state.loop || e.length < 0) return false;
    double played = e.played + (e.state.paused ? 0.0 : t - e.resumedAt);
    return played + kTimeTolerance >= e.length;
}

void AudioEngine::refresh() const {
    const double t = now();
    for (Effect& e : effects_)
        if (expired(e, t)) e.state.playing = false;
    std::size_t finished = std::count_if(effects_.begin(), effects_.end(),
                                         [](const Effect& e) { return !e.state.playing; });
    // Trimming waits for twice the limit, so it does not run at every refresh: 513 finished
    // effects drop 257 and leave 256.
    if (finished <= kFinishedKept * 2) return;
    // Forget the oldest finished ones; a long session plays many thousands of one-shots.
    std::size_t drop = finished - kFinishedKept;
    // effects_ is in start order, so counting drop down from the front removes the earliest
    // started ones.
    std::erase_if(effects_, [&](const Effect& e) {
        if (drop == 0 || e.state.playing) return false;
        --drop;
        return true;
    });
}

std::size_t AudioEngine::callBytes(const Call& c) { return sizeof c + heapBytes(c.op) + heapBytes(c.file); }

void AudioEngine::note(Call call) { calls_.add(std::move(call)); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    refresh();
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // 0 means "none" to callers
    note({"playEffect", file, id, loop, 0.f});

    Effect e;
    e.state.id = id;
    e.state.file = file;
    e.state.loop = loop;
    e.resumedAt = now();
    // A missing sound is still added to effects_, as finished, so its id can be looked up; the
    // backend is not told.
    if (Assets::resolve(file) == Assets::Resolution::Missing) {
        VE_LOG("AudioEngine: sound not found: %s", file.c_str());
        e.state.missing = true;
        e.state.playing = false;
    } else {
        const Assets::Entry* entry = Assets::find(file);
        // Even a sound with a real file gets its length from its entry. Without a positive one,
        // length stays -1 and the effect plays until stopped.
        if (entry && entry->kind == Assets::Kind::Sound && entry->duration > 0) e.length = entry->duration;
        e.state.playing = true;
        if (backend_) backend_->playEffect(id, Assets::fullPath(file), loop);
    }
    effects_.push_back(std::move(e));
    return id;
}

// Refreshing first means an effect that has just run out is already finished, so the backend gets
// no stop for it.
void AudioEngine::stopEffect(unsigned id) {
    refresh();
    note({"stopEffect", "", id, false, 0.f});
    if (id == 0) return;
    for (Effect& e : effects_) {
        if (e.state.id != id) continue;
        if (e.state.playing) {
            e.state.playing = false;
            if (backend_) backend_->stopEffect(id);
        }
        return;
    }
}

// The time is read once, so all effects pause or resume at the same instant.
template <class F>
void AudioEngine::eachEffect(const char* op, F f) {
    refresh();
    note({op, "", 0, false, 0.f});
    const double t = now();
    for (Effect& e : effects_) f(e, t);
}

void AudioEngine::stopAllEffects() {
    eachEffect("stopAllEffects", [this](Effect& e, double) {
        if (!e.state.playing) return;
        e.state.playing = false;
        if (backend_) backend_->stopEffect(e.state.id);
    });
}

void AudioEngine::pauseAllEffects() {
    eachEffect("pauseAllEffects", [this](Effect& e, double t) {
        if (!e.state.playing || e.state.paused) return;
        // Banks the stretch just played. Started at 10 and paused at 13, played is 3; resumed at
        // 20, the effect has played 4 seconds at 21, and the 7 paused ones do not count. Pausing
        // twice must not get here, or the stretch would be added again.
        e.played += t - e.resumedAt;
        e.state.paused = true;
        if (backend_) backend_->pauseEffect(e.state.id);
    });
}

void AudioEngine::resumeAllEffects() {
    eachEffect("resumeAllEffects", [this](Effect& e, double t) {
        if (!e.state.playing || !e.state.paused) return;
        e.state.paused = false;
        e.resumedAt = t;
        if (backend_) backend_->resumeEffect(e.state.id);
    });
}

void AudioEngine::setEffectsVolume(float volume) {
    note({"setEffectsVolume", "", 0, false, volume});
    effectsVolume_ = volume;
    if (backend_) backend_->setEffectsVolume(volume);
}

// The old track is stopped even when the new file turns out to be missing; music_ then names the
// new file with playing false.
void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    note({"playBackgroundMusic", file, 0, loop, 0.f});
    if (music_.playing && backend_) backend_->stopMusic();
    music_ = MusicState{file, loop, false, false};
    if (Assets::resolve(file) == Assets::Resolution::Missing) {
        VE_LOG("AudioEngine: sound not found: %s", file.c_str());
        return;
    }
    music_.playing = true;
    if (backend_) backend_->playMusic(Assets::fullPath(file), loop);
}

void AudioEngine::stopBackgroundMusic() {
    note({"stopBackgroundMusic", "", 0, false, 0.f});
    if (!music_.playing) return;
    music_.playing = false;
    // Cleared along with playing, so a later resume finds nothing to continue.
    music_.paused = false;
    if (backend_) backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    note({"pauseBackgroundMusic", "", 0, false, 0.f});
    if (!music_.playing || music_.paused) return;
    // playing stays true during a pause, which is why isBackgroundMusicPlaying() tests both flags.
    music_.paused = true;
    if (backend_) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    note({"resumeBackgroundMusic", "", 0, false, 0.f});
    if (!music_.playing || !music_.paused) return;
    music_.paused = false;
    if (backend_) backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return music_.playing && !music_.paused; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    note({"setBackgroundMusicVolume", "", 0, false, volume});
    musicVolume_ = volume;
    if (backend_) backend_->setMusicVolume(volume);
}

// Counts only calls still in the record, not those it has dropped or clearCalls() removed.
std::size_t AudioEngine::countCalls(const std::string& op) const {
    const auto& calls = calls_.items();
    return std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; });
}

std::vector<AudioEngine::EffectState> AudioEngine::effects() const {
    refresh();
    std::vector<EffectState> out;
    for (const Effect& e : effects_) out.push_back(e.state);
    return out;
}

std::vector<AudioEngine::EffectState> AudioEngine::activeEffects() const {
    refresh();
    std::vector<EffectState> out;
    for (const Effect& e : effects_)
        if (e.state.playing) out.push_back(e.state);
    return out;
}

// False also for an unknown id or one trimmed by refresh().
bool AudioEngine::isEffectPlaying(unsigned id) const {
    refresh();
    for (const Effect& e : effects_)
        if (e.state.id == id) return e.state.playing;
    return false;
}

// Volumes and sounds already held here are not replayed to the new backend, so set it before using
// them.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

// The backend is stopped first, while effects_ still holds the ids to stop. It stays installed,
// and nextId_ is kept so that an old id does not match a new effect.
void AudioEngine::reset() {
    if (backend_) {
        for (const Effect& e : effects_)
            if (e.state.playing) backend_->stopEffect(e.state.id);
        if (music_.playing) backend_->stopMusic();
    }
    calls_.clear();
    effects_.clear();
    music_ = MusicState{};
    effectsVolume_ = 1.f;
    musicVolume_ = 1.f;
}

}  // namespace ve
