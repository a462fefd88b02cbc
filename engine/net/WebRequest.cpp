/*
 * Turns an address into a request that is answered later on the main thread. Submit pairs the
 * request the caller keeps with a job that carries the working state. A job is either answered
 * from a file, the bundle cache or an error without any transfer, or its body is gathered piece by
 * piece, on disk for a downloaded bundle and otherwise in memory. Finish turns the body into a
 * picture or an opened bundle, and Deliver posts the result, so the request's fields change only
 * in the main thread's queue.
 */
#include "engine/net/WebRequest.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/net/WebJob.h"

#include <fmt/format.h>

#include <unistd.h>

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

// Plain bytes share the picture limit. A value outside the enum falls through to the text limit.
std::size_t MaxBodyBytes(WebRequestKind kind) {
    switch (kind) {
    case WebRequestKind::Text: return MAX_TEXT_BODY_BYTES;
    case WebRequestKind::Bytes:
    case WebRequestKind::Texture: return MAX_PICTURE_BODY_BYTES;
    case WebRequestKind::Bundle: return MAX_BUNDLE_BODY_BYTES;
    }
    return MAX_TEXT_BODY_BYTES;
}

// On a finished request the callback runs inside this call; otherwise it waits for Deliver. There
// is no lock, and Deliver's posted work touches the same fields on the main thread, so call this
// from there.
void WebRequest::OnDone(std::function<void(WebRequest&)> callback) {
    if (done) callback(*this);
    else callbacks.push_back(std::move(callback));
}

// Worded to follow "allowed for" in TooLongMessage.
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
    // Removes the 9 letters of "localhost" and keeps the slash, so "localhost/tmp/a.png" becomes
    // "/tmp/a.png".
    if (StartsWith(path, "localhost/")) path.remove_prefix(9);
    return std::string(path);
}

}  // namespace

bool WebClient::Job::OpenBodyFile() {
    // The error code is not looked at: if the folder cannot be made, fopen fails next and reports
    // it.
    std::error_code ec;
    std::filesystem::create_directories(downloadFolder, ec);
    bodyFile = TemporaryPathBeside(downloadFolder / "download");
    bodyStream = std::fopen(bodyFile.c_str(), "wb");
    if (bodyStream) return true;
    Fail(WebResult::ConnectionError, fmt::format("Cannot keep the download in {}: {}", downloadFolder.string(), std::strerror(errno)));
    // A non-empty bodyFile means there is a body on disk, both to Finish and to RemoveBodyFile.
    bodyFile.clear();
    return false;
}

bool WebClient::Job::AppendBody(const std::byte* bytes, std::size_t count) {
    const std::size_t limit = MaxBodyBytes(kind);
    if (bodyStream) {
        // Compared by subtraction so that a huge `count` cannot overflow a sum; bodyBytes never
        // passes the limit, so the difference cannot wrap. With a limit of 100 and 90 held, 10
        // more fit and 11 do not. The file stays open on failure, and RemoveBodyFile clears it
        // away.
        if (count > limit - bodyBytes) {
            bodyTooLong = true;
            return false;
        }
        if (std::fwrite(bytes, 1, count, bodyStream) != count) {
            bodyWriteError = std::strerror(errno);
            return false;
        }
        // Each piece starts from the checksum so far, which gives the same value as one pass over
        // the whole body. StoreFile can then be handed it without reading the file back.
        bodyChecksum = Fnv1a64(std::span(bytes, count), bodyChecksum);
        bodyBytes += count;
        return true;
    }
    if (count > limit - body.size()) {
        // What arrived so far is let go at once.
        bodyTooLong = true;
        // Swapping with an empty vector frees the memory, where clear would keep the capacity.
        std::vector<std::byte>().swap(body);
        return false;
    }
    // Small answers grow as usual; past 1 MB the buffer is reserved at the limit once, so a long
    // answer is never copied and only the pages written to are resident.
    if (body.size() + count > body.capacity()) {
        // With 300 KB full and 10 KB arriving, 600 KB is reserved. With 600 KB full, doubling
        // would pass 1 MB, so the limit is reserved instead, and the check above guarantees that
        // it is enough.
        const std::size_t doubled = std::max(body.size() + count, body.capacity() * 2);
        body.reserve(doubled <= (1u << 20) ? doubled : limit);
    }
    body.insert(body.end(), bytes, bytes + count);
    return true;
}

bool WebClient::Job::CloseBodyFile() {
    // A repeated call finds no stream and returns the earlier outcome, so RemoveBodyFile can close
    // again freely.
    if (!bodyStream) return bodyWriteError.empty();
    // On disk before it may be renamed into the cache, so a power cut never leaves a short bundle there.
    if ((std::fflush(bodyStream) != 0 || ::fsync(::fileno(bodyStream)) != 0) && bodyWriteError.empty()) bodyWriteError = std::strerror(errno);
    // Runs even when flushing failed, since the stream must be released either way. The first
    // error is the one kept.
    if (std::fclose(bodyStream) != 0 && bodyWriteError.empty()) bodyWriteError = std::strerror(errno);
    bodyStream = nullptr;
    return bodyWriteError.empty();
}

