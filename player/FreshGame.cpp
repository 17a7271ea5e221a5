/*
 * Puts process-wide state back to its initial values around a game, so that one process can play
 * many in turn without one leaking into the next.
 */
#include "FreshGame.h"

#include "jni/NativeEntry.h"
#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "shell/GoogleAnalytics.h"
#include "engine/Http.h"
#include "engine/Jni.h"

namespace player {

void startFreshGame(const std::string& analyticsEndpoint) {
    ve::JniHelper::setBackend(ve::JniHelper::Backend::Fake);
    ve::JniFake::reset();
    ve::HttpClient::getInstance()->clearSentUrls();
    // The application is destroyed before the globals are reset, so nothing its destructor does
    // can alter the fresh values.
    velmora_discardApplication();
    resetGameGlobals();
    GameSettings::reset();
    GoogleAnalytics::resetSettings();
    GoogleAnalytics::setEndpoint(analyticsEndpoint);
}

void squashedPortrait(ve::Harness& h) {
    h.setFrameSize(768, 1024);
    h.setDesignSize(768, 1024);
    ScaleingRatio.store(0.85f);
}

void endGame() {
    ve::HttpClient::getInstance()->shutdown();
    ve::HttpClient::getInstance()->clearSentUrls();
    velmora_discardApplication();
    resetGameGlobals();
}

}  // namespace player
