package com.velmora.makeover;

import java.io.File;
import java.io.IOException;
import java.awt.image.BufferedImage;
import javax.imageio.ImageIO;

// Stand-in for the bridge class: the game's native callbacks and the share call.
public final class AndroidJNI {
    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();

    // Where the game writes the picture it asks to share (the app's files folder).
    public static File writableDir = null;
    public static String lastShared = null;
    public static int shareCount = 0;
    // The picture as the host finds it at the moment of the call: "WxH", or what went wrong.
    public static String lastSharedPicture = null;

    public static void SaveImageAndroidJNI(String fileName) {
        AppActivity.record("SaveImageAndroidJNI " + fileName);
        lastShared = fileName;
        shareCount++;
        // A host opens the share sheet on this file at once: it must be there, whole.
        try {
            BufferedImage img = writableDir == null ? null : ImageIO.read(new File(writableDir, fileName));
            lastSharedPicture = img == null ? "no picture" : img.getWidth() + "x" + img.getHeight();
        } catch (IOException e) {
            lastSharedPicture = "unreadable: " + e.getMessage();
        }
    }
}
