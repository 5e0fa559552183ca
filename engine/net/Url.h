#pragma once
// Building request URLs from a configured host and a path.
#include <string>

namespace engine {

// Joins a host setting ("https://api.example.com" or "https://api.example.com/") and a path with
// its query ("/index.php/getGameBox?box_id=1047" or without the leading slash) with exactly one
// slash between them. A host without a scheme gets "https://". An empty host gives the path
// alone, which NetService::Start() then rejects as a URL without a host.
std::string JoinUrl(const std::string& host, const std::string& pathAndQuery);

}  // namespace engine
