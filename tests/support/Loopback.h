#pragma once
// TCP on 127.0.0.0/8 for the tests and benchmarks that talk to real servers: a free port, whether a
// port accepts, and a connection from a chosen loopback address (servers count connections per
// address, so 127.0.0.2 can stand for another client). Header only: benchmarks use it too.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>

namespace engine::testing {

inline sockaddr_in LoopbackAddress(int port, const char* address = "127.0.0.1") {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address, &a.sin_addr);
    return a;
}

// A port of 127.0.0.1 that nothing listened on a moment ago.
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A socket connected to `port` of 127.0.0.1 from `from`, reads waiting at most 5 s; -1 when it
// cannot connect.
inline int ConnectLoopback(int port, const char* from = "127.0.0.1") {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in local = LoopbackAddress(0, from), remote = LoopbackAddress(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    timeval wait{5, 0};  // no test waits for ever on a server that stays silent
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return fd;
}

inline bool Accepts(int port) {
    const int fd = ConnectLoopback(port);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace engine::testing
