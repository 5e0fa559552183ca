#pragma once
// A message from the host activity to a scene object: the object's name, the method to call on
// it and one string argument. The host's ad SDK answers every request this way.
#include <string>

namespace engine {

struct HostMessage {
  std::string object;
  std::string method;
  std::string payload;

  bool operator==(const HostMessage&) const = default;
};

}  // namespace engine
