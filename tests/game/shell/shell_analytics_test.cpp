// Analytics hit against a real HTTP server on 127.0.0.1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CollectServer.h"
#include "GameFixture.h"
#include "shell/GoogleAnalytics.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Takes the text after the first '?', cuts it at every '&' and cuts each item at its first '='.
// Order and duplicates are kept and nothing is percent-decoded, so a comparison sees the bytes as
// sent. "/collect?v=1&cd=" gives {"v","1"} and {"cd",""}; a target without '?' gives an empty
// list.
Params queryOf(const std::string& target) {
    Params out;
    std::size_t q = target.find('?');
    if (q == std::string::npos) return out;
    std::string rest = target.substr(q + 1);
    std::size_t pos = 0;
    // The bound includes rest.size() so that a trailing '&' still yields an empty last pair: for
    // "a=1&" pos becomes 4, where substr is valid and returns "".
    while (pos <= rest.size()) {
        std::size_t amp = rest.find('&', pos);
        std::string item = rest.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        std::size_t eq = item.find('=');
        out.emplace_back(item.substr(0, eq), eq == std::string::npos ? "" : item.substr(eq + 1));
        if (amp == std::string::npos) break;
        pos = amp + 1;
    }
    return out;
}

// Counts destructions in a static, because the count has to be read after the object is gone. It
// is shared by the whole process, so a test sets it to 0 before making its object.
class CountingAnalytics : public GoogleAnalytics {
public:
    static inline int destroyed = 0;
    ~CountingAnalytics() override { ++destroyed; }
};

class AnalyticsTest : public GameFixture {
protected:
    // The frame and design sizes differ on purpose of the checks: a hit that reads the design size
    // says 768x1024, one that read the frame would say 720x1280.
    void SetUp() override {
        GameFixture::SetUp();
        h.setFrameSize(720, 1280);
        h.setDesignSize(768, 1024);
        GoogleAnalytics::setEndpoint(server.endpoint());
        GoogleAnalytics::setPropertyId("UA-12345-6");
        GoogleAnalytics::setPackageId("com.test.makeover");
        GoogleAnalytics::setANumber("987");
        screen = ve::Layer::create();
        ve::Scene* scene = ve::Scene::create();
        scene->addChild(screen);
        h.run(scene);
    }
    // Ticks the loop until the hit has been handled (wall clock bounded).
    bool tickUntilAnswered(double seconds = 10) {
        // The duration is held in double, so fractions of a second work as a limit, and the steady
        // clock is unaffected by changes to the system time.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            step();
            // The count is read after a step, so true means only that nothing is pending. It is
            // also the result when no hit was sent, which is why callers go on to check the log or
            // the server.
            if (ve::HttpClient::getInstance()->pendingCount() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // ASSERT_NE returns from this helper alone, not from the calling test, and needs the helper to
    // return void.
    void sendHit(const char* name) {
        GoogleAnalytics* ga = GoogleAnalytics::create();
        ASSERT_NE(ga, nullptr);
        screen->addChild(ga, 0);
        ga->call_google_analytics(name);
    }
    // Position of each line in the log, -1 when absent.
    static long indexOf(const std::string& line) {
        // Matches a whole line, not a part of one, and gives the first match. Comparing two
        // results therefore compares the first occurrence of each line.
        auto lines = ve::Log::captured();
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : long(it - lines.begin());
    }

    // As a member it is constructed before SetUp runs, so its endpoint can be read there.
    CollectServer server;
    ve::Layer* screen = nullptr;
};

TEST_F(AnalyticsTest, HitCarriesEveryParameterInOrder) {
    sendHit("Velmora_character_selection");
    ASSERT_TRUE(tickUntilAnswered());

    auto targets = server.targets();
    // Stops the test here unless exactly one request arrived, since targets[0] is read below.
    ASSERT_EQ(targets.size(), 1u);
    // Vector equality covers count and order as well as content, so an extra, missing or swapped
    // parameter fails. The "cid" value is the "an" value followed directly by the "tid" value.
    const Params expected = {
        {"v", "1"},
        {"ul", "en-us"},
        {"t", "appview"},
        {"sr", "768x1024"},
        {"an", "Velmora"},
        {"a", "987"},
        {"tid", "UA-12345-6"},
        {"aid", "com.test.makeover"},
        {"cid", "VelmoraUA-12345-6"},
        {"_u", ".sB"},
        {"av", "1.0.4"},
        {"_v", "ma1b3"},
        {"cd", "Velmora_character_selection"},
        {"qt", "2500"},
        {"z", "185"},
    };
    EXPECT_EQ(queryOf(targets[0]), expected);
    EXPECT_EQ(targets[0].substr(0, targets[0].find('?')), "/collect");
    auto sent = ve::HttpClient::getInstance()->sentUrls();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], server.endpoint() + targets[0]);

