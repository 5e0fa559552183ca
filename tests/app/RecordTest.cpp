// A session played in the window with --record, replayed headless from the record: the same log.
// The window is driven by an input script here (as a person's mouse would drive it), on Sketch's
// first level with the desktop host filling every ad at once, so the record holds presses, moves,
// keys, pause and resume, the host's answers and what the ad overlay took.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Ran {
  int status = -1;
  std::string out;  // stdout and stderr
};

Ran Gamebox(const std::string& args) {
  std::string cmd = std::string(GAMEBOX_BIN) + " " + args + " 2>&1";
  Ran r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  r.status = pclose(p);
  return r;
}

// The one filter between a window session's log and its replay's: only log lines (game time,
// level, message) are compared, and of those not the ones that describe this machine rather than
// the game: the window's own ("window: ", the GL driver and context) and a missing sound device
// ("audio: cannot open the sound device", the window's audio; headless runs have none to open).
// Everything else the runner prints ("gamebox: ..." on stderr, the sound library's own noise) is
// not a log line. The times are game times on the fixed frame time, so they stay in.
std::vector<std::string> ComparableLog(const std::string& out) {
  static const std::regex kLogLine(R"(^ *[0-9]+\.[0-9]{3} [IWE] (.*)$)");
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, m, kLogLine)) continue;
    const std::string message = m[1].str();
    if (message.rfind("window: ", 0) == 0 || message.rfind("audio: cannot open the sound device", 0) == 0) continue;
    lines.push_back(line);
  }
  return lines;
}

std::vector<json> ReadLines(const fs::path& p) {
  std::vector<json> v;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) v.push_back(json::parse(line));
  return v;
}

int Count(const std::vector<json>& lines, const char* member) {
  int n = 0;
  for (auto& l : lines) n += l.contains(member);
  return n;
}

class TempDir {
 public:
  explicit TempDir(const std::string& name) : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  fs::path operator/(const std::string& f) const { return path_ / f; }

 private:
  fs::path path_;
};

std::string SolutionStroke(double start) {
  std::ifstream in(std::string(GAMEBOX_CONTENT_DIR) + "/data/sketch/SketchLevel1.solution.json");
  json sol = json::parse(in);
  std::string out;
  double t = start;
  const json& pts = sol["stroke"];
  for (size_t i = 0; i < pts.size(); ++i, t += 1.0 / 60)
    out += json{{"t", t}, {"pointer", i == 0 ? "down" : "move"}, {"x", pts[i][0]}, {"y", pts[i][1]}}.dump() + "\n";
  out += json{{"t", t + 0.15}, {"pointer", "up"}, {"x", pts.back()[0]}, {"y", pts.back()[1]}}.dump() + "\n";
  return out;
}

