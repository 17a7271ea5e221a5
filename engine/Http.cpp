/*
 * Runs HTTP requests on one background thread and hands each outcome back to the frame loop. A
 * sent request is retained, filed under a job id and copied into a plain job; the worker takes
 * jobs in order, transfers one at a time through a libcurl multi handle and posts the result to
 * the Director. The posted closure looks the id up again on the frame loop, builds the response,
 * runs the callback and drops the references. One mutex guards the state both threads share, while
 * an atomic flag interrupts a transfer. Shutdown joins the worker first and only then empties the
 * table of outstanding requests, so ids still in posted closures find nothing.
 */
#include "engine/Http.h"
#include "engine/Record.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace ve {

// ---- request / response ----

HttpRequest::~HttpRequest() { clearResponseCallback(); }

HttpRequest* HttpRequest::create() { return createAuto<HttpRequest>(); }

void HttpRequest::setResponseCallback(Ref* target, HttpCallback callback) {
    // The new target is retained before the old one is released, so setting the same target again
    // cannot drop its last reference in between.
    if (target) target->retain();
    if (target_) target_->release();
    target_ = target;
    callback_ = std::move(callback);
}

void HttpRequest::clearResponseCallback() {
    callback_ = nullptr;
    // The member is nulled before the release, because releasing may destroy the target and lead
    // back here. A second call, such as the one from the destructor after a delivery, then finds
    // nothing to release.
    if (Ref* t = target_) {
        target_ = nullptr;
        t->release();
    }
}

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

// ---- client ----

namespace {
// Plain data, so it can cross threads without touching a reference count. The code stays 0 unless
// perform() accepts the status.
struct Result {
    long code = 0;
    bool ok = false;
    std::string error;
    std::vector<char> body;
};

// What onBody fills during one transfer. The byte count never passes cap, so cap minus size cannot
// wrap.
struct Body {
    std::vector<char> bytes;
    std::size_t cap = 0;
    bool over = false;
};

size_t onBody(char* data, size_t size, size_t n, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t len = size * n;
    // Compared against the room left: with a cap of 65536 and 60000 bytes held, a chunk of 16384
    // exceeds the 5536 left, so 5536 are kept and the transfer stops. A body of exactly cap bytes
    // still passes.
    if (len > body->cap - body->bytes.size()) {
        // Keep what fits; anything short of len stops the transfer (CURLE_WRITE_ERROR).
        body->bytes.insert(body->bytes.end(), data, data + (body->cap - body->bytes.size()));
        // Lets perform() tell this stop from other write errors.
        body->over = true;
        return 0;
    }
    body->bytes.insert(body->bytes.end(), data, data + len);
    return len;
}

// Whether the last header block seen has ended (its blank line came).
size_t onHeader(char* data, size_t size, size_t n, void* user) {
    const std::size_t len = size * n;
    // An interim 1xx answer has a header block of its own, so the flag may rise, fall at the next
    // status line and rise again. Only the last block counts.
    bool& ended = *static_cast<bool*>(user);
    if (len >= 5 && std::equal(data, data + 5, "HTTP/")) ended = false;  // a status line starts a block
    else if ((len == 2 && data[0] == '\r' && data[1] == '\n') || (len == 1 && data[0] == '\n')) ended = true;
    return len;
}

// libcurl's error text without the wall-clock times it quotes ("... after 3 ms: ...",
// "timed out after 300 milliseconds"), so that the same run logs the same text.
std::string withoutTimes(std::string text) {
    for (const char* unit : {" ms", " milliseconds"}) {
        for (std::size_t at = text.find(" after "); at != std::string::npos; at = text.find(" after ", at + 1)) {
            std::size_t end = at + 7, digits = end;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            // Only a number followed by the unit is cut: "timed out after 300 milliseconds"
            // becomes "timed out", while any other use of "after" stays.
            if (end == digits || text.compare(end, std::strlen(unit), unit) != 0) continue;
            text.erase(at, end + std::strlen(unit) - at);
        }
    }
    return text;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}
}  // namespace

struct HttpClient::Impl {
    struct Job {
        unsigned long id = 0;
        HttpRequest::Type type = HttpRequest::Type::GET;
        std::string url;
        std::size_t maxBytes = HttpRequest::kDefaultMaxResponseBytes;
    };