    const long completed = indexOf("POST test1 completed");
    const long code = indexOf("response code: 200");
    const long status = indexOf("response code: HTTP Status Code: 200, tag = POST test1");
    const long success = indexOf("Success. Thank You");
    const long dump = indexOf("Http Test, dump data: ");
    // Only the first position needs this check. An absent line gives -1, which would pass as the
    // smaller side of the first comparison; each later line must lie above the one before it and
    // so must be present.
    ASSERT_GE(completed, 0);
    EXPECT_LT(completed, code);
    EXPECT_LT(code, status);
    EXPECT_LT(status, success);
    EXPECT_LT(success, dump);
    EXPECT_EQ(indexOf("response failed"), -1);
    EXPECT_EQ(ve::StdOut::captured(), "hit ok\n");
}

TEST_F(AnalyticsTest, NotFoundIsLoggedWithoutSuccess) {
    // The extra path segment makes the server answer 404. That is still a delivered answer, so its
    // body is echoed and no transport failure is logged.
    GoogleAnalytics::setEndpoint(server.endpoint() + "/elsewhere");
    sendHit("Velmora_spa_view");
    ASSERT_TRUE(tickUntilAnswered());
    EXPECT_GE(indexOf("POST test1 completed"), 0);
    EXPECT_GE(indexOf("response code: 404"), 0);
    EXPECT_GE(indexOf("response code: HTTP Status Code: 404, tag = POST test1"), 0);
    EXPECT_EQ(indexOf("Success. Thank You"), -1);
    EXPECT_EQ(indexOf("response failed"), -1) << "the transport worked";
    EXPECT_EQ(ve::StdOut::captured(), "not here\n");
}

TEST_F(AnalyticsTest, RefusedConnectionLogsClientError) {
    GoogleAnalytics::setEndpoint(refusingEndpoint());
    ve::Scene* before = runningScene();
    sendHit("Velmora_HairSaloonnew");
    ASSERT_TRUE(tickUntilAnswered());
    EXPECT_GE(indexOf("POST test1 completed"), 0);
    // No HTTP answer arrived, so the logged code is 0 and not a status.
    EXPECT_GE(indexOf("response code: 0"), 0);
    EXPECT_EQ(indexOf("Success. Thank You"), -1);
    const long failed = indexOf("response failed");
    ASSERT_GE(failed, 0);
    auto lines = ve::Log::captured();
    // Guards the read of the line after "response failed", which has to carry the error text.
    ASSERT_LT(std::size_t(failed + 1), lines.size());
    const std::string& error = lines[std::size_t(failed + 1)];
    // rfind with position 0 can match only at the very start, which makes it a prefix test. The
    // next check asks for some text after the prefix without fixing its wording.
    EXPECT_EQ(error.rfind("error buffer: ", 0), 0u);
    EXPECT_GT(error.size(), std::string("error buffer: ").size());
    EXPECT_EQ(indexOf("Http Test, dump data: "), -1);
    EXPECT_EQ(ve::StdOut::captured(), "");
    EXPECT_EQ(runningScene(), before);
}

// The limit is 4096 bytes: 3000 fit, while 300 * 1024 = 307200 do not. The larger answer logs
// status 200 and still ends as a failed response with nothing echoed.
TEST_F(AnalyticsTest, LongAnswerIsCutAndOnlyItsStartIsEchoed) {
    struct Case {
        std::size_t bodyBytes;
        bool kept;  // within what a hit's answer may hold
    } cases[] = {{3000, true}, {300 * 1024, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodyBytes);
        server.bodyBytes = c.bodyBytes;
        // Both captures grow over the passes, so without clearing, lines from the first case would
        // satisfy checks of the second.
        ve::Log::clearCaptured();
        ve::StdOut::clearCaptured();
        sendHit("Velmora_spa_view");
        ASSERT_TRUE(tickUntilAnswered());
        EXPECT_GE(indexOf("response code: 200"), 0);
        if (c.kept) {
            // The first 256 bytes of the answer, then the newline.
            std::string expected;
            for (int i = 0; expected.size() < 256; ++i) expected += "line " + std::to_string(i) + "\n";
            expected.resize(256);
            EXPECT_EQ(ve::StdOut::captured(), expected + "\n");
            EXPECT_EQ(indexOf("response failed"), -1);
        } else {
            EXPECT_EQ(ve::StdOut::captured(), "");
            EXPECT_GE(indexOf("response failed"), 0);
            EXPECT_GE(indexOf("error buffer: response larger than 4096 bytes; transfer stopped"), 0);
            auto lines = ve::Log::captured();
            // The request's address stands between the two fixed parts of the line, so each part
            // is matched separately. The count of 1 also rules out a repeated warning.
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& l) {
                                        return l.rfind("HTTP: response to ", 0) == 0 &&
                                               l.find(" is larger than 4096 bytes; transfer stopped") !=
                                                   std::string::npos;
                                    }),
                      1);
        }
    }
}

