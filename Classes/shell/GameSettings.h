#pragma once
// Java class names the bridge talks to, from the build with run-time overrides.
#include <string>

namespace GameSettings {
// Class of the native callbacks and SaveImageAndroidJNI ("AndroidJNI").
std::string bridgeClass();
// Host activity: showMore, hideMore, mainScreenTrue, mainScreenFalse, getInstance, call_multilang.
std::string activityClass();
// Host engine activity: showInterstitialAd.
std::string engineActivityClass();
// Renderer class whose nativeInit the library binds.
std::string rendererClass();

void setBridgeClass(const std::string& name);
void setActivityClass(const std::string& name);
void setEngineActivityClass(const std::string& name);
void setRendererClass(const std::string& name);
// Back to the build's values.
void reset();
}  // namespace GameSettings
