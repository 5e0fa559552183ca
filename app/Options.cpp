#include "app/Options.h"

#include <cstdlib>
#include <stdexcept>

namespace app {

const char* Usage() {
  return "usage: gamebox [--headless --seconds S] [--fixed-dt DT] [--input FILE] [--data-dir DIR]\n"
         "               [--settings FILE] [--set KEY=VALUE]... [--seed N] [--screen WxH]\n"
         "               [--scene NAME|NUMBER] [--screenshot FILE.png --at T] [--window WxH]\n";
}

static bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  try {
    w = std::stoi(s.substr(0, x));
    h = std::stoi(s.substr(x + 1));
  } catch (...) {
    return false;
  }
  return w > 0 && h > 0;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) { error = a + " needs a value"; return false; }
      out = argv[++i];
      return true;
    };
    auto number = [&](double& out) {
      std::string v;
      if (!value(v)) return false;
      try {
        size_t used = 0;
        out = std::stod(v, &used);
        if (used != v.size()) throw std::invalid_argument(v);
      } catch (...) {
        error = a + " needs a number, got \"" + v + "\"";
        return false;
      }
      return true;
    };
    std::string v;
    double d;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--seconds") { if (!number(o.seconds)) return false; }
    else if (a == "--fixed-dt") { if (!number(o.fixedDt)) return false; if (o.fixedDt <= 0) { error = "--fixed-dt must be > 0"; return false; } }
    else if (a == "--at") { if (!number(o.screenshotAt)) return false; }
    else if (a == "--seed") { if (!number(d)) return false; o.seed = (unsigned)d; }
    else if (a == "--input") { if (!value(o.inputFile)) return false; }
    else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
    else if (a == "--settings") { if (!value(o.settingsFile)) return false; }
    else if (a == "--set") { if (!value(v)) return false; o.sets.push_back(v); }
    else if (a == "--scene") { if (!value(o.scene)) return false; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
    else if (a == "--screen") { if (!value(v)) return false; if (!ParseSize(v, o.screenW, o.screenH)) { error = "--screen needs WxH"; return false; } }
    else if (a == "--window") { if (!value(v)) return false; if (!ParseSize(v, o.windowW, o.windowH)) { error = "--window needs WxH"; return false; } }
    else { error = "unknown argument " + a; return false; }
  }
  if (o.headless && o.seconds < 0) o.seconds = 10;
  return true;
}

}  // namespace app