TEST_F(AnalyticsTest, ScreenReplacedBeforeAnswerStillHandlesIt) {
    // As on a device: the frame loop does not wait, so the slow answer comes after the swap.
    ve::HttpClient::getInstance()->setLockstep(false);
    // The delay leaves time for the scene swap and three steps before the answer arrives.
    server.delayMs = 300;
    CountingAnalytics::destroyed = 0;
    {
        auto* ga = ve::createAuto<CountingAnalytics>();
        ASSERT_NE(ga, nullptr);
        screen->addChild(ga, 0);
        ga->call_google_analytics("Velmora_Dubai_girl_makeup");
    }
    // The layer belongs to the scene about to be replaced, so the pointer is dropped before it can
    // dangle.
    screen = nullptr;
    ve::Director::getInstance()->replaceScene(ve::Scene::create());
    step(3);
    // With its screen replaced, the sender has to be kept alive by the pending request; otherwise
    // the answer would be handed to a destroyed object.
    EXPECT_EQ(CountingAnalytics::destroyed, 0) << "the pending hit keeps its sender";
    ASSERT_TRUE(tickUntilAnswered());
    // Gives the loop further frames to let go of the sender before the count is read.
    step(2);
    EXPECT_GE(indexOf("Success. Thank You"), 0);
    EXPECT_EQ(CountingAnalytics::destroyed, 1);
}

TEST_F(AnalyticsTest, MissingResponseIsIgnored) {
    GoogleAnalytics* ga = GoogleAnalytics::create();
    // Cleared after create, so the check covers only what the direct callback logs.
    ve::Log::clearCaptured();
    ga->onHttpRequestCompleted(ve::HttpClient::getInstance(), nullptr);
    EXPECT_TRUE(ve::Log::captured().empty());
}

TEST_F(AnalyticsTest, UrlHasNoControlCharactersWhateverTheWindow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An int holds neither 2^31 nor anything beyond -2^31: those widths read as 0 too.
    const std::pair<float, float> windows[] = {{768, 1024},   {1e30f, nan},          {0.9f, 1280.7f},
                                               {-3e9f, 5.f},  {2147483648.f, 5.f},   {-2147483648.f, 5.f}};
    // Entries pair with the windows by index. Fractions are dropped, so 0.9 x 1280.7 reads 0x1280.
    // The closing '&' keeps "0x5" from matching a longer number such as "0x50".
    const char* expectedSr[] = {"sr=768x1024&", "sr=0x0&", "sr=0x1280&", "sr=0x5&", "sr=0x5&", "sr=0x5&"};
    for (int i = 0; i < 6; ++i) {
        // SetUp gave the view a design size; the reset clears it so that the reported size follows
        // the frame set next.
        ve::GLView::shared()->reset();
        ve::GLView::shared()->setFrameSize(windows[i].first, windows[i].second);
        std::string url = GoogleAnalytics::buildUrl("Velmora_us_girl_makeup");
        SCOPED_TRACE(url);
        EXPECT_NE(url.find(expectedSr[i]), std::string::npos);
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
        // cast prevents that.
        EXPECT_TRUE(std::none_of(url.begin(), url.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        }));
    }
    // No name: the hit names no screen.
    EXPECT_NE(GoogleAnalytics::buildUrl(nullptr).find("&_v=ma1b3&cd=&qt=2500&z=185"), std::string::npos);
}

// A deployment may point the hits elsewhere through the environment; a fresh process reads it.
TEST(AnalyticsSettingsTest, EndpointComesFromTheEnvironmentWhenSet)
{
    // In this style the child runs the test binary again from the start, so it reads the
    // environment anew instead of inheriting values this process has already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Must come before the child is started, since the child inherits this environment.
    ASSERT_EQ(setenv("VE_ANALYTICS_ENDPOINT", "http://collect.example.invalid:8", 1), 0);
    EXPECT_EXIT(
        {
            const std::string endpoint = GoogleAnalytics::endpoint();
            std::fprintf(stderr, "endpoint [%s]\n", endpoint.c_str());
            std::exit(endpoint == "http://collect.example.invalid:8" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "endpoint \\[http://collect.example.invalid:8\\]");
    // Keeps the setting from reaching later tests and the child processes they start.
    unsetenv("VE_ANALYTICS_ENDPOINT");
}

}  // namespace
