/*
 * Turns the program's arguments into an Options, or into a one-line error. One pass walks argv,
 * while small helpers take the value after an option, check it and word the complaint. Fields the
 * arguments leave out keep their defaults, except the headless run time, which is settled after
 * the pass.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace app {

const char* Usage() {
  return "usage: gamebox [--headless --seconds S] [--fixed-dt DT] [--input FILE] [--data-dir DIR]\n"
         "               [--content DIR]\n"
         "               [--settings FILE] [--set KEY=VALUE]... [--seed N] [--screen WxH]\n"
         "               [--scene NAME|NUMBER] [--screenshot FILE.png --at T] [--window WxH]\n"
         "               [--record FILE]\n";
}

// Screen and window sizes: whole pixels, 1 to this many on a side (a texture of the GL backend
// and every size a phone has fit well within it).
constexpr int kMaxSide = 16384;
// Runs longer than a day of game time are a typo, not a test.
constexpr double kMaxSeconds = 86400;

// The whole string must read as one integer: from_chars stops at the first other character, so
// "12px" fails. out is written only on success.
static bool ParseSide(const std::string& s, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 1 || v > kMaxSide) return false;
  out = v;
  return true;
}

// Splits at the first x, so "1080x1920x2" leaves "1920x2" for the height and fails. The
// temporaries keep a bad height from leaving a new width behind.
static bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  int nw = 0, nh = 0;
  if (!ParseSide(s.substr(0, x), nw) || !ParseSide(s.substr(x + 1), nh)) return false;
  w = nw;
  h = nh;
  return true;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) { error = a + " needs a value"; return false; }
      // Moves i onto the value, so the loop's next step lands on the following option.
      out = argv[++i];
      return true;
    };
    auto number = [&](double& out) {
      std::string v;
      if (!value(v)) return false;
      try {
        size_t used = 0;
        out = std::stod(v, &used);
        // stod accepts a numeric prefix: "5s" uses 1 of 2 characters. Throwing gives it the same
        // message as text that is no number.
        if (used != v.size()) throw std::invalid_argument(v);
      } catch (...) {
        error = a + " needs a number, got \"" + v + "\"";
        return false;
      }
      // "nan" and "inf" read as numbers, but no frame loop can run them.
      if (!std::isfinite(out)) {
        error = a + " needs a finite number, got \"" + v + "\"";
        return false;
      }
      return true;
    };
    // A number within [lo, hi]; `what` says which values are meant.
    auto ranged = [&](double& out, double lo, double hi, const char* what) {
      if (!number(out)) return false;
      if (out < lo || out > hi) {
        error = a + " must be " + what + ", got " + argv[i];
        return false;
      }
      return true;
    };
    std::string v;
    double d;
    // Kept as typed; ApplyRecordHeader looks here to tell a value the user chose from a default
    // the header may replace.
    o.given.insert(a);
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--seconds") { if (!ranged(o.seconds, 0, kMaxSeconds, "from 0 to 86400 seconds")) return false; }
    else if (a == "--fixed-dt") {
      // The lower bound also caps RunHeadless's frame count: 86400 / 0.0001 is 864 million.
      if (!ranged(o.fixedDt, 1e-4, 1, "from 0.0001 to 1 second")) return false;
    }
    else if (a == "--at") { if (!ranged(o.screenshotAt, 0, kMaxSeconds, "from 0 to 86400 seconds")) return false; }
    else if (a == "--seed") {
      if (!ranged(d, 0, 4294967295.0, "a whole number from 0 to 4294967295")) return false;
      if (d != std::floor(d)) { error = "--seed must be a whole number, got " + std::string(argv[i]); return false; }
      o.seed = static_cast<std::uint32_t>(d);
    }
    else if (a == "--input") { if (!value(o.inputFile)) return false; }
    else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
    else if (a == "--content") { if (!value(o.contentDir)) return false; }
    else if (a == "--settings") { if (!value(o.settingsFile)) return false; }
    else if (a == "--record") { if (!value(o.recordFile)) return false; }
    else if (a == "--set") { if (!value(v)) return false; o.sets.push_back(v); }
    else if (a == "--scene") { if (!value(o.scene)) return false; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
    else if (a == "--screen") { if (!value(v)) return false; if (!ParseSize(v, o.screenW, o.screenH)) { error = "--screen needs WxH, each from 1 to 16384"; return false; } }
    else if (a == "--window") { if (!value(v)) return false; if (!ParseSize(v, o.windowW, o.windowH)) { error = "--window needs WxH, each from 1 to 16384"; return false; } }
    else { error = "unknown argument " + a; return false; }
  }
  // Checked after the loop, so the two options conflict in either order.
  if (!o.recordFile.empty() && o.headless) {
    error = "--record records a session played in the window; it cannot be used with --headless";
    return false;
  }
  // Negative means --seconds was not given; 10 seconds at the default frame time is 600 frames.
  // The given set stays without it, so a replayed record still runs its own length.
  if (o.headless && o.seconds < 0) o.seconds = 10;
  return true;
}

}  // namespace app
