#include "engine/net/WebRequest.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace engine {

std::string_view ToString(WebResult result) {
    switch (result) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

std::size_t MaxBodyBytes(WebRequestKind kind) {
    switch (kind) {
    case WebRequestKind::Text: return MAX_TEXT_BODY_BYTES;
    case WebRequestKind::Bytes:
    case WebRequestKind::Texture: return MAX_PICTURE_BODY_BYTES;
    case WebRequestKind::Bundle: return MAX_BUNDLE_BODY_BYTES;
    }
    return MAX_TEXT_BODY_BYTES;
}

std::string_view KindName(WebRequestKind kind) {
    switch (kind) {
    case WebRequestKind::Text: return "text";
    case WebRequestKind::Bytes: return "bytes";
    case WebRequestKind::Texture: return "a picture";
    case WebRequestKind::Bundle: return "a bundle";
    }
    return "?";
}

void WebRequest::OnDone(std::function<void(WebRequest&)> callback) {
    if (done) callback(*this);
    else callbacks.push_back(std::move(callback));
}

struct WebClient::Job {
    std::shared_ptr<WebRequest> request;
    std::string url;
    WebRequestKind kind = WebRequestKind::Text;
    double timeoutSeconds = 0;
    // A copy: the caller's cache may be gone while the transfer still reads or stores the entry.
    std::optional<BundleCache> cache;
    std::uint32_t version = 0;

    WebResult result = WebResult::Success;
    std::string error;
    long status = 0;
    std::vector<std::byte> body;
    std::optional<PixelImage> picture;
    std::shared_ptr<ContentBundle> bundle;
    bool fromCache = false;
    bool bodyTooLong = false;

    std::string TooLongMessage() const {
        return fmt::format("The answer is longer than the {} bytes allowed for {}", MaxBodyBytes(kind), KindName(kind));
    }

    void Fail(WebResult why, std::string text) {
        result = why;
        error = std::move(text);
    }
};

struct WebClient::Transfer {
    std::unique_ptr<Job> job;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::once_flag curlInit;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// "file://" followed by a local path, taken as written ("file:///tmp/a b.png" is "/tmp/a b.png").
std::string FilePath(std::string_view url) {
    std::string_view path = url.substr(7);
    if (StartsWith(path, "localhost/")) path.remove_prefix(9);
    return std::string(path);
}

}  // namespace

std::size_t WebClient::AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    std::vector<std::byte>& body = job->body;
    const std::size_t limit = MaxBodyBytes(job->kind), more = size * count;
    if (more > limit - body.size()) {
        // Returning less than given ends the transfer; what arrived so far is let go at once.
        job->bodyTooLong = true;
        std::vector<std::byte>().swap(body);
        return 0;
    }
    // Small answers grow as usual; past 1 MB the buffer is reserved at the limit once, so a long
    // answer is never copied and only the pages written to are resident.
    if (body.size() + more > body.capacity()) {
        const std::size_t doubled = std::max(body.size() + more, body.capacity() * 2);
        body.reserve(doubled <= (1u << 20) ? doubled : limit);
    }
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    body.insert(body.end(), bytes, bytes + more);
    return more;
}

WebClient::WebClient(WebClientOptions options, MainThreadQueue& mainThread)
    : options(options), mainThread(mainThread), offline(options.offline) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    worker = std::thread([this] { Loop(); });
}

WebClient::~WebClient() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi));
    worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void WebClient::SetOffline(bool value) { offline = value; }

std::shared_ptr<WebRequest> WebClient::GetText(std::string url, WebRequestOptions o) { return Submit(std::move(url), WebRequestKind::Text, o, nullptr, 0); }
std::shared_ptr<WebRequest> WebClient::GetBytes(std::string url, WebRequestOptions o) { return Submit(std::move(url), WebRequestKind::Bytes, o, nullptr, 0); }
std::shared_ptr<WebRequest> WebClient::GetTexture(std::string url, WebRequestOptions o) { return Submit(std::move(url), WebRequestKind::Texture, o, nullptr, 0); }
std::shared_ptr<WebRequest> WebClient::GetBundle(std::string url, WebRequestOptions o) { return Submit(std::move(url), WebRequestKind::Bundle, o, nullptr, 0); }
std::shared_ptr<WebRequest> WebClient::GetBundle(std::string url, std::uint32_t version, BundleCache& cache, WebRequestOptions o) {
    return Submit(std::move(url), WebRequestKind::Bundle, o, &cache, version);
}

std::shared_ptr<WebRequest> WebClient::Submit(std::string url, WebRequestKind kind, WebRequestOptions requestOptions,
                                              const BundleCache* cache, std::uint32_t version) {
    auto request = std::make_shared<WebRequest>();
    request->address = url;
    request->requestKind = kind;
    auto job = std::make_unique<Job>();
    job->request = request;
    job->url = std::move(url);
    job->kind = kind;
    job->timeoutSeconds = requestOptions.timeoutSeconds > 0 ? requestOptions.timeoutSeconds : options.timeoutSeconds;
    if (cache) job->cache = *cache;
    job->version = version;
    {
        std::lock_guard lock(mutex);
        submitted.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi));
    return request;
}

