#pragma once
// What a request carries while it is fetched; shared by WebRequest.cpp and the transports
// (WebTransfer.cpp with libcurl on the desktop, web/WebTransfer.cpp with the browser's fetch).
#include "engine/net/WebRequest.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <fmt/format.h>

namespace engine {

std::string_view KindName(WebRequestKind kind);

// A job is the response it builds (a success until something fails on the way), handed to its
// request when it ends, and what the transfer needs to build it.
struct WebClient::Job : WebResponse {
    Job() { result = WebResult::Success; }

    std::shared_ptr<WebRequest> request;
    std::string url;
    WebRequestKind kind = WebRequestKind::Text;
    double timeoutSeconds = 0;
    // A copy: the caller's cache may be gone while the transfer still reads or stores the entry.
    std::optional<BundleCache> cache;
    std::uint32_t version = 0;

    bool bodyTooLong = false;

    // A downloaded bundle's body goes to a hidden temporary file in `downloadFolder` as it arrives,
    // so memory stays flat however long it is; it is renamed into the cache once it opens as a
    // bundle, and removed otherwise. Other bodies, and bundles fetched by the browser, stay in `body`.
    std::filesystem::path downloadFolder;
    std::filesystem::path bodyFile;
    std::FILE* bodyStream = nullptr;
    std::uint64_t bodyBytes = 0;
    std::uint64_t bodyChecksum = Fnv1a64({});
    std::string bodyWriteError;

    // Starts the body's file; false (the job failed) when it cannot be created.
    bool OpenBodyFile();
    // Adds what arrived to the body (file or memory); false when it goes over the kind's limit or
    // cannot be written, and nothing more is to come.
    bool AppendBody(const std::byte* bytes, std::size_t count);
    // Flushes the body's file to disk and closes it; false (with bodyWriteError) when that fails.
    bool CloseBodyFile();
    // Closes and removes the body's file unless something took it.
    void RemoveBodyFile();

    std::string TooLongMessage() const {
        return fmt::format("The answer is longer than the {} bytes allowed for {}", MaxBodyBytes(kind), KindName(kind));
    }

    void Fail(WebResult why, std::string text) {
        result = why;
        error = std::move(text);
    }
};

}  // namespace engine
