/*
 * Checks an address against a short list of schemes and, if it passes, starts the opener program
 * with it. Open runs the check first on every call, so no refused address reaches the program, and
 * one reason string carries the cause of either failure into the log. IsAllowed uses no object
 * state and can be called alone.
 */
#include "engine/platform/LinkOpener.h"

#include "engine/io/Log.h"
#include "engine/platform/Spawn.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

LinkOpener::LinkOpener(std::string program) : program(std::move(program)) {}

bool LinkOpener::IsAllowed(std::string_view url, std::string* reason) {
    const auto refuse = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (url.size() > MAX_LINK_BYTES) return refuse(fmt::format("it is {} bytes, more than the {} of a link", url.size(), MAX_LINK_BYTES));
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return refuse("it has no scheme");
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    // Web pages only over https, store pages and the social-network app's pages; nothing that runs
    // or reads on the device.
    constexpr std::array<std::string_view, 3> allowed{"https", "market", "fb"};
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end())
        return refuse("the scheme " + Quoted(scheme, MAX_SCHEME_BYTES) + " is not opened");
    // colon is a valid index, so substr starts at the end at the latest and cannot throw: "https:"
    // yields an empty piece and is refused here, while "market:" is left to the next check.
    if ((scheme == "https" || scheme == "fb") && url.substr(colon + 1, 2) != "//")
        return refuse("a web address needs \"//\" after the scheme");
    if (url.size() == colon + 1) return refuse("nothing follows the scheme");
    // The opener passes the address on to other programs; only what an encoded address contains goes.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        return refuse("it contains spaces or control characters");
    return true;
}

bool LinkOpener::Open(std::string_view url) const {
    std::string reason;
    if (!IsAllowed(url, &reason)) {
        LogError("link not opened: {} ({})", Quoted(url), reason);
        return false;
    }
    if (!SpawnDetached(program, {std::string(url)}, &reason)) {
        LogError("link not opened: {} ({} could not start: {})", url, program, reason);
        return false;
    }
    Log("opened link {}", url);
    return true;
}

}  // namespace engine
