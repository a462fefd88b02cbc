#pragma once
// What a request carries while it is fetched; shared by WebRequest.cpp and the transports
// (WebTransfer.cpp with libcurl on the desktop, web/WebTransfer.cpp with the browser's fetch).
#include "engine/net/WebRequest.h"

#include <optional>
#include <fmt/format.h>

namespace engine {

std::string_view KindName(WebRequestKind kind);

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

}  // namespace engine
