/*
 * Fills the level menus from stored progress and the current game mode. Enabling a chapter numbers
 * its buttons and then refreshes them; pressing one loads a scene chosen by mode, provided
 * strength is left. The pager only changes a target height, and Update eases the list towards it.
 */
#include "games/volley/Chapters.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/volley/SC_Global.h"
#include "games/volley/UIMenuManager.h"
#include "games/volley/VolleyScenes.h"

namespace GameVolley {

void LevelButton::UpdateButtonState() {
  if (levelText) levelText->text = std::to_string(levelID);
  int count;
  if (SC_Global::gameModel == GameModel::Normal) {
    count = engine::PlayerPrefs::GetInt("Level " + std::to_string(levelID), -1);
  } else {
    std::string key = StarKey(SC_Global::gameModel, levelID);
    count = engine::PlayerPrefs::GetInt(key, -1);
    // -1 means locked and 0 means open without stars. The HasKey test opens level 1 only when
    // nothing is stored for it yet.
    if (levelID == 1 && !engine::PlayerPrefs::HasKey(key)) count = 0;
  }
  bool open = count != -1;
  if (locked) locked->SetActive(!open);
  if (unlocked) unlocked->SetActive(open);
  for (int i = 0; i < (int)stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(open && i < std::min(count, 3));
}

void LevelButton::PlayLevel() {
  // Strength is only checked here; GameManager::PlayerWon is what takes one away.
  if (SC_Global::strengthCurrent() <= 0) {
    UIMenuManager::GetInstance()->ShowUI();
    return;
  }
  if (SC_Global::gameModel == GameModel::Normal) engine::SceneManager::LoadScene(levelID);
  else engine::SceneManager::LoadScene(ModeSceneName(SC_Global::gameModel, levelID));
}

void Chapter::OnEnable() {
  levelButtons.clear();
  for (auto* b : GetComponentsInChildren<LevelButton>(true)) levelButtons.emplace_back(b);
  for (size_t i = 0; i < levelButtons.size(); ++i) {
    // The number must be set before the refresh, which builds its storage key from it. With
    // beginWithLevel 16, the third button becomes 18.
    levelButtons[i]->levelID = beginWithLevel + (int)i;
    levelButtons[i]->UpdateButtonState();
  }
}

void UIChapters::Start() {
  for (size_t i = 0; i < chapters.size(); ++i)
    if (chapters[i]) chapters[i]->localPosition = {0, -kPageHeight * (float)i, 0};
}

void UIChapters::Update() {
  if (!chapterList) return;
  // Each frame covers a fifth of the remaining distance: from 0 towards 1400 the list reaches 280,
  // then 504. The speed therefore depends on the frame rate.
  chapterList->localPosition = engine::Vector3::Lerp(chapterList->localPosition, {0, myY, 0}, 0.2f);
}

void UIChapters::MoveUp() {
  if (myY >= kPageHeight) myY -= kPageHeight;
}

void UIChapters::MoveDown() {
  // Stops at the last page: with three chapters the limit is 4200 - 2800 = 1400, so a step from
  // 1400 reaches 2800 and no further.
  if (myY <= kPageHeight * (float)chapters.size() - 2 * kPageHeight) myY += kPageHeight;
}

}  // namespace GameVolley
