/*
 * Pins down how a host setting and a request path are joined into one URL. Surplus slashes where
 * the two meet shrink to one, and an empty path or a bare query still gets its slash. A path or
 * port already in the host is kept, an http scheme is left alone, and an empty host gives back the
 * path unchanged.
 */
#include <gtest/gtest.h>

#include "engine/net/Url.h"

namespace {

TEST(JoinUrlTest, JoinsHostAndPathWithOneSlash) {
  struct Case { const char* host; const char* path; const char* url; };
  const Case cases[] = {
      {"https://api.example.com", "/index.php/getGameBox?box_id=1047", "https://api.example.com/index.php/getGameBox?box_id=1047"},
      {"https://api.example.com/", "/index.php/getGameBox?box_id=1047", "https://api.example.com/index.php/getGameBox?box_id=1047"},
      {"https://api.example.com//", "index.php/getGameBox", "https://api.example.com/index.php/getGameBox"},
      {"https://api.example.com/v2", "/list", "https://api.example.com/v2/list"},
      {"https://127.0.0.1:8443", "", "https://127.0.0.1:8443/"},
      {"https://api.example.com", "?box_id=1047", "https://api.example.com/?box_id=1047"},
      {"api.example.com", "/list", "https://api.example.com/list"},  // no scheme: https
      {"http://api.example.com", "/list", "http://api.example.com/list"},
      {"", "/index.php/getGameBox", "/index.php/getGameBox"},  // no host: rejected later by Start()
  };
  for (const Case& c : cases) EXPECT_EQ(engine::JoinUrl(c.host, c.path), c.url) << c.host << " + " << c.path;
}

}  // namespace
