/*
 * Builds an app-view URL from the window size, the settings and a screen name, sends it as a GET
 * request and logs the answer. addTo hangs a node on the screen and starts the hit from it, and
 * the answer comes back to that same node. The settings are static and sit behind one lock, so a
 * setter changes the hits built after it and not one already sent.
 */
#include "shell/GoogleAnalytics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "shell/LockedRecord.h"
#include "engine/Director.h"
#include "engine/Log.h"

#ifndef VE_ANALYTICS_ENDPOINT
#define VE_ANALYTICS_ENDPOINT "http://127.0.0.1:9"
#endif
#ifndef VE_ANALYTICS_PROPERTY
#define VE_ANALYTICS_PROPERTY "UA-00000000-0"
#endif
#ifndef VE_APP_PACKAGE
#define VE_APP_PACKAGE "com.velmora.makeover"
#endif
#ifndef VE_ANALYTICS_A
#define VE_ANALYTICS_A "0"
#endif

namespace {
// The hit needs only the status: a collect answer is a few bytes, so a few KiB is plenty,
// and only the start of the body is echoed.
constexpr std::size_t kMaxResponseBytes = 4096;
constexpr std::size_t kEchoedBodyBytes = 256;

struct Settings {
    std::string endpoint, property, package, a;
};

Settings defaults() {
    Settings s{VE_ANALYTICS_ENDPOINT, VE_ANALYTICS_PROPERTY, VE_APP_PACKAGE, VE_ANALYTICS_A};
    // The pointer is static, so the environment is asked once; a later resetSettings comes through
    // here again and puts the same override back. An unset or empty variable keeps the build's
    // endpoint.
    static const char* env = std::getenv("VE_ANALYTICS_ENDPOINT");  // read once
    if (env && *env) s.endpoint = env;
    return s;
}

LockedRecord<Settings>& settings() {
    static LockedRecord<Settings> s(defaults());
    return s;
}

std::string get(std::string Settings::*field) { return settings().get(field); }
void put(std::string Settings::*field, const std::string& value) { settings().put(field, value); }

// Window sizes are small positive floats; anything else must not end up in the URL as garbage.
int truncated(float v) {
    // Converting NaN or a float outside int's range is undefined in C++, so these become 0. The
    // bound is 2^31, which a float holds exactly, while the largest int would be rounded. A width
    // of 768.9 gives 768.
    if (!std::isfinite(v) || v <= -2147483648.f || v >= 2147483648.f) return 0;
    return int(v);
}
}  // namespace

std::string GoogleAnalytics::endpoint() { return get(&Settings::endpoint); }
std::string GoogleAnalytics::propertyId() { return get(&Settings::property); }
std::string GoogleAnalytics::packageId() { return get(&Settings::package); }
std::string GoogleAnalytics::aNumber() { return get(&Settings::a); }
void GoogleAnalytics::setEndpoint(const std::string& value) { put(&Settings::endpoint, value); }
void GoogleAnalytics::setPropertyId(const std::string& value) { put(&Settings::property, value); }
void GoogleAnalytics::setPackageId(const std::string& value) { put(&Settings::package, value); }
void GoogleAnalytics::setANumber(const std::string& value) { put(&Settings::a, value); }

void GoogleAnalytics::resetSettings() { settings().replace(defaults()); }

GoogleAnalytics::GoogleAnalytics() = default;
GoogleAnalytics::~GoogleAnalytics() = default;

GoogleAnalytics* GoogleAnalytics::create() { return ve::createAuto<GoogleAnalytics>(); }

bool GoogleAnalytics::init() { return ve::Layer::init(); }

void GoogleAnalytics::addTo(ve::Node* screen, const char* screenName) {
    // The node becomes a child before the request refers to it, so the screen already holds it. If
    // creation fails, no hit is sent and the screen carries on.
    if (GoogleAnalytics* analytics = create()) {
        screen->addChild(analytics);
        analytics->call_google_analytics(screenName);
    }
}

std::string GoogleAnalytics::buildUrl(const char* screenName) {
    ve::Size win = ve::Director::getInstance()->getWinSize();
    const std::string sr = std::to_string(truncated(win.width)) + "x" + std::to_string(truncated(win.height));
    // One copy under one lock: the property id appears in both tid and cid, and separate reads
    // could differ if a setter ran between them.
    const Settings cfg = settings().copy();
    std::string url = cfg.endpoint;
    url += "/collect?v=1&ul=en-us&t=appview&sr=";
    url += sr;
    url += "&an=";
    url += kAppTitle;
    url += "&a=";
    url += cfg.a;
    url += "&tid=";
    url += cfg.property;
    url += "&aid=";
    url += cfg.package;
    url += "&cid=";
    url += kAppTitle;
    url += cfg.property;
    url += "&_u=.sB&av=";
    url += kAppVersion;
    url += "&_v=ma1b3&cd=";
    // The name goes in as it stands, so callers pass text already fit for a URL. Null gives an
    // empty cd value.
    url += screenName ? screenName : "";
    url += "&qt=2500&z=185";
    return url;
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
    ve::HttpRequest* request = new ve::HttpRequest();
    request->setRequestType(ve::HttpRequest::Type::GET);
    request->setUrl(buildUrl(screenName));
    request->setTag(kRequestTag);
    request->setMaxResponseBytes(kMaxResponseBytes);
    // The lambda holds a plain pointer to this node, so the node has to be alive when the answer
    // arrives.
    request->setResponseCallback(this, [this](ve::HttpClient* client, ve::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    ve::HttpClient::getInstance()->send(request);
    // Gives up the reference held since new; the request must not be used in this method after
    // this.
    request->release();
}

void GoogleAnalytics::onHttpRequestCompleted(ve::HttpClient*, ve::HttpResponse* response) {
    if (!response) return;
    ve::HttpRequest* request = response->getHttpRequest();
    // Without a request the tag is empty: the first log line is skipped, but the status line is
    // still written.
    const std::string tag = request ? request->getTag() : std::string();
    if (!tag.empty()) VE_LOG("%s completed", tag.c_str());

    const int code = int(response->getResponseCode());
    VE_LOG("response code: %d", code);
    const std::string status = "HTTP Status Code: " + std::to_string(code) + ", tag = " + tag;
    VE_LOG("response code: %s", status.c_str());
    if (code == 200) VE_LOG("Success. Thank You");

    // Tested after the status is logged, so a failed request leaves its code in the log too.
    if (!response->isSucceed()) {
        VE_LOG("response failed");
        VE_LOG("error buffer: %s", response->getErrorBuffer());
        return;
    }
    VE_LOG("Http Test, dump data: ");
    const std::vector<char>& body = response->data();
    // The smaller of the two sizes keeps the end iterator inside the body: 40 bytes are echoed
    // whole, 5000 are cut to 256, and an empty body leaves just the newline.
    std::string out(body.begin(), body.begin() + std::ptrdiff_t(std::min(body.size(), kEchoedBodyBytes)));
    out.push_back('\n');
    ve::StdOut::write(out);
}
