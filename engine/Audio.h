#pragma once
// Audio engine: a headless recorder with state, in front of a pluggable backend.
// Frame-loop only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Record.h"

namespace ve {

// Where a real output plugs in later. Every call is made after the recorder
// has updated its own state; ids are the recorder's.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
};

class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Never 0, never reused. A missing sound still gets a fresh id (already finished).
    unsigned playEffect(const std::string& file, bool loop = false);
    // Harmless for 0, unknown, finished or stopped ids.
    void stopEffect(unsigned id);
    // Effects only; the music keeps playing.
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Starts from the beginning.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    // Harmless when not paused.
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // ---- test access ----
    struct Call {
        std::string op;    // "playEffect", "stopEffect", "stopAllEffects", "pauseAllEffects",
                           // "resumeAllEffects", "setEffectsVolume", "playBackgroundMusic",
                           // "stopBackgroundMusic", "pauseBackgroundMusic",
                           // "resumeBackgroundMusic", "setBackgroundMusicVolume"
        std::string file;  // play calls
        unsigned id = 0;   // playEffect (the id returned), stopEffect (the id given)
        bool loop = false; // play calls
        float value = 0;   // volume calls
    };
    struct EffectState {
        unsigned id = 0;
        std::string file;
        bool loop = false;
        bool paused = false;
        bool playing = false;  // false once stopped or finished
        bool missing = false;  // the sound is neither in the folder nor in the manifest
    };
    struct MusicState {
        std::string file;
        bool loop = false;
        bool playing = false;  // started and not stopped (paused music still counts here)
        bool paused = false;
    };
    // Kept while records are (see Record.h), the recent ones.
    const std::vector<Call>& calls() const { return calls_.items(); }
    // The calls numbered from next on (0 the first ever made); next moves past them.
    std::vector<Call> callsSince(uint64_t& next) const { return calls_.since(next); }
    std::size_t countCalls(const std::string& op) const;
    void clearCalls() { calls_.clear(); }
    // Effects in start order as of the current virtual time: every active one and the
    // most recent finished ones (older finished ones are forgotten).
    std::vector<EffectState> effects() const;
    // Effects still playing (paused ones included).
    std::vector<EffectState> activeEffects() const;
    bool isEffectPlaying(unsigned id) const;
    MusicState music() const { return music_; }

    // Takes ownership; null goes back to the silent recorder.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Forgets state, log and volumes (1.0); ids keep increasing.
    void reset();

private:
    friend class Context;
    AudioEngine() = default;
    struct Effect {
        EffectState state;
        double length = -1;   // seconds of one play; -1 until stopped
        double played = 0;    // virtual seconds played before the last resume
        double resumedAt = 0; // virtual time of the last start or resume
    };
    bool expired(const Effect& e, double now) const;
    void refresh() const;
    // Adds the call to the record, which keeps only the recent ones.
    void note(Call call);
    // Refreshes, records the call, then hands every effect to f with the time.
    template <class F>
    void eachEffect(const char* op, F f);
    double now() const;
    static std::size_t callBytes(const Call& c);

    Record<Call> calls_{&callBytes};
    mutable std::vector<Effect> effects_;
    MusicState music_;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    unsigned nextId_ = 1;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace ve
