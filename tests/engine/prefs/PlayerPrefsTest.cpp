// The store as the games use it through the engine: values set during a frame are on disk when
// the frame ends, at Save and at pause; a new engine on the same data folder reads them back.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
