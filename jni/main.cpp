// Native entry glue: library load, the renderer's start callback and the
// AndroidJNI callbacks. The JNI functions only unwrap their arguments and
// forward to the plain functions below.
#include <jni.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "shell/GameApplication.h"
#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Jni.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Notification.h"
#include "jni/NativeEntry.h"

namespace {
// The one application object; it lives until the process ends.
std::unique_ptr<GameApplication> g_app;

void useWritableDirFromEnvironment() {
    const char* dir = std::getenv("VE_WRITABLE_DIR");
    if (!dir || !*dir) return;
    ve::Assets::setWritableFolder(dir);
    ve::KeyValueStore::getInstance()->open();
}

void storeAdAvailable(const char* message, bool available) {
    ve::messageBox(message, message);
    ve::KeyValueStore* store = ve::KeyValueStore::getInstance();
    store->setBool("isAdColonyAdAvailable", available);
    store->flush();
}
}  // namespace

int velmora_leadingInt(const char* text) {
    if (!text) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; std::isdigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;  // saturated; the rest can't matter
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void velmora_nativeInit(int width, int height) {
    ve::Director* director = ve::Director::getInstance();
    if (!director->getOpenGLView()) {
        useWritableDirFromEnvironment();
        ve::GLView::shared()->setFrameSize(float(width), float(height));
        g_app.reset();  // only after a torn-down run in the same process
        g_app = std::make_unique<GameApplication>();
        g_app->run();
        return;
    }
    // The GL context was re-created; the running scene goes on.
    director->invalidateGLStateCache();
    director->reloadDefaultShaders();
    director->reinitPrimitiveDrawing();
    ve::NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
    director->resetGLDefaults();
}

void velmora_discardApplication() { g_app.reset(); }

void velmora_ScaleMyView(const char* text) {
    int n = velmora_leadingInt(text);
    reportViewScale(float(n) + 1.f);
    VE_LOG("%d View Scale", n);
}

void velmora_isAdColonyAdAvailable() { storeAdAvailable("AdColony ad Available", true); }

void velmora_AdColonyVideoShown() { storeAdAvailable("AdColony Video Compelte", false); }

void velmora_saveShareCallback() { VE_LOG("Sharing Done"); }

// ---- JNI ----
namespace {
void JNICALL jniNativeInit(JNIEnv*, jobject, jint width, jint height) { velmora_nativeInit(width, height); }

void JNICALL jniScaleMyView(JNIEnv* env, jclass, jstring text) {
    if (!text) return velmora_ScaleMyView(nullptr);
    std::string chars = ve::JniHelper::stringFromJString(env, text);  // releases the characters
    velmora_ScaleMyView(chars.c_str());
}

void JNICALL jniIsAdColonyAdAvailable(JNIEnv*, jclass) { velmora_isAdColonyAdAvailable(); }
void JNICALL jniAdColonyVideoShown(JNIEnv*, jclass) { velmora_AdColonyVideoShown(); }
void JNICALL jniSaveShareCallback(JNIEnv*, jclass) { velmora_saveShareCallback(); }

bool registerNatives(JNIEnv* env, const std::string& className, const JNINativeMethod* methods, jint count) {
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        env->ExceptionClear();
        VE_LOG("JNI_OnLoad: class %s not found, its natives stay unbound", className.c_str());
        return false;
    }
    bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    if (!ok) {
        env->ExceptionClear();
        VE_LOG("JNI_OnLoad: natives of %s not registered", className.c_str());
    }
    env->DeleteLocalRef(cls);
    return ok;
}
}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    ve::JniHelper::setJavaVM(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK || !env) return JNI_VERSION_1_4;

    static const JNINativeMethod renderer[] = {
        {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(&jniNativeInit)},
    };
    static const JNINativeMethod bridge[] = {
        {const_cast<char*>("ScaleMyView"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&jniScaleMyView)},
        {const_cast<char*>("isAdColonyAdAvailable"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&jniIsAdColonyAdAvailable)},
        {const_cast<char*>("AdColonyVideoShown"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&jniAdColonyVideoShown)},
        {const_cast<char*>("saveShareCallback"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&jniSaveShareCallback)},
    };
    registerNatives(env, GameSettings::rendererClass(), renderer, 1);
    registerNatives(env, GameSettings::bridgeClass(), bridge, 4);
    return JNI_VERSION_1_4;
}
