#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Companions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }

// The rotation about z of a world rotation, radians.
float ZAngle(const Quaternion& q) {
  Vector3 r = q * Vector3::right();
  return std::atan2(r.y, r.x);
}

Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

int LayerOf(const Collider2D* c) { return c->gameObject()->layer & 31; }

// A body's pose relative to another body's frame.
ColliderPlacement2D Relative(Transform* body, Transform* collider) {
  ColliderPlacement2D p;
  Vector3 s = collider->lossyScale();
  p.scale = {s.x, s.y};
  if (body == collider) return p;
  float ba = ZAngle(body->rotation());
  Vector2 d = Vector2(collider->position()) - Vector2(body->position());
  float c = std::cos(-ba), sn = std::sin(-ba);
  p.position = {d.x * c - d.y * sn, d.x * sn + d.y * c};
  p.angle = ZAngle(collider->rotation()) - ba;
  return p;
}

bool SamePlace(const ColliderPlacement2D& a, const ColliderPlacement2D& b) {
  return a.scale == b.scale && a.position == b.position && a.angle == b.angle;
}

// The sets the sensor pass fills: the world's set of touching pairs, or a body's list of pairs
// with the other body of each.
template <class K, class H>
bool Contains(const std::unordered_set<K, H>& s, const K& k) { return s.count(k) > 0; }
template <class K, class H>
void Insert(std::unordered_set<K, H>& s, const K& k, b2Body*) { s.insert(k); }
template <class K>
bool Contains(const std::vector<std::pair<K, b2Body*>>& v, const K& k) {
  for (auto& e : v)
    if (e.first == k) return true;
  return false;
}
template <class K>
void Insert(std::vector<std::pair<K, b2Body*>>& v, const K& k, b2Body* other) { v.push_back({k, other}); }

template <class F>
void Guarded(Engine& e, Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    e.ReportUnhandled(c->gameObject()->name + "." + hook, ex.what());
  } catch (...) {
    e.ReportUnhandled(c->gameObject()->name + "." + hook, "unknown exception");
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Box2D callbacks: they only count; game code runs after the step.
struct Physics2DWorld::Listener : b2ContactListener {
  Physics2DWorld* w;
  explicit Listener(Physics2DWorld* world) : w(world) {}
  void BeginContact(b2Contact* c) override { w->ContactBegan(c); }
  void EndContact(b2Contact* c) override { w->ContactEnded(c); }
};

struct Physics2DWorld::Filter : b2ContactFilter {
  Physics2DWorld* w;
  explicit Filter(Physics2DWorld* world) : w(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w->ShouldCollide(a, b); }
};

struct Physics2DWorld::Destruction : b2DestructionListener {
  Physics2DWorld* w;
  explicit Destruction(Physics2DWorld* world) : w(world) {}
  void SayGoodbye(b2Joint* j) override { w->JointGone(j); }
  void SayGoodbye(b2Fixture* f) override {
    w->sensorsStale_ = true;
    if (Collider2D* c = ColliderOf(f)) {
      auto& v = c->fixtures_;
      v.erase(std::remove(v.begin(), v.end(), f), v.end());
    }
  }
};

Physics2DWorld::Physics2DWorld(Engine& e) : engine_(e) {
  Vector2 g{0, -9.81f};
  auto& vals = e.settings.values;
  if (auto it = vals.find("physics2d.gravity"); it != vals.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                              (*it)[1].is_number())
    g = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  world_ = std::make_unique<b2World>(B(g));
  listener_ = std::make_unique<Listener>(this);
  filter_ = std::make_unique<Filter>(this);
  destruction_ = std::make_unique<Destruction>(this);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  world_->SetDestructionListener(destruction_.get());
  b2BodyDef gd;
  ground_ = world_->CreateBody(&gd);
  std::fill(std::begin(collide_), std::end(collide_), 0xFFFFFFFFu);
  if (auto it = vals.find("physics2d.ignore"); it != vals.end()) {
    bool ok = it->is_array();
    if (ok)
      for (auto& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer() || p[0].get<int>() < 0 ||
            p[0].get<int>() > 31 || p[1].get<int>() < 0 || p[1].get<int>() > 31) {
          ok = false;
          continue;
        }
        IgnoreLayerCollision(p[0].get<int>(), p[1].get<int>(), true);
      }
    if (!ok) Debug::LogError("settings: physics2d.ignore: expected a list of layer pairs [[a, b], ...] with layers 0 to 31");
  }
  // Clamped before the conversion: a setting of 1e20 does not fit an int.
  velocityIterations = (int)std::clamp(e.settings.GetNumber("physics2d.velocityIterations", 8), 1.0, 100.0);
  positionIterations = (int)std::clamp(e.settings.GetNumber("physics2d.positionIterations", 3), 1.0, 100.0);
}

Physics2DWorld::~Physics2DWorld() {
  // Components that outlive the world (an engine torn down with objects still enabled) must not
  // keep pointers into it.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  for (auto* rb : bodies_) rb->body_ = nullptr;
  for (auto* c : colliders_) {
    c->body_ = nullptr;
    c->attached_ = nullptr;
    c->fixtures_.clear();
  }
  for (auto* j : joints_) j->joint_ = nullptr;
}

Physics2DWorld* Physics2DWorld::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindService<Physics2DWorld>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layers.
void Physics2DWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("Physics2D.IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  if (ignore) {
    collide_[a] &= ~(1u << b);
    collide_[b] &= ~(1u << a);
  } else {
    collide_[a] |= 1u << b;
    collide_[b] |= 1u << a;
  }
  sensorsStale_ = true;
  for (auto* c : colliders_) Refilter(c);
}

bool Physics2DWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }
bool Physics2DWorld::LayersCollide(int a, int b) const { return (collide_[a & 31] >> (b & 31)) & 1u; }

bool Physics2DWorld::ShouldCollide(const b2Fixture* a, const b2Fixture* b) const {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return false;
  return LayersCollide(ca->builtLayer_, cb->builtLayer_);
}

