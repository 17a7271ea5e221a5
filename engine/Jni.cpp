/*
 * Calls static Java methods through JNI, and plays the same calls out on an in-memory registry
 * when the env is the fake one. A call starts with getStaticMethodInfo, which fills a
 * JniMethodInfo with an env, a class reference and a method id; the callStatic functions take that
 * struct, and deleteLocalRef must then give the class back. The JniFake functions set up and read
 * the registry, which belongs to the current Context and has its own mutex, while the VM pointer
 * and the backend choice are process-wide atomics.
 */
#include "engine/Jni.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/Record.h"

namespace ve {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<JniHelper::Backend> g_backend{JniHelper::Backend::Fake};

// ---- fake registry ----
struct FakeMethod {
    std::string className, method, signature;
};
// A pattern for lookups that must fail. The class has to match exactly, while an empty method or
// signature matches anything: class a/B with method go and no signature hides go()V and go(I)V but
// leaves the other methods of a/B.
struct Missing {
    std::string className, method, signature;
    bool matches(const std::string& c, const std::string& m, const std::string& s) const {
        return className == c && (method.empty() || method == m) && (signature.empty() || signature == s);
    }
};
std::size_t callBytes(const JniFake::Call& c) {
    std::size_t n = sizeof c + heapBytes(c.className) + heapBytes(c.method) + heapBytes(c.signature) +
                    c.stringArgs.capacity() * sizeof(std::string);
    for (const auto& a : c.stringArgs) n += heapBytes(a);
    return n;
}
// What the fake remembers in one Context. mu guards the other fields and is not recursive, so code
// holding it must not call a JniHelper or JniFake function that locks again.
struct Fake {
    std::mutex mu;
    Record<JniFake::Call> calls{&callBytes};
    std::vector<Missing> missing;
    std::set<std::tuple<std::string, std::string>> nullResults;
    std::function<void(const JniFake::Call&)> handler;
    std::map<std::uintptr_t, std::string> liveRefs;  // handle -> string text ("" for classes, results)
    std::map<std::uintptr_t, FakeMethod> methods;
    // Shared by references and method ids, so no number serves as both. reset() leaves it alone,
    // so a handle kept from before a reset is not mistaken for a newer one.
    std::uintptr_t nextHandle = 0x10000;
    std::size_t lookups = 0;
    long created = 0, released = 0, bad = 0;

    // Needs mu held. The counter moves before use, so the first handle is 0x10010 and the next
    // 0x10020.
    std::uintptr_t newRef(const std::string& text) {
        std::uintptr_t h = (nextHandle += 16);
        liveRefs[h] = text;
        ++created;
        return h;
    }
};
Fake& fake() { return Context::current().get<Fake>(); }

// Runs fn on the fake registry under its lock.
template <class Fn>
auto locked(Fn&& fn) {
    Fake& f = fake();
    std::lock_guard<std::mutex> lock(f.mu);
    return fn(f);
}
// Only its address is used: the fake env is never dereferenced.
struct FakeEnvTag {
    void* unused = nullptr;
} g_fakeEnvTag;

bool isFake(JNIEnv* env) { return env == JniFake::env(); }

template <class T>
T handle(std::uintptr_t h) {
    return reinterpret_cast<T>(h);
}
template <class T>
std::uintptr_t raw(T p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Records a call and hands it to the handler. resultNull may be null; otherwise it is written on
// both paths, as true for an unknown method id, which is neither recorded nor passed on.
void fakeCall(const JniMethodInfo& info, const std::vector<std::string>& args, bool returnsObject, bool* resultNull) {
    JniFake::Call call;
    std::function<void(const JniFake::Call&)> handler;
    {
        Fake& f = fake();
        std::lock_guard<std::mutex> lock(f.mu);
        auto m = f.methods.find(raw(info.methodID));
        if (m == f.methods.end()) {
            VE_LOG("JniFake: call through an unknown method id");
            if (resultNull) *resultNull = true;
            return;
        }
        call = {m->second.className, m->second.method, m->second.signature, args, returnsObject};
        f.calls.add(call);
        // Copied out to run after the lock is gone: a handler may call back into JniHelper or
        // JniFake, even replace itself with setHandler, and would deadlock under mu.
        handler = f.handler;
        if (resultNull) *resultNull = f.nullResults.count({call.className, call.method}) != 0;
    }
    if (handler) handler(call);
}

// ---- real JNI ----
struct Detacher {
    ~Detacher() {
        if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
    }
};

// Needed after a call that can throw, because JNI allows only a few functions while an exception
// is pending. what just names the call in the log.
void clearPendingException(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        VE_LOG("JniHelper: Java exception in %s", what);
        env->ExceptionClear();
    }
}
}  // namespace

