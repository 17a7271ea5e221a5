/*
 * Holds four Java class names that start from build-time macros and can be changed while the
 * program runs. Each getter and setter passes a member pointer to one shared locked record.
 * Getters return copies, so a later set does not alter a name already handed out.
 */
#include "shell/GameSettings.h"

#include "shell/LockedRecord.h"

#ifndef VE_JAVA_BRIDGE_CLASS
#define VE_JAVA_BRIDGE_CLASS "com/velmora/makeover/AndroidJNI"
#endif
#ifndef VE_JAVA_ACTIVITY_CLASS
#define VE_JAVA_ACTIVITY_CLASS "com/velmora/makeover/AppActivity"
#endif
#ifndef VE_JAVA_ENGINE_ACTIVITY_CLASS
// The app's activity derives from the engine's activity, so the static ad call is found there.
#define VE_JAVA_ENGINE_ACTIVITY_CLASS VE_JAVA_ACTIVITY_CLASS
#endif
#ifndef VE_JAVA_RENDERER_CLASS
#define VE_JAVA_RENDERER_CLASS "com/velmora/engine/EngineRenderer"
#endif

namespace GameSettings {
namespace {
struct Values {
    std::string bridge = VE_JAVA_BRIDGE_CLASS;
    std::string activity = VE_JAVA_ACTIVITY_CLASS;
    std::string engineActivity = VE_JAVA_ENGINE_ACTIVITY_CLASS;
    std::string renderer = VE_JAVA_RENDERER_CLASS;
};
LockedRecord<Values>& values() {
    // Built on the first call, and the language lets one thread construct it while others wait.
    static LockedRecord<Values> v;
    return v;
}
std::string get(std::string Values::*field) { return values().get(field); }
void put(std::string Values::*field, const std::string& value) { values().put(field, value); }
}  // namespace

std::string bridgeClass() { return get(&Values::bridge); }
std::string activityClass() { return get(&Values::activity); }
std::string engineActivityClass() { return get(&Values::engineActivity); }
std::string rendererClass() { return get(&Values::renderer); }
void setBridgeClass(const std::string& name) { put(&Values::bridge, name); }
void setActivityClass(const std::string& name) { put(&Values::activity, name); }
void setEngineActivityClass(const std::string& name) { put(&Values::engineActivity, name); }
void setRendererClass(const std::string& name) { put(&Values::renderer, name); }

// A new Values takes the macro values again, and the four names change under one lock.
void reset() { values().replace(Values()); }
}  // namespace GameSettings