Vector2 Physics2DWorld::gravity() const { return V(world_->GetGravity()); }
void Physics2DWorld::SetGravity(Vector2 g) {
  world_->SetGravity(B(g));
  for (auto* rb : bodies_)
    if (rb->body_) rb->body_->SetAwake(true);
}

// ---------------------------------------------------------------------------------------------
// Registration.
void Physics2DWorld::AddBody(Rigidbody2D* rb) {
  if (rb->body_) return;
  Transform* t = rb->transform();
  b2BodyDef def;
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  def.position = {p.x, p.y};
  def.angle = ZAngle(q);
  def.type = b2_dynamicBody;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&def);
  sensorsStale_ = true;
  rb->syncedPos_ = p;
  rb->syncedRot_ = q;
  rb->syncedAngle_ = def.angle;
  rb->frozenPos_ = {p.x, p.y};
  bodies_.push_back(rb);
  ApplyBodySettings(rb);
  ReattachUnder(t);
  ApplyMass(rb);
}

void Physics2DWorld::RemoveBody(Rigidbody2D* rb) {
  if (!rb->body_) return;
  b2Body* body = rb->body_;
  sensorsStale_ = true;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
  // Its colliders go to the next body up, or become static colliders of their own.
  std::vector<Collider2D*> moved;
  for (auto* c : colliders_)
    if (c->body_ == body) {
      DestroyFixtures(c);
      c->body_ = nullptr;
      c->attached_ = nullptr;
      moved.push_back(c);
    }
  rb->body_ = nullptr;
  world_->DestroyBody(body);  // joints on it say goodbye
  // A collider that goes with the body (its object is being destroyed) is not built again as a
  // static collider only to be taken down a moment later: a long stroke would be built twice in
  // its release frame. Should anything sync before it is removed, it is attached then.
  for (auto* c : moved)
    if (!c->destroyRequested() && !c->gameObject()->destroyRequested()) Attach(c);
}

void Physics2DWorld::AddCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) return;
  MakeCompanions("collider2d", engine_);  // colliders take pointer presses (when the pointer module is linked)
  colliders_.push_back(c);
  Attach(c);
}

void Physics2DWorld::RemoveCollider(Collider2D* c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), c);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  sensorsStale_ = true;
  DestroyFixtures(c);
  if (c->body_ && !c->attached_) world_->DestroyBody(c->body_);
  Rigidbody2D* rb = c->attached_;
  c->body_ = nullptr;
  c->attached_ = nullptr;
  if (rb && rb->body_) ApplyMass(rb);
}

Rigidbody2D* Physics2DWorld::FindAttachment(Collider2D* c) const {
  for (Transform* t = c->transform(); t; t = t->parent())
    for (auto* rb : t->gameObject()->GetComponents<Rigidbody2D>())
      if (rb->body_) return rb;
  return nullptr;
}

void Physics2DWorld::Attach(Collider2D* c) {
  Rigidbody2D* rb = FindAttachment(c);
  if (c->body_ && c->attached_ == rb) return;
  DestroyFixtures(c);
  if (c->body_ && !c->attached_) world_->DestroyBody(c->body_);
  Rigidbody2D* old = c->attached_;
  c->attached_ = rb;
  if (rb) {
    c->body_ = rb->body_;
  } else {
    // A static collider of its own, placed at its transform.
    Transform* t = c->transform();
    b2BodyDef def;
    c->holderPos_ = t->position();
    c->holderRot_ = t->rotation();
    def.position = {c->holderPos_.x, c->holderPos_.y};
    def.angle = ZAngle(c->holderRot_);
    def.type = b2_staticBody;
    c->body_ = world_->CreateBody(&def);
  }
  BuildFixtures(c);
  if (old && old != rb && old->body_) ApplyMass(old);
}

void Physics2DWorld::ReattachUnder(Transform* root) {
  std::vector<Collider2D*> list;
  root->gameObject()->CollectInChildren<Collider2D>(list, false);
  for (auto* c : list)
    if (c->body_ && FindAttachment(c) != c->attached_) Attach(c);
}

void Physics2DWorld::DestroyFixtures(Collider2D* c) {
  if (!c->body_) return;
  // DestroyFixture ends the fixture's contacts through the listener; the pair counts then say
  // whether the pair still touches after the next step (a rebuilt shape usually does).
  auto fixtures = std::move(c->fixtures_);
  c->fixtures_.clear();
  if (!fixtures.empty()) sensorsStale_ = true;
  // Newest first: Box2D keeps a body's fixtures in a list headed by the newest, so this order
  // finds each one at once instead of walking the whole list for every segment of a stroke.
  for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) c->body_->DestroyFixture(*it);
}