namespace JniHelper {

void setBackend(Backend backend) { g_backend = backend; }
Backend getBackend() { return g_backend; }

// A null vm clears the pointer but leaves the backend as it is: if that is Real, getEnv() then
// returns null.
void setJavaVM(JavaVM* vm) {
    g_vm = vm;
    if (vm) g_backend = Backend::Real;
}

JavaVM* getJavaVM() { return g_vm; }

JNIEnv* getEnv() {
    if (g_backend == Backend::Fake) return JniFake::env();
    JavaVM* vm = g_vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // Threads the VM already knows leave here, so the Detacher below is not created for a thread
    // that Java itself started.
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        VE_LOG("JniHelper: GetEnv failed (%d)", int(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        VE_LOG("JniHelper: cannot attach the current thread");
        return nullptr;
    }
    // A thread we attached is detached when it ends, or the VM cannot shut down.
    thread_local Detacher detacher;
    (void)detacher;
    return env;
}

bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
    info = JniMethodInfo{};
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    if (isFake(env)) {
        Fake& f = fake();
        std::lock_guard<std::mutex> lock(f.mu);
        ++f.lookups;
        for (const Missing& m : f.missing)
            if (m.matches(className, methodName, signature)) return false;
        std::uintptr_t methodHandle = 0;
        // Reuses an id given out before. The first lookup of a method may yield id 0x10010 and
        // class 0x10020; the second yields id 0x10010 again with a new class reference, 0x10030.
        for (const auto& [h, m] : f.methods)
            if (m.className == className && m.method == methodName && m.signature == signature) methodHandle = h;
        if (!methodHandle) {
            methodHandle = (f.nextHandle += 16);
            f.methods[methodHandle] = {className, methodName, signature};
        }
        info.env = env;
        info.classID = handle<jclass>(f.newRef(""));
        info.methodID = handle<jmethodID>(methodHandle);
        return true;
    }
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        return false;
    }
    jmethodID mid = env->GetStaticMethodID(cls, methodName, signature);
    if (!mid) {
        env->ExceptionClear();
        // The class was found, so its reference is released here; a caller that gets false has
        // nothing to release.
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = mid;
    return true;
}

void callStaticVoid(const JniMethodInfo& info) {
    if (!info.env || !info.methodID) return;
    if (isFake(info.env)) return fakeCall(info, {}, false, nullptr);
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    clearPendingException(info.env, "a static void call");
}

void callStaticVoidString(const JniMethodInfo& info, jstring arg) {
    if (!info.env || !info.methodID) return;
    // The text is read before fakeCall is entered, since both take the registry lock. A null arg
    // is recorded as an empty string.
    if (isFake(info.env)) return fakeCall(info, {stringFromJString(info.env, arg)}, false, nullptr);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, arg);
    clearPendingException(info.env, "a static void call");
}

bool callStaticObject(const JniMethodInfo& info) {
    if (!info.env || !info.methodID) return false;
    if (isFake(info.env)) {
        bool isNull = true;
        fakeCall(info, {}, true, &isNull);
        if (isNull) return false;
        // The fake result is created and released like a real one, so the balance shows it.
        Fake& f = fake();
        // Locked again because fakeCall gave the lock up to run the handler. Created and released
        // both rise by one, and refsOutstanding() stays the same.
        std::lock_guard<std::mutex> lock(f.mu);
        std::uintptr_t h = f.newRef("");
        f.liveRefs.erase(h);
        ++f.released;
        return true;
    }
    jobject result = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    clearPendingException(info.env, "a static object call");
    if (!result) return false;
    info.env->DeleteLocalRef(result);
    return true;
}

