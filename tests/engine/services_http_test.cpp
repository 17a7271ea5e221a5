#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <regex>
#include <thread>

#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Record.h"

using namespace ve;
using Clock = std::chrono::steady_clock;

namespace {

// The count is a plain int, so targets have to be created and destroyed on the test's own thread;
// a shutdown from another thread leaves their release to the next tick for the same reason a test
// can read it here.
struct Target : Ref {
    static inline int alive = 0;
    Target() { ++alive; }
    ~Target() override { --alive; }
};

// What a callback saw, copied out for checking afterwards. The -1 defaults differ from real
// results: a refused connection reports code 0, and a count of targets can be 0.
struct Seen {
    bool called = false;
    long code = -1;
    bool ok = false;
    std::string error;
    std::string body;
    std::string tag;
    int targetsAliveInCallback = -1;
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Records::setKept(true);
        Director::getInstance()->reset();
        server_.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.target, "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slowStarted_ = true;
            for (int i = 0; i < 100 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            res.set_content("late", "text/plain");
        });
        server_.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            res.set_content("late", "text/plain");
        });
        // 1 MiB with its length announced.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1 << 20, 'b'), "text/plain");
        });
        server_.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'e'), "text/plain");
        });
        // Chunks without a length, up to 64 MiB unless the client hangs up first.
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(16384, 'x');
                if (stopping_ || offset >= (64u << 20)) {
                    sink.done();
                    return true;
                }
                return sink.write(chunk.data(), chunk.size());
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Bound already: connections wait in the backlog until listen runs.
        client()->clearSentUrls();
    }
    void TearDown() override {
        client()->shutdown();
        client()->setTimeoutForConnect(10);
        client()->setTimeoutForRead(30);
        stopping_ = true;
        server_.stop();
        thread_.join();
        Director::getInstance()->reset();
        EXPECT_EQ(Target::alive, 0);
    }
    static HttpClient* client() { return HttpClient::getInstance(); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Sends a request whose callback fills seen; the owner keeps no reference.
    Target* send(const std::string& u, Seen* seen, const std::string& tag = "POST test1", std::size_t cap = 0) {
        auto* target = new Target();
        auto* req = new HttpRequest();
        if (cap) req->setMaxResponseBytes(cap);
        req->setRequestType(HttpRequest::Type::GET);
        req->setUrl(u);
        req->setTag(tag);
        req->setResponseCallback(target, [seen](HttpClient*, HttpResponse* r) {
            seen->called = true;
            seen->code = r->getResponseCode();
            seen->ok = r->isSucceed();
            seen->error = r->getErrorBuffer();
            seen->body.assign(r->getResponseData()->begin(), r->getResponseData()->end());
            seen->tag = r->getHttpRequest()->getTag();
            seen->targetsAliveInCallback = Target::alive;
        });
        client()->send(req);
        req->release();
        return target;
    }
    // Sends, drops the target and ticks until the answer has been handled.
    Seen answerTo(const std::string& u) {
        Seen seen;
        send(u, &seen)->release();
        const bool answered = pumpUntil([&] { return seen.called; });
        EXPECT_TRUE(answered) << u;
        if (!answered) client()->shutdown();  // the callback must not outlive seen
        return seen;
    }
    // Ticks the frame loop until cond holds (wall-clock bound).
    template <class F>
    bool pumpUntil(F cond, double seconds = 10) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!cond()) {
            if (Clock::now() > end) return false;
            Director::getInstance()->tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Both flags are shared between the test's thread and the server's handlers, hence atomic.
    std::atomic<bool> slowStarted_{false};
    std::atomic<bool> stopping_{false};
};

// A TCP socket on a free port of 127.0.0.1, its port in *port; listening when backlog >= 0.
// -1 when it cannot be bound or made to listen.
int loopbackSocket(int* port, int backlog = -1) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        (backlog >= 0 && ::listen(fd, backlog) != 0)) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return fd;
}

int refusedPort() {
    // A port that was just free and has no listener.
    int port = 0;
    const int s = loopbackSocket(&port);
    if (s >= 0) ::close(s);
    return port;
}