    // Mutable so that const getters can lock it. It is not recursive: no callback or release of a
    // target may run while it is held.
    mutable std::mutex mu;
    std::condition_variable cv;
    // Signalled when a transfer's result has been posted (or dropped).
    std::condition_variable settled;
    // Sent and not yet posted to the frame loop: queued or in transfer.
    std::size_t unposted = 0;
    bool workerAlive = false;
    bool lockstep = false;
    std::deque<Job> queue;
    std::thread worker;
    // Read under the lock by the idle worker. The cancel flag beside it is atomic because
    // perform() and the progress callback read it without the lock, mid-transfer.
    bool stopping = false;
    std::atomic<bool> cancel{false};
    // The worker's transfer handle, woken by shutdown so cancelling never waits for a poll.
    CURLM* multi = nullptr;
    double connectTimeout = 10;
    double totalTimeout = 30;
    Record<std::string> sent{&recordBytes};
    // Every request sent and not yet handled, by job id. Only the frame loop
    // dereferences these; the worker sees ids and copied URLs.
    std::map<unsigned long, HttpRequest*> outstanding;
    // Not reset by shutdown, so a late closure from before it cannot match a request sent
    // afterwards.
    unsigned long nextId = 1;
    // The thread of the latest send(); shutdown() compares itself with it to decide where
    // references may be dropped.
    std::thread::id frameLoop;

    // A setting the worker reads, under the lock.
    void setLocked(double& field, double value) {
        std::lock_guard<std::mutex> lock(mu);
        field = value;
    }
    double getLocked(const double& field) const {
        std::lock_guard<std::mutex> lock(mu);
        return field;
    }
    void run(HttpClient* client);
    Result perform(const Job& job, double connectS, double totalS);
    void deliver(HttpClient* client, unsigned long id, Result result);
};

Result HttpClient::Impl::perform(const Job& job, double connectS, double totalS) {
    Result r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "curl_easy_init failed";
        return r;
    }
    Body body;
    body.cap = job.maxBytes;
    // libcurl keeps pointers to this buffer, to body and to headersEnded, so all three must
    // outlive the easy handle. Zeroed, so an empty text means libcurl wrote none.
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for timeouts, which does not work in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // 0 would mean "no limit" to curl.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, long(connectS * 1000)));
    // Limits the whole transfer, connecting included. 30 s gives 30000; 0.0004 s truncates to 0
    // and is raised to 1.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, long(totalS * 1000)));
    // Local addresses never go through a proxy from the environment.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // The web only: no file://, no other protocol libcurl knows, not even through a redirect.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    bool headersEnded = false;
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headersEnded);
    // An announced length beyond the cap ends the transfer before any body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.maxBytes));
    // libcurl calls the progress function only while this option is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);
    // PUT and DELETE change only the method word and send no body. POST states a size of 0 and
    // sets its fields, so libcurl does not turn to its read callback for data. UNKNOWN sets
    // nothing and goes out as libcurl's default, a GET.
    switch (job.type) {
    case HttpRequest::Type::GET: curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
    case HttpRequest::Type::POST:
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
        break;
    case HttpRequest::Type::PUT: curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT"); break;
    case HttpRequest::Type::DELETE_: curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    case HttpRequest::Type::UNKNOWN: break;
    }

    // The multi interface waits in curl_multi_poll, which shutdown wakes at once.
    CURLcode rc = CURLE_ABORTED_BY_CALLBACK;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        rc = CURLE_FAILED_INIT;
    } else {
        int running = 1;
        // Leaving through cancel keeps rc at its initial aborted value; run() then discards the
        // result.
        while (!cancel) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                rc = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            bool done = false;
            // The transfer's own outcome arrives only as a message here; the return code of
            // curl_multi_perform reports trouble with the multi handle itself.
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) {
                    rc = msg->data.result;
                    done = true;
                }
            if (done || !running) break;
            // Waits up to a second, less when a socket or one of libcurl's timers is due. A
            // wake-up that comes between the cancel check and this call is remembered, so it is
            // not lost.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        curl_multi_remove_handle(multi, curl);
    }
    // A status counts only with the whole header block behind it, or one refused for its size.
    const bool oversized = body.over || rc == CURLE_FILESIZE_EXCEEDED;
    if (headersEnded || oversized) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.code);
    // A complete 404 gives ok with code 404. A body cut short after whole headers gives code 200,
    // say, but not ok, and takes libcurl's error text below.
    if (rc == CURLE_OK && headersEnded) {
        r.ok = true;
    } else {
        if (!headersEnded && (rc == CURLE_OK || rc == CURLE_PARTIAL_FILE)) {
            // The connection closed before the blank line: no whole response.
            r.error = "response ended inside its headers";
            VE_LOG("HTTP: response to %s ended inside its headers", job.url.c_str());
        } else if (oversized) {
            r.error = "response larger than " + std::to_string(job.maxBytes) + " bytes; transfer stopped";
            VE_LOG("HTTP: response to %s is larger than %zu bytes; transfer stopped", job.url.c_str(), job.maxBytes);
        } else {
            r.error = withoutTimes(errbuf[0] ? errbuf : curl_easy_strerror(rc));
        }
    }
    // Handed over after a failure too: an oversized response keeps the bytes that fitted.
    r.body = std::move(body.bytes);
    curl_easy_cleanup(curl);
    return r;
}

