// Sketch as a player goes through it: the home screen, next, skip, hint, home and restart.
#include "tests/games/sketch/SketchFixture.h"

namespace sketchtest {
namespace {

TEST_F(SketchFixture, FreshInstallOpensTheFirstLevelLabelledOne) {
  Make();
  ASSERT_TRUE(Boot("SketchMainMenu"));
  EXPECT_EQ(SceneNumber(), 23);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneName(), "SketchLevel1");
  EXPECT_EQ(SceneNumber(), 24);
  auto* label = Find("Canvas/LevelText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "关卡 1");
}

}  // namespace
}  // namespace sketchtest
