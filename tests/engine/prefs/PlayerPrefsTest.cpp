// The store as the games use it through the engine: values set during a frame are on disk when
// the frame ends, at Save and at pause; a new engine on the same data folder reads them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

namespace {

struct PlayerPrefsFacade : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("gb-playerprefs-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void TearDown() override { std::filesystem::remove_all(dir); }
  EngineConfig Cfg() {
    EngineConfig c;
    c.dataDir = dir.string();
    return c;
  }
};

TEST_F(PlayerPrefsFacade, DurableAtTheEndOfTheFrameNotBefore) {
  Engine e(Cfg());
  e.Frame(1.f / 60);
  PlayerPrefs::SetInt("level", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  EXPECT_TRUE(e.Service<PrefsService>().store.dirty());  // pending until the frame ends
  e.Frame(1.f / 60);
  EXPECT_FALSE(e.Service<PrefsService>().store.dirty());
}

TEST_F(PlayerPrefsFacade, ANewEngineReadsWhatTheLastFrameCommitted) {
  {
    Engine e(Cfg());
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::SetString("name", "关卡");
    PlayerPrefs::SetFloat("volume", 0.25f);
    e.Frame(1.f / 60);
  }
  Engine e2(Cfg());
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "关卡");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetInt("name", 9), 9);  // read with another type: the caller's default
}

TEST_F(PlayerPrefsFacade, SaveAndPauseCommitAtOnce) {
  Engine e(Cfg());
  auto& store = e.Service<PrefsService>().store;
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(store.dirty());
  PlayerPrefs::Save();
  EXPECT_FALSE(store.dirty());  // the store clears this only once the transaction is written
  PlayerPrefs::SetInt("b", 2);
  e.SetPaused(true);
  EXPECT_FALSE(store.dirty());
}

// Save, pause and quit reach the disk: the store's log is folded into the store file, so the
// file alone (as a power cut would leave it, with the unsynced log gone) holds the values.
TEST_F(PlayerPrefsFacade, SavePauseAndQuitLeaveTheValuesInTheStoreFileItself) {
  // nullptr: quit, which is the engine going away.
  const std::pair<const char*, std::function<void(Engine&)>> cases[] = {
      {"save", [](Engine&) { PlayerPrefs::Save(); }}, {"pause", [](Engine& e) { e.SetPaused(true); }}, {"quit", nullptr}};
  for (const auto& [moment, act] : cases) {
    SCOPED_TRACE(moment);
    std::filesystem::remove_all(dir);
    const std::filesystem::path copy = dir.string() + "-copy.db";
    std::filesystem::remove(copy);
    {
      Engine e(Cfg());
      e.Frame(1.f / 60);
      PlayerPrefs::SetInt("level", 7);
      e.Frame(1.f / 60);  // a per-frame commit: in the log only
      PlayerPrefs::SetInt("coins", 12);
      if (act) {
        act(e);
        std::filesystem::copy_file(dir / "prefs.db", copy);  // the file without its log
      }
    }
    if (!act) std::filesystem::copy_file(dir / "prefs.db", copy);
    PrefsStore alone;
    ASSERT_TRUE(alone.Open(copy.string()));
    EXPECT_EQ(alone.GetInt("level"), 7);
    EXPECT_EQ(alone.GetInt("coins"), 12);
    alone.Close();
    std::filesystem::remove(copy);
  }
}

TEST_F(PlayerPrefsFacade, StoredIntegersAreHeldToTheirRangeWithALogLine) {
  Engine e;
  struct Case { int stored; bool present; int read; bool logged; };
  const Case cases[] = {{5, true, 5, false},          {0, true, 0, false},          {100, true, 100, false},
                        {101, true, 100, true},        {-1, true, 0, true},          {2147483647, true, 100, true},
                        {-2147483647 - 1, true, 0, true}, {0, false, 42, false}};  // absent: the default as given
  for (const auto& c : cases) {
    LogCapture log;
    if (c.present) PlayerPrefs::SetInt("k", c.stored);
    else PlayerPrefs::DeleteKey("k");
    EXPECT_EQ(PlayerPrefs::GetIntInRange("k", 42, 0, 100), c.read) << c.stored;
    EXPECT_EQ(log.Contains("stored \"k\" " + std::to_string(c.stored) + " is outside 0 to 100"), c.logged) << log.Text();
  }
}

}  // namespace