bool Physics2DWorld::AppendEdgeFixtures(Collider2D* c) {
  // A drawn stroke grows by a few points a frame. When the new outline starts with the segments
  // already built and nothing else about the collider changed, only the new segments are added:
  // the old fixtures, their broad-phase proxies and their contacts stay as they are.
  if (!c->body_ || typeid(*c) != typeid(EdgeCollider2D) || c->fixtures_.empty()) return false;
  if (c->isTrigger != c->builtTrigger_ || !(c->offset == c->builtOffset_) || c->density != c->builtDensity_ ||
      !(c->sharedMaterial == c->builtMaterial_) || LayerOf(c) != c->builtLayer_)
    return false;
  Transform* t = c->transform();
  ColliderPlacement2D place = c->attached_ ? Relative(c->attached_->transform(), t) : Relative(t, t);
  if (!SamePlace(place, c->builtPlace_)) return false;
  auto* edge = static_cast<EdgeCollider2D*>(c);
  std::vector<std::unique_ptr<b2Shape>> shapes;
  size_t from = 0;  // the first shape in `shapes` that is new
  auto* lastBuilt = dynamic_cast<const b2EdgeShape*>(c->fixtures_.back()->GetShape());
  const bool grown = lastBuilt && edge->AppendGrownShapes(place, V(lastBuilt->m_vertex2), shapes);
  if (grown) {
    // Only the points past those built were looked at: the cost is that of the new segments.
    if (shapes.empty()) {
      edge->RememberGrown();
      return true;
    }
  } else {
    // Points given anew (SetPoints with a longer list): the whole outline is made and compared.
    c->AppendShapes(place, shapes);
    if (shapes.size() < c->fixtures_.size()) return false;
    for (size_t i = 0; i < c->fixtures_.size(); ++i) {
      auto* built = dynamic_cast<const b2EdgeShape*>(c->fixtures_[i]->GetShape());
      auto* now = dynamic_cast<const b2EdgeShape*>(shapes[i].get());
      if (!built || !now || built->m_radius != now->m_radius || !(built->m_vertex1 == now->m_vertex1) ||
          !(built->m_vertex2 == now->m_vertex2))
        return false;
    }
    from = c->fixtures_.size();
  }
  if (c->body_->GetType() != b2_kinematicBody) sensorsStale_ = true;
  for (size_t i = from; i < shapes.size(); ++i) {
    b2FixtureDef fd;
    fd.shape = shapes[i].get();
    fd.density = std::max(c->density, 0.f);
    fd.friction = std::max(c->sharedMaterial.friction, 0.f);
    fd.restitution = std::max(c->sharedMaterial.bounciness, 0.f);
    fd.isSensor = c->isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixtures_.push_back(c->body_->CreateFixture(&fd));
  }
  if (grown) edge->RememberGrown();
  else c->RememberShape();
  if (c->attached_) ApplyMass(c->attached_);
  return true;
}

void Physics2DWorld::BuildFixtures(Collider2D* c) {
  Transform* t = c->transform();
  ColliderPlacement2D place = c->attached_ ? Relative(c->attached_->transform(), t) : Relative(t, t);
  std::vector<std::unique_ptr<b2Shape>> shapes;
  c->AppendShapes(place, shapes);
  c->builtTrigger_ = c->isTrigger;
  c->builtOffset_ = c->offset;
  c->builtDensity_ = c->density;
  c->builtMaterial_ = c->sharedMaterial;
  c->builtPlace_ = place;
  c->builtLayer_ = LayerOf(c);
  c->RememberShape();
  sensorsStale_ = true;
  for (auto& s : shapes) {
    b2FixtureDef fd;
    fd.shape = s.get();
    fd.density = std::max(c->density, 0.f);
    fd.friction = std::max(c->sharedMaterial.friction, 0.f);
    fd.restitution = std::max(c->sharedMaterial.bounciness, 0.f);
    fd.isSensor = c->isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixtures_.push_back(c->body_->CreateFixture(&fd));
  }
  if (c->attached_) ApplyMass(c->attached_);
}

void Physics2DWorld::Refilter(Collider2D* c) {
  c->builtLayer_ = LayerOf(c);
  sensorsStale_ = true;
  for (auto* f : c->fixtures_) f->Refilter();
}

void Physics2DWorld::ApplyMass(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float m = std::max(rb->mass, 1e-4f);
  if (md.mass > 0) {
    md.I *= m / md.mass;
  } else {
    md.I = 0;
    md.center = {0, 0};
  }
  md.mass = m;
  b->SetMassData(&md);
  rb->appliedMass_ = rb->mass;
}

void Physics2DWorld::ApplyBodySettings(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b) return;
  sensorsStale_ = true;  // a type or switch may change what the sensor pass tests
  b2BodyType type = rb->bodyType == RigidbodyType2D::Static ? b2_staticBody
                    : rb->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                 : b2_dynamicBody;
  if (b->GetType() != type) {
    b->SetType(type);
    ApplyMass(rb);
  }
  b->SetGravityScale(rb->gravityScale);
  b->SetLinearDamping(std::max(rb->drag, 0.f));
  b->SetAngularDamping(std::max(rb->angularDrag, 0.f));
  bool fixed = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
  if (b->IsFixedRotation() != fixed) {
    b->SetFixedRotation(fixed);  // resets the mass data
    ApplyMass(rb);
  }
  b->SetBullet(rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous);
  if (b->IsEnabled() != rb->simulated) b->SetEnabled(rb->simulated);
  if (rb->constraints != rb->appliedConstraints_) rb->frozenPos_ = V(b->GetPosition());
  if (rb->mass != rb->appliedMass_) ApplyMass(rb);
  rb->appliedType_ = rb->bodyType;
  rb->appliedGravity_ = rb->gravityScale;
  rb->appliedDrag_ = rb->drag;
  rb->appliedAngularDrag_ = rb->angularDrag;
  rb->appliedConstraints_ = rb->constraints;
  rb->appliedCcd_ = rb->collisionDetectionMode;
  rb->appliedSimulated_ = rb->simulated;
}

// ---------------------------------------------------------------------------------------------
// Joints.
void Physics2DWorld::AddJoint(HingeJoint2D* j) {
  j->wanted_ = true;
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}

