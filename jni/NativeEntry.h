#pragma once
// The native entry points as plain functions: the JNI glue forwards to them, and
// the player and the tests call them without a JVM.

// Renderer start: the first call launches the game, later ones restore GL state.
void velmora_nativeInit(int width, int height);
// AndroidJNI callbacks. Safe from any thread.
void velmora_ScaleMyView(const char* text);  // null: no number
void velmora_isAdColonyAdAvailable();
void velmora_AdColonyVideoShown();
void velmora_saveShareCallback();

// Host glue that drives the frame loop from outside, as the engine's renderer and
// input views do. Stepping runs the loop itself, so it is accepted only on the
// thread that started the game (the renderer's); input is only posted into the
// loop and so is safe from any thread. Calls before the start are ignored (logged).
//   frames: 0 to 3600 frames of the loop; false when refused.
bool velmora_nativeStep(int frames);
//   phase 0 began, 1 moved, 2 ended, 3 cancelled; the point in frame pixels, origin top-left.
void velmora_nativeTouch(int phase, int id, float x, float y);
void velmora_nativeBackKey();

// The leading decimal integer of text as atoi reads it, saturated to int; 0 without one.
int velmora_leadingInt(const char* text);
// Deletes the application object so that the next nativeInit after a director
// reset starts from scratch (tests; a process runs the game once).
void velmora_discardApplication();
