/*
 * Gives engine tests known shapes to create by name and inspect: two reflected components, a
 * nested record and an enum. Recorder turns lifecycle and method calls into lines of the shared
 * Journal or into counters of its own, while AllFields registers one field of each kind it holds.
 * Nothing here empties the Journal, so a test has to clear it before comparing its contents.
 */
#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

namespace coretest {

// The static of an inline function is one object for the whole program, so components and tests in
// different source files append to the same list.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  std::string label = "r";
  int order = 0;
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void FixedUpdate() override { ++fixed; }
  // The per-frame hooks count instead of logging, which keeps the Journal short; with logUpdates
  // set, Update does both.
  void Update() override { ++updates; if (logUpdates) Journal().push_back(label + ".Update"); }
  void LateUpdate() override { ++lates; }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
  int executionOrder() const override { return order; }
  void Ping() { Journal().push_back(label + ".Ping"); }
  void Say(const std::string& s) { Journal().push_back(label + ".Say:" + s); }
  void Add(int v) { sum += v; }
  int fixed = 0, updates = 0, lates = 0, sum = 0;
  bool logUpdates = false;
  // The counters and logUpdates are not registered here, so a test reaches them through the C++
  // object.
  static void Reflect(engine::Reflector<Recorder>& r) {
    r.Field("label", &Recorder::label);
    r.Field("order", &Recorder::order);
    r.Method("Ping", &Recorder::Ping);
    r.Method("Say", &Recorder::Say);
    r.Method("Add", &Recorder::Add);
  }
};

enum class Mood { Calm, Angry };

struct Record {
  int id = 0;
  std::string name;
  static void Reflect(engine::Reflector<Record>& r) {
    r.Field("id", &Record::id);
    r.Field("name", &Record::name);
  }
};

class AllFields : public engine::Component {
 public:
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Mood mood = Mood::Calm;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Quaternion q;
  engine::Color c;
  std::vector<int> list;
  // Without the braces the three floats could start out indeterminate.
  std::array<float, 3> arr{};
  Record rec;
  std::vector<Record> recs;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Recorder> recorder;
  engine::Signal<> onClick;
  static void Reflect(engine::Reflector<AllFields>& r) {
    r.Field("b", &AllFields::b).Field("i", &AllFields::i).Field("f", &AllFields::f).Field("s", &AllFields::s);
    r.Field("mood", &AllFields::mood).Field("v2", &AllFields::v2).Field("v3", &AllFields::v3).Field("q", &AllFields::q);
    r.Field("c", &AllFields::c).Field("list", &AllFields::list).Field("arr", &AllFields::arr).Field("rec", &AllFields::rec);
    r.Field("recs", &AllFields::recs).Field("other", &AllFields::other).Field("recorder", &AllFields::recorder);
    r.Field("onClick", &AllFields::onClick);
  }
};

}  // namespace coretest

GB_ENUM(coretest::Mood, {"Calm", coretest::Mood::Calm}, {"Angry", coretest::Mood::Angry})