void Physics2DWorld::RemoveJoint(HingeJoint2D* j) {
  j->wanted_ = false;
  DestroyJoint(j);
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

void Physics2DWorld::JointGone(void* joint) {
  for (auto* j : joints_)
    if (j->joint_ == joint) j->joint_ = nullptr;
}

void Physics2DWorld::DestroyJoint(HingeJoint2D* j) {
  if (!j->joint_) return;
  b2Joint* raw = j->joint_;
  j->joint_ = nullptr;
  world_->DestroyJoint(raw);
}

void Physics2DWorld::CreateJoint(HingeJoint2D* j) {
  Rigidbody2D* self = j->GetComponent<Rigidbody2D>();
  if (!self || !self->body_) return;
  Rigidbody2D* other = j->connectedBody.get();
  if (other && !other->body_) return;  // waits for the connected body to be simulated
  if (other == self) return;
  b2Body* a = other ? other->body_ : ground_;
  b2Body* b = self->body_;
  Vector3 worldAnchor = j->transform()->TransformPoint(Vector3(j->anchor));
  b2RevoluteJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorB = b->GetLocalPoint({worldAnchor.x, worldAnchor.y});
  if (j->autoConfigureConnectedAnchor) {
    def.localAnchorA = a->GetLocalPoint({worldAnchor.x, worldAnchor.y});
    j->connectedAnchor = other ? Vector2(other->transform()->InverseTransformPoint(worldAnchor)) : Vector2(worldAnchor);
  } else if (other) {
    Vector3 w = other->transform()->TransformPoint(Vector3(j->connectedAnchor));
    def.localAnchorA = a->GetLocalPoint({w.x, w.y});
  } else {
    def.localAnchorA = B(j->connectedAnchor);
  }
  def.referenceAngle = b->GetAngle() - a->GetAngle();
  def.collideConnected = j->enableCollision;
  float lo = j->limits.min * Mathf::Deg2Rad, hi = j->limits.max * Mathf::Deg2Rad;
  def.enableLimit = j->useLimits;
  def.lowerAngle = std::min(lo, hi);
  def.upperAngle = std::max(lo, hi);
  def.enableMotor = j->useMotor;
  def.motorSpeed = j->motor.motorSpeed * Mathf::Deg2Rad;
  def.maxMotorTorque = std::max(j->motor.maxMotorTorque, 0.f);
  j->joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
  j->builtConnected_ = other;
  j->builtHadConnected_ = other != nullptr;
  j->builtLimits_ = j->useLimits;
  j->builtLimitValues_ = j->limits;
  j->builtMotor_ = j->useMotor;
  j->builtMotorValues_ = j->motor;
}

void Physics2DWorld::ApplyJointSettings(HingeJoint2D* j) {
  auto* r = j->joint_;
  if (!r) return;
  if (j->useLimits != j->builtLimits_) r->EnableLimit(j->useLimits);
  if (j->limits.min != j->builtLimitValues_.min || j->limits.max != j->builtLimitValues_.max) {
    float lo = j->limits.min * Mathf::Deg2Rad, hi = j->limits.max * Mathf::Deg2Rad;
    r->SetLimits(std::min(lo, hi), std::max(lo, hi));
  }
  if (j->useMotor != j->builtMotor_) r->EnableMotor(j->useMotor);
  if (j->motor.motorSpeed != j->builtMotorValues_.motorSpeed) r->SetMotorSpeed(j->motor.motorSpeed * Mathf::Deg2Rad);
  if (j->motor.maxMotorTorque != j->builtMotorValues_.maxMotorTorque) r->SetMaxMotorTorque(std::max(j->motor.maxMotorTorque, 0.f));
  j->builtLimits_ = j->useLimits;
  j->builtLimitValues_ = j->limits;
  j->builtMotor_ = j->useMotor;
  j->builtMotorValues_ = j->motor;
  r->GetBodyA()->SetAwake(true);
  r->GetBodyB()->SetAwake(true);
}

void Physics2DWorld::SyncJoint(HingeJoint2D* j) {
  if (!j->wanted_) return;
  Rigidbody2D* connected = j->connectedBody.get();
  if (j->joint_) {
    // Another connected body was given: make the joint again against it.
    if (connected != j->builtConnected_.get() && (connected || !j->builtHadConnected_)) DestroyJoint(j);
    else if (connected && j->builtConnected_.get() == connected) {
      if (j->useLimits != j->builtLimits_ || j->useMotor != j->builtMotor_ || j->limits.min != j->builtLimitValues_.min ||
          j->limits.max != j->builtLimitValues_.max || j->motor.motorSpeed != j->builtMotorValues_.motorSpeed ||
          j->motor.maxMotorTorque != j->builtMotorValues_.maxMotorTorque)
        ApplyJointSettings(j);
      return;
    } else {
      ApplyJointSettings(j);
      return;
    }
  }
  // A joint whose connected body died stays broken rather than pinning its body to the world.
  if (!connected && j->builtHadConnected_) return;
  CreateJoint(j);
}

// ---------------------------------------------------------------------------------------------
// Sync before the step.
void Physics2DWorld::SyncBody(Rigidbody2D* rb, float dt) {
  b2Body* b = rb->body_;
  if (rb->bodyType != rb->appliedType_ || rb->gravityScale != rb->appliedGravity_ || rb->drag != rb->appliedDrag_ ||
      rb->angularDrag != rb->appliedAngularDrag_ || rb->constraints != rb->appliedConstraints_ ||
      rb->collisionDetectionMode != rb->appliedCcd_ || rb->simulated != rb->appliedSimulated_ || rb->mass != rb->appliedMass_)
    ApplyBodySettings(rb);
  Transform* t = rb->transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  if (!(p == rb->syncedPos_) || !(q == rb->syncedRot_)) {
    // Moved by code (or by its parent): a teleport.
    rb->syncedAngle_ = ZAngle(q);
    b->SetTransform({p.x, p.y}, rb->syncedAngle_);
    b->SetAwake(true);
    if (b->GetType() == b2_staticBody) sensorsStale_ = true;  // a moved kinematic body is found by the pass itself
    rb->syncedPos_ = p;
    rb->syncedRot_ = q;
    rb->frozenPos_ = {p.x, p.y};
  }
  if (rb->moveTarget_ || rb->rotateTarget_) {
    if (!rb->restoreVelocity_) {
      rb->savedVelocity_ = V(b->GetLinearVelocity());
      rb->savedAngular_ = b->GetAngularVelocity();
      rb->restoreVelocity_ = true;
    }
    if (rb->moveTarget_) b->SetLinearVelocity(B((*rb->moveTarget_ - V(b->GetPosition())) / dt));
    if (rb->rotateTarget_) {
      float target = *rb->rotateTarget_ * Mathf::Deg2Rad;
      b->SetAngularVelocity((target - b->GetAngle()) / dt);
    }
    b->SetAwake(true);
    if (rb->moveTarget_) rb->frozenPos_ = *rb->moveTarget_;
    rb->moveTarget_.reset();
    rb->rotateTarget_.reset();
  }
  if (rb->constraints != RigidbodyConstraints2D::None && b->GetType() == b2_dynamicBody) {
    b2Vec2 v = b->GetLinearVelocity();
    if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    b->SetLinearVelocity(v);
  }
}

void Physics2DWorld::SyncCollider(Collider2D* c) {
  if (!c->body_) {
    Attach(c);
    return;
  }
  Transform* t = c->transform();
  bool own = c->attached_ && c->attached_->gameObject() == c->gameObject();
  if (!own) {
    // Static colliders and colliders on children of a body: re-parenting or a body appearing
    // above them can change what they belong to.
    Rigidbody2D* rb = FindAttachment(c);
    if (rb != c->attached_) {
      Attach(c);
      return;
    }
  }
  if (!c->attached_) {
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    if (!(p == c->holderPos_) || !(q == c->holderRot_)) {
      c->body_->SetTransform({p.x, p.y}, ZAngle(q));
      sensorsStale_ = true;
      c->holderPos_ = p;
      c->holderRot_ = q;
    }
  }
  bool rebuild = c->isTrigger != c->builtTrigger_ || !(c->offset == c->builtOffset_) || c->density != c->builtDensity_ ||
                 !(c->sharedMaterial == c->builtMaterial_) || c->ShapeChanged();
  if (!rebuild) {
    Vector3 s = t->lossyScale();
    if (s.x != c->builtPlace_.scale.x || s.y != c->builtPlace_.scale.y) rebuild = true;
    else if (c->attached_ && !own && !SamePlace(Relative(c->attached_->transform(), t), c->builtPlace_)) rebuild = true;
  }
  if (rebuild) {
    if (!AppendEdgeFixtures(c)) {
      DestroyFixtures(c);
      BuildFixtures(c);
    }
    if (c->body_) c->body_->SetAwake(true);
  } else if (LayerOf(c) != c->builtLayer_) {
    Refilter(c);
  }
}

void Physics2DWorld::SyncTransforms() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i];
    SyncBody(rb, stepDt_);
  }
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
  for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(joints_[i]);
}