void WebClient::Loop() {
    auto* m = static_cast<CURLM*>(multi);
    std::vector<std::unique_ptr<Transfer>> running;
    const auto stopTransfer = [&](std::size_t i) {
        curl_multi_remove_handle(m, running[i]->easy);
        curl_easy_cleanup(running[i]->easy);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    };
    for (;;) {
        std::vector<std::unique_ptr<Job>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            fresh.swap(submitted);
        }
        for (auto& job : fresh) Start(std::move(job), running);

        for (std::size_t i = running.size(); i-- > 0;) {
            if (!running[i]->job->request->abortRequested) continue;
            std::unique_ptr<Job> job = std::move(running[i]->job);
            stopTransfer(i);
            job->Fail(WebResult::ConnectionError, "Request aborted");
            Deliver(*job);
        }

        int stillRunning = 0;
        curl_multi_perform(m, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = std::find_if(running.begin(), running.end(), [&](const auto& t) { return t->easy == message->easy_handle; });
            if (found == running.end()) continue;
            Transfer& transfer = **found;
            Job& job = *transfer.job;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &job.status);
            if (job.bodyTooLong || message->data.result == CURLE_FILESIZE_EXCEEDED) {
                job.body.clear();
                job.Fail(WebResult::DataProcessingError, job.TooLongMessage());
            } else if (message->data.result != CURLE_OK) {
                job.Fail(WebResult::ConnectionError,
                         transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(message->data.result));
            } else if (job.status < 200 || job.status > 299) {
                job.Fail(WebResult::ProtocolError, fmt::format("HTTP error {}", job.status));
            }
            std::unique_ptr<Job> finished = std::move(transfer.job);
            stopTransfer(static_cast<std::size_t>(found - running.begin()));
            if (finished->result == WebResult::Success) Finish(*finished);
            Deliver(*finished);
        }
        // Short waits while transfers run, so an abort is noticed promptly.
        curl_multi_poll(m, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    for (std::size_t i = running.size(); i-- > 0;) stopTransfer(i);
}

void WebClient::Start(std::unique_ptr<Job> job, std::vector<std::unique_ptr<Transfer>>& running) {
    if (StartsWith(job->url, "file://")) {
        std::string problem;
        if (auto bytes = ReadBinaryFile(FilePath(job->url), MaxBodyBytes(job->kind), &problem)) {
            job->body = std::move(*bytes);
            Finish(*job);
        } else {
            job->Fail(WebResult::ConnectionError, "Cannot read file: " + problem);
        }
        Deliver(*job);
        return;
    }
    if (job->cache) {
        std::string problem;
        if (auto cached = job->cache->Read(job->url, job->version, &problem)) {
            job->body = std::move(*cached);
            job->fromCache = true;
            Finish(*job);
            if (job->result == WebResult::Success) {
                Deliver(*job);
                return;
            }
            problem = job->error;
            job->cache->Drop(job->url);
            job->result = WebResult::Success;
            job->error.clear();
            job->body.clear();
            job->fromCache = false;
        }
        if (!problem.empty())
            LogWarning("bundle cache: entry for {} (version {}) dropped, {}; downloading again", job->url, job->version, problem);
    }
    if (!StartsWith(job->url, "http://") && !StartsWith(job->url, "https://")) {
        job->Fail(WebResult::ConnectionError, fmt::format("Unsupported address \"{}\": only http, https and file addresses are fetched", job->url));
        Deliver(*job);
        return;
    }
    if (offline) {
        job->Fail(WebResult::ConnectionError, "Cannot connect to destination host: the network is off in the settings");
        Deliver(*job);
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Nivetta/0.1");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job->timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(job->timeoutSeconds, options.connectTimeoutSeconds) * 1000));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    // An announced Content-Length over the limit ends the request before any of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBodyBytes(job->kind)));
    transfer->job = std::move(job);
    curl_multi_add_handle(static_cast<CURLM*>(multi), easy);
    running.push_back(std::move(transfer));
}

// Turns a received body into what the request asked for; runs on the worker.
void WebClient::Finish(Job& job) {
    if (job.kind == WebRequestKind::Texture) {
        std::string problem;
        job.picture = DecodePng(job.body, &problem);
        if (!job.picture) job.Fail(WebResult::DataProcessingError, "Failed to decode the picture: " + problem);
    } else if (job.kind == WebRequestKind::Bundle) {
        // The bytes move into the bundle (a background bundle is tens of MB; a copy was measurable).
        ContentBundle::OpenResult opened = ContentBundle::OpenFromMemory(std::move(job.body));
        job.body.clear();
        if (!opened.bundle) {
            job.Fail(WebResult::DataProcessingError, opened.error);
            return;
        }
        job.bundle = std::move(opened.bundle);
        if (job.cache && !job.fromCache) {
            std::string error;
            if (!job.cache->Store(job.url, job.version, job.bundle->Data(), &error))
                LogWarning("bundle cache: {} could not be stored: {}", job.url, error);
        }
    }
}

void WebClient::Deliver(Job& job) {
    auto outcome = std::make_shared<Job>(std::move(job));
    mainThread.Post([outcome] {
        WebRequest& request = *outcome->request;
        request.outcome = outcome->result;
        request.errorText = std::move(outcome->error);
        request.status = outcome->status;
        request.body = std::move(outcome->body);
        request.picture = std::move(outcome->picture);
        request.contentBundle = std::move(outcome->bundle);
        request.fromCache = outcome->fromCache;
        request.done = true;
        auto callbacks = std::move(request.callbacks);
        for (auto& callback : callbacks) callback(request);
    });
}

}  // namespace engine
