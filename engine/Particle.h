#pragma once
// Particle systems read from plist files. Headless there is no simulation:
// a system is emitting from its first advance until its duration has elapsed,
// and its particles linger for their life span after that.
#include <cstddef>
#include <string>

#include "engine/Node.h"

namespace ve {

class ParticleSystem : public Node {
public:
    static constexpr double kDurationInfinity = -1;
    // What a particle file gives; a value the file leaves out keeps its default here.
    struct FileValues {
        double duration = kDurationInfinity;
        Vec2 source;
        float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
        double life = 0, lifeVar = 0;
    };
    // A real particle file is a few KiB; a larger one is refused (logged) and the system is
    // then made as for a missing file.
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

    // Null when the file is neither in the asset folder nor in the manifest; a name only
    // in the manifest gives the default values with the manifest's duration. Each file is
    // parsed once (again only when it changes); a value that is no finite number keeps its
    // default (logged).
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    bool init() override;
    ~ParticleSystem() override;
    const char* typeName() const override { return "ParticleSystem"; }

    const std::string& getFile() const { return file_; }
    // Seconds; -1 is endless.
    double getDuration() const { return values_.duration; }
    void setDuration(double d) { values_.duration = d; }
    Vec2 getSourcePosition() const { return values_.source; }
    float getStartSize() const { return values_.startSize; }
    void setStartSize(float s) { values_.startSize = s; }
    float getStartSizeVar() const { return values_.startSizeVar; }
    void setStartSizeVar(float s) { values_.startSizeVar = s; }
    float getEndSize() const { return values_.endSize; }
    void setEndSize(float s) { values_.endSize = s; }
    float getEndSizeVar() const { return values_.endSizeVar; }
    void setEndSizeVar(float s) { values_.endSizeVar = s; }
    // The longest a particle lives: life span plus its variance.
    double getMaxLife() const { return values_.life + values_.lifeVar; }

    // Starts over from the beginning: idle until its next advance.
    void resetSystem();
    // Stops emitting; particles already out live on.
    void stopSystem();
    // Emitting: from the first advance until the duration has elapsed or a stop.
    bool isActive() const { return state_ == State::Emitting; }
    // Emission over and every particle gone.
    bool isDone() const { return state_ == State::Done; }
    // Seconds counted since the (re)start.
    double getElapsed() const { return elapsed_; }

    void onEnter() override;
    void onExit() override;
    // Drawn as an empty marker so it shows in the draw list while it has particles.
    void draw(Renderer& r, const Affine& world) override;

    // Tick step 2: advances every system that still counts time.
    static void stepAll(double dt);
    // Systems now counting time (finished and idle-out-of-tree ones never are).
    static std::size_t countingCount();

private:
    enum class State { Idle, Emitting, Lingering, Done };
    friend struct Construct;
    ParticleSystem() = default;
    void advance(double dt);
    bool needsTime() const;
    void updateRegistration();

    std::string file_;
    FileValues values_;

    State state_ = State::Idle;
    double elapsed_ = 0;    // since the (re)start
    double lingered_ = 0;   // since emission ended
    uint64_t armedTick_ = 0;  // no advance in or before this tick
    std::ptrdiff_t slot_ = -1;  // index in the stepping registry
};

}  // namespace ve
