package com.velmora.engine;

// Stand-in for the engine's GL renderer: calls the native start when the surface exists.
public final class EngineRenderer {
    public static native void nativeInit(int width, int height);
}
