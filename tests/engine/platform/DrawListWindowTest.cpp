// The window draws what the headless draw list says: the same scene gives the same list under
// the null renderer and under the GL renderer, and the GL renderer executes every item of it in
// order. Skipped when there is no display.
#include <gtest/gtest.h>

#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "tests/engine/render/DrawListFixture.h"

using namespace engine;

namespace {

std::vector<DrawKind> Kinds(const DrawList& list) {
  std::vector<DrawKind> out;
  for (const DrawItem& d : list) out.push_back(d.kind);
  return out;
}

TEST(DrawListWindow, TheWindowExecutesTheListTheNullRendererKeeps) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  std::vector<std::string> headless;
  {
    Engine e;
    e.settings.Set("audio", "null");
    std::string error;
    ASSERT_TRUE(drawfixture::Build(e, error)) << error;
    e.RunFrames(2);
    headless = drawfixture::Trace(e.Service<Renderer>().drawList());
  }
  ASSERT_GT(headless.size(), 10u);

  EngineConfig cfg;
  cfg.headless = false;
  Engine e(cfg);
  e.settings.Set("audio", "null");
  std::string error;
  ASSERT_TRUE(drawfixture::Build(e, error)) << error;
  GameWindow w;
  WindowOptions o;
  o.vsync = false;
  ASSERT_TRUE(w.Open(e, o));
  w.Frame(1.f / 60);
  w.Frame(1.f / 60);
  GlRenderer* gl = w.renderer();
  EXPECT_EQ(drawfixture::Trace(gl->drawList()), headless);
  EXPECT_EQ(gl->executedItems(), Kinds(gl->drawList())) << "every item executed, in order";
  EXPECT_GT(gl->drawCalls(), 0);
}

}  // namespace
