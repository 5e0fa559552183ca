#pragma once
// UTF-8 <-> UTF-16 for text that crosses into Java. JNI's own "UTF" functions use a modified
// UTF-8 (characters outside the basic plane as two encoded surrogates, NUL as two bytes) and
// abort on malformed input under -Xcheck:jni, so the JNI host converts here and uses the UTF-16
// functions instead. Both directions accept any input: a malformed sequence becomes U+FFFD.
#include <string>
#include <string_view>

namespace engine {

// Each maximal ill-formed subsequence (bad lead byte, missing continuation, overlong form,
// encoded surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
