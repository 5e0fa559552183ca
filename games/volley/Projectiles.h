#pragma once
// What a shot creates. A bullet flies at constant speed, ricochets off everything solid without
// losing speed and kills an enemy or hostage it overlaps; a grenade is thrown at a speed chosen by
// the aiming line's length, nearly stops on a slow contact and explodes after three seconds. An
// explosion pushes every body within its radius away and kills the figures' limbs in it.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace GameVolley {

class Bullet : public engine::Component {
 public:
  float speed = 15;
  float impactForce = 50;
  engine::AudioClip shootSound;
  std::vector<engine::AudioClip> reflectSound;
  engine::Ref<engine::Rigidbody2D> myRB;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  static void Reflect(engine::Reflector<Bullet>& r) {
    r.Field("speed", &Bullet::speed);
    r.Field("impactForce", &Bullet::impactForce);
    r.Field("shootSound", &Bullet::shootSound);
    r.Field("reflectSound", &Bullet::reflectSound);
  }
};

class Grenade : public engine::Component {
 public:
  float speed = 40;
  engine::Ref<engine::Rigidbody2D> myRB;
  engine::Prefab destroyEffect;
  engine::Ref<engine::LineRenderer> lineRenederer;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;

  static void Reflect(engine::Reflector<Grenade>& r) {
    r.Field("speed", &Grenade::speed);
    r.Field("destroyEffect", &Grenade::destroyEffect);
  }

 private:
  engine::Coroutine Fuse();
  engine::Vector2 direction_{1, 0};
};

class Explosion : public engine::Component {
 public:
  float power = 100;
  float radius = 5;
  void Start() override { Explode(false); }
  static void Reflect(engine::Reflector<Explosion>& r) {
    r.Field("power", &Explosion::power);
    r.Field("radius", &Explosion::radius);
  }

 protected:
  void Explode(bool breakables);
};

// A grenade's explosion also breaks what is breakable within its radius.
class ExplosionGrenade : public Explosion {
 public:
  void Start() override { Explode(true); }
  static void Reflect(engine::Reflector<ExplosionGrenade>& r) { r.Base<Explosion>(); }
};

}  // namespace GameVolley
