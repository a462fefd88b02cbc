#pragma once
// Opens https web pages and store links with the system opener. The address is the opener's one
// argument; addresses of any other kind are refused and logged.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Longer links (a store page is under 100 bytes, a web page a few hundred) are refused unread.
constexpr std::size_t MAX_LINK_BYTES = 2048;
// How much of a refused scheme a reason quotes.
constexpr std::size_t MAX_SCHEME_BYTES = 32;

class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open");

    // True when the opener was started; false (and logged) when refused or it cannot start.
    bool Open(std::string_view url) const;

    // https, market and fb (the social-network app) links, without spaces or control characters.
    static bool IsAllowed(std::string_view url, std::string* reason = nullptr);

private:
    std::string program;
};

}  // namespace engine
