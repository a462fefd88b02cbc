#pragma once
// A real HTTP server on 127.0.0.1 (free port) for the network tests, plus helpers to wait for
// deliveries on a test's own main-thread queue.
#include "engine/io/Image.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/WebRequest.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

class TestServer {
public:
    TestServer() {
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, nails", "text/plain"); });
        server.Get("/404", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server.Get("/500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            WaitUntilStopped(std::chrono::milliseconds(300));
            res.set_content("late but here", "text/plain");
        });
        server.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            WaitUntilStopped(std::chrono::seconds(20));
            res.set_content("too late", "text/plain");
        });
        server.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;  // closes the connection with 990 bytes missing
            });
        });
        // An answer that never ends: chunks of zeros until the client hangs up or the server stops.
        server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 << 10, '\0');
                return !Stopped() && sink.write(chunk.data(), chunk.size());
            });
        });
        // An answer that announces 10 GB and would send them.
        server.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(std::size_t{10} << 30, "application/octet-stream", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 << 10, '\0');
                return !Stopped() && sink.write(chunk.data(), chunk.size());
            });
        });
        // A served file that takes 300 ms to start (or until the server stops).
        server.Get(R"(/late/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            WaitUntilStopped(std::chrono::milliseconds(300));
            std::lock_guard lock(mutex);
            auto found = files.find(std::string(req.matches[1]));
            if (found == files.end()) res.status = 404;
            else res.set_content(found->second, "application/octet-stream");
        });
        server.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            const std::string name = req.matches[1];
            ++hits[name];
            auto found = files.find(name);
            if (found == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(found->second, "application/octet-stream");
        });
        // A served file sent in pieces from the stored copy, so a large one is not copied again here.
        server.Get(R"(/stream/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            std::lock_guard lock(mutex);
            auto found = files.find(name);
            if (found == files.end()) {
                res.status = 404;
                return;
            }
            const std::string* bytes = &found->second;  // map entries stay put; Serve replaces none meanwhile
            res.set_content_provider(bytes->size(), "application/octet-stream", [bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                return sink.write(bytes->data() + offset, std::min<std::size_t>(length, 64 << 10));
            });
        });
        server.set_keep_alive_max_count(1);  // one request per connection, so Stop never waits on an idle one
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() { Stop(); }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopped = true;
        }
        release.notify_all();
        server.stop();
        if (thread.joinable()) thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    void Serve(const std::string& name, std::string bytes) {
        std::lock_guard lock(mutex);
        files[name] = std::move(bytes);
    }
    template <typename Bytes>
    void Serve(const std::string& name, const Bytes& bytes) {
        Serve(name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    int Hits(const std::string& name) {
        std::lock_guard lock(mutex);
        return hits[name];
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable release;
    bool stopped = false;
    std::map<std::string, std::string> files;
    std::map<std::string, int> hits;

    bool Stopped() {
        std::lock_guard lock(mutex);
        return stopped;
    }
    void WaitUntilStopped(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        release.wait_for(lock, limit, [&] { return stopped; });
    }
};

// Runs the queue until `done` holds; false if it did not within the limit.
template <typename Done>
bool RunUntil(MainThreadQueue& queue, Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        queue.RunPending();
        if (done()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        queue.WaitForWork(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
    }
}

inline bool Wait(MainThreadQueue& queue, const std::shared_ptr<WebRequest>& request) {
    return RunUntil(queue, [&] { return request->isDone(); });
}

// A small picture with a distinct colour per corner, to check orientation.
inline PixelImage CornerImage(int width = 4, int height = 3) {
    PixelImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
    auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::uint8_t* p = image.Pixel(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    set(0, 0, 255, 0, 0);                   // bottom left: red
    set(width - 1, height - 1, 0, 0, 255);  // top right: blue
    return image;
}

}  // namespace engine::testing
