/*
 * A burst lays its own fields over a preset look that is built once and shared by the whole
 * process. Emit appends particles to a list in world space, Update ages and moves them through
 * Step, and CollectBillboards and bounds read that list for drawing. Speed, lifetime, spin and
 * colour are fixed in a particle at launch, while gravity, size and colour over life are read
 * again later, so changing those also affects particles in flight. Random draws come from the
 * burst's own generator, seeded in Awake before anything is thrown.
 */
#include "engine/kits/particles/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Sprite Glyph(const char* glyph) {
  Sprite s;
  std::string err;
  if (!Sprite::FromJson({{"glyph", glyph}, {"font", "emoji"}, {"size", 64}}, s, err)) Debug::LogError("particles: " + err);
  return s;
}
Sprite Shape(ShapeType t, Vector2 px, float radius = 0) { return Sprite::Shape(t, px, Color::white(), radius); }

ParticleLook MakeLook(ParticlePreset p) {
  ParticleLook l;
  switch (p) {
    case ParticlePreset::Sparkles:
      l.count = 24; l.speed = 3; l.lifetime = 1.2f; l.gravity = 3; l.size = 0.26f;
      l.colors = {{1, 0.84f, 0.2f, 1}, {1, 0.33f, 0.45f, 1}, {0.3f, 0.8f, 1, 1}};
      // Three keys put the middle one at half the life, so the tint stays full until then and
      // fades out over the second half.
      l.colorOverLife = {Color::white(), Color::white(), {1, 1, 1, 0}};
      l.sprite = Glyph("✨");
      l.endSize = 0.4f; l.drag = 1.5f; l.spread = 360; l.spin = 360;
      break;
    case ParticlePreset::Confetti:
      // Paper scraps thrown up in a fountain, fluttering as they fall.
      l.count = 40; l.speed = 6; l.lifetime = 2.2f; l.gravity = 5; l.size = 0.22f;
      l.colors = {{1, 0.42f, 0.42f, 1}, {1, 0.82f, 0.4f, 1}, {0.02f, 0.84f, 0.63f, 1}, {0.07f, 0.54f, 0.7f, 1}, {0.94f, 0.28f, 0.44f, 1}};
      // With four keys the fade starts at two thirds of the life.
      l.colorOverLife = {Color::white(), Color::white(), Color::white(), {1, 1, 1, 0}};
      l.sprite = Shape(ShapeType::Rect, {32, 20});
      l.endSize = 1; l.drag = 1.2f; l.spread = 110; l.spin = 540; l.aspect = 0.6f; l.flutter = true;
      break;
    case ParticlePreset::Stars:
      l.count = 12; l.speed = 4; l.lifetime = 1.0f; l.gravity = 0; l.size = 0.45f;
      l.colors = {Color::white()};
      l.colorOverLife = {Color::white(), Color::white(), {1, 1, 1, 0}};
      l.sprite = Glyph("⭐");
      l.endSize = 0.2f; l.drag = 2.5f; l.spread = 360; l.spin = 180;
      break;
    case ParticlePreset::Smoke:
      // Soft grey puffs that rise, swell and thin out.
      l.count = 10; l.speed = 0.8f; l.lifetime = 1.6f; l.gravity = -0.6f; l.size = 0.5f;
      l.colors = {{0.62f, 0.62f, 0.64f, 0.75f}, {0.5f, 0.5f, 0.52f, 0.75f}, {0.75f, 0.75f, 0.76f, 0.75f}};
      // Puffs start faint, are densest at half their life and then fade, while endSize takes them
      // from 0.5 to 1.3 units across.
      l.colorOverLife = {{1, 1, 1, 0.2f}, Color::white(), {1, 1, 1, 0}};
      l.sprite = Shape(ShapeType::Circle, {64, 64});
      l.endSize = 2.6f; l.drag = 1.8f; l.spread = 80; l.spin = 60;
      break;
    case ParticlePreset::Splashes:
      // Drops thrown up and out that fall back fast.
      l.count = 18; l.speed = 4.5f; l.lifetime = 0.9f; l.gravity = 12; l.size = 0.16f;
      l.colors = {{0.35f, 0.7f, 1, 0.95f}, {0.6f, 0.85f, 1, 0.95f}, {0.2f, 0.55f, 0.95f, 0.95f}};
      l.colorOverLife = {Color::white(), Color::white(), {1, 1, 1, 0}};
      l.sprite = Shape(ShapeType::Circle, {48, 48});
      l.endSize = 0.5f; l.drag = 0.6f; l.spread = 100; l.spin = 0;
      break;
  }
  return l;
}

