/*
 * Asks MakeHost for a host by name and checks what came back through the host's own name, the log
 * and, for the settings, its getChannel answer.
 */
#include "engine/host/MakeHost.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace engine {
namespace {

TEST(MakeHost, MakesTheNamedHostAndFallsBackToTheDesktopWithAnError) {
  struct Case {
    std::string name;
    std::string made;
    bool error;
  };
  // Names must match exactly: "Desktop" and the empty name both end as the desktop host with an
  // error.
  for (const Case& c : {Case{"none", "none", false}, Case{"desktop", "desktop", false},
                        Case{"jni", "desktop", true}, Case{"Desktop", "desktop", true},
                        Case{"", "desktop", true}}) {
    LogCapture log;
    auto host = MakeHost(c.name);
    ASSERT_TRUE(host) << c.name;
    EXPECT_EQ(host->name(), c.made) << c.name;
    EXPECT_EQ(log.Contains("cannot be made here"), c.error) << c.name;
  }
}

TEST(MakeHost, PassesTheDesktopSettings) {
  DesktopHostSettings s;
  s.channel = "xiaomi";
  auto host = MakeHost("desktop", s);
  EXPECT_EQ(host->CallStringResult("getChannel"), "xiaomi");
}

}  // namespace
}  // namespace engine
