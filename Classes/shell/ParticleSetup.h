#pragma once
// Plays a particle burst with its sound after a delay: the phase-complete
// celebration or an event burst at a given point.
#include "engine/Layer.h"

class ParticleSetup : public ve::Layer {
public:
    static ParticleSetup* create();
    bool init() override;
    const char* typeName() const override { return "ParticleSetup"; }

    // A request made while another is pending replaces its kind and point but keeps its time.
    void ResetParticle(bool phaseComplete, const ve::Vec2& position, float delay);
    void ResetTimer(float dt = 0);

    bool isPhaseCompleteBurst() const { return phaseCompleteBurst; }
    const ve::Vec2& getBurstPosition() const { return burstPosition; }

protected:
    bool phaseCompleteBurst = false;
    ve::Vec2 burstPosition;
};