jstring newStringUTF(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    if (isFake(env)) return JniFake::makeString(text);
    jstring s = env->NewStringUTF(text.c_str());
    if (!s) clearPendingException(env, "NewStringUTF");
    return s;
}

void deleteLocalRef(JNIEnv* env, jobject ref) {
    if (!env || !ref) return;
    if (isFake(env)) {
        Fake& f = fake();
        std::lock_guard<std::mutex> lock(f.mu);
        // erase returns 1 for a live handle and 0 otherwise, so releasing one reference twice
        // counts once in released and once in bad.
        if (f.liveRefs.erase(raw(ref))) {
            ++f.released;
        } else {
            ++f.bad;
            VE_LOG("JniFake: release of a reference that is not live");
        }
        return;
    }
    env->DeleteLocalRef(ref);
}

std::string stringFromJString(JNIEnv* env, jstring str) {
    if (!env || !str) return {};
    if (isFake(env)) {
        Fake& f = fake();
        std::lock_guard<std::mutex> lock(f.mu);
        auto it = f.liveRefs.find(raw(str));
        if (it == f.liveRefs.end()) {
            VE_LOG("JniFake: read of a string that is not live");
            return {};
        }
        return it->second;
    }
    const char* chars = env->GetStringUTFChars(str, nullptr);
    if (!chars) {
        clearPendingException(env, "GetStringUTFChars");
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(str, chars);
    return out;
}

bool callStaticVoidMethod(const char* className, const char* methodName) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, "()V")) return false;
    callStaticVoid(info);
    deleteLocalRef(info.env, info.classID);
    return true;
}

bool callStaticVoidMethodWithString(const char* className, const char* methodName, const std::string& text) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, "(Ljava/lang/String;)V")) return false;
    jstring s = newStringUTF(info.env, text);
    callStaticVoidString(info, s);
    // The string and the class are two separate local references. On a native thread that does not
    // return to Java they would pile up if they were not released here.
    deleteLocalRef(info.env, s);
    deleteLocalRef(info.env, info.classID);
    return true;
}

}  // namespace JniHelper

namespace JniFake {

JNIEnv* env() { return reinterpret_cast<JNIEnv*>(&g_fakeEnvTag); }

void reset() {
    locked([](Fake& f) {
        f.calls.clear();
        f.missing.clear();
        f.nullResults.clear();
        f.handler = nullptr;
        // References still held stop being live: releasing one after the reset counts as a bad
        // release.
        f.liveRefs.clear();
        f.methods.clear();
        f.lookups = 0;
        f.created = f.released = f.bad = 0;
    });
}

void setMissing(const std::string& className, const std::string& method, const std::string& signature) {
    locked([&](Fake& f) { f.missing.push_back({className, method, signature}); });
}

void setObjectResultNull(const std::string& className, const std::string& method, bool isNull) {
    locked([&](Fake& f) {
        if (isNull) f.nullResults.insert({className, method});
        else f.nullResults.erase({className, method});
    });
}

void setHandler(std::function<void(const Call&)> handler) {
    locked([&](Fake& f) { f.handler = std::move(handler); });
}

std::vector<Call> calls() {
    return locked([](Fake& f) { return f.calls.items(); });
}
std::vector<Call> callsSince(uint64_t& next) {
    return locked([&](Fake& f) { return f.calls.since(next); });
}
void clearCalls() {
    locked([](Fake& f) { f.calls.clear(); });
}
std::size_t lookupCount() {
    return locked([](Fake& f) { return f.lookups; });
}
long refsCreated() {
    return locked([](Fake& f) { return f.created; });
}
long refsReleased() {
    return locked([](Fake& f) { return f.released; });
}
long refsOutstanding() {
    return locked([](Fake& f) { return long(f.liveRefs.size()); });
}
long badReleases() {
    return locked([](Fake& f) { return f.bad; });
}

jstring makeString(const std::string& text) {
    return locked([&](Fake& f) { return handle<jstring>(f.newRef(text)); });
}

}  // namespace JniFake

}  // namespace ve