TEST(RecordedSession, AWindowSessionReplaysHeadlessWithTheSameLog) {
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  TempDir dir("gamebox-record");
  // A wrong first try, a restart (an interstitial the host fills at once, whose screen takes the
  // presses made while it is up), pause and resume, a key, then the solution and the way on.
  std::ofstream(dir / "drive.jsonl") << R"({"t": 0.5, "pointer": "down", "x": 300, "y": 300}
{"t": 0.55, "pointer": "move", "x": 320, "y": 340}
{"t": 0.6, "pointer": "up", "x": 320, "y": 340}
{"t": 0.8, "tap": "Canvas/RestartButton"}
{"t": 1.4, "pointer": "down", "x": 540, "y": 960}
{"t": 1.45, "pointer": "up", "x": 540, "y": 960}
{"t": 1.6, "app": "pause"}
{"t": 1.7, "app": "resume"}
{"t": 1.8, "key": "space"}
)" << SolutionStroke(4.5)
                                     << R"({"t": 7.5, "scroll": 1.0}
{"t": 8.0, "app": "quit"}
)";
  const std::string sets = " --set desktopHost.firstInterstitialSeconds=0 --set desktopHost.interstitialGapSeconds=0";
  Ran window = Gamebox("--scene SketchLevel1 --input " + (dir / "drive.jsonl").string() + " --record " + (dir / "session.jsonl").string() +
                       " --data-dir " + (dir / "window-data").string() + sets);
  ASSERT_EQ(window.status, 0) << window.out;
  std::vector<json> record = ReadLines(dir / "session.jsonl");
  ASSERT_FALSE(record.empty()) << window.out;
  ASSERT_TRUE(record.front().contains("record"));
  EXPECT_EQ(record.front()["record"]["scene"], "SketchLevel1");
  EXPECT_EQ(record.front()["record"]["settings"]["desktopHost.interstitialGapSeconds"], 0);
  EXPECT_TRUE(record.front()["record"]["settings"].contains("clock"));  // pinned for the replay
  ASSERT_TRUE(record.back().contains("end"));
  EXPECT_GT(Count(record, "answer"), 0);
  EXPECT_GT(Count(record, "overlay"), 0);
  EXPECT_EQ(Count(record, "app"), 3);

  Ran replay = Gamebox("--headless --input " + (dir / "session.jsonl").string());
  ASSERT_EQ(replay.status, 0) << replay.out;
  const auto seen = ComparableLog(window.out), again = ComparableLog(replay.out);
  ASSERT_FALSE(seen.empty()) << window.out;
  EXPECT_EQ(seen, again) << "window:\n" << window.out << "\nreplay:\n" << replay.out;
  EXPECT_NE(replay.out.find("KXWinPanel"), std::string::npos) << replay.out;
}

// The record's answers are delivered at their frames, and the host's own answers are not: with a
// fill rate of 0 the desktop host fails every request, but the replay sees only what was recorded.
TEST(RecordedSession, RecordedAnswersReplaceTheHostsOwn) {
  TempDir dir("gamebox-record-answer");
  const std::string settings = R"({"host": "desktop", "desktopHost.fillRate": 0, "desktopHost.firstInterstitialSeconds": 0,
    "desktopHost.interstitialGapSeconds": 0, "clock": "2024-03-09 10:40:10"})";
  std::string body = R"({"t": 0.8, "tap": "Canvas/RestartButton"}
{"t": 2.0, "answer": {"object": "SDKManager", "method": "onAdShow", "payload": "{\"type\":\"130\",\"param\":\"3\",\"msg\":\"recorded\"}"}}
{"t": 2.5, "answer": {"object": "SDKManager", "method": "onAdClose", "payload": "{\"type\":\"130\",\"param\":\"3\",\"msg\":\"recorded\"}"}}
)";
  json header = {{"t", 0}, {"record", {{"version", 1}, {"scene", "SketchLevel1"}, {"settings", json::parse(settings)}}}};
  std::ofstream(dir / "session.jsonl") << header.dump() << "\n" << body << R"({"t": 3.0, "end": 181})" << "\n";
  Ran replay = Gamebox("--headless --input " + (dir / "session.jsonl").string());
  ASSERT_EQ(replay.status, 0) << replay.out;
  EXPECT_NE(replay.out.find("KX onAdShow:"), std::string::npos) << replay.out;
  EXPECT_NE(replay.out.find("KX onAdClose:"), std::string::npos) << replay.out;
  EXPECT_EQ(replay.out.find("onAdFailed"), std::string::npos) << replay.out;
  EXPECT_EQ(replay.out.find("onAdReady"), std::string::npos) << replay.out;
  // Each recorded answer once, at its recorded time.
  const auto log = ComparableLog(replay.out);
  int shows = 0;
  for (auto& l : log)
    if (l.find("KX onAdShow:") != std::string::npos) {
      ++shows;
      EXPECT_NE(l.find("   2.000 "), std::string::npos) << l;
    }
  EXPECT_EQ(shows, 1);

  // The same run as a plain script (no header, so no recorded answers) hears the host itself, which
  // fails the restart's interstitial.
  std::ofstream(dir / "settings.json") << settings;
  std::ofstream(dir / "plain.jsonl") << R"({"t": 0.8, "tap": "Canvas/RestartButton"})" << "\n";
  Ran plain = Gamebox("--headless --seconds 3 --scene SketchLevel1 --input " + (dir / "plain.jsonl").string() + " --settings " +
                      (dir / "settings.json").string());
  ASSERT_EQ(plain.status, 0) << plain.out;
  EXPECT_NE(plain.out.find("onAdFailed"), std::string::npos) << plain.out;
  EXPECT_EQ(plain.out.find("msg\":\"recorded"), std::string::npos) << plain.out;
}

