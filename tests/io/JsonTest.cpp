/*
 * Checks that parsing reports bad text through an error string, and that typed reads gather their
 * problems in one list. ParseJson yields a document or nothing. A JsonField ties the document to a
 * JsonProblems list, and indexing carries both along, so a chain of lookups ends in one message
 * with the full path, such as hand.nails[1].x. The tables pair an input or a read with the message
 * it must leave.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(JsonTest, ParseNeverThrowsAndSaysWhereItFailed) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Byte offsets count from 0 and columns from 1: the number in {"a": 1e400} starts at byte 6,
    // while {"a": 1 has 7 characters, so column 8 is just past its end. A million opening braces
    // fail as syntax, because the second one stands where a key must.
    const Case cases[] = {
        {R"({"a": 1e400})", "number 1e400 out of range at byte 6"},
        {R"({"a": -1e400})", "out of range at byte 6"},
        {R"({"a": 1)", "parse error at line 1, column 8"},
        {"", "parse error"},
        {"\xff\xfe", "parse error"},
        {std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels"},
        {std::string(1000000, '{'), "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, &error)) << c.text.substr(0, 20);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']')));
    // 2^64 - 1 has to stay an unsigned integer; as a double it would round up to 2^64.
    EXPECT_EQ(ParseJson(R"({"a": 18446744073709551615})")->at("a").get<std::uint64_t>(), 18446744073709551615ull);
}

TEST(JsonTest, FieldsReadTypedValuesAndNameThePathOfEachProblem) {
    const Json doc = *ParseJson(R"({"hand": {"nails": [{"x": 1.5, "n": 3}, {"x": "left"}], "name": "h"},
                                   "big": 18446744073709551615, "neg": -3, "flag": true, "list": "x"})");
    JsonProblems problems;
    const JsonField top(doc, problems);
    EXPECT_EQ(top["hand"]["nails"][0]["x"].Number(), 1.5);
    EXPECT_EQ(top["hand"]["nails"][0]["n"].Integer(0, 5), 3);
    EXPECT_EQ(top["hand"]["name"].String(), "h");
    EXPECT_EQ(top["flag"].Bool(), true);
    EXPECT_EQ(top["hand"]["nails"].Array(), 2u);
    EXPECT_TRUE(problems.empty());

    struct Case {
        // Wrapping the read in a function puts it off until the loop has emptied the list.
        std::function<bool()> read;  // true when it gave a value
        const char* problem;
    };
    const Case cases[] = {
        {[&] { return top["hand"]["nails"][1]["x"].Number().has_value(); }, "hand.nails[1].x: must be a number, found a string"},
        {[&] { return top["hand"]["nails"][2]["x"].Number().has_value(); }, "hand.nails[2].x: missing"},
        {[&] { return top["big"].Integer().has_value(); }, "big: 18446744073709551615 is outside"},
        {[&] { return top["neg"].Integer(0, 10).has_value(); }, "neg: -3 is outside 0 to 10"},
        {[&] { return top["hand"]["nails"][0]["n"].Number(0, 2).has_value(); }, "hand.nails[0].n: 3 is outside 0 to 2"},
        {[&] { return top["flag"].String().has_value(); }, "flag: must be a string, found a boolean"},
        {[&] { return top["list"][0]["x"].Number().has_value(); }, "list: must be an array, found a string"},
        {[&] { return top["list"]["a"]["b"].String().has_value(); }, "list: must be an object, found a string"},
        {[&] { return top["hand"]["nails"].Array(1).has_value(); }, "hand.nails: has 2 elements, more than the 1 allowed"},
        {[&] { return top["absent"].Object(); }, "absent: missing"},
    };
    for (const Case& c : cases) {
        JsonProblems fresh;
        // top goes on reporting to this same object, so it is emptied by assignment; leftovers
        // from the case before would break the count of one.
        problems = fresh;
        EXPECT_FALSE(c.read()) << c.problem;
        ASSERT_EQ(problems.all().size(), 1u) << c.problem << " — one problem, even under a parent of the wrong type";
        EXPECT_EQ(problems.all()[0].rfind(c.problem, 0), 0u) << problems.all()[0];
    }

    // With a fallback: absent is quiet, present but wrong is a problem.
    problems = JsonProblems();
    // The fallback comes first and the range after it, while Integer(0, 10) above is a range
    // alone.
    EXPECT_EQ(top["absent"].Integer(7, 0, 10), 7);
    EXPECT_EQ(top["absent"].String("d"), "d");
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(top["neg"].Integer(7, 0, 10), 7);
    EXPECT_EQ(top["flag"].Bool(false), true);
    EXPECT_EQ(problems.First("doc.json"), "doc.json: neg: -3 is outside 0 to 10");
}
