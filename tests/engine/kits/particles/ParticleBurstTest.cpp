// Particle bursts: every preset throws its particles and they are gone after their lifetime, in
// the plane (2D) or all round (3D); fields override the preset, unset ones take it; content
// places a burst and code plays one at a position; a burst never moves the game's own random
// numbers, and a replay with the same seed shows the same particles.
#include <gtest/gtest.h>

#include "engine/content/Loader.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/kits/particles/ParticleBurst.h"

using namespace engine;

namespace {

using Quads = std::vector<BillboardRenderer::Billboard>;

// Copies the billboards as they are now, so a test can compare them with a later state of the same
// burst.
Quads QuadsOf(const ParticleBurst* b) {
  Quads q;
  b->CollectBillboards(q);
  return q;
}

// The object stays inactive until the preset, the 2D or 3D choice and the position are set.
// Activating it throws the burst, which would otherwise start with default values in the wrong
// place.
ParticleBurst* Place(ParticlePreset p, bool threeD = false, Vector3 at = {}) {
  GameObject* go = GameObject::Create("Burst");
  go->SetActive(false);
  go->transform()->SetPosition(at);
  auto* b = go->AddComponent<ParticleBurst>();
  b->preset = p;
  b->threeD = threeD;
  go->SetActive(true);
  return b;
}

// Mean height of the particles; an empty list gives 0 and so avoids a division by zero.
float MeanY(const Quads& q) {
  float y = 0;
  for (auto& x : q) y += x.position.y;
  return q.empty() ? 0 : y / q.size();
}

struct PresetCase {
  const char* name;
  ParticlePreset preset;
  bool rises;  // the particles' middle goes up in the first half of their life (thrown up, or smoke)
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

// Follows one burst from its throw, through 0.4 of its lifetime, to 1.1 lifetimes, in 2D and then
// in 3D. The expected numbers come from PresetLook, so retuning a preset's count, size or lifetime
// needs no change to them here.
TEST_P(Presets, ThrowTheirParticlesAndTheyFadeAway) {
  const PresetCase& c = GetParam();
  for (bool threeD : {false, true}) {
    SCOPED_TRACE(threeD ? "3D" : "2D");
    // A new engine for each pass keeps the 2D burst out of the 3D one.
    Engine e;
    ParticleBurst* b = Place(c.preset, threeD, {1, 2, 5});
    const ParticleLook& look = PresetLook(c.preset);
    ASSERT_GT(look.count, 0);
    ASSERT_TRUE(look.sprite) << "every preset brings its own sprite";
    EXPECT_EQ(b->alive(), look.count) << "the burst is thrown when the object is shown";
    EXPECT_EQ(b->billboardSprite(), look.sprite);
    Quads start = QuadsOf(b);
    ASSERT_EQ((int)start.size(), look.count);
    // At the throw all particles sit on the burst's own position; they spread only as time runs. A
    // billboard's height is the look's size times its aspect.
    for (auto& q : start) {
      EXPECT_EQ(q.position, (Vector3{1, 2, 5}));
      EXPECT_NEAR(q.size.y, look.size * look.aspect, 1e-4f);
    }
    e.RunSeconds(look.lifetime * 0.4f);
    Quads mid = QuadsOf(b);
    ASSERT_FALSE(mid.empty());
    bool leftThePlane = false;
    float spreadX = 0;
    for (auto& q : mid) {
      if (!threeD) EXPECT_FLOAT_EQ(q.position.z, 5) << "a 2D burst stays in its plane";
      // One particle off the plane is enough to set this. The check after the loop then wants it
      // set in 3D and unset in 2D.
      leftThePlane |= std::fabs(q.position.z - 5) > 0.01f;
      spreadX = std::max(spreadX, std::fabs(q.position.x - 1));
    }
    EXPECT_EQ(leftThePlane, threeD);
    EXPECT_GT(spreadX, 0.05f) << "the particles spread out";
    // The burst was placed at y = 2, so this is how far the particles' middle has risen.
    if (c.rises) EXPECT_GT(MeanY(mid) - 2, 0.03f);
    // 0.4 and 0.7 make 1.1 lifetimes, so even the last particle has run out.
    e.RunSeconds(look.lifetime * 0.7f);
    EXPECT_EQ(b->alive(), 0) << "all gone after their lifetime";
    EXPECT_TRUE(QuadsOf(b).empty());
    EXPECT_TRUE(b) << "a placed burst stays for the next Play";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Presets,
                         ::testing::Values(PresetCase{"Sparkles", ParticlePreset::Sparkles, false},
                                           PresetCase{"Confetti", ParticlePreset::Confetti, true},
                                           PresetCase{"Stars", ParticlePreset::Stars, false},
                                           PresetCase{"Smoke", ParticlePreset::Smoke, true},
                                           PresetCase{"Splashes", ParticlePreset::Splashes, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleBurst, ColourAndSizeFollowTheLife) {
  Engine e;
  ParticleBurst* b = Place(ParticlePreset::Sparkles);
  b->colors = {{1, 0, 0, 1}};
  b->colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
  // Place has already thrown a burst in the preset's colours. Clear removes those particles and
  // Play throws new ones that take the colours set above.
  b->Clear();
  b->Play();
  Quads start = QuadsOf(b);
  for (auto& q : start) {
    // A particle's colour is its base colour times the colour over life. At the start that is red
    // times opaque white, which is plain red.
    EXPECT_EQ(q.color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(q.size.x, 0.26f);
  }
  e.RunSeconds(0.6);
  // Only alpha falls in the colour over life, so green stays at 0 while the particle fades. The
  // wide range for alpha avoids depending on the exact frame.
  for (auto& q : QuadsOf(b)) {
    EXPECT_GT(q.color.a, 0.2f);
    EXPECT_LT(q.color.a, 0.8f) << "half way, half faded";
    EXPECT_LT(q.size.x, 0.26f) << "sparkles shrink";
    EXPECT_EQ(q.color.g, 0);
  }
}

TEST(ParticleBurst, FieldsOverrideThePresetAndUnsetOnesTakeIt) {
  Engine e;
  // Four ways to fill in the fields: a bare preset, a preset with many overrides, an explicit
  // null, which counts as unset, and a burst that does not play when enabled.
  json scene = json::parse(R"({"objects": [
    {"name": "Preset", "components": [{"type": "Engine.ParticleBurst", "preset": "Smoke"}]},
    {"name": "Tuned", "transform": {"position": [0, 0, 0]}, "components": [{"type": "Engine.ParticleBurst", "preset": "Stars",
      "count": 5, "speed": 0, "lifetime": 2.5, "gravity": 10, "size": 1.5, "colors": ["#00FF00"], "sortingOrder": 3,
      "sprite": {"shape": "rect", "size": [10, 10], "fill": "#FFFFFF"}}]},
    {"name": "Nulls", "components": [{"type": "Engine.ParticleBurst", "preset": "Splashes", "count": null}]},
    {"name": "Quiet", "components": [{"type": "Engine.ParticleBurst", "playOnEnable": false}]}
  ]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSceneFromJson(e, e.activeScene(), scene, "particles.json", errors));
  ASSERT_TRUE(errors.empty()) << errors[0];
  // Bursts throw when their object is activated, so the particle counts below mean something only
  // after this.
  for (auto* r : e.activeScene().rootObjects()) e.ActivateTree(r);
  auto* smoke = GameObject::Find("Preset")->GetComponent<ParticleBurst>();
  auto* tuned = GameObject::Find("Tuned")->GetComponent<ParticleBurst>();
  auto* nulls = GameObject::Find("Nulls")->GetComponent<ParticleBurst>();
  auto* quiet = GameObject::Find("Quiet")->GetComponent<ParticleBurst>();

  EXPECT_EQ(smoke->alive(), PresetLook(ParticlePreset::Smoke).count);
  EXPECT_EQ(smoke->look().lifetime, PresetLook(ParticlePreset::Smoke).lifetime);
  EXPECT_EQ(smoke->sortingOrder, 100) << "above the sprites of its layer by default";
  EXPECT_EQ(nulls->alive(), PresetLook(ParticlePreset::Splashes).count);
  EXPECT_EQ(quiet->alive(), 0);
  quiet->Play();
  // Quiet names no preset, so this also shows that Sparkles is the default.
  EXPECT_EQ(quiet->alive(), PresetLook(ParticlePreset::Sparkles).count);

  ParticleLook l = tuned->look();
  EXPECT_EQ(l.count, 5);
  EXPECT_EQ(tuned->alive(), 5);
  EXPECT_EQ(l.endSize, PresetLook(ParticlePreset::Stars).endSize) << "what the burst does not set comes from its preset";
  EXPECT_EQ(tuned->sortingOrder, 3);
  EXPECT_EQ(tuned->billboardSprite().kind(), SpriteKind::Shape);
  for (auto& q : QuadsOf(tuned)) {
    EXPECT_EQ(q.color, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(q.size.x, 1.5f);
  }
  // Starting at rest, a fall under gravity 10 covers about 5 units in one second, well past the
  // bound of -1. With speed 0 nothing pushes the particles sideways.
  e.RunSeconds(1);
  for (auto& q : QuadsOf(tuned)) {
    EXPECT_LT(q.position.y, -1.f) << "speed 0 and gravity 10: straight down";
    EXPECT_NEAR(q.position.x, 0, 1e-4f);
  }
  EXPECT_EQ(tuned->alive(), 5) << "lifetime 2.5 s";

  // Writing a burst back keeps unset fields unset.
  const TypeInfo* info = Registry::Get().Find("Engine.ParticleBurst");
  ASSERT_TRUE(info);
  // The write gives the field itself, not the look worked out from the preset: smoke has live
  // particles, yet its count is null.
  EXPECT_TRUE(info->FindField("count")->write(smoke).is_null());
  EXPECT_EQ(info->FindField("count")->write(tuned), 5);
  EXPECT_EQ(info->FindField("preset")->write(tuned), "Stars");
}

TEST(ParticleBurst, BadContentIsAClearError) {
  Engine e;
  json scene = json::parse(R"({"objects": [
    {"name": "B", "components": [{"type": "Engine.ParticleBurst", "preset": "Fireworks", "count": "many"}]}]})");
  std::vector<std::string> errors;
  BuildSceneFromJson(e, e.activeScene(), scene, "bad.json", errors);
  // Both mistakes are reported from one build, so a bad preset does not stop the loader from
  // checking the count.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("bad.json: B: "), std::string::npos) << errors[0];
  // The two messages may come in either order, so each flag is gathered over the whole list.
  bool enumNamed = false, typeNamed = false;
  for (auto& m : errors) {
    enumNamed |= m.find("preset: unknown enum value \"Fireworks\"") != std::string::npos;
    typeNamed |= m.find("count: expected an integer") != std::string::npos;
  }
  EXPECT_TRUE(enumNamed && typeNamed) << errors[0] << "\n" << errors[1];
}

TEST(ParticleBurst, SpawnPlaysAtAPositionAndRemovesItselfWhenDone) {
  Engine e;
  ParticleBurst* b = ParticleBurst::Spawn(ParticlePreset::Confetti, {3, -1, 0});
  // The Ref turns false once the object is destroyed, while the raw pointer b would dangle.
  // Nothing may use b after the run below.
  Ref<GameObject> go = b->gameObject();
  EXPECT_EQ(b->alive(), PresetLook(ParticlePreset::Confetti).count);
  for (auto& q : QuadsOf(b)) EXPECT_EQ(q.position, (Vector3{3, -1, 0}));
  // The extra 0.2 seconds leaves time for the last particle to end and the object to be removed.
  e.RunSeconds(PresetLook(ParticlePreset::Confetti).lifetime + 0.2);
  EXPECT_FALSE(go) << "a spawned burst goes when its last particle has";

  // A placed burst plays again somewhere else; the new particles join any still flying.
  ParticleBurst* placed = Place(ParticlePreset::Stars);
  int n = placed->alive();
  placed->Play({-2, 4, 0});
  // No time has passed since the first throw, so its n particles are all alive beside the n new
  // ones.
  EXPECT_EQ(placed->alive(), 2 * n);
  // Playing at a position moves the burst's object there too. New particles go to the end of the
  // list, which is why the next check reads the last billboard.
  EXPECT_EQ(placed->transform()->position(), (Vector3{-2, 4, 0}));
  EXPECT_EQ(QuadsOf(placed).back().position, (Vector3{-2, 4, 0}));
  placed->Clear();
  EXPECT_FALSE(placed->isPlaying());
}

TEST(ParticleBurst, StandsStillWhileTimeIsFrozenUnlessUnscaled) {
  Engine e;
  ParticleBurst* scaled = Place(ParticlePreset::Sparkles);
  ParticleBurst* unscaled = Place(ParticlePreset::Sparkles);
  unscaled->unscaledTime = true;
  // One frame runs before the snapshots, so both bursts are already in flight when time is frozen.
  e.RunFrames(1);
  Quads a = QuadsOf(scaled), b = QuadsOf(unscaled);
  Time::SetTimeScale(0);
  e.RunSeconds(0.5);
  Quads a2 = QuadsOf(scaled), b2 = QuadsOf(unscaled);
  ASSERT_EQ(a.size(), a2.size());
  // Nothing dies while time is frozen, so the same index is the same particle in both snapshots.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, a2[i].position);
  ASSERT_EQ(b.size(), b2.size());
  EXPECT_NE(b[0].position, b2[0].position);
  // The engine goes on stepping at time scale 0. The unscaled burst therefore lives out its time,
  // while the scaled one keeps its full count.
  e.RunSeconds(2);
  EXPECT_EQ(scaled->alive(), (int)a.size());
  EXPECT_EQ(unscaled->alive(), 0);
}

TEST(ParticleBurst, SameSeedSameParticlesAndTheGamesRandomNumbersUntouched) {
  // Each run builds its own engine with seed 7 and draws one game random number at the end. The
  // billboards are copies, so they outlive that engine.
  auto run = [](bool withBurst, float& gameRandom) {
    EngineConfig cfg;
    cfg.seed = 7;
    Engine e(cfg);
    Quads q;
    if (withBurst) {
      ParticleBurst* b = Place(ParticlePreset::Confetti, true);
      e.RunSeconds(0.5);
      q = QuadsOf(b);
    }
    gameRandom = Random::value();
    return q;
  };
  float r1 = 0, r2 = 0, r3 = 0;
  Quads first = run(true, r1), second = run(true, r2);
  run(false, r3);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
  // The third run has no burst. Had the confetti drawn from the game's generator, the number after
  // it would differ from this one.
  EXPECT_EQ(r1, r3) << "an effect does not change the game's random numbers";
}

TEST(ParticleBurst, BoundsHoldEveryParticle) {
  Engine e;
  ParticleBurst* b = Place(ParticlePreset::Splashes, false, {2, 2, 0});
  // At the throw all particles are on one point, so the bounds are centred there; later they must
  // have grown with the spread.
  EXPECT_EQ(b->bounds().center, (Vector3{2, 2, 0}));
  e.RunSeconds(0.3);
  Bounds bb = b->bounds();
  for (auto& q : QuadsOf(b)) EXPECT_TRUE(bb.Contains(q.position));
}

}  // namespace
