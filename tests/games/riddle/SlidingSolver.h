#pragma once
// The shortest way back for the sliding picture: a breadth-first search over arrangements (for each
// home in reading order, the tile standing there, -1 for the gap), giving the tiles to tap in turn.
#include <map>
#include <nlohmann/json.hpp>
#include <queue>
#include <string>
#include <vector>

namespace riddletest {

inline std::vector<int> SolveSliding(const std::vector<int>& start, int n) {
  std::vector<int> goal(n * n);
  for (int i = 0; i < n * n; ++i) goal[i] = i;
  goal[n * n - 1] = -1;
  std::map<std::vector<int>, std::pair<std::vector<int>, int>> from;  // state -> (previous state, tile tapped)
  std::queue<std::vector<int>> q;
  from[start] = {{}, -1};
  q.push(start);
  while (!q.empty()) {
    std::vector<int> s = q.front();
    q.pop();
    if (s == goal) {
      std::vector<int> taps;
      for (std::vector<int> cur = s; from[cur].second >= 0; cur = from[cur].first) taps.insert(taps.begin(), from[cur].second);
      return taps;
    }
    int gap = 0;
    while (s[gap] != -1) ++gap;
    int r = gap / n, c = gap % n;
    const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
    for (int k = 0; k < 4; ++k) {
      int rr = r + dr[k], cc = c + dc[k];
      if (rr < 0 || cc < 0 || rr >= n || cc >= n) continue;
      std::vector<int> t = s;
      std::swap(t[gap], t[rr * n + cc]);
      if (from.count(t)) continue;
      from[t] = {s, s[rr * n + cc]};
      q.push(t);
    }
  }
  return {};
}

// Runner events tapping the tiles in turn (tiles are named row then column below the board).
inline nlohmann::json SlidingTaps(const std::vector<int>& tiles, const std::string& board, double start = 0.4, int n = 3) {
  nlohmann::json out = nlohmann::json::array();
  double t = start;
  for (int tile : tiles) {
    out.push_back({{"t", t}, {"tap", board + "/" + std::to_string(tile / n) + std::to_string(tile % n)}});
    t += 0.25;
  }
  return out;
}

// The arrangement from the board's log line "AutoSpriteSlicer: 0 1 -1 ...".
inline std::vector<int> ArrangementFromLog(const std::string& log) {
  std::vector<int> out;
  auto at = log.find("AutoSpriteSlicer:");
  if (at == std::string::npos) return out;
  std::string rest = log.substr(at + 17, log.find('\n', at) - at - 17);
  size_t i = 0;
  while (i < rest.size()) {
    size_t used = 0;
    try {
      out.push_back(std::stoi(rest.substr(i), &used));
    } catch (...) {
      break;
    }
    i += used;
  }
  return out;
}

}  // namespace riddletest
