#include "games/glide/GameManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"

namespace GameGlide {

engine::Ref<GameManager> GameManager::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { GameManager::instance = nullptr; }), true);

using engine::PlayerPrefs;

// The developer shortcuts (A wipes progress, N skips a level) answer only when this setting is on.
constexpr const char* kDevKeysSetting = "glide.devKeys";
}  // namespace

// The stored counters are outside input (an old version, a damaged store): each is held to what
// play can reach before the game adds to it, so no stored value can overflow.
// A negative level is left to instantiateLevel, which plays the first and says so.
int GameManager::getLevel() { return PlayerPrefs::GetIntInRange("level", 0, -1000000, 1000000); }
void GameManager::setLevel(int v) { PlayerPrefs::SetInt("level", v); }
int GameManager::getcoin() { return PlayerPrefs::GetIntInRange("coin", 0, 0, 1000000000); }
void GameManager::setcoin(int v) { PlayerPrefs::SetInt("coin", v); }
int GameManager::getpourcentage() { return PlayerPrefs::GetIntInRange("pourcentage", 0, 0, 1000000); }
void GameManager::setpourcentage(int v) { PlayerPrefs::SetInt("pourcentage", v); }
int GameManager::getcountActive() { return PlayerPrefs::GetIntInRange("count", 0, 0, 1000000); }
void GameManager::setcountActive(int v) { PlayerPrefs::SetInt("count", v); }
int GameManager::getactivSkin() { return PlayerPrefs::GetInt("activSkin", 0); }
void GameManager::setactivSkin(int v) { PlayerPrefs::SetInt("activSkin", v); }
int GameManager::getskin(int k) { return PlayerPrefs::GetInt("skin" + std::to_string(k), 0); }
void GameManager::setskin(int k, int value) { PlayerPrefs::SetInt("skin" + std::to_string(k), value); }

bool GameManager::AllSkinsOwned() { return FirstLockedSkin() == 0; }

int GameManager::FirstLockedSkin() {
  for (int k = 1; k <= kSkinCount; ++k)
    if (getskin(k) != 1) return k;
  return 0;
}

void GameManager::onstartfirsttime() {
  if (PlayerPrefs::HasKey("firsttime")) return;
  // A store that has progress but no marker (written by an older build) keeps what it holds.
  auto init = [](const std::string& key, int v) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, v);
  };
  init("count", 1);
  init("coin", 0);
  init("level", 0);
  PlayerPrefs::SetInt("firsttime", 0);
  init("pourcentage", 0);
  init("activSkin", 0);
  init("skin0", 1);
  for (int k = 1; k <= 8; ++k) init("skin" + std::to_string(k), 0);
}

void GameManager::Awake() {
  instance = this;
  onstartfirsttime();
  instantiateLevel();
}

void GameManager::Start() {
  engine::Debug::Log("origin_player_Scale " + std::to_string(origin_player_Scale.x) + " " +
                     std::to_string(origin_player_Scale.y) + " " + std::to_string(origin_player_Scale.z));
}

void GameManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

bool GameManager::instantiateLevel() {
  const int n = (int)LevelsContenu.size();
  int L = getLevel();
  if (n == 0) {
    engine::Engine::Current().ReportContentError("GameManager: LevelsContenu is empty, no level to place");
    return false;
  }
  if (L < 0) {
    engine::Debug::LogWarning("GameManager: stored level " + std::to_string(L) + " is not a level; playing the first");
    L = 0;
    setLevel(0);
  }
  const engine::Prefab& p = LevelsContenu[L % n];
  engine::Debug::Log("GameManager: " + std::to_string(n) + " levels, level " + std::to_string(L) + " places " + p.path);
  if (!p) {
    engine::Engine::Current().ReportContentError("GameManager: level template " + std::to_string(L % n) + " is missing");
    return false;
  }
  level_ = engine::Instantiate(p);
  return level_ != nullptr;
}

void GameManager::resetall() {
  PlayerPrefs::SetInt("count", 1);
  PlayerPrefs::SetInt("coin", 0);
  PlayerPrefs::DeleteKey("firsttime");
  PlayerPrefs::SetInt("pourcentage", 0);
  PlayerPrefs::SetInt("level", 0);
  PlayerPrefs::SetInt("skin0", 1);
  PlayerPrefs::SetInt("activSkin", 0);
  for (int k = 1; k <= kSkinCount; ++k) PlayerPrefs::SetInt("skin" + std::to_string(k), 0);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void GameManager::Update() {
  if (!engine::Engine::Current().settings.GetBool(kDevKeysSetting, false)) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) {
    engine::Debug::Log("GameManager: developer reset");
    resetall();
  } else if (engine::Input::GetKeyDown(engine::KeyCode::N)) {
    engine::Debug::Log("GameManager: developer skip to level " + std::to_string(getLevel() + 1));
    setLevel(getLevel() + 1);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
  }
}

int GameManager::SceneToLoad(int levelScene) {
  // "Level" is written by nothing in this game; a value left by another program in the shared
  // store must not send the player into a scene that is not Glide's.
  if (PlayerPrefs::HasKey("Level")) {
    int stored = PlayerPrefs::GetInt("Level", levelScene);
    if (stored == levelScene) return stored;
    engine::Debug::LogWarning("GameManager: stored Level " + std::to_string(stored) + " is not Glide's level scene");
  }
  return levelScene;
}

void GameManager::LevelToLoad() { engine::SceneManager::LoadScene(SceneToLoad(levelScene)); }

}  // namespace GameGlide
