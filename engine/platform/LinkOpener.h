#pragma once
// Opens https web pages and store links with the system opener. The address is the opener's one
// argument; addresses of any other kind are refused and logged.
#include <string>
#include <string_view>

namespace engine {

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
