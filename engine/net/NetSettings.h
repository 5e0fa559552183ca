#pragma once
// Settings of the web request service, read from the app's settings file.
#include <cstddef>
#include <string>

namespace engine {

struct NetSettings {
  // Seconds allowed to establish the connection (TCP and TLS handshake).
  double connectTimeout = 5;
  // Seconds allowed for the whole request, from start to the last byte. Always enforced: a value
  // that is not a positive number falls back to the default, so no request can hang forever.
  double totalTimeout = 10;
  // Extra PEM file of certificate authorities to trust, for a publisher's own backend or for
  // tests. Empty: the system store only. See NetService.h for how it combines with the system
  // store. Certificate and host-name verification stay on in every case.
  std::string trustedCaFile;
  // Largest response body kept in memory; a longer answer fails the request instead of growing
  // without bound.
  std::size_t maxResponseBytes = 8u << 20;
};

}  // namespace engine
