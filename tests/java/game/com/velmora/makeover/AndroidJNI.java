package com.velmora.makeover;

// Stand-in for the bridge class: the game's native callbacks and the share call.
public final class AndroidJNI {
    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();

    public static String lastShared = null;

    public static void SaveImageAndroidJNI(String fileName) { lastShared = fileName; }
}
