// Text from outside the game reaches the log quoted, printable and short, whatever it holds.
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(Quoted, OutsideTextCannotForgeOrFloodALogLine) {
    struct Case { std::string what, text, logged; };
    // Bytes outside printable ASCII become \xHH one by one, so é in UTF-8 gives two escapes. Quote
    // and backslash are escaped as well, or the text could seem to end early or imitate an escape.
    // The NUL case passes its length of 3, since the literal alone would stop at the NUL.
    const Case cases[] = {
        {"plain", "market://search?q=pub:Other", "\"market://search?q=pub:Other\""},
        {"empty", "", "\"\""},
        {"a forged line", "evil\n[2027-01-04 12:00:00] [error] the game was paid for", "\"evil\\x0A[2027-01-04 12:00:00] [error] the game was paid for\""},
        {"carriage return and tab", "a\rb\tc", "\"a\\x0Db\\x09c\""},
        {"terminal escape", "\x1b[2Jcleared", "\"\\x1B[2Jcleared\""},
        {"closing quote and backslash", "x\" y\\", "\"x\\x22 y\\x5C\""},
        {"a NUL inside", std::string("a\0b", 3), "\"a\\x00b\""},
        {"bytes of another script", "caf\xC3\xA9", "\"caf\\xC3\\xA9\""},
        {"DEL", "\x7F", "\"\\x7F\""},
        {"exactly the limit", std::string(MAX_LOGGED_OUTSIDE_BYTES, 'a'), "\"" + std::string(MAX_LOGGED_OUTSIDE_BYTES, 'a') + "\""},
        {"one past the limit", std::string(MAX_LOGGED_OUTSIDE_BYTES + 1, 'a'),
         "\"" + std::string(MAX_LOGGED_OUTSIDE_BYTES, 'a') + "\"… (121 bytes in all)"},
        {"a megabyte of scheme", std::string(1u << 20, 'j'), "\"" + std::string(MAX_LOGGED_OUTSIDE_BYTES, 'j') + "\"… (1048576 bytes in all)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.logged) << c.what;
    // The limit can be set by the caller; the total still gives the full length of 6, not the 3
    // bytes kept.
    EXPECT_EQ(Quoted("abcdef", 3), "\"abc\"… (6 bytes in all)");
}

TEST(Quoted, ALoggedLineWithOutsideTextStaysOneLine) {
    LogCapture log;
    LogError("refused: {}", Quoted("x\ny\r\nz" + std::string(5000, 'q')));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    // Of 5006 bytes, 120 are kept. With 9 more for three escaped breaks, 2 quotes, 9 for the
    // prefix and 23 for the tail, that makes at most 163.
    EXPECT_LT(line.size(), 200u);
}
