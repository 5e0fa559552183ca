#pragma once
// The contact core of the physics worlds: the set of collider pairs in touch, the enter, stay and
// exit events it gives after each step, and their delivery to the components of both objects.
// A world reports only what its library found; the core decides the events and their order, so
// the 2D and the 3D world behave alike.
//
// What a world reports (any mix, between two collections):
//   - counted touches: Begin(pair) for each library contact that begins, End(a, b) for each that
//     ends (Box2D's contact listener: a pair of colliders can have many fixture contacts);
//   - held touches: Hold(pair, on) for a touch the world finds itself (the 2D sensor pass);
//   - scanned touches: BeginScan(), then Seen(a, b) for every pair touching after the step
//     (Bullet's manifolds); a pair not seen in the latest scan no longer touches through it.
// A pair touches while it has a counted touch, is held, or was seen in the latest scan.
//
// Dispatch() collects the events and then delivers them. The order is fixed:
//   1. exits: pairs that no longer touch and whose enter was delivered, in the order the pairs
//      began; the pair is forgotten (one that touches again later is a new pair);
//   2. enters: pairs that touch and have had no enter, in the order they began;
//   3. stays: the other pairs that touch, in the order they began, except in the collection of
//      their enter (or the first full one after an enters-only collection) and except those the
//      world wants no stay for (bodies asleep, nobody listening).
// A pair that begins and ends between two collections gives nothing; one that ends and begins
// again between them gives a stay. Each event goes to side a (the collider with the lower
// instance id) and then to side b:
//   - an exit needs both colliders alive (not yet really destroyed);
//   - an enter needs both colliders in the world when its delivery starts, then only both alive,
//     so a side switched off by the other side's handler still gets the enter its exit balances;
//   - a stay needs both colliders in the world before each side.
// A side is the collider's object and, when its body is on another object, the body's object.
// Inactive objects get nothing; a component removed or switched off by an earlier handler is
// skipped; once the receiving object or the other collider is destroyed, that side stops. A
// handler that throws is reported as unhandled and the others still run. Nothing re-enters a
// dispatch: one asked for while handlers run is left to the next.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class ContactKind { Enter, Stay, Exit };

// What a world keeps for a pair's collision events: velocity of b's body minus a's, the normal
// from a towards b, the contact points with their separations.
template <class V>
struct ContactData {
  V rel;
  V normal;
  std::vector<V> points;
  std::vector<float> separations;
  void ClearPoints() {
    points.clear();
    separations.clear();
    normal = {};
  }
};

// Reports an exception thrown by a contact handler (`hook` on `c`'s object).
void ReportContactHandlerError(Engine& e, Component* c, const char* hook, const char* what);

// Whether anything on the collider's side takes contact events: `quiet(component)` says which
// components never do (the engine's own physics components and the transform).
template <class C, class Quiet>
bool ListensForContacts(C* collider, const Quiet& quiet) {
  auto listens = [&](GameObject* go) {
    if (!go->activeInHierarchy()) return false;
    for (auto& c : go->components())
      if (!quiet(c.get())) return true;
    return false;
  };
  if (listens(collider->gameObject())) return true;
  auto* rb = collider->attachedRigidbody();
  return rb && rb->gameObject() != collider->gameObject() && listens(rb->gameObject());
}

// Fills a collision as one side sees it: `d.normal` is from a towards b and `d.rel` is b minus a.
// `point(position, normal, separation)` makes one of the collision's contact points.
template <class Collision, class D, class C, class MakePoint>
void FillCollision(Collision& col, const D& d, C* self, C* other, bool selfIsA, const MakePoint& point) {
  col.collider = other;
  col.otherCollider = self;
  col.rigidbody = other->attachedRigidbody();
  col.otherRigidbody = self->attachedRigidbody();
  col.relativeVelocity = selfIsA ? d.rel : -d.rel;
  col.contacts.clear();
  auto n = selfIsA ? -d.normal : d.normal;  // from the other towards self
  for (size_t i = 0; i < d.points.size(); ++i) col.contacts.push_back(point(d.points[i], n, d.separations[i]));
}

template <class C, class D>
class ContactPairs {
  struct Key {
    uint64_t lo, hi;
    bool operator==(const Key& o) const { return lo == o.lo && hi == o.hi; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
  };