void HttpClient::Impl::run(HttpClient* client) {
    CURLM* m = curl_multi_init();
    {
        std::lock_guard<std::mutex> lock(mu);
        multi = m;
    }
    // Runs on each way out of the thread. The shared pointer is nulled under the lock before the
    // handle is freed, since shutdown() wakes the handle under that same lock. Clearing
    // workerAlive and notifying ends a lockstep wait that nobody would otherwise answer.
    struct Cleanup {
        Impl* impl;
        CURLM* m;
        ~Cleanup() {
            {
                std::lock_guard<std::mutex> lock(impl->mu);
                impl->multi = nullptr;
                impl->workerAlive = false;
            }
            impl->settled.notify_all();
            curl_multi_cleanup(m);
        }
    } cleanup{this, m};
    if (!m) {
        VE_LOG("HTTP: curl_multi_init failed; nothing is sent");
        return;
    }
    for (;;) {
        Job job;
        double connectS, totalS;
        {
            std::unique_lock<std::mutex> lock(mu);
            cv.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) return;
            job = std::move(queue.front());
            queue.pop_front();
            // Copied as the job is taken, so a changed timeout also applies to jobs already
            // queued, but not to the one in transfer.
            connectS = connectTimeout;
            totalS = totalTimeout;
        }
        // The lock is not held here, so send() and the getters do not wait for the network.
        Result result = perform(job, connectS, totalS);
        if (cancel) return;
        const unsigned long id = job.id;
        // Posted before the count drops: a frame loop waiting in awaitInFlight() wakes at zero and
        // must find the closure already queued.
        Director::getInstance()->post(
            [this, client, id, result = std::move(result)]() mutable { deliver(client, id, std::move(result)); });
        {
            std::lock_guard<std::mutex> lock(mu);
            if (unposted > 0) --unposted;
        }
        settled.notify_all();
    }
}

void HttpClient::Impl::deliver(HttpClient* client, unsigned long id, Result result) {
    HttpRequest* request = nullptr;
    {
        // Held only for the look-up. The callback below may call send(), which takes the same
        // mutex.
        std::lock_guard<std::mutex> lock(mu);
        auto it = outstanding.find(id);
        if (it == outstanding.end()) return;  // taken by shutdown
        request = it->second;
        outstanding.erase(it);
    }
    auto* response = new HttpResponse(request);
    response->setResponseCode(result.code);
    response->setSucceed(result.ok);
    response->setErrorBuffer(result.error);
    response->setResponseData(std::move(result.body));
    // The callback owns no reference of its own: the request holds the target
    // until here, even when the target's scene is long gone.
    if (HttpCallback cb = request->getCallback()) cb(client, response);
    // The callback ran from a copy, so it could replace or clear the request's own while running.
    // The last release below pairs with the retain in send(); a callback that wants to keep the
    // response must retain it.
    request->clearResponseCallback();
    response->release();
    request->release();
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) { curl_global_init(CURL_GLOBAL_DEFAULT); }

HttpClient* HttpClient::getInstance() { return &Context::current().get<HttpClient>(); }

