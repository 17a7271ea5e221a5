/*
 * Delays a particle burst by storing its kind and point in the layer, which the timer reads when
 * it fires, not when the request was made.
 */
#include "shell/ParticleSetup.h"

#include "shell/GameGlobals.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Particle.h"

ParticleSetup* ParticleSetup::create() { return ve::createAuto<ParticleSetup>(); }

bool ParticleSetup::init() { return ve::Layer::init(); }

void ParticleSetup::ResetParticle(bool phaseComplete, const ve::Vec2& position, float delay) {
    phaseCompleteBurst = phaseComplete;
    burstPosition = position;
    scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer(float) {
    // The sound comes before the load, so it is heard even if the particle file turns out to be
    // missing.
    ve::AudioEngine::getInstance()->playEffect("particleSound.mp3");
    const char* file = phaseCompleteBurst ? "PhaseCompleteParticle.plist" : "eventPartical1.plist";
    ve::ParticleSystem* burst = ve::ParticleSystem::create(file);
    if (!burst) {
        VE_LOG("ParticleSetup: cannot load %s", file);
        return;
    }
    burst->setScaleX(POSX);
    burst->setScaleY(POSY);
    if (phaseCompleteBurst) {
        // The celebration ignores the requested point and starts from the layer's bottom edge; its
        // z of 9990 keeps it below event bursts at 10000.
        burst->setPosition(512 * POSX, 0 * POSY);
        addChild(burst, 9990);
    } else {
        // The caller's point is already in this layer's space.
        burst->setPosition(burstPosition);
        addChild(burst, 10000);
    }
    burst->resetSystem();
}
