#pragma once
// A collect endpoint on 127.0.0.1 for the analytics tests: answers /collect after delayMs
// (with "hit ok" or bodyBytes of numbered lines), 404 elsewhere, and keeps every target asked for.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CollectServer {
public:
    CollectServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            {
                std::lock_guard<std::mutex> lock(mu_);
                targets_.push_back(req.target);
            }
            if (req.path != "/collect") {
                res.status = 404;
                res.set_content("not here", "text/plain");
                return;
            }
            res.status = 200;
            const std::size_t n = bodyBytes.load();
            if (n == 0) {
                res.set_content("hit ok", "text/plain");
                return;
            }
            // A long answer of numbered lines, so a prefix shows where it was cut.
            std::string body;
            for (int i = 0; body.size() < n; ++i) body += "line " + std::to_string(i) + "\n";
            body.resize(n);
            res.set_content(body, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CollectServer() {
        server_.stop();
        thread_.join();
    }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> targets() {
        std::lock_guard<std::mutex> lock(mu_);
        return targets_;
    }
    std::atomic<int> delayMs{0};
    std::atomic<std::size_t> bodyBytes{0};  // 0: "hit ok"

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mu_;
    std::vector<std::string> targets_;
};
