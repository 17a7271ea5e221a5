// Test-only native library for the JVM probe: exercises the engine's real JNI
// backend from inside a JVM.
#include <jni.h>

#include <thread>

#include "engine/Jni.h"

using namespace ve;

namespace {
constexpr const char* kHost = "JniProbeHost";
}

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT jstring JNICALL Java_JniProbeHost_nativeEcho(JNIEnv* env, jclass, jstring text) {
    std::string s = JniHelper::stringFromJString(env, text);
    if (text) JniHelper::callStaticVoidMethodWithString(kHost, "receive", s);
    return env->NewStringUTF(s.c_str());
}

// 0 when every lookup behaves; otherwise a bit per failed check.
extern "C" JNIEXPORT jint JNICALL Java_JniProbeHost_nativeMissingLookups(JNIEnv* env, jclass) {
    struct Lookup {
        const char* cls;
        const char* method;
        const char* sig;
        bool found;
    } lookups[] = {
        {kHost, "receive", "(Ljava/lang/String;)V", true},
        {kHost, "noSuchMethod", "()V", false},
        {kHost, "receive", "(I)V", false},
        {"no/such/Klass", "receive", "(Ljava/lang/String;)V", false},
    };
    jint bad = 0, bit = 1;
    for (const Lookup& l : lookups) {
        JniMethodInfo info;
        bool found = JniHelper::getStaticMethodInfo(info, l.cls, l.method, l.sig);
        if (found != l.found || env->ExceptionCheck()) bad |= bit;
        if (!found && (info.classID || info.methodID)) bad |= bit;
        if (found) JniHelper::deleteLocalRef(info.env, info.classID);
        env->ExceptionClear();
        bit <<= 1;
    }
    // A Java exception thrown by the callee is cleared, not left pending.
    JniMethodInfo info;
    if (JniHelper::getStaticMethodInfo(info, kHost, "throwing", "()V")) {
        JniHelper::callStaticVoid(info);
        JniHelper::deleteLocalRef(info.env, info.classID);
        if (env->ExceptionCheck()) bad |= bit;
    } else {
        bad |= bit;
    }
    bit <<= 1;
    if (JniHelper::getStaticMethodInfo(info, kHost, "makeNothing", "()Ljava/lang/Object;")) {
        if (JniHelper::callStaticObject(info)) bad |= bit;  // null result
        JniHelper::deleteLocalRef(info.env, info.classID);
    } else {
        bad |= bit;
    }
    return bad;
}

// Every iteration creates a class, a string and a result reference. Run under
// -Xcheck:jni, the JVM reports a frame whose live local references exceed its
// capacity (a few dozen unless ensured), so one leaked reference per iteration
// would show up as a warning long before the loop ends; the control run
// (nativeLeak) proves the warning fires.
extern "C" JNIEXPORT jint JNICALL Java_JniProbeHost_nativeManyCalls(JNIEnv*, jclass, jint n) {
    jint made = 0;
    for (jint i = 0; i < n; ++i) {
        JniMethodInfo info;
        if (!JniHelper::getStaticMethodInfo(info, kHost, "receive", "(Ljava/lang/String;)V")) break;
        jstring s = JniHelper::newStringUTF(info.env, std::to_string(i));
        JniHelper::callStaticVoidString(info, s);
        JniHelper::deleteLocalRef(info.env, s);
        JniHelper::deleteLocalRef(info.env, info.classID);
        JniMethodInfo obj;
        if (!JniHelper::getStaticMethodInfo(obj, kHost, "makeObject", "()Ljava/lang/Object;")) break;
        if (!JniHelper::callStaticObject(obj)) break;
        JniHelper::deleteLocalRef(obj.env, obj.classID);
        ++made;
    }
    return made;
}

extern "C" JNIEXPORT jboolean JNICALL Java_JniProbeHost_nativeCallFromNewThread(JNIEnv* env, jclass, jstring text) {
    std::string s = JniHelper::stringFromJString(env, text);
    bool ok = false;
    std::thread t([&] {
        JNIEnv* threadEnv = JniHelper::getEnv();
        ok = threadEnv && threadEnv != env && JniHelper::getEnv() == threadEnv &&
             JniHelper::callStaticVoidMethodWithString(kHost, "receive", s);
    });
    t.join();
    return ok ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_JniProbeHost_nativeLeak(JNIEnv* env, jclass, jint n) {
    for (jint i = 0; i < n; ++i) JniHelper::newStringUTF(env, "leaked");
}