void WebClient::Job::RemoveBodyFile() {
    CloseBodyFile();
    // Empty when the file was never created or the cache has taken it over.
    if (bodyFile.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(bodyFile, ignored);
    bodyFile.clear();
}

// Looked at only after files and cached bundles, so those are still served while offline.
void WebClient::SetOffline(bool value) { offline = value; }

// The null cache in these calls means no lookup before the transfer and no storing after it; the
// version is then unused.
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
    // Copied before `url` is moved into the job below.
    request->address = url;
    request->requestKind = kind;
    auto job = std::make_unique<Job>();
    job->request = request;
    job->url = std::move(url);
    job->kind = kind;
    // Zero or a negative value means the client's own timeout.
    job->timeoutSeconds = requestOptions.timeoutSeconds > 0 ? requestOptions.timeoutSeconds : options.timeoutSeconds;
    if (cache) job->cache = *cache;
    job->version = version;
    // With a cache, the temporary file must lie in the cache's folder, because StoreFile renames
    // it into place rather than copying.
    if (kind == WebRequestKind::Bundle) job->downloadFolder = cache ? cache->folder() : BundleCache::DefaultFolder();
    Enqueue(std::move(job));
    return request;
}

// Files, cached bundles, addresses that are not fetched and the offline setting, before any
// transfer; true when `job` was delivered here.
bool WebClient::StartWithoutNetwork(Job& job) {
    // The order matters: files never consult the cache, and a cached bundle is found before the
    // address and offline checks can refuse it.
    if (StartsWith(job.url, "file://")) {
        std::string problem;
        if (auto bytes = ReadBinaryFile(FilePath(job.url), MaxBodyBytes(job.kind), &problem)) {
            job.body = std::move(*bytes);
            // bodyFile is empty here, so a bundle read from a file address is opened from memory.
            Finish(job);
        } else {
            job.Fail(WebResult::ConnectionError, "Cannot read file: " + problem);
        }
        Deliver(job);
        return true;
    }
    if (job.cache) {
        // Stays empty for a plain miss, which goes on to the download without a warning.
        std::string problem;
        // Opened where it lies: the archive reads its entries from the file as they are asked for.
        if (auto cached = job.cache->Verify(job.url, job.version, &problem)) {
            ContentBundle::OpenResult opened = ContentBundle::OpenFromFile(*cached);
            if (opened.bundle) {
                job.bundle = std::move(opened.bundle);
                job.fromCache = true;
                Deliver(job);
                return true;
            }
            problem = opened.error;
            // Verify removes entries that fail its own checks. This one passed them but does not
            // open as a bundle, so without the drop each later request would meet it again.
            job.cache->Drop(job.url);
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
    // Nothing was delivered, so the job still needs a transfer.
    return false;
}

// Turns a received body into what the request asked for; runs on the worker.
void WebClient::Finish(Job& job) {
    // Records a failure in the job but does not deliver it; that is left to the caller. Text and
    // plain bytes pass through untouched.
    if (job.kind == WebRequestKind::Texture) {
        std::string problem;
        // The header is read first, so an oversized picture is refused before it is decoded.
        // Whichever step fails leaves its reason in `problem` and job.picture empty, which the
        // single test below relies on.
        const std::optional<ImageSize> size = ReadPngSize(job.body, &problem);
        if (size && (size->width > MAX_DOWNLOADED_PICTURE_SIDE || size->height > MAX_DOWNLOADED_PICTURE_SIDE))
            problem = fmt::format("it is {} × {}, larger than the {} a side allowed", size->width, size->height, MAX_DOWNLOADED_PICTURE_SIDE);
        else if (size) job.picture = DecodePng(job.body, &problem);
        if (!job.picture) job.Fail(WebResult::DataProcessingError, "Failed to decode the picture: " + problem);
    } else if (job.kind == WebRequestKind::Bundle) {
        // A body in memory moves into the bundle (a background bundle is tens of MB; a copy was
        // measurable); one on disk stays there.
        const bool onDisk = !job.bodyFile.empty();
        ContentBundle::OpenResult opened = onDisk ? ContentBundle::OpenFromFile(job.bodyFile) : ContentBundle::OpenFromMemory(std::move(job.body));
        // A moved-from vector has no guaranteed content; this makes it surely empty.
        job.body.clear();
        if (!opened.bundle) {
            job.Fail(WebResult::DataProcessingError, opened.error);
            // Leaves before the cache step, so a body that does not open is never stored. bodyFile
            // is still set, which lets RemoveBodyFile delete it.
            return;
        }
        job.bundle = std::move(opened.bundle);
        if (job.cache) {
            std::string error;
            // The bundle already has the file open, and renaming it does not disturb that. In the
            // memory case the bytes now belong to the bundle, so they are read back through Data.
            const bool stored = onDisk ? job.cache->StoreFile(job.url, job.version, job.bodyFile, job.bodyBytes, job.bodyChecksum, &error)
                                       : job.cache->Store(job.url, job.version, job.bundle->Data(), &error);
            // A failed store only costs a later download: the result stays a success and the
            // bundle is still delivered.
            if (!stored) LogWarning("bundle cache: {} could not be stored: {}", job.url, error);
            else if (onDisk) job.bodyFile.clear();  // the cache's file now
        }
    }
}

void WebClient::Deliver(Job& job) {
    // The job moves into a shared pointer because std::function must be copyable and a job is too
    // costly to copy. The caller's `job` is spent afterwards.
    auto outcome = std::make_shared<Job>(std::move(job));
    mainThread.Post([outcome] {
        WebRequest& request = *outcome->request;
        request.response = std::move(static_cast<WebResponse&>(*outcome));
        // Set after the response and before the callbacks, so they see a finished request.
        request.done = true;
        // Taken out before the loop: a callback may call OnDone, which now runs its argument at
        // once and leaves the list being walked alone.
        auto callbacks = std::move(request.callbacks);
        for (auto& callback : callbacks) callback(request);
    });
}

}  // namespace engine
