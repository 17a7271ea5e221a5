#pragma once
// One app-view hit per screen visit, fire and forget; the answer is only logged.
#include <string>

#include "engine/Http.h"
#include "engine/Layer.h"

class GoogleAnalytics : public ve::Layer {
public:
    static constexpr const char* kAppTitle = "Velmora";  // already percent-encoded
    static constexpr const char* kAppVersion = "1.0.4";
    static constexpr const char* kRequestTag = "POST test1";

    GoogleAnalytics();
    ~GoogleAnalytics() override;
    static GoogleAnalytics* create();
    bool init() override;

    void call_google_analytics(const char* screenName);
    // A screen's visit: an analytics node added to the screen sends the hit for the name.
    static void addTo(ve::Node* screen, const char* screenName);
    void onHttpRequestCompleted(ve::HttpClient* client, ve::HttpResponse* response);

    // The hit's URL for a screen name under the current window size and settings.
    static std::string buildUrl(const char* screenName);

    // Settings: build values, overridable at run time. The endpoint also reads the
    // environment variable VE_ANALYTICS_ENDPOINT once, when first needed.
    static std::string endpoint();
    static std::string propertyId();
    static std::string packageId();
    static std::string aNumber();
    static void setEndpoint(const std::string& value);
    static void setPropertyId(const std::string& value);
    static void setPackageId(const std::string& value);
    static void setANumber(const std::string& value);
    static void resetSettings();
};
