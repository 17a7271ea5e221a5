#pragma once
// The JNI seam. Game code calls only JniHelper functions, never raw env
// functions, so the same code runs on the real JVM and on the in-process fake
// used by unit tests. Each call dispatches on the env it is given: the fake
// env (JniFake::env()) goes to the fake registry, any other to the real JNI.
#include <jni.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ve {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;   // a local reference: release it with deleteLocalRef
    jmethodID methodID = nullptr;
};

namespace JniHelper {
enum class Backend { Real, Fake };
// Fake by default; setJavaVM with a VM selects Real.
void setBackend(Backend backend);
Backend getBackend();

void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();
// The current thread's env, attaching the thread when needed (detached again at
// thread exit). Fake backend: the fake env. Null when there is no VM.
JNIEnv* getEnv();

// Fills env, class and method. A missing class or method gives false silently;
// the pending exception of the failed lookup is cleared and no reference is left.
bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                         const char* signature);

// Static calls; a Java exception thrown by the callee is cleared (and logged).
void callStaticVoid(const JniMethodInfo& info);
void callStaticVoidString(const JniMethodInfo& info, jstring arg);
// Calls a static method returning an object and releases the result. Returns
// whether the result was non-null.
bool callStaticObject(const JniMethodInfo& info);

jstring newStringUTF(JNIEnv* env, const std::string& text);
void deleteLocalRef(JNIEnv* env, jobject ref);  // null-safe
// Null-safe; the characters are always released.
std::string stringFromJString(JNIEnv* env, jstring str);

// Convenience built from the above: lookup, call, release of every reference.
// Returns false when the method is missing.
bool callStaticVoidMethod(const char* className, const char* methodName);
bool callStaticVoidMethodWithString(const char* className, const char* methodName,
                                    const std::string& text);
}  // namespace JniHelper

// In-process fake registry. Every method exists unless marked missing.
namespace JniFake {
struct Call {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<std::string> stringArgs;
    bool returnsObject = false;
};
JNIEnv* env();
// Clears calls, missing methods, results, handler and reference counts.
void reset();
// An empty signature marks every overload missing; an empty method the whole class.
void setMissing(const std::string& className, const std::string& method = "",
                const std::string& signature = "");
// Object returned by callStaticObject for this method (default: a non-null object).
void setObjectResultNull(const std::string& className, const std::string& method, bool isNull);
// Runs for every call made (the host reacting, e.g. calling a native method back).
void setHandler(std::function<void(const Call&)> handler);
// Kept while records are (see Record.h), the recent ones.
std::vector<Call> calls();
// The calls numbered from next on (0 the first ever made); next moves past them.
std::vector<Call> callsSince(uint64_t& next);
void clearCalls();
std::size_t lookupCount();  // successful and failed lookups
// Local references handed out (classes, strings, results) and released.
long refsCreated();
long refsReleased();
long refsOutstanding();
// Releases of references that were never handed out or were released already.
long badReleases();
// A fake jstring holding text, counted as a local reference (tests calling native methods).
jstring makeString(const std::string& text);
}  // namespace JniFake

}  // namespace ve
