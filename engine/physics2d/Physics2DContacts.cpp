// The 2D world's side of contacts: Box2D's listener and the kinematic sensor pass report the
// pairs they find to the contact core (engine/contacts), which decides the events; the hooks
// below give it what is Box2D's (whether bodies sleep, the points of a touching pair) and call the
// components' 2D contact methods.
#include <typeinfo>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2DInternal.h"

namespace engine {

using namespace physics2d;

namespace {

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

}  // namespace

void Physics2DWorld::ContactBegan(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  Contacts::Pair& p = contacts_.Get(ca, cb);
  bool flipped = cb->GetInstanceID() < ca->GetInstanceID();  // Box2D's A is the pair's b
  bool first = contacts_.Begin(p);
  p.trigger = fa->IsSensor() || fb->IsSensor();
  if (!first) return;
  // What the enter reports: the bodies' velocities and the manifold as the touch begins.
  b2Vec2 va = fa->GetBody()->GetLinearVelocity();
  b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
  p.data.rel = flipped ? V(va - vb) : V(vb - va);
  p.data.ClearPoints();
  if (p.trigger) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = contact->GetManifold()->pointCount;
  p.data.normal = flipped ? -V(wm.normal) : V(wm.normal);
  for (int i = 0; i < n; ++i) {
    p.data.points.push_back(V(wm.points[i]));
    p.data.separations.push_back(wm.separations[i]);
  }
}

void Physics2DWorld::ContactEnded(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  contacts_.End(ca, cb);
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
    Contacts::Pair& p = contacts_.Get(ca, cb);
    if (!p.held) {
      bool first = contacts_.Hold(p, true);
      p.trigger = true;
      if (first) {
        Collider2D* pa = p.a.get();
        p.data.rel = V(cb == pa ? body->GetLinearVelocity() - gb->GetLinearVelocity() : gb->GetLinearVelocity() - body->GetLinearVelocity());
        p.data.points.clear();
        p.data.separations.clear();
      }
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
    if (!manualNext_.count(key))
      if (Contacts::Pair* p = contacts_.Find(key.first, key.second); p && p->held) contacts_.Hold(*p, false);
  manual_.swap(manualNext_);
}

void Physics2DWorld::SenseNow(Collider2D* c) {
  if (!c || !c->isInWorld() || contacts_.delivering()) return;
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
// What the contact core asks of the 2D world.
namespace {

// The engine's own physics components take no contact events; an object with nothing else on it
// needs none delivered.
bool Quiet(const Component* c) {
  const std::type_info& t = typeid(*c);
  return c == c->gameObject()->transform() || t == typeid(Rigidbody2D) || t == typeid(BoxCollider2D) || t == typeid(CircleCollider2D) ||
         t == typeid(PolygonCollider2D) || t == typeid(EdgeCollider2D) || t == typeid(HingeJoint2D);
}

}  // namespace

struct Physics2DWorld::ContactHooks {
  static bool InWorld(Collider2D* c) { return c->isInWorld(); }

  // Touching pairs get stays unless both bodies sleep or nothing on either side listens.
  static bool WantsStay(Collider2D* a, Collider2D* b) {
    if (!a->body_ || !b->body_) return false;
    if (!a->body_->IsAwake() && !b->body_->IsAwake()) return false;
    return ListensForContacts(a, Quiet) || ListensForContacts(b, Quiet);
  }

  static void ExitData(Contacts::Pair& p, ContactData<Vector2>& out) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (a->body_ && b->body_) out.rel = V(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
  }

  // An enter reports what was kept when the touch began; a stay reads the pair's manifolds now.
  static const ContactData<Vector2>& EventData(ContactKind kind, Contacts::Pair& p, ContactData<Vector2>& now) {
    if (kind == ContactKind::Enter) return p.data;
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    now.rel = V(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
    for (b2ContactEdge* e = a->body_->GetContactList(); e; e = e->next) {
      b2Contact* ct = e->contact;
      if (!ct->IsTouching()) continue;
      Collider2D* fa = ColliderOf(ct->GetFixtureA());
      Collider2D* fb = ColliderOf(ct->GetFixtureB());
      if (!((fa == a && fb == b) || (fa == b && fb == a))) continue;
      b2WorldManifold wm;
      ct->GetWorldManifold(&wm);
      now.normal = fa == a ? V(wm.normal) : -V(wm.normal);
      for (int i = 0; i < ct->GetManifold()->pointCount; ++i) {
        now.points.push_back(V(wm.points[i]));
        now.separations.push_back(wm.separations[i]);
      }
    }
    return now;
  }

  static void Fill(Collision2D& col, const ContactData<Vector2>& d, Collider2D* self, Collider2D* other, bool selfIsA) {
    FillCollision(col, d, self, other, selfIsA, [&](Vector2 point, Vector2 n, float sep) { return ContactPoint2D{point, n, sep, other, self}; });
  }

  static const char* Hook(ContactKind kind, bool trigger) {
    switch (kind) {
      case ContactKind::Enter: return trigger ? "OnTriggerEnter2D" : "OnCollisionEnter2D";
      case ContactKind::Stay: return trigger ? "OnTriggerStay2D" : "OnCollisionStay2D";
      case ContactKind::Exit: break;
    }
    return trigger ? "OnTriggerExit2D" : "OnCollisionExit2D";
  }

  static void Call(Component* c, ContactKind kind, bool trigger, Collider2D* other, const Collision2D& col) {
    switch (kind) {
      case ContactKind::Enter: trigger ? c->OnTriggerEnter2D(other) : c->OnCollisionEnter2D(col); break;
      case ContactKind::Stay: trigger ? c->OnTriggerStay2D(other) : c->OnCollisionStay2D(col); break;
      case ContactKind::Exit: trigger ? c->OnTriggerExit2D(other) : c->OnCollisionExit2D(col); break;
    }
  }
};

void Physics2DWorld::Dispatch(bool stays) {
  ContactHooks hooks;
  contacts_.Dispatch(engine_, hooks, collision_, stays);
}

}  // namespace engine
