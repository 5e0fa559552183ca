#include "engine/core/Companions.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Filled by static registrations before main; only read afterwards.
std::vector<std::pair<std::string, ServiceMaker>>& Makers() {
  static std::vector<std::pair<std::string, ServiceMaker>> makers;
  return makers;
}

}  // namespace

void AddCompanion(std::string_view kind, ServiceMaker make) {
  if (make) Makers().emplace_back(std::string(kind), make);
}

void MakeCompanions(std::string_view kind, Engine& e) {
  for (auto& [k, make] : Makers())
    if (k == kind) make(e);
}

}  // namespace engine
