// The 2D world itself: Box2D's world, layers and gravity, bodies, colliders and their fixtures,
// joints, and the step that runs sync, Box2D, the sensor pass, write-back and contact dispatch.
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Companions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DInternal.h"

namespace engine {

using namespace physics2d;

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


}  // namespace engine