TEST_F(HttpTest, ResponsesReachTheCallbackOnTheFrameLoop) {
    struct Case {
        const char* name;
        std::string url;
        bool ok;
        long code;
        std::string body;  // prefix
    } cases[] = {
        {"200 with body", url("/ok?v=1&cd=Velmora_character_selection&_u=.sB"), true, 200,
         "hello /ok?v=1&cd=Velmora_character_selection&_u=.sB"},
        {"404 is a working transport", url("/missing"), true, 404, "nope"},
        {"refused connection", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        // With the test's own reference gone, the request holds the last one: the count must be 1
        // inside the callback and 0 once it has returned.
        send(c.url, &seen)->release();
        ASSERT_TRUE(pumpUntil([&] { return seen.called; }));
        EXPECT_EQ(seen.ok, c.ok);
        EXPECT_EQ(seen.code, c.code);
        EXPECT_EQ(seen.body, c.body);  // the URL reached the server unchanged
        EXPECT_EQ(seen.tag, "POST test1");
        // There is an error text exactly when the transfer failed, so the 404 must come without
        // one.
        EXPECT_EQ(seen.error.empty(), c.ok);
        EXPECT_EQ(seen.targetsAliveInCallback, 1);
        EXPECT_EQ(Target::alive, 0);  // released right after the callback
        EXPECT_EQ(client()->pendingCount(), 0u);
    }
    auto sent = client()->sentUrls();
    // The refused request is listed as well: the record holds what was sent, not what was
    // answered.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], cases[0].url);
}

// In lockstep (the harness, the player) the frame loop waits for transfers in flight, so an
// answer lands at the tick after its send however long it takes; on a device nothing waits.
TEST_F(HttpTest, InLockstepAnAnswerLandsAtTheTickAfterItsSend) {
    for (bool lockstep : {true, false}) {
        SCOPED_TRACE(lockstep ? "lockstep" : "a device");
        client()->setLockstep(lockstep);
        Seen seen;
        send(url("/late"), &seen)->release();
        Director::getInstance()->tick();
        EXPECT_EQ(seen.called, lockstep);
        ASSERT_TRUE(pumpUntil([&] { return seen.called; }));
        EXPECT_EQ(seen.body, "late");
    }
    // A server that never answers holds the tick no longer than the transfer's timeout,
    // and its failure lands in that tick too.
    client()->setLockstep(true);
    client()->setTimeoutForConnect(0.2);
    client()->setTimeoutForRead(0.3);
    Seen hung;
    send(url("/slow"), &hung)->release();
    Director::getInstance()->tick();
    EXPECT_TRUE(hung.called);
    EXPECT_FALSE(hung.ok);
    client()->setLockstep(false);
}

// One connection on 127.0.0.1 that reads the request, sends exactly reply and closes.
class RawReply {
public:
    explicit RawReply(std::string reply) : reply_(std::move(reply)) {
        fd_ = loopbackSocket(&port_, 1);
        thread_ = std::thread([this] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, std::size_t(n));
            }
            ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    ~RawReply() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A reply whose header block never ends is no response: a failure without a status.
TEST_F(HttpTest, AReplyCutInsideItsHeadersIsAFailure) {
    const std::string cut = "response ended inside its headers";
    struct Case {
        const char* name;
        std::string reply;
        bool ok;
        long code;
        std::string error;  // "" for a success, "*" for any error text
        std::string body;
    } cases[] = {
        {"cut inside a header line", "HTTP/1.1 200 OK\r\nContent-Le", false, 0, cut, ""},
        {"cut after the status line", "HTTP/1.1 200 OK\r\n", false, 0, cut, ""},
        {"cut after a header", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n", false, 0, cut, ""},
        {"nothing at all", "", false, 0, "*", ""},
        {"whole, with its length", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true, 200, "", "ok"},
        {"whole, ended by the close", "HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\nnope", true, 404, "",
         "nope"},
        {"headers whole, no body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true, 200, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clearCaptured();
        RawReply server(c.reply);
        const Seen seen = answerTo(server.url());
        EXPECT_EQ(seen.ok, c.ok);
        EXPECT_EQ(seen.code, c.code);
        EXPECT_EQ(seen.body, c.body);
        if (c.error == "*") EXPECT_FALSE(seen.error.empty());
        else EXPECT_EQ(seen.error, c.error);
        EXPECT_EQ(Log::count("HTTP: response to " + server.url() + " ended inside its headers"),
                  c.error == cut ? 1u : 0u);
    }
}

// Only the web: a file or any other protocol libcurl knows is refused before anything is read.
TEST_F(HttpTest, OnlyHttpAndHttpsAreFollowed) {
    char path[] = "/tmp/ve_http_secret_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "secret", 6), 6);
    ::close(fd);
    const std::string urls[] = {std::string("file://") + path, std::string("FILE://") + path,
                                "ftp://127.0.0.1:" + std::to_string(port_) + "/", "gopher://127.0.0.1/",
                                "dict://127.0.0.1:" + std::to_string(port_) + "/d:x"};
    for (const std::string& u : urls) {
        SCOPED_TRACE(u);
        const Seen seen = answerTo(u);
        EXPECT_FALSE(seen.ok);
        EXPECT_EQ(seen.body, "");
        EXPECT_FALSE(seen.error.empty());
    }
    ::unlink(path);
    // A redirect to a file is not taken either: its own answer is all there is.
    RawReply redirect(std::string("HTTP/1.1 302 Found\r\nLocation: file://") + path +
                      "\r\nContent-Length: 0\r\n\r\n");
    const Seen seen = answerTo(redirect.url());
    EXPECT_EQ(seen.code, 302);
    EXPECT_EQ(seen.body, "");
}

TEST_F(HttpTest, CallbackRunsOnTheThreadThatTicks) {
    std::atomic<bool> onLoop{false};
    auto* req = new HttpRequest();
    req->setUrl(url("/ok"));
    const auto loop = std::this_thread::get_id();
    bool called = false;
    // Works without a target too. The comparisons are made inside the callback, since the thread
    // and inTick() can only be observed while it runs.
    req->setResponseCallback(nullptr, [&](HttpClient* c, HttpResponse* r) {
        called = true;
        onLoop = std::this_thread::get_id() == loop && c == client() && r->getHttpRequest() == req &&
                 Director::getInstance()->inTick();
    });
    client()->send(req);
    req->release();
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_TRUE(onLoop);
}

TEST_F(HttpTest, ShortTimeoutEndsASlowTransfer) {
    client()->setTimeoutForRead(0.3);
    Seen seen;
    auto start = Clock::now();
    send(url("/slow"), &seen)->release();
    ASSERT_TRUE(pumpUntil([&] { return seen.called; }));
    // /slow would answer by itself after about 2 s, so finishing under 1.5 s shows that the 0.3 s
    // timeout ended the transfer.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5);
    EXPECT_FALSE(seen.ok);
    EXPECT_FALSE(seen.error.empty());
}

// The same run logs the same text: an error quotes no wall-clock time.
TEST_F(HttpTest, ErrorTextsQuoteNoWallClockTime) {
    client()->setTimeoutForRead(0.2);
    const std::string urls[] = {"http://127.0.0.1:" + std::to_string(refusedPort()) + "/", url("/slow")};
    for (const std::string& u : urls) {
        SCOPED_TRACE(u);
        const Seen seen = answerTo(u);
        EXPECT_FALSE(seen.ok);
        EXPECT_FALSE(seen.error.empty());
        EXPECT_FALSE(std::regex_search(seen.error, std::regex("[0-9]+ m(s|illiseconds)\\b"))) << seen.error;
    }
}

TEST_F(HttpTest, TargetDroppedByItsOwnerLivesUntilTheResponse) {
    Seen seen;
    Target* target = send(url("/slow"), &seen);
    // Waits until the handler is running, so the owner's release falls in the middle of the
    // transfer and not before it.
    ASSERT_TRUE(pumpUntil([&] { return slowStarted_.load(); }));
    target->release();  // the screen is gone; the request still holds it
    EXPECT_EQ(Target::alive, 1);
    stopping_ = true;  // let the server answer
    ASSERT_TRUE(pumpUntil([&] { return seen.called; }));
    EXPECT_EQ(seen.targetsAliveInCallback, 1);
    EXPECT_EQ(seen.body, "late");
    EXPECT_EQ(Target::alive, 0);
}

TEST_F(HttpTest, ResponseBeyondItsCapIsStoppedAndReportedFailed) {
    struct Case {
        const char* name;
        std::string path;
        std::size_t cap;  // 0: the default
        bool ok;
        std::size_t bodyAtMost;
    } cases[] = {
        {"announced length over the default cap", "/big", 0, false, HttpRequest::kDefaultMaxResponseBytes},
        {"chunks without end over a small cap", "/endless", 4096, false, 4096},
        {"exactly the cap", "/exact", 4096, true, 4096},
    };
    EXPECT_EQ(HttpRequest().getMaxResponseBytes(), 64u * 1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count of exactly one log line below belongs to this
        // response alone.
        Log::clearCaptured();
        Seen seen;
        send(url(c.path), &seen, "POST test1", c.cap)->release();
        ASSERT_TRUE(pumpUntil([&] { return seen.called; }));
        EXPECT_EQ(seen.ok, c.ok);
        // The status arrives ahead of the body, so a transfer stopped for its size still reports
        // 200.
        EXPECT_EQ(seen.code, 200);
        EXPECT_LE(seen.body.size(), c.bodyAtMost);
        // The message names the cap in force: 65536 for /big, which passes 0, and 4096 for
        // /endless.
        const std::size_t cap = c.cap ? c.cap : HttpRequest::kDefaultMaxResponseBytes;
        if (c.ok) {
            EXPECT_EQ(seen.body, std::string(4096, 'e'));
            EXPECT_TRUE(Log::captured().empty());
            continue;
        }
        EXPECT_EQ(seen.error, "response larger than " + std::to_string(cap) + " bytes; transfer stopped");
        EXPECT_EQ(Log::count("HTTP: response to " + url(c.path) + " is larger than " + std::to_string(cap) +
                             " bytes; transfer stopped"),
                  1u);
        EXPECT_EQ(Target::alive, 0);
    }
}

// A server that takes the connection and never answers. Whenever shutdown comes, it is
// not left waiting for curl's next once-a-second look at the cancel flag: shutdowns spread
// over a second would otherwise wait up to a second, three of four of them over 0.25 s.
TEST_F(HttpTest, ShutdownIsPromptWheneverItComes) {
    int port = 0;
    const int silent = loopbackSocket(&port, 8);  // the kernel completes connections; nothing reads them
    ASSERT_GE(silent, 0) << "bound and listening";
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(port) + "/collect";
    for (double after : {0.05, 0.3, 0.55, 0.8}) {
        SCOPED_TRACE(after);
        Seen seen;
        send(silentUrl, &seen)->release();
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        auto start = Clock::now();
        client()->shutdown();
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.25);
        Director::getInstance()->tick();
        EXPECT_FALSE(seen.called);
        EXPECT_EQ(Target::alive, 0);
    }
    ::close(silent);
}

TEST_F(HttpTest, ShutdownWithATransferInFlight) {
    for (bool fromFrameLoop : {true, false}) {
        SCOPED_TRACE(fromFrameLoop ? "shutdown on the frame loop" : "shutdown from another thread");
        // Reset for the second round; left true, the wait below would end before the new request
        // had reached the server.
        slowStarted_ = false;
        Seen inFlight, queued;
        send(url("/slow"), &inFlight)->release();
        // Relies on the client taking requests in order, so that this one is still waiting behind
        // /slow when the shutdown comes.
        send(url("/ok"), &queued)->release();
        ASSERT_TRUE(pumpUntil([&] { return slowStarted_.load(); }));
        auto start = Clock::now();
        if (fromFrameLoop) client()->shutdown();
        else std::thread([] { client()->shutdown(); }).join();
        // Well under the 2 s that /slow takes, so the shutdown cannot have waited for the answer.
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
        EXPECT_EQ(client()->pendingCount(), 0u);
        // Released at once on the frame loop, else at the next tick.
        EXPECT_EQ(Target::alive, fromFrameLoop ? 0 : 2);
        for (int i = 0; i < 5; ++i) Director::getInstance()->tick();
        EXPECT_EQ(Target::alive, 0);
        EXPECT_FALSE(inFlight.called);
        EXPECT_FALSE(queued.called);
    }
    // The client works again afterwards.
    Seen again;
    send(url("/ok"), &again)->release();
    ASSERT_TRUE(pumpUntil([&] { return again.called; }));
    EXPECT_EQ(again.code, 200);
}

}  // namespace
