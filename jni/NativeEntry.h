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

// The leading decimal integer of text as atoi reads it, saturated to int; 0 without one.
int velmora_leadingInt(const char* text);
// Deletes the application object so that the next nativeInit after a director
// reset starts from scratch (tests; a process runs the game once).
void velmora_discardApplication();
