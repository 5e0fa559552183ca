/*
 * Keeps messages in one mutex-guarded vector that pushes append to and Drain empties whole.
 */
#include "engine/host/HostMessageQueue.h"

#include <utility>

namespace engine {

void HostMessageQueue::Push(HostMessage message) {
  std::lock_guard lock(mutex_);
  messages_.push_back(std::move(message));
}

void HostMessageQueue::Push(std::string object, std::string method, std::string payload) {
  // Takes no lock here: the other Push locks the non-recursive mutex itself.
  Push(HostMessage{std::move(object), std::move(method), std::move(payload)});
}

std::vector<HostMessage> HostMessageQueue::Drain() {
  std::vector<HostMessage> out;
  std::lock_guard lock(mutex_);
  // Swapping with an empty vector copies no messages, so producers are blocked only briefly.
  out.swap(messages_);
  return out;
}

std::size_t HostMessageQueue::size() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

}  // namespace engine
