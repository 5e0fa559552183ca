#include "engine/net/Url.h"

namespace engine {

std::string JoinUrl(const std::string& host, const std::string& pathAndQuery) {
  if (host.empty()) return pathAndQuery;
  std::string base = host.find("://") == std::string::npos ? "https://" + host : host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::size_t start = 0;
  while (start < pathAndQuery.size() && pathAndQuery[start] == '/') ++start;
  return base + "/" + pathAndQuery.substr(start);
}

}  // namespace engine