// ---------------------------------------------------------------------------------------------
// The step.
void Physics2DWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  stepDt_ = dt;
  SyncTransforms();
  world_->Step(dt, velocityIterations, positionIterations);
  AfterStepBodies();
  KinematicSensorPass();
  WriteBack();
  Dispatch();
}

void Physics2DWorld::AfterStepBodies() {
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->restoreVelocity_) {
      b->SetLinearVelocity(B(rb->savedVelocity_));
      b->SetAngularVelocity(rb->savedAngular_);
      rb->restoreVelocity_ = false;
    }
    if (rb->constraints != RigidbodyConstraints2D::None && b->GetType() == b2_dynamicBody) {
      bool fx = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
      bool fy = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
      if (fx || fy) {
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        if (fx) { p.x = rb->frozenPos_.x; v.x = 0; }
        if (fy) { p.y = rb->frozenPos_.y; v.y = 0; }
        b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
      }
    }
  }
}

void Physics2DWorld::WriteBack() {
  // Bodies nested in one another's objects (the limbs of a figure) are written parents first,
  // so that moving a parent does not drag a child already written away from its body.
  moved_.clear();
  bool nested = false;
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    b2Vec2 p = b->GetPosition();
    if (p.x == rb->syncedPos_.x && p.y == rb->syncedPos_.y && b->GetAngle() == rb->syncedAngle_) continue;
    int depth = 0;
    for (Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
    nested = nested || depth > 0;
    moved_.push_back({depth, rb});
  }
  if (nested) std::stable_sort(moved_.begin(), moved_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, rb] : moved_) {
    b2Body* b = rb->body_;
    Transform* t = rb->transform();
    b2Vec2 p = b->GetPosition();
    float angle = b->GetAngle();
    float had = rb->syncedAngle_;
    t->SetPosition({p.x, p.y, rb->syncedPos_.z});
    // Turned about z only: any tilt about x and y the object has is kept.
    if (angle != had) t->SetRotation((Quaternion::AngleAxis((angle - had) * Mathf::Rad2Deg, Vector3::forward()) * rb->syncedRot_).normalized());
    rb->syncedAngle_ = angle;
    // What the transform reads back (a parent's matrix may round it) is what counts as unmoved.
    rb->syncedPos_ = t->position();
    rb->syncedRot_ = t->rotation();
  }
}

// Box2D never pairs a kinematic body with a static or kinematic one. Sensors on either side of
// such a pair are tested here by overlap, so that a stroke on a kinematic body reaches static
// trigger checkpoints (and a kinematic trigger notices static colliders).
// Each overlapping trigger pair not yet in `seen` is added to it and marked as touching (an enter
// is owed if nothing reported it yet).
template <class Seen, class Fresh>
void Physics2DWorld::SenseFixture(b2Body* body, b2Fixture* f, int32 i, Seen& seen, const Fresh& fresh) {
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } q;
  world_->QueryAABB(&q, f->GetAABB(i));
  for (b2Fixture* g : q.found) {
    b2Body* gb = g->GetBody();
    if (gb == body || gb->GetType() == b2_dynamicBody || !gb->IsEnabled()) continue;
    if (gb->GetType() == b2_kinematicBody && std::less<b2Body*>()(gb, body) && fresh(gb)) continue;  // tested from gb
    if (!f->IsSensor() && !g->IsSensor()) continue;
    if (!ShouldCollide(f, g)) continue;
    Collider2D* ca = ColliderOf(f);
    Collider2D* cb = ColliderOf(g);
    PairKey key = ca->GetInstanceID() < cb->GetInstanceID() ? PairKey{ca->GetInstanceID(), cb->GetInstanceID()}
                                                            : PairKey{cb->GetInstanceID(), ca->GetInstanceID()};
    if (Contains(seen, key)) continue;
    bool hit = false;
    for (int32 k = 0; k < g->GetShape()->GetChildCount() && !hit; ++k)
      hit = b2TestOverlap(f->GetShape(), i, g->GetShape(), k, body->GetTransform(), gb->GetTransform());
    if (!hit) continue;
    Insert(seen, key, gb);
    Pair& p = PairFor(ca, cb);
    if (!p.manual) {
      p.manual = true;
      p.trigger = true;
      if (p.contacts == 0 && !p.reported) {
        Collider2D* pa = p.a.get();
        p.relVelocity = V(cb == pa ? body->GetLinearVelocity() - gb->GetLinearVelocity() : gb->GetLinearVelocity() - body->GetLinearVelocity());
        p.points.clear();
        p.separations.clear();
      }
      MarkChanged(key);
    }
  }
}