// A damaged record is outside input like any script: the runner exits 2 before anything runs and
// names the line and what is wrong with it.
TEST(RecordedSession, ADamagedRecordIsRefusedWithItsLine) {
  TempDir dir("gamebox-record-damaged");
  const std::string head = R"({"t": 0, "record": {"version": 1}})";
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"truncated header", R"({"t": 0, "record": {"version": 1, "seed")", "line 1: "},
      {"wrong version", R"({"t": 0, "record": {"version": 2}})", "line 1: \"record\".\"version\" must be 1"},
      {"fractional seed", R"({"t": 0, "record": {"version": 1, "seed": 1.5}})", "line 1: \"record\".\"seed\" must be a whole number"},
      {"zero frame time", R"({"t": 0, "record": {"version": 1, "fixedDt": 0}})", "line 1: \"record\".\"fixedDt\" must be from 0.0001 to 1"},
      {"screen too large", R"({"t": 0, "record": {"version": 1, "screen": [1080, 1e9]}})", "line 1: \"record\".\"screen\" must be [width, height]"},
      {"settings not an object", R"({"t": 0, "record": {"version": 1, "settings": [1]}})", "line 1: \"record\".\"settings\" must be an object"},
      {"deep settings", R"({"t": 0, "record": {"version": 1, "settings": )" + std::string(100, '[') + std::string(100, ']') + "}}",
       "line 1: "},
      {"header after an event", "# a comment\n" + std::string(R"({"t": 0, "key": "a"})") + "\n" + head, "line 3: a record header must be the first line"},
      {"answer without a header", R"({"t": 1, "answer": {"object": "SDKManager", "method": "onAdShow"}})",
       "line 1: an \"answer\" line belongs to a recorded session"},
      {"answer without a method", head + "\n" + R"({"t": 1, "answer": {"object": "SDKManager"}})", "line 2: \"answer\" needs string members"},
      {"unknown overlay", head + "\n" + R"({"t": 1, "overlay": "some"})", "line 2: \"overlay\" must be \"blocked\" or \"taken\""},
      {"negative end", head + "\n" + R"({"t": 1, "end": -5})", "line 2: \"end\" must be a frame count"},
      {"second end", head + "\n" + R"({"t": 1, "end": 5})" + "\n" + R"({"t": 1, "end": 6})", "line 3: a second \"end\""},
      {"key state", head + "\n" + R"({"t": 1, "key": "a", "state": "held"})", "line 2: \"state\" must be \"down\" or \"up\""},
      {"button out of range", head + "\n" + R"({"t": 1, "pointer": "down", "x": 1, "y": 1, "button": 7})", "line 2: \"button\" must be 0, 1 or 2"},
      {"garbage line", head + "\n" + "\x01\xff not json", "line 2: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "bad.jsonl";
    std::ofstream(file) << c.text << "\n";
    Ran r = Gamebox("--headless --input " + file.string());
    EXPECT_EQ(WEXITSTATUS(r.status), 2) << r.out;
    EXPECT_NE(r.out.find("gamebox: " + file.string() + ": " + c.message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("scene loaded"), std::string::npos) << "ran anyway:\n" << r.out;
  }
}

}  // namespace
