#pragma once
// The application object: fits the device screen, restores the language and
// starts the splash; pauses and resumes the loop and the sound.
#include "engine/Director.h"

class GameApplication : public ve::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;

    // Host engine activity showInterstitialAd; skipped when the host lacks it.
    void ShowFullScreenAd();

    // Vertical squash for a window size in pixels (exact match); sets *logsGalaxy
    // for the sizes that write the device log line.
    static float scaleingRatioForWindow(float width, float height, bool* logsGalaxy = nullptr);
    // Reads the stored pick, tells the host and sets LanguageID.
    static void restoreLanguage();
};
