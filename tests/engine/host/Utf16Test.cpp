/*
 * Checks the two converters against fixed tables and then against each other. Malformed input in
 * either direction must turn into U+FFFD instead of failing, and the final loop sends code points
 * there and back.
 */
#include "engine/host/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct Utf8Case {
  const char* what;
  std::string utf8;
  std::u16string utf16;
};

class Utf8ToUtf16Cases : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Cases, Converts) {
  const auto& c = GetParam();
  EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.what;
}

const std::u16string R = u"\uFFFD";

// A valid start that is cut short becomes one R, while bytes that cannot belong together get one R
// apiece. E4 BD gives a single R, but 80 may not follow E0, so E0 80 AF gives three.
INSTANTIATE_TEST_SUITE_P(
    Utf16, Utf8ToUtf16Cases,
    ::testing::Values(
        Utf8Case{"empty", "", u""},
        Utf8Case{"ascii", "showToast", u"showToast"},
        Utf8Case{"chinese", "暂无广告资源", u"暂无广告资源"},
        Utf8Case{"emoji outside the basic plane", "a\xF0\x9F\x98\x80z", u"a\xD83D\xDE00z"},
        Utf8Case{"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        Utf8Case{"stray continuation byte", "a\x80z", u"a" + R + u"z"},
        Utf8Case{"invalid lead byte", "\xFF", R},
        Utf8Case{"overlong slash", "\xC0\xAF", R + R},
        Utf8Case{"overlong three-byte", "\xE0\x80\xAF", R + R + R},
        Utf8Case{"encoded surrogate", "\xED\xA0\x80", R + R + R},
        Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        Utf8Case{"truncated at the end", "\xE4\xBD", R},
        Utf8Case{"truncated before ascii", "\xF0\x9F\x98" "A", R + u"A"},
        Utf8Case{"truncated before a good character", "\xE4\xBD\xE5\xA5\xBD", R + u"好"}));

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(Utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
  // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a\xD800") + u"b"), "a" + r + "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xDC00")), r);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xDE00\xD83D")), r + r);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xD83D")), r);
}

// Every Unicode scalar value survives UTF-16 -> UTF-8 -> UTF-16.
TEST(Utf16, EveryScalarValueRoundTrips) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::u16string one;
    if (c < 0x10000) {
      one.push_back(static_cast<char16_t>(c));
    } else {
      // Taking away 0x10000 leaves 20 bits, ten for each surrogate. U+1F600 leaves 0xF600, which
      // gives 0xD83D and 0xDE00.
      one.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      one.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    const std::string utf8 = Utf16ToUtf8(one);
    ASSERT_EQ(utf8.size(), c < 0x80 ? 1u : c < 0x800 ? 2u : c < 0x10000 ? 3u : 4u) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(Utf8ToUtf16(utf8), one) << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace engine
