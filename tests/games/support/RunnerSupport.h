#pragma once
// Running the gamebox program headless from a test: an input script made from a stroke, and the
// program's exit status and log.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace linegametest {

// The input script of one stroke: down, one move per frame, a short rest, up.
inline std::string Script(const nlohmann::json& points, double start) {
  using json = nlohmann::json;
  std::string out;
  double t = start;
  for (size_t i = 0; i < points.size(); ++i) {
    out += json{{"t", t}, {"pointer", i == 0 ? "down" : "move"}, {"x", points[i][0]}, {"y", points[i][1]}}.dump() + "\n";
    t += 1.0 / 60;
  }
  out += json{{"t", t + 0.15}, {"pointer", "up"}, {"x", points.back()[0]}, {"y", points.back()[1]}}.dump() + "\n";
  return out;
}

struct RunResult {
  int status;
  std::string log;
};

// Runs GAMEBOX_BIN with `args`, collecting stdout and stderr.
inline RunResult RunGame(const std::string& args) {
  std::string cmd = std::string(GAMEBOX_BIN) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, ""};
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  return {pclose(p), out};
}

}  // namespace linegametest
