#pragma once
// A celebration burst: when its object is shown, it throws `count` sparks (copies of its own
// sprite, or of `spark`) outwards; they slow, fall, shrink and fade over `lifetime` seconds and are
// removed. The level's three bursts are these.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace GameInk {

class ParticleBurst : public engine::Component {
 public:
  int count = 24;
  float speed = 4;         // world units per second at launch
  float lifetime = 1.2f;   // seconds
  float gravity = 3;       // world units per second squared, downwards
  float size = 0.35f;      // spark scale at launch
  std::vector<engine::Color> colors{{1, 0.84f, 0.2f, 1}, {1, 0.33f, 0.45f, 1}, {0.3f, 0.8f, 1, 1}};
  engine::Sprite spark;    // empty: a small star glyph

  void OnEnable() override;
  void Update() override;
  // Sparks still alive (for tests and the benchmark).
  int alive() const { return (int)sparks_.size(); }

  static void Reflect(engine::Reflector<ParticleBurst>& r) {
    r.Field("count", &ParticleBurst::count);
    r.Field("speed", &ParticleBurst::speed);
    r.Field("lifetime", &ParticleBurst::lifetime);
    r.Field("gravity", &ParticleBurst::gravity);
    r.Field("size", &ParticleBurst::size);
    r.Field("colors", &ParticleBurst::colors);
    r.Field("spark", &ParticleBurst::spark);
  }

 private:
  struct Spark {
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Vector2 velocity;
    float age = 0;
    float spin = 0;
    engine::Color color;
  };
  std::vector<Spark> sparks_;
};

}  // namespace GameInk
