// The command line: every value the frame loop cannot run is refused with a message naming the
// option (the program then exits 2), and the settings it reads stay bounded and finite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Debug.h"
#include "engine/core/Settings.h"

namespace {

// Runs the parser as main would: the program name goes in as argv[0], so a case lists only its
// options. `args` is a copy because argv needs writable characters. The insert comes before the
// loop because the pointers refer to the strings inside `args`, which must not move afterwards;
// they are valid only until this returns.
bool Parse(std::vector<std::string> args, app::Options& o, std::string& error) {
  args.insert(args.begin(), "gamebox");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

// `errorPart` is searched for inside the message, so a case may pin the full range or just the
// option and the kind of complaint.
struct Refused {
  std::vector<std::string> args;
  const char* errorPart;
};

// Three kinds of bad value are kept apart by their messages: text that is no number, numbers that
// are not finite, and finite numbers out of range. 4294967296 is one past the largest seed, and
// 1e-300 is above zero but still too short a frame time.
TEST(Options, RefusesWhatTheRunnerCannotRun) {
  const std::vector<Refused> cases = {
      {{"--headless", "--seconds", "1e308"}, "--seconds must be from 0 to 86400"},
      {{"--headless", "--seconds", "nan"}, "--seconds needs a finite number"},
      {{"--headless", "--seconds", "inf"}, "--seconds needs a finite number"},
      {{"--headless", "--seconds", "-1"}, "--seconds must be"},
      {{"--fixed-dt", "nan"}, "--fixed-dt needs a finite number"},
      {{"--fixed-dt", "inf"}, "--fixed-dt needs a finite number"},
      {{"--fixed-dt", "0"}, "--fixed-dt must be"},
      {{"--fixed-dt", "1e-300"}, "--fixed-dt must be"},
      {{"--fixed-dt", "2"}, "--fixed-dt must be"},
      {{"--at", "-inf"}, "--at needs a finite number"},
      {{"--at", "1e20"}, "--at must be"},
      {{"--seed", "1e20"}, "--seed must be"},
      {{"--seed", "-1"}, "--seed must be"},
      {{"--seed", "1.5"}, "--seed must be a whole number"},
      {{"--seed", "4294967296"}, "--seed must be"},
      {{"--seed", "twelve"}, "--seed needs a number"},
      {{"--screen", "0x1920"}, "--screen needs WxH"},
      {{"--screen", "1080x-5"}, "--screen needs WxH"},
      {{"--screen", "99999999999x10"}, "--screen needs WxH"},
      {{"--screen", "20000x100"}, "--screen needs WxH"},
      {{"--screen", "1080x1920px"}, "--screen needs WxH"},
      {{"--window", "x"}, "--window needs WxH"},
      {{"--window", "540x"}, "--window needs WxH"},
      {{"--headless", "--record", "session.jsonl"}, "--record records a session played in the window"},
      {{"--record"}, "--record needs a value"},
  };
  for (const auto& c : cases) {
    // Options and error are new for each case, so a message left by one case cannot satisfy the
    // next.
    app::Options o;
    std::string error;
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    EXPECT_FALSE(Parse(c.args, o, error)) << shown;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << shown << "-> " << error;
  }
}

TEST(Options, TakesTheValuesAtTheEdgesOfTheirRanges) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--seconds", "86400", "--fixed-dt", "0.0001", "--at", "0", "--seed",
                     "4294967295", "--screen", "1x16384", "--window", "16384x1"},
                    o, error))
      << error;
  EXPECT_EQ(o.seconds, 86400);
  EXPECT_EQ(o.fixedDt, 0.0001);
  EXPECT_EQ(o.screenshotAt, 0);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.screenW, 1);
  EXPECT_EQ(o.screenH, 16384);
  EXPECT_EQ(o.windowW, 16384);
  EXPECT_EQ(o.windowH, 1);

  // The first parse took the longest run with the shortest frame time; this one takes the opposite
  // ends, with the smallest seed. A separate object keeps the first parse's values out of these
  // checks.
  app::Options d;
  ASSERT_TRUE(Parse({"--headless", "--seconds", "0", "--fixed-dt", "1", "--seed", "0"}, d, error)) << error;
  EXPECT_EQ(d.seconds, 0);
  EXPECT_EQ(d.fixedDt, 1);
  EXPECT_EQ(d.seed, 0u);
}

// Override accepts all of these values; the check comes when GetNumber reads them. The fallback 7
// equals none of the stored values, so getting 7 proves the default was used. Four keys fall back
// but only a, b and c warn.
TEST(Settings, NonFiniteNumbersReadAsTheDefaultWithAWarning) {
  engine::LogCapture log;
  engine::Settings s;
  std::string error;
  for (const char* kv : {"a=nan", "b=inf", "c=-inf", "d=1e999", "e=2.5"}) ASSERT_TRUE(s.Override(kv, error)) << error;
  s.Set("f", "3");  // a number written as text, as a settings file may hold it
  for (const char* key : {"a", "b", "c", "d"}) EXPECT_EQ(s.GetNumber(key, 7), 7) << key;
  EXPECT_EQ(s.GetNumber("e", 7), 2.5);
  EXPECT_EQ(s.GetNumber("f", 7), 3);
  EXPECT_EQ(log.Count("is not a finite number"), 3) << log.Text();  // 1e999 is text that reads as no number
}

// The limit on nesting lies somewhere from 64 levels, which still parse as an array, to below
// 100000, where Override still succeeds but stores the whole 200000 characters as a string.
TEST(Settings, AValueNestedTooDeepIsKeptAsText) {
  engine::Settings s;
  std::string error;
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  ASSERT_TRUE(s.Override("k=" + deep, error)) << error;
  // This must hold before the next line, since get_ref throws when the value is not a string.
  ASSERT_TRUE(s.values["k"].is_string());
  EXPECT_EQ(s.values["k"].get_ref<const std::string&>().size(), deep.size());
  ASSERT_TRUE(s.Override("j=" + std::string(64, '[') + std::string(64, ']'), error));
  EXPECT_TRUE(s.values["j"].is_array());
}

// A recorded session's header fills in only what the command line left out.
TEST(Options, ARecordHeaderGivesWhatTheCommandLineLeavesOut) {
  engine::RecordHeader h;
  h.seed = 77;
  h.fixedDt = 0.02;
  h.screenW = 720;
  h.screenH = 1520;
  h.windowW = 360;
  h.windowH = 760;
  h.scene = "SketchLevel1";
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--seed", "5", "--screen", "1080x2340"}, o, error)) << error;
  // Applied after parsing, because by then the options know what the command line gave. Seed 5 and
  // the 1080x2340 screen therefore stay over the header's 77 and 720x1520, while frame time,
  // window and scene come from the header.
  app::ApplyRecordHeader(h, o);
  EXPECT_EQ(o.seed, 5u);
  EXPECT_EQ(o.screenW, 1080);
  EXPECT_EQ(o.screenH, 2340);
  EXPECT_EQ(o.fixedDt, 0.02);
  EXPECT_EQ(o.windowW, 360);
  EXPECT_EQ(o.scene, "SketchLevel1");
}

}  // namespace