 public:
  struct Pair {
    Ref<C> a, b;  // a has the lower instance id
    D data;
    Key key;
    int count = 0;      // counted touches begun and not ended
    bool held = false;  // held touch
    uint64_t seen = 0;  // the last scan that saw it
    bool trigger = false;
    bool reported = false;    // enter collected: an exit is owed
    bool staysLater = false;  // entered in an enters-only collection: no stay in the next full one
  };

  // The pair of two colliders, made on first use (`added` tells).
  Pair& Get(C* x, C* y, bool* added = nullptr) {
    if (y->GetInstanceID() < x->GetInstanceID()) std::swap(x, y);
    Key key{x->GetInstanceID(), y->GetInstanceID()};
    auto [it, isNew] = pairs_.try_emplace(key);
    Pair& p = it->second;
    if (isNew) {
      p.key = key;
      p.a = x;
      p.b = y;
      order_.push_back(&p);
    }
    if (added) *added = isNew;
    return p;
  }
  Pair* Find(const C* x, const C* y) { return Find(x->GetInstanceID(), y->GetInstanceID()); }
  Pair* Find(uint64_t i, uint64_t j) {
    auto it = pairs_.find(i < j ? Key{i, j} : Key{j, i});
    return it == pairs_.end() ? nullptr : &it->second;
  }

  // A counted touch begins; true when it is the pair's first touch with no enter yet (the world
  // takes the enter's data then).
  bool Begin(Pair& p) {
    bool first = !Touching(p) && !p.reported;
    ++p.count;
    return first;
  }
  // A counted touch ends (an end without a begin, for a pair already forgotten, is ignored).
  void End(const C* x, const C* y) {
    if (Pair* p = Find(x, y); p && p->count > 0) --p->count;
  }
  // A held touch starts or stops; true when it starts as the pair's first touch with no enter.
  bool Hold(Pair& p, bool on) {
    bool first = on && !Touching(p) && !p.reported;
    p.held = on;
    return first;
  }
  // A scan starts; Seen marks a pair touching in it (`firstInScan` tells whether it is the first
  // sighting in this scan, for a world that gathers the pair's points over several reports).
  void BeginScan() { ++scan_; }
  Pair& Seen(C* x, C* y, bool* added, bool* firstInScan) {
    Pair& p = Get(x, y, added);
    *firstInScan = p.seen != scan_;
    p.seen = scan_;
    return p;
  }

  bool Touching(const Pair& p) const { return p.count > 0 || p.held || (scan_ != 0 && p.seen == scan_); }
  size_t size() const { return pairs_.size(); }
  bool delivering() const { return delivering_; }
  // The pairs in the order they began.
  const std::vector<Pair*>& pairs() const { return order_; }

  // Collects and delivers the events (see above). `world` gives what differs between worlds:
  //   bool InWorld(C*);                       part of the world's simulation now
  //   bool WantsStay(C* a, C* b);             bodies awake and someone listening
  //   void ExitData(Pair&, D& out);           the exit's velocity (the pair is forgotten)
  //   const D& EventData(ContactKind, Pair&, D& scratch);  the collision data of an enter or stay
  //   void Fill(Collision&, const D&, C* self, C* other, bool selfIsA);
  //   void Call(Component*, ContactKind, bool trigger, C* other, const Collision&);  the hook
  //   const char* Hook(ContactKind, bool trigger);  its name, for an error report
  // `stays` false collects only enters and exits (a check between steps).
  template <class W, class Collision>
  void Dispatch(Engine& engine, W& world, Collision& col, bool stays = true) {
    if (delivering_) return;
    Collect(world, stays);
    if (exits_.empty() && enters_.empty() && stays_.empty()) return;
    delivering_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{delivering_};
    for (auto& ex : exits_) {
      C* a = ex.a.get();
      C* b = ex.b.get();
      if (!a || !b) continue;
      if (!ex.trigger) world.Fill(col, ex.data, a, b, true);
      Side(engine, world, ContactKind::Exit, ex.trigger, a, ex.b, col);
      if (!(a = ex.a.get()) || !(b = ex.b.get())) continue;
      if (!ex.trigger) world.Fill(col, ex.data, b, a, false);
      Side(engine, world, ContactKind::Exit, ex.trigger, b, ex.a, col);
    }
    exits_.clear();
    for (Pair* p : enters_) DeliverPair(engine, world, col, *p, ContactKind::Enter);
    for (Pair* p : stays_) DeliverPair(engine, world, col, *p, ContactKind::Stay);
  }

