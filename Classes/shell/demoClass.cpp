/*
 * Turns game requests into Java calls looked up by class, method name and signature; the promotion
 * calls share one helper, and the full-screen ad goes through the application object instead.
 */
#include "shell/demoClass.h"

#include <cstdio>

#include "shell/GameApplication.h"
#include "shell/GameSettings.h"
#include "engine/Jni.h"

namespace HostBridge {

// With the class "a/b/Main" this gives "()La/b/Main;", the JNI form for no arguments and an object
// result.
std::string activityObjectSignature() { return "()L" + GameSettings::activityClass() + ";"; }

bool callActivityObjectMethod(const char* method) {
    const std::string cls = GameSettings::activityClass();
    const std::string sig = activityObjectSignature();
    ve::JniMethodInfo info;
    if (!ve::JniHelper::getStaticMethodInfo(info, cls.c_str(), method, sig.c_str())) return false;
    ve::JniHelper::callStaticObject(info);  // releases the returned activity
    ve::JniHelper::deleteLocalRef(info.env, info.classID);
    return true;
}

}  // namespace HostBridge

void demoClass::NuboPromotion_ShowMoreButton() { HostBridge::callActivityObjectMethod("showMore"); }

void demoClass::NuboPromotion_HideMoreButton() { HostBridge::callActivityObjectMethod("hideMore"); }

void demoClass::NuboPromotion_ShowHomeScreenPopup(bool on) {
    HostBridge::callActivityObjectMethod(on ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
    // The cast gives null when there is no application or it is of another type, and the request
    // is then dropped.
    if (auto* app = dynamic_cast<GameApplication*>(ve::Application::getInstance())) app->ShowFullScreenAd();
}

void demoClass::My_LanguageCodeIs(int n) {
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    ve::JniHelper::callStaticVoidMethodWithString(GameSettings::activityClass().c_str(), "call_multilang", text);
}

void demoClass::Open_Share_Sheet() {
    ve::JniHelper::callStaticVoidMethodWithString(GameSettings::bridgeClass().c_str(), "SaveImageAndroidJNI",
                                                  HostBridge::kSharedPictureName);
}