// The colour-over-life multiplier at fraction t of the life.
Color OverLife(const std::vector<Color>& keys, float t) {
  // White leaves the particle's own colour unchanged when the two are multiplied.
  if (keys.empty()) return Color::white();
  if (keys.size() == 1) return keys[0];
  // With three keys and t = 0.75, x is 1.5, which is halfway between the second and third keys.
  float x = std::clamp(t, 0.f, 1.f) * (keys.size() - 1);
  // At t = 1 the index would land on the last key, which has no successor; the cap keeps the pair
  // in range and the fraction becomes 1. The early returns guarantee at least two keys here.
  size_t i = std::min((size_t)x, keys.size() - 2);
  return Color::Lerp(keys[i], keys[i + 1], x - i);
}

// Bursts made since the current engine started: the seed of each burst's generator, so a replay
// (a new engine with the same seed) gives every burst the same particles.
uint32_t g_bursts = 0;
const bool g_resetBursts = [] {
  Engine::AddResetHook([] { g_bursts = 0; });
  return true;
}();

}  // namespace

const ParticleLook& PresetLook(ParticlePreset preset) {
  // Made once per process; the sprites are immutable handles.
  static const ParticleLook looks[] = {MakeLook(ParticlePreset::Sparkles), MakeLook(ParticlePreset::Confetti),
                                       MakeLook(ParticlePreset::Stars), MakeLook(ParticlePreset::Smoke),
                                       MakeLook(ParticlePreset::Splashes)};
  // The index relies on the array following the order of the enum. A new preset needs a case in
  // MakeLook, an array entry and a higher upper bound; values out of range take the nearest entry.
  int i = std::clamp((int)preset, 0, 4);
  return looks[i];
}

// Works on a copy, so the shared preset stays untouched. A field set to 0 still counts as set: a
// count of 0 throws nothing.
ParticleLook ParticleBurst::look() const {
  ParticleLook l = PresetLook(preset);
  if (count) l.count = *count;
  if (speed) l.speed = *speed;
  if (lifetime) l.lifetime = *lifetime;
  if (gravity) l.gravity = *gravity;
  if (size) l.size = *size;
  if (!colors.empty()) l.colors = colors;
  if (!colorOverLife.empty()) l.colorOverLife = colorOverLife;
  if (sprite) l.sprite = sprite;
  return l;
}

float ParticleBurst::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

void ParticleBurst::Awake() {
  // A generator of its own, seeded from the run's seed: a replay shows the same bursts, and an
  // effect never changes what the game's own random numbers come out as.
  rng_.seed(Engine::Current().config.seed * 2654435761u + ++g_bursts * 40503u + 1);
}

void ParticleBurst::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleBurst::Play() { Emit(look().count); }

void ParticleBurst::Play(Vector3 worldPosition) {
  transform()->SetPosition(worldPosition);
  Play();
}

void ParticleBurst::Emit(int n) {
  if (n <= 0) return;
  const ParticleLook l = look();
  // A positive lifetime gives every particle a positive life, which CollectBillboards divides by.
  if (l.lifetime <= 0) return;
  const Vector3 origin = transform()->position();
  // A spread of 110 degrees becomes 55 degrees to either side of up, in radians.
  const float half = std::clamp(l.spread, 0.f, 360.f) * Mathf::Deg2Rad / 2;
  particles_.reserve(particles_.size() + n);
  for (int i = 0; i < n; ++i) {
    Vector3 dir;
    if (!threeD) {
      float a = Uniform(-half, half);  // from up, both ways
      dir = {-std::sin(a), std::cos(a), 0};
    } else {
      // Uniform over the cap of the sphere within `half` of up.
      float cosMin = std::cos(half);
      // Bands of equal height on a sphere have equal area, so drawing the height evenly spreads
      // directions evenly, where drawing the angle would crowd them around up. A spread of 180
      // gives cosMin 0, the upper half; 360 gives -1, the whole sphere.
      float y = Uniform(cosMin, 1);
      // Rounding could push the difference just below zero, which the square root cannot take.
      float r = std::sqrt(std::max(0.f, 1 - y * y));
      float phi = Uniform(0, 2 * Mathf::PI);
      dir = {r * std::cos(phi), y, r * std::sin(phi)};
    }
    Particle p;
    p.position = origin;
    p.velocity = dir * (l.speed * Uniform(0.5f, 1));
    p.life = l.lifetime * Uniform(0.8f, 1);
    p.rotation = Uniform(0, 360);
    p.spin = Uniform(-l.spin, l.spin);
    p.phase = Uniform(0, 2 * Mathf::PI);
    // The running index carries on from one burst to the next, so colours keep cycling instead of
    // starting over; 40 particles over five colours give eight of each.
    p.color = l.colors.empty() ? Color::white() : l.colors[emitted_ % l.colors.size()];
    ++emitted_;
    particles_.push_back(p);
  }
}

