// Native entry glue: library load, the renderer's start callback, the frame and input glue, and the
// AndroidJNI callbacks. The JNI functions only unwrap their arguments and
// forward to the plain functions below.
#include <jni.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "shell/GameApplication.h"
#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "engine/Assets.h"
#include "engine/Context.h"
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
// Set by the first start: input may be posted from then on.
std::atomic<bool> g_started{false};

// An unset or empty variable leaves the folder as it is and the store unopened here. Otherwise the
// folder is set before the store is opened.
void useWritableDirFromEnvironment() {
    const char* dir = std::getenv("VE_WRITABLE_DIR");
    if (!dir || !*dir) return;
    ve::Assets::setWritableFolder(dir);
    ve::KeyValueStore::getInstance()->open();
}

// Shared by the two ad callbacks: shows the message, then keeps the flag and flushes the store at
// once rather than leaving that to a later save. It runs on whichever thread the host called from.
void storeAdAvailable(const char* message, bool available) {
    ve::messageBox(message, message);
    ve::KeyValueStore* store = ve::KeyValueStore::getInstance();
    store->setBool("isAdColonyAdAvailable", available);
    store->flush();
}
}  // namespace

// Skips leading white space, takes one optional sign and stops at the first character that is no
// digit: " 80" gives 80, "92%" gives 92, "-5" gives -5, and "abc", "" or null give 0.
int velmora_leadingInt(const char* text) {
    if (!text) return 0;
    // The ctype functions accept unsigned char values and EOF; a plain char above 127 may be
    // negative and would be out of their range.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    for (; std::isdigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        // The cap is one above INT_MAX so that INT_MIN can still be reached after the sign is
        // applied. "99999999999" is held at 2147483648 and comes out as 2147483647, or as
        // -2147483648 with a minus. Ten times the cap still fits in a long long, so the next digit
        // can't overflow.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;  // saturated; the rest can't matter
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The director's GL view tells the two cases apart: without one this is a start, with one the GL
// context was lost and is rebuilt under the running game. In the second case width and height are
// not used.
void velmora_nativeInit(int width, int height) {
    ve::Director* director = ve::Director::getInstance();
    if (!director->getOpenGLView()) {
        useWritableDirFromEnvironment();
        // The frame size is in place before the application is built and run, so its start-up code
        // can rely on it.
        ve::GLView::shared()->setFrameSize(float(width), float(height));
        // Destroyed here and not by the assignment below, which would build the new application
        // while the old one still existed.
        g_app.reset();  // only after a torn-down run in the same process
        // The renderer's thread is the frame loop's (unless a harness claimed one already).
        ve::Context::current().claimFrameLoop();
        g_app = std::make_unique<GameApplication>();
        g_app->run();
        // Set last, so touches, back keys and steps that come in from the host while run() is
        // still at work are refused.
        g_started = true;
        return;
    }
    // The GL context was re-created; the running scene goes on.
    director->invalidateGLStateCache();
    director->reloadDefaultShaders();
    director->reinitPrimitiveDrawing();
    // Sent after the shaders and primitive drawing have been set up again, so that listeners don't
    // have to work without them; the GL defaults are put back last.
    ve::NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
    director->resetGLDefaults();
}

// The flag is cleared before the object goes, so that newly arriving input is turned away first.
// The director is left alone: while it still has a GL view, the next nativeInit takes the context
// path and builds no application.
void velmora_discardApplication() {
    g_started = false;
    g_app.reset();
}

// Runs the frames synchronously and returns after the last one. Zero frames is a valid request
// that does nothing and returns true.
bool velmora_nativeStep(int frames) {
    if (!g_started) {
        VE_LOG("nativeStep: the game has not started; no frame run");
        return false;
    }
    // tick() runs game code directly on the calling thread, so any thread but the loop's is
    // refused instead of being queued as touches are.
    if (!ve::Context::current().onFrameLoop()) {
        VE_LOG("nativeStep: not on the frame loop's thread; no frame run");
        return false;
    }
    if (frames < 0 || frames > 3600) {
        VE_LOG("nativeStep: %d frames refused (0 to 3600)", frames);
        return false;
    }
    ve::Director* director = ve::Director::getInstance();
    for (int i = 0; i < frames; ++i) director->tick();
    return true;
}

void velmora_nativeTouch(int phase, int id, float x, float y) {
    if (!g_started) {
        VE_LOG("nativeTouch: the game has not started; touch ignored");
        return;
    }
    // The range check is what makes the cast to TouchPhase below valid: 0 to 3 follow the enum's
    // order, Began to Cancelled. NaN and infinite coordinates are stopped here, before the mapping
    // could spread them.
    if (phase < 0 || phase > 3 || !std::isfinite(x) || !std::isfinite(y)) {
        VE_LOG("nativeTouch: bad touch (phase %d at %g, %g) ignored", phase, double(x), double(y));
        return;
    }
    // The view's sizes belong to the frame loop: the point is mapped there, at delivery.
    ve::Director::getInstance()->post([phase, id, x, y] {
        // Everything is captured by value because this runs after the caller has returned. The
        // point goes from frame pixels to view coordinates and from there to GL ones, and the
        // dispatcher gets both. Each call delivers a single touch, so several fingers arrive as
        // separate events.
        ve::Director* director = ve::Director::getInstance();
        ve::GLView* view = director->getOpenGLView() ? director->getOpenGLView() : ve::GLView::shared();
        ve::Vec2 p = view->frameToView(ve::Vec2(x, y));
        director->getTouchDispatcher()->dispatch(static_cast<ve::TouchPhase>(phase),
                                                 {{id, p, director->convertToGL(p)}});
    });
}

void velmora_nativeBackKey() {
    if (!g_started) {
        VE_LOG("nativeBackKey: the game has not started; key ignored");
        return;
    }
    ve::Director::getInstance()->queueBackKey();
}

// Reports one more than the number read: "92%" gives 93, and null or text without a number gives
// 1. The addition is done in float, so a number saturated at INT_MAX doesn't overflow.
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
jboolean JNICALL jniNativeStep(JNIEnv*, jclass, jint frames) {
    return velmora_nativeStep(frames) ? JNI_TRUE : JNI_FALSE;
}
void JNICALL jniNativeTouch(JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y) {
    velmora_nativeTouch(phase, id, x, y);
}
void JNICALL jniNativeBackKey(JNIEnv*, jclass) { velmora_nativeBackKey(); }

// A null string is passed on as null and not converted. The std::string keeps the characters alive
// for the length of the call.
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
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared; without this the next registration would break.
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

// Binds each method the class declares and quietly skips the others: hosts that drive
// frames and input their own way declare none of them.
void registerOptionalNatives(JNIEnv* env, const std::string& className, const JNINativeMethod* methods,
                             jint count) {
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        env->ExceptionClear();
        return;
    }
    // RegisterNatives fails with NoSuchMethodError on a method the class doesn't declare. One call
    // per entry keeps such a miss from affecting the others, and clearing the exception lets the
    // loop go on.
    for (jint i = 0; i < count; ++i)
        if (env->RegisterNatives(cls, &methods[i], 1) != JNI_OK) env->ExceptionClear();
    env->DeleteLocalRef(cls);
}
}  // namespace

// The VM is stored first so that JniHelper has it from then on. Binding happens here because
// FindClass then uses the class loader of the code that loaded the library, which can see the
// application's classes. If no JNIEnv is available the library still loads, with nothing bound.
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
    static const JNINativeMethod loop[] = {
        {const_cast<char*>("nativeStep"), const_cast<char*>("(I)Z"), reinterpret_cast<void*>(&jniNativeStep)},
        {const_cast<char*>("nativeTouch"), const_cast<char*>("(IIFF)V"), reinterpret_cast<void*>(&jniNativeTouch)},
        {const_cast<char*>("nativeBackKey"), const_cast<char*>("()V"), reinterpret_cast<void*>(&jniNativeBackKey)},
    };
    // The last argument must match the length of the table passed: 1, 3 and 4 entries. A missing
    // loop method is skipped, while a failure in the other two tables is logged.
    registerNatives(env, GameSettings::rendererClass(), renderer, 1);
    registerOptionalNatives(env, GameSettings::rendererClass(), loop, 3);
    registerNatives(env, GameSettings::bridgeClass(), bridge, 4);
    return JNI_VERSION_1_4;
}
