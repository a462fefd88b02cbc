#pragma once
// The few C++20 library pieces the browser toolchain's older libc++ lacks, in one place. With a
// library that has them these are the standard ones.
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The experimental header has the same types; the compiler finds its traits there by itself.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace engine::compat {

template <typename To, typename From> To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> && std::is_trivially_copyable_v<To>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}

// std::from_chars for a double: plain decimal or exponent form, no leading space or '+'.
inline std::from_chars_result FromChars(const char* first, const char* last, double& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // strtod would skip spaces and take '+', hex and a locale's comma; the checks keep the meaning.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    if (text.find_first_of("xX,") != std::string::npos) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    out = value;
    return {first + (end - text.c_str()), std::errc()};
#else
    return std::from_chars(first, last, out);
#endif
}

// A file's write time on the system clock.
inline std::chrono::system_clock::time_point ToSystemTime(std::filesystem::file_time_type written) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // libc++'s file clock counts from the same epoch as the system clock.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(written.time_since_epoch()));
#else
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written));
#endif
}

}  // namespace engine::compat
