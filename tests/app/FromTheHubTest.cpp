// Both line games as a new user meets them: the program starts, the hub appears, the consent is
// given, the game's button opens its home screen, a level is drawn and won, and the exit button
// leads back to the hub, where the other game opens the same way. Progress survives a restart.
#include <unistd.h>

#include <filesystem>

#include "games/ink/soundmanager.h"
#include "tests/games/support/LineGameFixture.h"

namespace apptest {
namespace {

using json = nlohmann::json;
using linegametest::ReadJsonFile;

json Solution(const std::string& game, int level) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/" + game + "/" + (game == "ink" ? "InkLevel" : "SketchLevel") +
                      std::to_string(level) + ".solution.json");
}

class FromTheHub : public linegametest::LineGameFixture {
 protected:
  // Sketch's win as the player sees it: the finished picture, its stars and the win panel.
  bool SketchWon() { return Active("Second") && !Active("First") && Active("Stars") && Active("Canvas/WinPanel"); }
};

TEST_F(FromTheHub, BothLineGamesOpenFromTheHubAndAreWonWithTheMouse) {
  auto dir = std::filesystem::temp_directory_path() / ("line-games-hub-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  ASSERT_EQ(SceneName(), "GameBox");
  Tap("Agree");

  Tap("Sketch");
  ASSERT_EQ(SceneName(), "SketchMainMenu");
  Tap("Canvas/StartButton");
  ASSERT_EQ(SceneName(), "SketchLevel1");
  Draw(Solution("sketch", 1)["stroke"]);
  EXPECT_TRUE(SketchWon());
  Tap("Canvas/WinPanel/NextButton");
  EXPECT_EQ(SceneName(), "SketchLevel2");
  Tap("Canvas/HomeButton");
  ASSERT_EQ(SceneName(), "SketchMainMenu");
  Tap("Canvas/ExitToMain");
  ASSERT_EQ(SceneName(), "GameBox");

  Tap("Ink");
  ASSERT_EQ(SceneName(), "InkMainMenu");
  EXPECT_TRUE(GameInk::BackgroundSound::instance) << "Ink's music plays";
  Tap("Canvas/StartButton");
  ASSERT_EQ(SceneName(), "InkLevel1");
  Draw(Solution("ink", 1)["stroke"]);
  Run(5);
  EXPECT_TRUE(Active("Canvas/LevelComplete"));
  Tap("Canvas/LevelComplete/NextButton");
  EXPECT_EQ(SceneName(), "InkLevel2");
  Tap("Canvas/HomeButton");
  Tap("Canvas/ExitToMain");
  ASSERT_EQ(SceneName(), "GameBox");
  EXPECT_FALSE(GameInk::BackgroundSound::instance) << "no Ink music in the hub";
  EXPECT_EQ(E().unhandledErrors, 0);

  // The program starts again on the same store: both games resume where they were left.
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  ASSERT_EQ(SceneName(), "GameBox");
  Tap("Sketch");
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 26) << "one past the level played after the win";
  Tap("Canvas/HomeButton");
  Tap("Canvas/ExitToMain");
  Tap("Ink");
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 179);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace apptest
