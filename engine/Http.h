#pragma once
// HTTP client: libcurl on one worker thread, responses delivered on the frame
// loop (step 1). The worker never touches engine objects' reference counts.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace ve {

class HttpClient;
class HttpResponse;
using HttpCallback = std::function<void(HttpClient*, HttpResponse*)>;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE_, UNKNOWN };

    HttpRequest() = default;
    ~HttpRequest() override;
    static HttpRequest* create();  // autoreleased
    bool init() { return true; }

    void setRequestType(Type t) { type_ = t; }
    Type getRequestType() const { return type_; }
    // Sent exactly as given.
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // The most body bytes the response may hold; a transfer that goes beyond is
    // stopped and reported as failed (logged). Default kDefaultMaxResponseBytes.
    static constexpr std::size_t kDefaultMaxResponseBytes = 64 * 1024;
    void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    std::size_t getMaxResponseBytes() const { return maxResponseBytes_; }
    // Retains target until the response has been handled (or the request dies).
    void setResponseCallback(Ref* target, HttpCallback callback);
    Ref* getTarget() const { return target_; }
    const HttpCallback& getCallback() const { return callback_; }
    // Drops the callback and the target reference (frame loop).
    void clearResponseCallback();

private:
    Type type_ = Type::GET;
    std::string url_;
    std::string tag_;
    std::size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
    Ref* target_ = nullptr;
    HttpCallback callback_;
};

class HttpResponse : public Ref {
public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request = nullptr);
    ~HttpResponse() override;
    HttpRequest* getHttpRequest() const { return request_; }
    long getResponseCode() const { return code_; }
    // The transport worked (a 404 is a success).
    bool isSucceed() const { return succeed_; }
    const char* getErrorBuffer() const { return error_.c_str(); }
    std::vector<char>* getResponseData() { return &data_; }
    const std::vector<char>& data() const { return data_; }

    // For the client and for tests that construct responses.
    void setResponseCode(long code) { code_ = code; }
    void setSucceed(bool ok) { succeed_ = ok; }
    void setErrorBuffer(const std::string& text) { error_ = text; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }

private:
    HttpRequest* request_ = nullptr;
    long code_ = 0;
    bool succeed_ = false;
    std::string error_;
    std::vector<char> data_;
};

class HttpClient {
public:
    static HttpClient* getInstance();

    // Retains the request (frame loop); the caller may drop its own reference.
    void send(HttpRequest* request);

    // Seconds; defaults 10 (connect) and 30 (whole transfer).
    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const;
    void setTimeoutForRead(double seconds);
    double getTimeoutForRead() const;

    // Lockstep: each tick first waits, bounded by the timeouts, for the transfers in
    // flight, so a response lands at the tick after its send whatever the wall clock
    // and the machine's load do, and a run replays exactly. Off by default: on a device
    // nothing waits. The harness (and so the player) switches it on.
    void setLockstep(bool on);
    bool isLockstep() const;
    // Called by the frame loop before it drains its queue; returns at once unless in lockstep.
    void awaitInFlight();

    // Cancels pending and running transfers at once (the worker is woken, not
    // polled), joins the worker, runs no callbacks.
    // Requests and targets are released at once on the frame loop, otherwise
    // posted to it. send() afterwards starts a fresh worker.
    void shutdown();

    // ---- test access ----
    // Kept while records are (see Record.h), the recent ones.
    std::vector<std::string> sentUrls() const;
    // The URLs numbered from next on (0 the first ever sent); next moves past them.
    std::vector<std::string> sentUrlsSince(uint64_t& next) const;
    void clearSentUrls();
    // Requests sent and not yet handled (queued, in transfer, or awaiting delivery).
    std::size_t pendingCount() const;

    struct Impl;

private:
    friend class Context;
    HttpClient();
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
