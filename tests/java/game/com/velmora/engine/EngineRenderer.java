package com.velmora.engine;

// Stand-in for the engine's GL renderer: calls the native start when the surface exists,
// runs frames on its own thread and hands input over from the view.
public final class EngineRenderer {
    public static native void nativeInit(int width, int height);

    // Runs frames of the game loop; refused (false) off the thread that started the game.
    public static native boolean nativeStep(int frames);

    // Phases of nativeTouch.
    public static final int BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3;

    // A touch in frame pixels, origin top-left; posted to the loop, so any thread may call it.
    public static native void nativeTouch(int phase, int id, float x, float y);

    public static native void nativeBackKey();
}
