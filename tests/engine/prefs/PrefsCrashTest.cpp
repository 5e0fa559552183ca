// A writer process is killed with SIGKILL at random moments, many times over; every frame it had
// reported as committed must be in the store, and the store must always open clean.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "PrefsTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using engine::LogCapture;
using engine::PrefsStore;
using prefs_test::RawQuery;
using prefs_test::TempDir;

constexpr int kSlots = 50;

// Frame N sets "k<N % 50>" = N, "frame" = N and two values of other types derived from N.
void WriteFrame(PrefsStore& s, int n) {
  s.SetInt("k" + std::to_string(n % kSlots), n);
  s.SetInt("frame", n);
  s.SetFloat("half", n * 0.5f);
  s.SetString("note", "第" + std::to_string(n) + "帧 'ok'");
}

// Empty when the store holds exactly what the frames 0..frame wrote and frame >= atLeast.
std::string Inconsistency(const PrefsStore& s, int atLeast) {
  const int f = s.GetInt("frame", -1);
  if (f < atLeast) return "frame " + std::to_string(f) + " < reported " + std::to_string(atLeast);
  if (f < 0) return "";
  if (s.GetFloat("half") != f * 0.5f || s.GetString("note") != "第" + std::to_string(f) + "帧 'ok'")
    return "float/string not from frame " + std::to_string(f);
  for (int slot = 0; slot < kSlots; ++slot) {
    const int last = f - (f - slot) % kSlots;  // newest frame <= f that wrote this slot
    const std::string key = "k" + std::to_string(slot);
    if (last < 0 ? s.HasKey(key) : s.GetInt(key, -1) != last)
      return key + " is " + std::to_string(s.GetInt(key, -1)) + ", expected " +
             std::to_string(last) + " for frame " + std::to_string(f);
  }
  return "";
}

// The child: opens the store, checks what earlier children left, then writes frame after frame,
// reporting each frame number on the pipe once its commit has returned. Runs until killed.
int Writer(const std::string& path, int fd, int reported) {
  LogCapture log;
  PrefsStore s;
  PREFS_CHILD_CHECK(s.Open(path));
  PREFS_CHILD_CHECK(log.entries().empty());
  const std::string bad = Inconsistency(s, reported);
  if (!bad.empty()) std::fprintf(stderr, "writer found: %s\n", bad.c_str());
  PREFS_CHILD_CHECK(bad.empty());
  for (int n = s.GetInt("frame", -1) + 1;; ++n) {
    WriteFrame(s, n);
    PREFS_CHILD_CHECK(s.Commit());
    PREFS_CHILD_CHECK(write(fd, &n, sizeof n) == sizeof n);
  }
}

TEST(PrefsCrash, KilledWriterNeverLosesACommittedFrame) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Mostly short lives, so that kills also land while opening and recovering the log.
  std::uniform_int_distribution<int> lifeMs(0, 400);

  int reported = -1;  // the newest frame any writer reported as committed
  int reports = 0, checks = 0;
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      _exit(Writer(path, fds[1], reported));
    }
    close(fds[1]);

    auto readReports = [&](int timeoutMs) {
      int n;
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      if (read(fds[0], &n, sizeof n) != sizeof n) return false;  // end of pipe
      EXPECT_GT(n, reported) << "frames must only move forward";
      reported = n;
      ++reports;
      return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lifeMs(rng));
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0 || !readReports(int(left))) break;
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    while (readReports(1000)) {
    }  // reports written before the kill count too
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself (exit code " << WEXITSTATUS(status) << "); see its stderr";

    // Every other round the store is checked here; in the others the next writer recovers the
    // log the killed one left, and checks it itself.
    if (round % 2 == 1 || round == kRounds - 1) {
      EXPECT_EQ(RawQuery(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
      LogCapture log;
      PrefsStore s;
      ASSERT_TRUE(s.Open(path));
      EXPECT_TRUE(log.entries().empty()) << log.Text();
      EXPECT_EQ(Inconsistency(s, reported), "");
      ++checks;
    }
  }
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
  EXPECT_GT(reports, kRounds) << "the writers must have committed many frames";
  std::printf("[ crash    ] %d rounds, %d frames reported, newest %d, %d checks\n", kRounds,
              reports, reported, checks);
}

}  // namespace
