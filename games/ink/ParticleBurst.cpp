/*
 * Spawns a set of sparks as child objects when the component is enabled, then simulates them by
 * hand each frame until they expire. OnEnable fills sparks_ and Update moves, fades and destroys
 * its entries, so that list is the state the two share.
 */
#include "games/ink/ParticleBurst.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace GameInk {

void ParticleBurst::OnEnable() {
  engine::Sprite look = spark;
  if (!look) {
    std::string err;
    engine::Sprite::FromJson({{"glyph", "✨"}, {"font", "emoji"}, {"size", 64}}, look, err);
  }
  // One above the object's own sprite so that the sparks draw over it; 50 stands when the object
  // has no sprite renderer.
  int order = 50;
  if (auto* own = GetComponent<engine::SpriteRenderer>()) order = own->sortingOrder + 1;
  for (int i = 0; i < count; ++i) {
    float angle = engine::Random::Range(0.f, 2 * engine::Mathf::PI);
    float v = speed * engine::Random::Range(0.5f, 1.f);
    engine::GameObject* go = engine::GameObject::Create("Spark");
    go->transform()->SetParent(transform(), false);
    go->transform()->localScale = {size, size, 1};
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = look;
    r->sortingOrder = order;
    engine::Color c = colors.empty() ? engine::Color::white() : colors[i % colors.size()];
    r->color = c;
    sparks_.push_back({go, r, {std::cos(angle) * v, std::sin(angle) * v}, 0, engine::Random::Range(-360.f, 360.f), c});
  }
}

void ParticleBurst::Update() {
  float dt = engine::Time::deltaTime();
  for (auto& s : sparks_) {
    if (!s.go) continue;
    s.age += dt;
    s.velocity.y -= gravity * dt;
    s.velocity = s.velocity * (1 - 1.5f * dt);
    auto* t = s.go->transform();
    t->localPosition += engine::Vector3(s.velocity * dt);
    t->SetLocalEulerAngles({0, 0, t->localEulerAngles().z + s.spin * dt});
    // Halfway through the lifetime k is 0.5, which gives a scale of 0.7 x size and half the
    // starting alpha. Holding k at 0 keeps the alpha from going negative on a last frame that
    // overshoots.
    float left = 1 - s.age / lifetime;
    float k = left > 0 ? left : 0;
    t->localScale = {size * (0.4f + 0.6f * k), size * (0.4f + 0.6f * k), 1};
    if (s.renderer) s.renderer->color = {s.color.r, s.color.g, s.color.b, s.color.a * k};
    if (left <= 0) engine::Object::Destroy(s.go.get());
  }
  // Sparks whose destruction was requested in the loop above are dropped in the same frame, so
  // alive() does not count them while the engine still holds their objects.
  std::erase_if(sparks_, [](const Spark& s) { return !s.go || s.go->destroyRequested(); });
}

}  // namespace GameInk
