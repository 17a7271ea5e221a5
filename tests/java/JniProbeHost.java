// Java side of the engine's JNI probe: loads a native library and checks the
// engine's method lookup and calls against a real JVM.
import java.util.ArrayList;
import java.util.List;

public final class JniProbeHost {
    private static final List<String> received = new ArrayList<>();
    private static int objectCalls = 0;

    // Reached from native code through the engine's lookup.
    public static void receive(String text) {
        synchronized (received) {
            received.add(text);
        }
    }

    public static Object makeObject() {
        objectCalls++;
        return new Object();
    }

    public static Object makeNothing() {
        return null;
    }

    public static void throwing() {
        throw new IllegalStateException("thrown on purpose");
    }

    // Implemented in native/jni_probe.cpp.
    private static native String nativeEcho(String text);
    private static native int nativeMissingLookups();
    private static native int nativeManyCalls(int n);
    private static native boolean nativeCallFromNewThread(String text);
    private static native void nativeLeak(int n);

    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    private static String last() {
        synchronized (received) {
            return received.isEmpty() ? null : received.get(received.size() - 1);
        }
    }

    public static void main(String[] args) {
        String mode = args.length > 0 ? args[0] : "probe";
        if (mode.equals("game")) {
            System.loadLibrary("game");
            System.out.println("loaded libgame");
            return;
        }
        System.loadLibrary("jni_probe");
        if (mode.equals("leak")) {
            // Control run: a deliberate leak must be reported by -Xcheck:jni.
            nativeLeak(64);
            return;
        }

        String text = "Image_Save.png \u00e9";
        String echoed = nativeEcho(text);
        check(text.equals(last()), "static method found by class, name and signature receives the string");
        check(text.equals(echoed), "string from a jstring");
        check(nativeEcho(null) == null || "".equals(nativeEcho(null)), "null jstring is safe");

        int missing = nativeMissingLookups();
        check(missing == 0, "missing method, signature and class are skipped with no pending exception (" + missing + ")");

        synchronized (received) {
            received.clear();
        }
        int n = 5000;
        int made = nativeManyCalls(n);
        check(made == n && received.size() == n && objectCalls >= n,
              "many calls in one native frame (" + made + ", " + received.size() + ", " + objectCalls + ")");

        check(nativeCallFromNewThread("from a native thread") && "from a native thread".equals(last()),
              "env of a new native thread is attached and works");

        if (failures == 0) System.out.println("JNI probe: all checks passed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
