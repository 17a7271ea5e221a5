#pragma once
// Calls into the Java host: static methods only, every local reference released,
// a method the host does not offer skipped silently.
#include <string>

class demoClass {
public:
    demoClass() = delete;

    // Host activity showMore / hideMore.
    static void NuboPromotion_ShowMoreButton();
    static void NuboPromotion_HideMoreButton();
    // Host activity mainScreenTrue when on, mainScreenFalse otherwise.
    static void NuboPromotion_ShowHomeScreenPopup(bool on);
    // Through the application object to the host engine activity's showInterstitialAd.
    static void ShowFullScreenAd();
    // Host activity call_multilang with n as decimal text.
    static void My_LanguageCodeIs(int n);
    // AndroidJNI SaveImageAndroidJNI with "Image_Save.png".
    static void Open_Share_Sheet();
};

namespace HostBridge {
constexpr const char* kSharedPictureName = "Image_Save.png";
// "()L<host activity>;": the host activity's argument-less methods return the activity.
std::string activityObjectSignature();
// Calls a static argument-less host activity method returning an object and drops
// the result (getInstance, showMore, ...). False when the host lacks it.
bool callActivityObjectMethod(const char* method);
}  // namespace HostBridge