 private:
  struct Exit {
    bool trigger;
    Ref<C> a, b;
    D data;
  };

  template <class W>
  void Collect(W& world, bool stays) {
    exits_.clear();
    enters_.clear();
    stays_.clear();
    size_t keep = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
      Pair& p = *order_[i];
      if (!Touching(p)) {
        if (p.reported && p.a && p.b) {
          exits_.push_back({p.trigger, p.a, p.b, D{}});
          world.ExitData(p, exits_.back().data);
        }
        Key key = p.key;
        pairs_.erase(key);
        continue;
      }
      order_[keep++] = &p;
      if (!p.reported) {
        p.reported = true;
        p.staysLater = !stays;
        enters_.push_back(&p);
      } else if (stays) {
        if (p.staysLater) {
          p.staysLater = false;
          continue;
        }
        C* a = p.a.get();
        C* b = p.b.get();
        if (a && b && world.WantsStay(a, b)) stays_.push_back(&p);
      }
    }
    order_.resize(keep);
  }

  template <class W, class Collision>
  void DeliverPair(Engine& engine, W& world, Collision& col, Pair& p, ContactKind kind) {
    C* a = p.a.get();
    C* b = p.b.get();
    if (!a || !b || !world.InWorld(a) || !world.InWorld(b)) return;
    const D* data = nullptr;
    if (!p.trigger) {
      scratch_.rel = {};
      scratch_.ClearPoints();
      data = &world.EventData(kind, p, scratch_);
    }
    if (data) world.Fill(col, *data, a, b, true);
    Side(engine, world, kind, p.trigger, a, p.b, col);
    if (!(a = p.a.get()) || !(b = p.b.get())) return;
    if (kind == ContactKind::Stay && (!world.InWorld(a) || !world.InWorld(b))) return;
    if (data) world.Fill(col, *data, b, a, false);
    Side(engine, world, kind, p.trigger, b, p.a, col);
  }

  // One side of an event: the collider's object, then its body's object when that is another.
  template <class W, class Collision>
  void Side(Engine& engine, W& world, ContactKind kind, bool trigger, C* self, const Ref<C>& other, const Collision& col) {
    Visit(engine, world, kind, trigger, self->gameObject(), other, col);
    auto* rb = self->attachedRigidbody();
    if (rb && rb->gameObject() != self->gameObject()) Visit(engine, world, kind, trigger, rb->gameObject(), other, col);
  }

  template <class W, class Collision>
  void Visit(Engine& engine, W& world, ContactKind kind, bool trigger, GameObject* go, const Ref<C>& other, const Collision& col) {
    if (!go->activeInHierarchy()) return;
    // Handlers may add, remove or switch off anything: the components are listed first, and each
    // is checked to still be on the object before its call.
    const size_t from = snapshot_.size();
    for (auto& c : go->components()) snapshot_.push_back(c.get());
    const size_t to = snapshot_.size();
    Ref<GameObject> alive(go);
    for (size_t i = from; i < to; ++i) {
      if (!alive || !other) break;
      Component* c = snapshot_[i];
      bool present = false;
      for (auto& x : go->components()) present = present || x.get() == c;
      if (!present || !c->isActiveAndEnabled()) continue;
      try {
        world.Call(c, kind, trigger, other.get(), col);
      } catch (const std::exception& ex) {
        ReportContactHandlerError(engine, c, world.Hook(kind, trigger), ex.what());
      } catch (...) {
        ReportContactHandlerError(engine, c, world.Hook(kind, trigger), "unknown exception");
      }
    }
    snapshot_.resize(from);
  }

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::vector<Pair*> order_;  // in the order the pairs began; map nodes never move, erased only while collecting
  std::vector<Exit> exits_;
  std::vector<Pair*> enters_, stays_;
  std::vector<Component*> snapshot_;
  D scratch_;  // a stay's data read from the library, reused
  uint64_t scan_ = 0;
  bool delivering_ = false;
};

}  // namespace engine
