/*
 * Creates the queue with the host, so messages() can dereference it unchecked.
 */
#include "engine/host/HostActivity.h"

namespace engine {

HostActivity::HostActivity() : messages_(std::make_shared<HostMessageQueue>()) {}
HostActivity::~HostActivity() = default;

}  // namespace engine