// A null request is ignored. Sending the same request twice gives two ids and two references, but
// the first delivery clears the callback, so the second runs none unless it is set again.
void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->frameLoop = std::this_thread::get_id();
    const unsigned long id = impl_->nextId++;
    impl_->outstanding[id] = request;
    // Type, URL and cap are fixed at this moment; later changes to the request do not reach the
    // job. The callback is read at delivery instead.
    impl_->queue.push_back({id, request->getRequestType(), request->getUrl(), request->getMaxResponseBytes()});
    impl_->sent.add(request->getUrl());
    ++impl_->unposted;
    // Not joinable before the first send and again after shutdown() has moved the thread out; both
    // start a worker. It blocks on the mutex until this call returns.
    if (!impl_->worker.joinable()) {
        impl_->stopping = false;
        impl_->cancel = false;
        impl_->workerAlive = true;
        impl_->worker = std::thread([this] { impl_->run(this); });
    }
    impl_->cv.notify_one();
}

void HttpClient::setTimeoutForConnect(double seconds) { impl_->setLocked(impl_->connectTimeout, seconds); }
double HttpClient::getTimeoutForConnect() const { return impl_->getLocked(impl_->connectTimeout); }
// Despite its name this bounds the whole transfer, not the gap between two reads.
void HttpClient::setTimeoutForRead(double seconds) { impl_->setLocked(impl_->totalTimeout, seconds); }
double HttpClient::getTimeoutForRead() const { return impl_->getLocked(impl_->totalTimeout); }

void HttpClient::setLockstep(bool on) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->lockstep = on;
}

bool HttpClient::isLockstep() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->lockstep;
}

void HttpClient::awaitInFlight() {
    std::unique_lock<std::mutex> lock(impl_->mu);
    if (!impl_->lockstep || impl_->unposted == 0) return;
    // Each transfer ends within its own timeouts; the slack covers the hand-over.
    const double bound = double(impl_->unposted) * (impl_->connectTimeout + impl_->totalTimeout + 1);
    // The wait gives up the lock, so the worker can go on counting down. Two transfers at the
    // default timeouts allow 2 * (10 + 30 + 1) = 82 s. A worker that has ended or a shutdown also
    // ends the wait.
    const bool done = impl_->settled.wait_for(lock, std::chrono::duration<double>(bound), [&] {
        return impl_->unposted == 0 || !impl_->workerAlive || impl_->stopping;
    });
    lock.unlock();
    if (!done) VE_LOG("HTTP: transfers still in flight after %.1f s; the frame goes on without them", bound);
}

void HttpClient::shutdown() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        impl_->stopping = true;
        impl_->cancel = true;
        impl_->queue.clear();
        // Moved out so that the join happens without the lock, which the worker needs to finish.
        worker = std::move(impl_->worker);
        // Thread-safe; ends the worker's wait in curl_multi_poll now.
        if (impl_->multi) curl_multi_wakeup(impl_->multi);
    }
    impl_->cv.notify_all();
    impl_->settled.notify_all();
    if (worker.joinable()) worker.join();

    std::vector<HttpRequest*> dropped;
    bool onFrameLoop;
    {
        std::lock_guard<std::mutex> lock(impl_->mu);
        // Covers queued and interrupted requests as well as those whose result is posted but not
        // yet delivered.
        for (auto& [id, req] : impl_->outstanding) dropped.push_back(req);
        impl_->outstanding.clear();
        impl_->unposted = 0;
        impl_->stopping = false;
        impl_->cancel = false;
        onFrameLoop = impl_->frameLoop == std::thread::id() || impl_->frameLoop == std::this_thread::get_id();
    }
    if (dropped.empty()) return;
    // Captures the list by value, because the posted form runs after this function has returned.
    // It runs outside the lock, as releasing a target may run code that calls the client.
    auto releaseAll = [dropped] {
        for (HttpRequest* r : dropped) {
            r->clearResponseCallback();
            r->release();
        }
    };
    if (onFrameLoop) releaseAll();
    else Director::getInstance()->post(releaseAll);
}

std::vector<std::string> HttpClient::sentUrls() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->sent.items();
}
std::vector<std::string> HttpClient::sentUrlsSince(uint64_t& next) const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->sent.since(next);
}
void HttpClient::clearSentUrls() {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->sent.clear();
}
std::size_t HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // Can stay above zero after awaitInFlight(), which waits for results to be posted, not
    // handled.
    return impl_->outstanding.size();
}

}  // namespace ve