void Physics2DWorld::KinematicSensorPass() {
  if (sensorsStale_) sensed_.clear();
  sensorsStale_ = false;
  // A body tested anew: one not seen before, or moved since (by its velocity or by code).
  sensorsMoved_.clear();
  for (auto* rb : bodies_) {
    b2Body* body = rb->body_;
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    auto it = sensed_.find(body);
    const b2Vec2 at = body->GetPosition();
    if (it == sensed_.end() || it->second.x != at.x || it->second.y != at.y || it->second.angle != body->GetAngle())
      sensorsMoved_.insert(body);
  }
  auto fresh = [this](b2Body* b) { return sensorsMoved_.count(b) > 0; };
  for (auto* rb : bodies_) {
    b2Body* body = rb->body_;
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    SensedBody& s = sensed_[body];
    b2Fixture* stop = nullptr;  // fixtures from here on were tested before
    if (fresh(body)) s.found.clear();
    else stop = s.head;
    for (b2Fixture* f = body->GetFixtureList(); f && f != stop; f = f->GetNext())
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) SenseFixture(body, f, i, s.found, fresh);
    s.head = body->GetFixtureList();
    s.x = body->GetPosition().x;
    s.y = body->GetPosition().y;
    s.angle = body->GetAngle();
  }
  // What overlaps now: everything found, except a still body's pairs with a body that moved,
  // which are forgotten (the moved one's own test found those again if they still overlap).
  manualNext_.clear();
  for (auto* rb : bodies_) {
    b2Body* body = rb->body_;
    auto it = sensed_.find(body);
    if (it == sensed_.end() || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    auto& found = it->second.found;
    if (!fresh(body) && !sensorsMoved_.empty())
      found.erase(std::remove_if(found.begin(), found.end(), [&](auto& e) { return fresh(e.second); }), found.end());
    for (auto& e : found) manualNext_.insert(e.first);
  }
  for (auto& key : manual_)
    if (!manualNext_.count(key)) {
      auto it = pairs_.find(key);
      if (it != pairs_.end() && it->second.manual) {
        it->second.manual = false;
        MarkChanged(key);
      }
    }
  manual_.swap(manualNext_);
}

void Physics2DWorld::SenseNow(Collider2D* c) {
  if (!c || !c->isInWorld() || dispatching_) return;
  b2Fixture* first = c->fixtures_.empty() ? nullptr : c->fixtures_.front();
  size_t had = c->fixtures_.size();
  SyncCollider(c);
  b2Body* body = c->body_;
  if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) return;
  // Only the segments added now need a test, unless the shape was built anew.
  size_t from = (!c->fixtures_.empty() && c->fixtures_.front() == first) ? std::min(had, c->fixtures_.size()) : 0;
  for (size_t n = from; n < c->fixtures_.size(); ++n) {
    b2Fixture* f = c->fixtures_[n];
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) SenseFixture(body, f, i, manual_, [](b2Body*) { return true; });
  }
  Dispatch(false);
}

