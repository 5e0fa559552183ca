// The 3D world's side of contacts: after each step Bullet's manifolds are scanned and every pair
// of colliders touching is reported to the contact core (engine/contacts), which decides the
// events; the hooks below give it what is Bullet's (whether bodies sleep, their velocities) and
// call the components' 3D contact methods.
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/physics3d/PhysicsInternal.h"

namespace engine {

using namespace physics3d;

void PhysicsWorld::ScanContacts() {
  contacts_.BeginScan();
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int nc = m->getNumContacts();
    if (nc == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    PhysicsEntry* e0 = EntryOf(o0);
    PhysicsEntry* e1 = EntryOf(o1);
    if (!e0 || !e1) continue;
    // Bullet keeps points that are about to touch (within its contact threshold) and solves
    // them in the same step, so a body is stopped in the step its point appears: that step is
    // when the contact begins.
    float threshold = m->getContactBreakingThreshold();
    Collider* last0 = nullptr;
    Collider* last1 = nullptr;
    Contacts::Pair* p = nullptr;
    for (int k = 0; k < nc; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > threshold) continue;
      Collider* c0 = ColliderAt(o0, pt.m_index0);
      Collider* c1 = ColliderAt(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (c0 != last0 || c1 != last1) {
        // Points of one manifold almost always join the same two colliders: one lookup for them.
        last0 = c0;
        last1 = c1;
        bool added = false, first = false;
        p = &contacts_.Seen(c0, c1, &added, &first);
        bool flipped = c1->GetInstanceID() < c0->GetInstanceID();
        if (added) {
          Collider* a = flipped ? c1 : c0;
          Collider* b = flipped ? c0 : c1;
          p->trigger = e0->trigger || e1->trigger;
          Vector3 va = a->attached_ ? a->attached_->preStepVelocity_ : Vector3{};
          Vector3 vb = b->attached_ ? b->attached_->preStepVelocity_ : Vector3{};
          p->data.rel = vb - va;
        }
        if (first) {
          p->data.points.clear();
          p->data.separations.clear();
          // Bullet's normal on B points from B towards A (object 1 towards object 0).
          Vector3 n01 = -V(pt.m_normalWorldOnB);
          p->data.normal = flipped ? -n01 : n01;
        }
      }
      if (!p->trigger) {
        p->data.points.push_back(V(pt.getPositionWorldOnB()));
        p->data.separations.push_back((float)pt.getDistance());
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// What the contact core asks of the 3D world.
namespace {

// The engine's own physics components take no contact events; an object with nothing else on it
// needs none delivered.
bool Quiet(const Component* c) {
  const std::type_info& t = typeid(*c);
  return c == c->gameObject()->transform() || t == typeid(Rigidbody) || t == typeid(BoxCollider) || t == typeid(SphereCollider) ||
         t == typeid(CapsuleCollider) || t == typeid(MeshCollider) || t == typeid(PlaneCollider) || t == typeid(HingeJoint) ||
         t == typeid(CharacterJoint) || t == typeid(FixedJoint) || t == typeid(ChainJoint);
}

bool Awake(Collider* c) {
  Rigidbody* rb = c->attachedRigidbody();
  return rb && !rb->IsSleeping();
}

Vector3 BodyVelocity(Collider* c) {
  Rigidbody* rb = c->attachedRigidbody();
  return rb ? rb->velocity() : Vector3{};
}

}  // namespace

struct PhysicsWorld::ContactHooks {
  static bool InWorld(Collider* c) { return c->isInWorld(); }

  // Touching pairs get stays while a body of theirs is awake and something on either side listens.
  static bool WantsStay(Collider* a, Collider* b) {
    return (Awake(a) || Awake(b)) && (ListensForContacts(a, Quiet) || ListensForContacts(b, Quiet));
  }

  static void ExitData(Contacts::Pair& p, ContactData<Vector3>& out) { out.rel = BodyVelocity(p.b.get()) - BodyVelocity(p.a.get()); }

  // Points come from this step's scan. An enter reports the velocities from before the step that
  // made the contact; a stay the velocities now (the enter's are not needed again).
  static const ContactData<Vector3>& EventData(ContactKind kind, Contacts::Pair& p, ContactData<Vector3>&) {
    if (kind == ContactKind::Stay) p.data.rel = BodyVelocity(p.b.get()) - BodyVelocity(p.a.get());
    return p.data;
  }

  static void Fill(Collision& col, const ContactData<Vector3>& d, Collider* self, Collider* other, bool selfIsA) {
    FillCollision(col, d, self, other, selfIsA, [&](Vector3 point, Vector3 n, float sep) { return ContactPoint{point, n, sep, self, other}; });
  }

  static const char* Hook(ContactKind kind, bool trigger) {
    switch (kind) {
      case ContactKind::Enter: return trigger ? "OnTriggerEnter" : "OnCollisionEnter";
      case ContactKind::Stay: return trigger ? "OnTriggerStay" : "OnCollisionStay";
      case ContactKind::Exit: break;
    }
    return trigger ? "OnTriggerExit" : "OnCollisionExit";
  }

  static void Call(Component* c, ContactKind kind, bool trigger, Collider* other, const Collision& col) {
    switch (kind) {
      case ContactKind::Enter: trigger ? c->OnTriggerEnter(other) : c->OnCollisionEnter(col); break;
      case ContactKind::Stay: trigger ? c->OnTriggerStay(other) : c->OnCollisionStay(col); break;
      case ContactKind::Exit: trigger ? c->OnTriggerExit(other) : c->OnCollisionExit(col); break;
    }
  }
};

void PhysicsWorld::Dispatch() {
  ContactHooks hooks;
  contacts_.Dispatch(engine_, hooks, collision_);
}

}  // namespace engine
