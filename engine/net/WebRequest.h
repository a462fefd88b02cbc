#pragma once
// Asynchronous GET requests for text, bytes, pictures and content bundles. Transfers run on one
// worker thread (libcurl multi) on the desktop and through the browser's fetch on the web; results are handed to the main thread through a MainThreadQueue,
// and a request reads as done only from the RunPending that delivered it.
#include "engine/net/BundleCache.h"
#include "engine/net/ContentBundle.h"
#include "engine/io/Image.h"
#include "engine/net/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class WebRequestKind { Text, Bytes, Texture, Bundle };

// The longest answer each kind of request takes, counted after decompression. A longer one (by
// its Content-Length, or while it arrives) ends the request with an error, and nothing more of it
// is kept.
constexpr std::size_t MAX_TEXT_BODY_BYTES = 1u << 20;
constexpr std::size_t MAX_PICTURE_BODY_BYTES = 16u << 20;  // textures, and bytes (pictures kept as files)
constexpr std::size_t MAX_BUNDLE_BODY_BYTES = 256u << 20;
std::size_t MaxBodyBytes(WebRequestKind kind);

enum class WebResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, unreachable, timed out, cut short, missing file
    ProtocolError,        // the server answered with a status outside 2xx
    DataProcessingError,  // the answer arrived but is not a picture / bundle
};

std::string_view ToString(WebResult result);

// What a request brings back: the transfer fills it in, and the request holds it once delivered.
struct WebResponse {
    WebResult result = WebResult::InProgress;
    std::string error;  // empty on success
    long status = 0;    // HTTP status; 0 for files and failed connections
    std::vector<std::byte> body;  // empty for bundles: the bundle holds them
    std::optional<PixelImage> picture;
    std::shared_ptr<ContentBundle> bundle;
    bool fromCache = false;
};

class WebRequest {
public:
    const std::string& url() const { return address; }
    WebRequestKind kind() const { return requestKind; }
    bool isDone() const { return done; }
    WebResult result() const { return response.result; }
    bool succeeded() const { return response.result == WebResult::Success; }
    const std::string& error() const { return response.error; }
    long responseCode() const { return response.status; }
    std::string_view text() const { return {reinterpret_cast<const char*>(response.body.data()), response.body.size()}; }
    const std::vector<std::byte>& data() const { return response.body; }
    const PixelImage* texture() const { return response.picture ? &*response.picture : nullptr; }
    const std::shared_ptr<ContentBundle>& bundle() const { return response.bundle; }
    bool servedFromCache() const { return response.fromCache; }

    // Runs on the main thread when the request is delivered (at once if it already was).
    void OnDone(std::function<void(WebRequest&)> callback);
    // Stops the transfer; the request is delivered as a connection error "aborted".
    void Abort() { abortRequested = true; }

private:
    friend class WebClient;
    std::string address;
    WebRequestKind requestKind = WebRequestKind::Text;
    std::atomic<bool> abortRequested{false};

    bool done = false;
    WebResponse response;
    std::vector<std::function<void(WebRequest&)>> callbacks;
};

struct WebClientOptions {
    bool offline = false;            // network requests fail at once; file:// still works
    double timeoutSeconds = 30.0;    // whole transfer, unless a request gives its own
    double connectTimeoutSeconds = 10.0;
};

struct WebRequestOptions {
    double timeoutSeconds = 0;  // 0: the client's
};

class WebClient {
public:
    explicit WebClient(WebClientOptions options = {}, MainThreadQueue& mainThread = MainThreadQueue::Default());
    ~WebClient();  // aborts what is running; nothing more is delivered
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    std::shared_ptr<WebRequest> GetText(std::string url, WebRequestOptions options = {});
    std::shared_ptr<WebRequest> GetBytes(std::string url, WebRequestOptions options = {});
    std::shared_ptr<WebRequest> GetTexture(std::string url, WebRequestOptions options = {});
    std::shared_ptr<WebRequest> GetBundle(std::string url, WebRequestOptions options = {});
    // Served from `cache` when it holds this address at this version; otherwise downloaded and, when
    // it opens as a bundle, stored there. A damaged entry is dropped and the bundle downloaded again.
    // The request keeps a copy of `cache`, which may go before the request ends.
    std::shared_ptr<WebRequest> GetBundle(std::string url, std::uint32_t version, BundleCache& cache, WebRequestOptions options = {});

    void SetOffline(bool offline);

private:
    struct Job;
    struct Transfer;

    WebClientOptions options;
    MainThreadQueue& mainThread;
    std::atomic<bool> offline;

    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> submitted;
    bool stopping = false;
    void* multi = nullptr;  // CURLM, used only by the worker after construction
    std::thread worker;
    std::vector<std::unique_ptr<Transfer>> inFlight;  // the browser's fetches (web/WebTransfer.cpp)

    std::shared_ptr<WebRequest> Submit(std::string url, WebRequestKind kind, WebRequestOptions options,
                                       const BundleCache* cache, std::uint32_t version);
    void Enqueue(std::unique_ptr<Job> job);  // hands a job to the transport
    bool StartWithoutNetwork(Job& job);
    void Completed(Transfer& transfer);  // the browser's fetch ended
    static std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* job);
    void Loop();
    void Start(std::unique_ptr<Job> job, std::vector<std::unique_ptr<Transfer>>& running);
    void Finish(Job& job);
    void Deliver(Job& job);
};

}  // namespace engine