// ---------------------------------------------------------------------------------------------
// Contacts.
Physics2DWorld::Pair& Physics2DWorld::PairFor(Collider2D* a, Collider2D* b) {
  if (b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
  PairKey key{a->GetInstanceID(), b->GetInstanceID()};
  auto [it, added] = pairs_.try_emplace(key);
  if (added) {
    it->second.a = a;
    it->second.b = b;
  }
  return it->second;
}

void Physics2DWorld::MarkChanged(const PairKey& k) {
  auto it = pairs_.find(k);
  if (it == pairs_.end() || it->second.queued) return;
  it->second.queued = true;
  changed_.push_back(k);
}

void Physics2DWorld::ContactBegan(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  Pair& p = PairFor(ca, cb);
  bool flipped = p.a.get() != ca;  // Box2D's A is the pair's b
  ++p.contacts;
  p.trigger = fa->IsSensor() || fb->IsSensor();
  if (p.contacts == 1 && !p.reported && !p.manual) {
    b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
    p.relVelocity = flipped ? V(va - vb) : V(vb - va);
    p.points.clear();
    p.separations.clear();
    p.normal = {};
    if (!p.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      int n = contact->GetManifold()->pointCount;
      p.normal = flipped ? -V(wm.normal) : V(wm.normal);
      for (int i = 0; i < n; ++i) {
        p.points.push_back(V(wm.points[i]));
        p.separations.push_back(wm.separations[i]);
      }
    }
  }
  MarkChanged({p.a->GetInstanceID(), p.b->GetInstanceID()});
}

void Physics2DWorld::ContactEnded(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  uint64_t ia = ca->GetInstanceID(), ib = cb->GetInstanceID();
  PairKey key = ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
  auto it = pairs_.find(key);
  if (it == pairs_.end()) return;
  if (it->second.contacts > 0) --it->second.contacts;
  MarkChanged(key);
}

namespace {

enum class EventKind { Enter, Stay, Exit };

// The engine's own physics components take no contact events; an object with nothing else on it
// needs none delivered.
bool Quiet(const Component* c) {
  const std::type_info& t = typeid(*c);
  return c == c->gameObject()->transform() || t == typeid(Rigidbody2D) || t == typeid(BoxCollider2D) || t == typeid(CircleCollider2D) ||
         t == typeid(PolygonCollider2D) || t == typeid(EdgeCollider2D) || t == typeid(HingeJoint2D);
}

bool Listens(GameObject* go) {
  if (!go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (!Quiet(c.get())) return true;
  return false;
}

bool Listens(Collider2D* c) {
  if (Listens(c->gameObject())) return true;
  Rigidbody2D* rb = c->attachedRigidbody();
  return rb && rb->gameObject() != c->gameObject() && Listens(rb->gameObject());
}

// Calls the contact hooks of the components of a collider's object and, when its body is on
// another object, of the body's object. Callbacks may destroy or switch off anything, so the
// object is held by a Ref and each component is checked to still be on it before its call.
class Receivers {
 public:
  template <class F>
  void Each(Collider2D* self, const Ref<Collider2D>& other, F&& call) {
    Visit(self->gameObject(), other, call);
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject()) Visit(rb->gameObject(), other, call);
  }

 private:
  template <class F>
  void Visit(GameObject* go, const Ref<Collider2D>& other, F& call) {
    if (!go->activeInHierarchy()) return;
    snapshot_.clear();
    for (auto& c : go->components()) snapshot_.push_back(c.get());
    Ref<GameObject> alive(go);
    for (Component* c : snapshot_) {
      if (!alive || !other) return;
      bool present = false;
      for (auto& x : go->components()) present = present || x.get() == c;
      if (!present || !c->isActiveAndEnabled()) continue;
      call(c);
    }
  }
  std::vector<Component*> snapshot_;
};

void Deliver(Engine& engine, Receivers& rx, EventKind kind, bool trigger, Collider2D* self, const Ref<Collider2D>& otherRef,
             const Collision2D& col) {
  Collider2D* other = otherRef.get();
  rx.Each(self, otherRef, [&](Component* c) {
    if (trigger) {
      switch (kind) {
        case EventKind::Enter: Guarded(engine, c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); }); break;
        case EventKind::Stay: Guarded(engine, c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); }); break;
        case EventKind::Exit: Guarded(engine, c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); }); break;
      }
    } else {
      switch (kind) {
        case EventKind::Enter: Guarded(engine, c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(col); }); break;
        case EventKind::Stay: Guarded(engine, c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(col); }); break;
        case EventKind::Exit: Guarded(engine, c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(col); }); break;
      }
    }
  });
}

// Fills a collision as seen from one side: `normal` is from a towards b, `rel` is b minus a.
void Fill(Collision2D& col, Collider2D* self, Collider2D* other, bool selfIsA, Vector2 rel, Vector2 normal,
          const std::vector<Vector2>& points, const std::vector<float>& separations) {
  col.collider = other;
  col.otherCollider = self;
  col.rigidbody = other->attachedRigidbody();
  col.otherRigidbody = self->attachedRigidbody();
  col.relativeVelocity = selfIsA ? rel : -rel;
  col.contacts.clear();
  Vector2 n = selfIsA ? -normal : normal;  // from the other towards self
  for (size_t i = 0; i < points.size(); ++i) col.contacts.push_back({points[i], n, separations[i], other, self});
}

// An enter or exit, kept whole: its pair may be gone by the time it is delivered.
struct Event {
  EventKind kind;
  bool trigger;
  Ref<Collider2D> a, b;
  Vector2 rel;
  Vector2 normal;
  std::vector<Vector2> points;
  std::vector<float> separations;
};

}  // namespace

void Physics2DWorld::Dispatch(bool stays) {
  if (dispatching_) return;
  std::vector<PairKey> changed;
  changed.swap(changed_);
  // Enters and exits first, in the order Box2D reported them; then the stays.
  std::vector<Event> events;
  for (auto& key : changed) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    p.queued = false;
    bool touching = p.contacts > 0 || p.manual;
    if (touching && !p.reported) {
      p.reported = true;
      p.enteredNow = true;
      events.push_back({EventKind::Enter, p.trigger, p.a, p.b, p.relVelocity, p.normal, p.points, p.separations});
    } else if (!touching) {
      if (p.reported) {
        Vector2 rel;
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (a && b && a->body_ && b->body_) rel = V(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
        events.push_back({EventKind::Exit, p.trigger, p.a, p.b, rel, {}, {}, {}});
      }
      pairs_.erase(it);
    }
  }
  // Stays: touching pairs that did not just begin, unless both bodies sleep. Only their keys are
  // kept; each is looked up again when its turn comes.
  stays_.clear();
  for (auto& [key, p] : pairs_) {
    if (!stays) break;
    if (!p.reported) continue;
    if (p.enteredNow) {
      p.enteredNow = false;
      continue;
    }
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b || !a->body_ || !b->body_) continue;
    if (!a->body_->IsAwake() && !b->body_->IsAwake()) continue;
    if (!Listens(a) && !Listens(b)) continue;
    stays_.push_back(key);
  }
  if (events.empty() && stays_.empty()) return;
  dispatching_ = true;
  Receivers rx;
  Collision2D col;
  for (auto& ev : events) {
    Collider2D* a = ev.a.get();
    Collider2D* b = ev.b.get();
    // Enter needs both colliders still in the world; an exit needs them alive.
    if (!a || !b) continue;
    if (ev.kind == EventKind::Enter && (!a->isInWorld() || !b->isInWorld())) continue;
    if (!ev.trigger) Fill(col, a, b, true, ev.rel, ev.normal, ev.points, ev.separations);
    Deliver(engine_, rx, ev.kind, ev.trigger, a, ev.b, col);
    if (!(a = ev.a.get()) || !(b = ev.b.get())) continue;
    if (!ev.trigger) Fill(col, b, a, false, ev.rel, ev.normal, ev.points, ev.separations);
    Deliver(engine_, rx, ev.kind, ev.trigger, b, ev.a, col);
  }
  std::vector<Vector2> points;
  std::vector<float> separations;
  // Nothing adds or removes pairs while callbacks run (Box2D only ends contacts then, which
  // changes counts), so a pair found here stays where it is until the loop is done.
  for (auto& key : stays_) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b || !a->isInWorld() || !b->isInWorld()) continue;
    const Ref<Collider2D>& ra = p.a;
    const Ref<Collider2D>& rb = p.b;
    bool trigger = p.trigger;
    Vector2 rel = V(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
    Vector2 normal;
    points.clear();
    separations.clear();
    if (!trigger) {
      for (b2ContactEdge* e = a->body_->GetContactList(); e; e = e->next) {
        b2Contact* ct = e->contact;
        if (!ct->IsTouching()) continue;
        Collider2D* fa = ColliderOf(ct->GetFixtureA());
        Collider2D* fb = ColliderOf(ct->GetFixtureB());
        if (!((fa == a && fb == b) || (fa == b && fb == a))) continue;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        normal = fa == a ? V(wm.normal) : -V(wm.normal);
        for (int i = 0; i < ct->GetManifold()->pointCount; ++i) {
          points.push_back(V(wm.points[i]));
          separations.push_back(wm.separations[i]);
        }
      }
      Fill(col, a, b, true, rel, normal, points, separations);
    }
    Deliver(engine_, rx, EventKind::Stay, trigger, a, rb, col);
    if (!(a = ra.get()) || !(b = rb.get()) || !a->isInWorld() || !b->isInWorld()) continue;
    if (!trigger) Fill(col, b, a, false, rel, normal, points, separations);
    Deliver(engine_, rx, EventKind::Stay, trigger, b, ra, col);
  }
  dispatching_ = false;
}

