#pragma once
// Particle bursts for 2D and 3D scenes: confetti, stars, sparkles, smoke and splashes.
//
// A burst throws `count` particles from its object's position when it is shown (or when Play is
// called); they fly out at `speed`, fall with `gravity` (world units per second squared, down;
// negative rises), slow with the preset's drag, turn, grow or shrink, and are tinted by their
// colour times the colour over life until `lifetime` has passed. Particles live in world space:
// moving the object later does not drag them along. They are drawn as camera-facing quads by
// the renderer (BillboardRenderer), above the sprites of the same sorting layer by default.
//
// In content:   {"type": "Engine.ParticleBurst", "preset": "Confetti"}
//               {"type": "Engine.ParticleBurst", "preset": "Smoke", "threeD": true, "count": 12}
// From code:    engine::ParticleBurst::Spawn(engine::ParticlePreset::Stars, worldPosition);
//               burst->Play(worldPosition);   // a placed burst, again, somewhere else
//
// A field left unset (null, or simply absent in content) takes the preset's value; so does an
// empty list of colours and an empty sprite.
#include <optional>
#include <random>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/render/Billboards.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticlePreset { Sparkles, Confetti, Stars, Smoke, Splashes };

// Everything a preset decides; a burst's own fields override the first ones.
struct ParticleLook {
  int count = 24;
  float speed = 3;          // world units per second at launch (each particle 50-100 % of it)
  float lifetime = 1.2f;    // seconds
  float gravity = 3;        // world units per second squared, downwards
  float size = 0.3f;        // world units at launch
  std::vector<Color> colors;         // each particle takes the next one
  std::vector<Color> colorOverLife;  // multipliers spread evenly over the lifetime
  Sprite sprite;
  float endSize = 1;        // size at the end of life, as a fraction of the launch size
  float drag = 1.5f;        // fraction of the speed lost per second
  float spread = 360;       // degrees of the cone about up that particles leave in; 360: all round
  float spin = 360;         // most degrees per second a particle turns
  float aspect = 1;         // height / width of a particle
  bool flutter = false;     // the quad flips like a paper scrap (its width swings)
};

// The preset's look (sprites made here: glyphs and shapes).
const ParticleLook& PresetLook(ParticlePreset preset);

class ParticleBurst : public BillboardRenderer {
 public:
  ParticlePreset preset = ParticlePreset::Sparkles;
  bool threeD = false;          // fly in all three dimensions; off: in the XY plane (2D scenes)
  bool playOnEnable = true;     // burst when the object is shown
  bool destroyWhenDone = false; // remove the object once the last particle has gone
  bool unscaledTime = false;    // keep moving while the game's time stands still
  std::optional<int> count;
  std::optional<float> speed;
  std::optional<float> lifetime;
  std::optional<float> gravity;
  std::optional<float> size;
  std::vector<Color> colors;
  std::vector<Color> colorOverLife;
  Sprite sprite;

  ParticleBurst() { sortingOrder = 100; }

  // Throws a burst from the object's position (added to any particles still flying).
  void Play();
  // Moves the object to `worldPosition` first.
  void Play(Vector3 worldPosition);
  // Throws `n` particles.
  void Emit(int n);
  // Removes every particle at once.
  void Clear() { particles_.clear(); }
  int alive() const { return (int)particles_.size(); }
  bool isPlaying() const { return !particles_.empty(); }
  // The values in force: the burst's own fields over its preset's.
  ParticleLook look() const;

  // A burst of `preset` at `worldPosition` in the active scene, playing now, removed when done.
  static ParticleBurst* Spawn(ParticlePreset preset, Vector3 worldPosition, bool threeD = false);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  Bounds bounds() const override;
  Sprite billboardSprite() const override;
  void CollectBillboards(std::vector<Billboard>& out) const override;

  static void Reflect(Reflector<ParticleBurst>& r) {
    r.Base<RendererBase>();
    r.Field("preset", &ParticleBurst::preset);
    r.Field("threeD", &ParticleBurst::threeD);
    r.Field("playOnEnable", &ParticleBurst::playOnEnable);
    r.Field("destroyWhenDone", &ParticleBurst::destroyWhenDone);
    r.Field("unscaledTime", &ParticleBurst::unscaledTime);
    r.Field("count", &ParticleBurst::count);
    r.Field("speed", &ParticleBurst::speed);
    r.Field("lifetime", &ParticleBurst::lifetime);
    r.Field("gravity", &ParticleBurst::gravity);
    r.Field("size", &ParticleBurst::size);
    r.Field("colors", &ParticleBurst::colors);
    r.Field("colorOverLife", &ParticleBurst::colorOverLife);
    r.Field("sprite", &ParticleBurst::sprite);
    r.Method("Play", static_cast<void (ParticleBurst::*)()>(&ParticleBurst::Play));
    r.Method("Clear", &ParticleBurst::Clear);
  }

 private:
  struct Particle {
    Vector3 position, velocity;
    float age = 0, life = 1;
    float rotation = 0, spin = 0;
    float phase = 0;  // flutter
    Color color;
  };
  // Simulates `dt` seconds (also used by the benchmark through Update).
  void Step(float dt);
  std::vector<Particle> particles_;
  int emitted_ = 0;
  std::minstd_rand rng_;
  float Uniform(float lo, float hi);
};

}  // namespace engine

GB_ENUM(engine::ParticlePreset, {"Sparkles", engine::ParticlePreset::Sparkles}, {"Confetti", engine::ParticlePreset::Confetti},
        {"Stars", engine::ParticlePreset::Stars}, {"Smoke", engine::ParticlePreset::Smoke},
        {"Splashes", engine::ParticlePreset::Splashes})