void ParticleBurst::Update() {
  Step(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  // An empty list counts as done, so an object with this flag also goes if nothing was thrown
  // before its first Update.
  if (destroyWhenDone && particles_.empty() && !gameObject()->destroyRequested()) Object::Destroy(gameObject());
}

void ParticleBurst::Step(float dt) {
  if (dt <= 0 || particles_.empty()) return;
  // Reads the shared preset by reference, since look() would copy its colour lists every frame.
  const ParticleLook& p = PresetLook(preset);
  const float g = gravity.value_or(p.gravity);
  // Drag 1.5 over 0.02 s keeps 97 % of the speed. On a very long frame the floor at 0 stops a
  // particle instead of throwing it backwards.
  const float keep = std::max(0.f, 1 - p.drag * dt);
  for (auto& q : particles_) {
    q.age += dt;
    q.velocity.y -= g * dt;
    q.velocity = q.velocity * keep;
    q.position += q.velocity * dt;
    q.rotation += q.spin * dt;
  }
  // Whatever remains has age below life, so the life fraction used for drawing stays under 1.
  std::erase_if(particles_, [](const Particle& q) { return q.age >= q.life; });
}

Sprite ParticleBurst::billboardSprite() const { return sprite ? sprite : PresetLook(preset).sprite; }

void ParticleBurst::CollectBillboards(std::vector<Billboard>& out) const {
  if (particles_.empty()) return;
  const ParticleLook& p = PresetLook(preset);
  const float s0 = size.value_or(p.size);
  const std::vector<Color>& over = colorOverLife.empty() ? p.colorOverLife : colorOverLife;
  out.reserve(out.size() + particles_.size());
  for (const auto& q : particles_) {
    float t = q.age / q.life;
    // A smoke puff launched at 0.5 with endSize 2.6 is scaled by 1.8 at half its life, making it
    // 0.9 units.
    float s = s0 * Mathf::Lerp(1, p.endSize, t);
    float w = s;
    // The width shrinks to nothing and opens again about every 0.35 s; the random phase keeps
    // scraps from flipping in step.
    if (p.flutter) w *= std::fabs(std::cos(q.phase + q.age * 9));
    out.push_back({q.position, {w, s * p.aspect}, q.rotation, q.color * OverLife(over, t)});
  }
}

Bounds ParticleBurst::bounds() const {
  if (particles_.empty()) return {transform()->position(), {}};
  Bounds b{particles_[0].position, {}};
  for (const auto& q : particles_) b.Encapsulate(q.position);
  float s = size.value_or(PresetLook(preset).size) / 2;
  b.extents = b.extents + Vector3{s, s, threeD ? s : 0};
  return b;
}

ParticleBurst* ParticleBurst::Spawn(ParticlePreset preset, Vector3 worldPosition, bool threeD) {
  GameObject* go = GameObject::Create("ParticleBurst");
  // Kept inactive so that OnEnable cannot play the default preset before the fields below are set.
  go->SetActive(false);
  go->transform()->SetPosition(worldPosition);
  auto* b = go->AddComponent<ParticleBurst>();
  b->preset = preset;
  b->threeD = threeD;
  b->destroyWhenDone = true;
  go->SetActive(true);  // plays on enable
  return b;
}

}  // namespace engine
