/*
 * Starts and ends a whole game around each test and gives the tests their probes into it. SetUp
 * starts a fresh game whose analytics go to an endpoint that refuses connections; startGame then
 * enters through the host's native call. The store helpers work on the file in the writable folder
 * and reload it. The JNI and analytics helpers only filter the records that the fake host and the
 * HTTP client keep.
 */
#include "GameFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "shell/GoogleAnalytics.h"
#include "engine/Http.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "jni/NativeEntry.h"

void GameFixture::SetUp() {
    player::startFreshGame(refusingEndpoint());
    // Cleared after the start, so the captured output a test reads does not hold what starting
    // printed.
    ve::StdOut::clearCaptured();
}

void GameFixture::TearDown() { endTestGame(); }

void GameFixture::endTestGame() {
    // Pending hits hold their analytics nodes; drop them before the engine goes.
    player::endGame();
    GameSettings::reset();
    GoogleAnalytics::resetSettings();
}

void GameFixture::startGame(int width, int height) {
    velmora_nativeInit(width, height);
    step();  // the splash enters
}

void GameFixture::startToTitle(int width, int height) {
    startGame(width, height);
    advance(0.5);
    step();
}

void GameFixture::expectRefitAfterReport(const ve::Node* node, float from, float to) {
    reportViewScale(91.f);
    step();
    EXPECT_FALSE(IsScaleWithAnimation.load()) << "taken on the next frame";
    advance(0.25);
    EXPECT_NEAR(node->getScaleY(), (from + to) / 2, 0.0035f) << "half way";
    advance(0.25);
    EXPECT_NEAR(node->getScaleY(), to, 1e-5f);
}

void GameFixture::reopenStore() { ve::KeyValueStore::getInstance()->open(); }

void GameFixture::seedStoreFile(const std::string& content) {
    std::ofstream out(writableDir() + "/" + ve::KeyValueStore::kFileName, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the bytes; a store reopened before that could load an empty or partial file.
    out.close();
    reopenStore();
}

std::string GameFixture::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<ve::JniFake::Call> GameFixture::jniCalls(const std::string& method) {
    std::vector<ve::JniFake::Call> out;
    for (const auto& c : ve::JniFake::calls())
        if (c.method == method) out.push_back(c);
    return out;
}

std::size_t GameFixture::jniCallCount(const std::string& method) { return jniCalls(method).size(); }

std::vector<std::string> GameFixture::jniStringArgs(const std::string& method) {
    std::vector<std::string> out;
    // A call without string arguments gives an empty string, so entry i here still belongs to
    // entry i of jniCalls.
    for (const auto& c : jniCalls(method)) out.push_back(c.stringArgs.empty() ? std::string() : c.stringArgs[0]);
    return out;
}

std::vector<std::string> GameFixture::jniMethods() {
    std::vector<std::string> out;
    for (const auto& c : ve::JniFake::calls()) out.push_back(c.method);
    return out;
}

std::size_t GameFixture::analyticsHits(const std::string& screenName) {
    // The delimiters on both sides make the match exact: "Menu" does not count a hit for "Menu2".
    // Nothing is encoded here, so the name must be given as it stands in the URL.
    const std::string field = "&cd=" + screenName + "&";
    std::size_t n = 0;
    for (const std::string& url : ve::HttpClient::getInstance()->sentUrls()) n += url.find(field) != std::string::npos;
    return n;
}

std::string GameFixture::refusingEndpoint() {
    int port = 9;  // discard: nothing listens there on a test machine
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0) {
        // The zeroed address leaves port 0, which asks the system for a free port that getsockname
        // then reads back. If a call fails, the fallback port stays.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        ::close(fd);  // bound but never listening, then closed: connections are refused
    }
    return "http://127.0.0.1:" + std::to_string(port);
}