// ---------------------------------------------------------------------------------------------
// Queries.
namespace {

struct AabbQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

bool InMask(const Collider2D* c, int mask) { return (static_cast<uint32_t>(mask) >> (c->gameObject()->layer & 31)) & 1u; }

bool HitsTriggers() {
  Engine* e = Engine::CurrentOrNull();
  return !e || e->settings.GetBool("physics2d.queriesHitTriggers", true);
}

// Nearest to a camera looking down +z first, then by creation.
void SortByDepth(std::vector<Collider2D*>& v) {
  std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return a->GetInstanceID() < b->GetInstanceID();
  });
}

}  // namespace

std::vector<Collider2D*> Physics2DWorld::OverlapPointAll(Vector2 p, int mask) {
  SyncTransforms();
  AabbQuery q;
  b2AABB box;
  box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
  box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
  world_->QueryAABB(&q, box);
  bool triggers = HitsTriggers();
  std::vector<Collider2D*> out;
  for (b2Fixture* f : q.found) {
    Collider2D* c = ColliderOf(f);
    if (!c || !InMask(c, mask) || (f->IsSensor() && !triggers)) continue;
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (f->TestPoint(B(p))) out.push_back(c);
  }
  SortByDepth(out);
  return out;
}

std::vector<Collider2D*> Physics2DWorld::OverlapCircleAll(Vector2 center, float radius, int mask) {
  SyncTransforms();
  if (!(radius >= 0) || !std::isfinite(radius)) return {};
  b2CircleShape circle;
  circle.m_p = {0, 0};
  circle.m_radius = std::max(radius, 1e-5f);
  b2Transform xf({center.x, center.y}, b2Rot(0));
  AabbQuery q;
  b2AABB box;
  box.lowerBound = {center.x - circle.m_radius, center.y - circle.m_radius};
  box.upperBound = {center.x + circle.m_radius, center.y + circle.m_radius};
  world_->QueryAABB(&q, box);
  bool triggers = HitsTriggers();
  std::vector<Collider2D*> out;
  for (b2Fixture* f : q.found) {
    Collider2D* c = ColliderOf(f);
    if (!c || !InMask(c, mask) || (f->IsSensor() && !triggers)) continue;
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
      if (b2TestOverlap(&circle, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
  }
  SortByDepth(out);
  return out;
}

std::vector<RaycastHit2D> Physics2DWorld::RaycastAll(Vector2 origin, Vector2 dir, float distance, int mask) {
  std::vector<RaycastHit2D> out;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !(distance >= 0)) return out;
  // The point test first: it also gives the colliders a ray starts inside of, which Box2D's ray
  // cast would miss.
  std::vector<Collider2D*> inside = OverlapPointAll(origin, mask);
  Vector2 n = dir.normalized();
  for (auto* c : inside) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -n;
    out.push_back(h);
  }
  if (n.sqrMagnitude() == 0 || distance == 0) return out;
  // A long finite cast stands in for an infinite one (levels are tens of units across).
  float len = std::min(distance, 1e4f);
  struct Cast : b2RayCastCallback {
    std::vector<RaycastHit2D>* out;
    int mask;
    bool triggers;
    float len;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !InMask(c, mask) || (f->IsSensor() && !triggers)) return -1;
      for (auto& h : *out)
        if (h.collider == c) {
          if (fraction * len < h.distance) {
            h.point = V(point);
            h.normal = V(normal);
            h.distance = fraction * len;
            h.fraction = fraction;
          }
          return 1;
        }
      RaycastHit2D h;
      h.collider = c;
      h.point = V(point);
      h.normal = V(normal);
      h.distance = fraction * len;
      h.fraction = fraction;
      out->push_back(h);
      return 1;
    }
  } cast;
  cast.out = &out;
  cast.mask = mask;
  cast.triggers = HitsTriggers();
  cast.len = len;
  world_->RayCast(&cast, B(origin), B(origin + n * len));
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  return out;
}

RaycastHit2D Physics2DWorld::Raycast(Vector2 origin, Vector2 dir, float distance, int mask) {
  auto all = RaycastAll(origin, dir, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace engine
