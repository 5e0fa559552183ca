/*
 * Checks the host message queue first on one thread, where pushes and drains alternate, then with
 * eight threads pushing while the test's own thread drains.
 */
#include "engine/host/HostMessageQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(HostMessageQueue, DrainReturnsMessagesInArrivalOrderAndEmptiesTheQueue) {
  HostMessageQueue queue;
  queue.Push("SDKManager", "onAdShow", "a");
  queue.Push(HostMessage{"SDKManager", "onAdClose", "b"});
  EXPECT_EQ(queue.size(), 2u);

  auto drained = queue.Drain();
  ASSERT_EQ(drained.size(), 2u);
  EXPECT_EQ(drained[0], (HostMessage{"SDKManager", "onAdShow", "a"}));
  EXPECT_EQ(drained[1], (HostMessage{"SDKManager", "onAdClose", "b"}));
  EXPECT_TRUE(queue.empty());
  EXPECT_TRUE(queue.Drain().empty());

  // A drained queue stays usable, and a size of 1 shows that the earlier messages do not come
  // back.
  queue.Push("Other", "m", "c");
  drained = queue.Drain();
  ASSERT_EQ(drained.size(), 1u);
  EXPECT_EQ(drained[0].payload, "c");
}

// Producers on several threads while the main thread keeps draining: nothing is lost or doubled
// and each producer's messages keep their order.
TEST(HostMessageQueue, ManyProducersOneDrainingConsumer) {
  HostMessageQueue queue;
  constexpr int kThreads = 8;
  constexpr int kEach = 5000;
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&queue, t] {
      // The object carries the producer's number and the payload its position, so producer 3's
      // sixth message is {"3", "m", "5"}.
      for (int i = 0; i < kEach; ++i) queue.Push(std::to_string(t), "m", std::to_string(i));
    });
  }
  std::vector<int> next(kThreads, 0);
  int total = 0;
  auto consume = [&] {
    for (const auto& m : queue.Drain()) {
      const int t = std::stoi(m.object);
      // A lost message makes the payload larger than next[t], a doubled one smaller.
      ASSERT_EQ(std::stoi(m.payload), next[t]) << "producer " << t;
      ++next[t];
      ++total;
    }
  };
  while (total < kThreads * kEach / 2) consume();  // drain while producers still run
  for (auto& p : producers) p.join();
  // After the joins nothing more can be pushed, so one last drain takes whatever remains.
  consume();
  EXPECT_EQ(total, kThreads * kEach);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kEach);
}

}  // namespace
}  // namespace engine
