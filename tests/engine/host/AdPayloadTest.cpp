/*
 * Checks both directions of the ad answer format: ParseAdPayload turns JSON text into an
 * AdPayload, and MakeAdPayload writes the text. Two tables feed the parser, one with payloads it
 * must read and one with payloads it must refuse with a given error and an untouched output. The
 * remaining tests bound the error's length and send written text back through the parser.
 */
#include "engine/host/AdPayload.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct GoodCase {
  const char* what;
  std::string payload;
  AdPayload expected;
};

class ParseAdPayloadGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ParseAdPayloadGood, Reads) {
  const auto& c = GetParam();
  AdPayload out;
  std::string error;
  ASSERT_TRUE(ParseAdPayload(c.payload, out, error)) << c.what << ": " << error;
  EXPECT_EQ(out, c.expected) << c.what;
}

// The limits sit exactly on the edge. Nested 64 deep is the outer object plus 63 arrays. The
// smallest value is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
// Leading zeros stay decimal, so "0101" gives 101 and not the octal 65. An absent "type" or "msg"
// reads as an empty string.
INSTANTIATE_TEST_SUITE_P(
    AdPayload, ParseAdPayloadGood,
    ::testing::Values(
        GoodCase{"all members", R"({"type":"140","param":"101","msg":"ok"})", {"140", 101, "ok"}},
        GoodCase{"only param", R"({"param":"16"})", {"", 16, ""}},
        GoodCase{"other members ignored", R"({"param":"17","code":3,"x":{}})", {"", 17, ""}},
        GoodCase{"six-digit placement", R"({"param":"100010"})", {"", 100010, ""}},
        GoodCase{"negative", R"({"param":"-1"})", {"", -1, ""}},
        GoodCase{"largest", R"({"param":"2147483647"})", {"", 2147483647, ""}},
        GoodCase{"smallest", R"({"param":"-2147483648"})", {"", -2147483647 - 1, ""}},
        GoodCase{"leading zeros", R"({"param":"0101"})", {"", 101, ""}},
        GoodCase{"chinese message", R"({"type":"30","param":"16","msg":"广告关闭"})",
                 {"30", 16, "广告关闭"}},
        GoodCase{"nested 64 deep", R"({"param":"3","x":)" + std::string(63, '[') + std::string(63, ']') + "}",
                 {"", 3, ""}},
        GoodCase{"whitespace around json", " \n{ \"param\" : \"5\" }\t", {"", 5, ""}}));

// errorPart is a fragment searched for in the message, so the rest of the wording may change
// without breaking a row.
struct BadCase {
  const char* what;
  std::string payload;
  const char* errorPart;
};

class ParseAdPayloadBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(ParseAdPayloadBad, FailsWithAnErrorAndLeavesTheOutputAlone) {
  const auto& c = GetParam();
  // The output starts with recognisable values so that a partial write shows up: in the row where
  // "msg" is an object, "param" is a valid 101, yet the 7 must survive.
  AdPayload out{"keep", 7, "keep"};
  std::string error;
  EXPECT_FALSE(ParseAdPayload(c.payload, out, error)) << c.what;
  EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
  EXPECT_EQ(out, (AdPayload{"keep", 7, "keep"})) << c.what;
}

// "22222" is valid JSON, a bare number, so it fails for not being an object rather than for its
// syntax. Nested 65 deep is the outer object plus 64 arrays, one level more than the deepest good
// case. The two range rows lie one beyond the int limits.
INSTANTIATE_TEST_SUITE_P(
    AdPayload, ParseAdPayloadBad,
    ::testing::Values(
        BadCase{"empty text", "", "not JSON"},
        BadCase{"plain id text", "22222", "not a JSON object"},
        BadCase{"not json", "onAdClose", "not JSON"},
        BadCase{"truncated", R"({"param":"1")", "not JSON"},
        BadCase{"array", R"(["101"])", "not a JSON object"},
        BadCase{"string", R"("101")", "not a JSON object"},
        BadCase{"invalid utf-8 in a string", "{\"param\":\"1\",\"msg\":\"\xFF\"}", "not JSON"},
        BadCase{"nested 65 deep", R"({"param":"1","x":)" + std::string(64, '[') + std::string(64, ']') + "}",
                "nested deeper than 64"},
        BadCase{"no param", R"({"type":"140","msg":"x"})", "no \"param\""},
        BadCase{"param a number", R"({"param":101})", "\"param\" is not a string"},
        BadCase{"param null", R"({"param":null})", "\"param\" is not a string"},
        BadCase{"param empty", R"({"param":""})", "not a decimal 32-bit integer"},
        BadCase{"param minus only", R"({"param":"-"})", "not a decimal 32-bit integer"},
        BadCase{"param plus sign", R"({"param":"+1"})", "not a decimal 32-bit integer"},
        BadCase{"param spaces", R"({"param":" 101"})", "not a decimal 32-bit integer"},
        BadCase{"param trailing text", R"({"param":"101a"})", "not a decimal 32-bit integer"},
        BadCase{"param fraction", R"({"param":"1.0"})", "not a decimal 32-bit integer"},
        BadCase{"param hex", R"({"param":"0x10"})", "not a decimal 32-bit integer"},
        BadCase{"param too large", R"({"param":"2147483648"})", "not a decimal 32-bit integer"},
        BadCase{"param too small", R"({"param":"-2147483649"})", "not a decimal 32-bit integer"},
        BadCase{"type a number", R"({"type":140,"param":"101"})", "\"type\" is not a string"},
        BadCase{"msg an object", R"({"param":"101","msg":{}})", "\"msg\" is not a string"}));

// The 10000 nines must not be copied whole into the message, which has to stay below 200 bytes.
TEST(AdPayload, ErrorQuotesOnlyABoundedPartOfABadParam) {
  AdPayload out;
  std::string error;
  const std::string payload = R"({"param":")" + std::string(10000, '9') + R"("})";
  ASSERT_FALSE(ParseAdPayload(payload, out, error));
  EXPECT_LT(error.size(), 200u);
}

// Reading the text with the JSON library first proves that "param" is written as the string "101";
// the round trip then covers the quotes, the newline and the non-ASCII text in the message.
TEST(AdPayload, MakeWritesStringMembersThatParseBack) {
  const std::string text = MakeAdPayload("140", 101, "奖励 \"ok\"\n");
  const auto doc = nlohmann::json::parse(text);
  ASSERT_TRUE(doc.is_object());
  for (const char* member : {"type", "param", "msg"}) {
    ASSERT_TRUE(doc.contains(member)) << member;
    EXPECT_TRUE(doc[member].is_string()) << member;
  }
  EXPECT_EQ(doc["param"], "101");

  AdPayload out;
  std::string error;
  ASSERT_TRUE(ParseAdPayload(text, out, error)) << error;
  EXPECT_EQ(out, (AdPayload{"140", 101, "奖励 \"ok\"\n"}));
}

// The byte FF cannot occur in UTF-8. It comes back as U+FFFD, which is the three bytes EF BF BD,
// and the text around it is kept.
TEST(AdPayload, MakeReplacesInvalidUtf8InsteadOfThrowing) {
  std::string text;
  ASSERT_NO_THROW(text = MakeAdPayload("30", 16, "bad \xFF byte"));
  AdPayload out;
  std::string error;
  ASSERT_TRUE(ParseAdPayload(text, out, error)) << error;
  EXPECT_EQ(out.msg, "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace engine
