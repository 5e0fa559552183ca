// libFuzzer target: any bytes as UTF-8 and, paired up, as UTF-16. Conversion never fails, its
// output is always well formed, and well-formed text round-trips unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/host/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // UTF-8 in: the UTF-16 out is well formed, so it converts to UTF-8 and back unchanged.
  const std::u16string utf16 = engine::Utf8ToUtf16(bytes);
  const std::string utf8 = engine::Utf16ToUtf8(utf16);
  if (engine::Utf8ToUtf16(utf8) != utf16) std::abort();
  if (engine::Utf16ToUtf8(engine::Utf8ToUtf16(utf8)) != utf8) std::abort();

  // UTF-16 in (unpaired surrogates and all): the UTF-8 out is well formed.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const std::string fromUnits = engine::Utf16ToUtf8(units);
  if (engine::Utf16ToUtf8(engine::Utf8ToUtf16(fromUnits)) != fromUnits) std::abort();
  return 0;
}
