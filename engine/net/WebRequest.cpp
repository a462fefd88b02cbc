#include "engine/net/WebRequest.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/net/WebJob.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

void WebRequest::OnDone(std::function<void(WebRequest&)> callback) {
    if (done) callback(*this);
    else callbacks.push_back(std::move(callback));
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

namespace {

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
    Enqueue(std::move(job));
    return request;
}

// Files, cached bundles, addresses that are not fetched and the offline setting, before any
// transfer; true when `job` was delivered here.
bool WebClient::StartWithoutNetwork(Job& job) {
    if (StartsWith(job.url, "file://")) {
        std::string problem;
        if (auto bytes = ReadBinaryFile(FilePath(job.url), MaxBodyBytes(job.kind), &problem)) {
            job.body = std::move(*bytes);
            Finish(job);
        } else {
            job.Fail(WebResult::ConnectionError, "Cannot read file: " + problem);
        }
        Deliver(job);
        return true;
    }
    if (job.cache) {
        std::string problem;
        if (auto cached = job.cache->Read(job.url, job.version, &problem)) {
            job.body = std::move(*cached);
            job.fromCache = true;
            Finish(job);
            if (job.result == WebResult::Success) {
                Deliver(job);
                return true;
            }
            problem = job.error;
            job.cache->Drop(job.url);
            job.result = WebResult::Success;
            job.error.clear();
            job.body.clear();
            job.fromCache = false;
        }
        if (!problem.empty())
            LogWarning("bundle cache: entry for {} (version {}) dropped, {}; downloading again", job.url, job.version, problem);
    }
    if (!StartsWith(job.url, "http://") && !StartsWith(job.url, "https://")) {
        job.Fail(WebResult::ConnectionError, fmt::format("Unsupported address \"{}\": only http, https and file addresses are fetched", job.url));
        Deliver(job);
        return true;
    }
    if (offline) {
        job.Fail(WebResult::ConnectionError, "Cannot connect to destination host: the network is off in the settings");
        Deliver(job);
        return true;
    }
    return false;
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
