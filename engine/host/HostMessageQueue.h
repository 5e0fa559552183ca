#pragma once
// Hands host messages over to the main thread. The host may answer from any of its threads
// (the Java side of the JNI host answers from SDK callback threads); the frame loop drains the
// queue at the start of every frame and delivers each message with SendMessage, so game code only
// ever sees the messages on the main thread, between frames, in the order they arrived.
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/host/HostMessage.h"

namespace engine {

class HostMessageQueue {
 public:
  // Safe from any thread.
  void Push(HostMessage message);
  void Push(std::string object, std::string method, std::string payload);

  // Takes every queued message, oldest first. Called on the main thread; messages pushed while a
  // drained batch is being delivered wait for the next Drain.
  std::vector<HostMessage> Drain();

  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  mutable std::mutex mutex_;
  std::vector<HostMessage> messages_;
};

}  // namespace engine
