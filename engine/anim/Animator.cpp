/*
 * Plays animator controllers on game objects. Each frame AnimatorService::AfterLateUpdate calls
 * Advance on the enabled animators it holds; for each layer, Advance moves the time on, fires the
 * events passed, takes at most one transition and then has Sample write the clip's values into
 * transforms and reflected component fields. The Set methods only store parameters in values_,
 * which Check reads when Advance tests transitions. Ensure must succeed before values_ and layers_
 * are indexed, as it loads the controller and sizes both to fit. Events run component code that
 * can destroy the animator, so a Ref to itself is tested after such calls.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

using json = nlohmann::json;

// Accepts the bare state name or a dotted one, of which only the part after the last dot is
// compared: "Base Layer.Idle" matches the state "Idle", whatever the layer part says.
bool AnimatorStateInfo::IsName(const std::string& n) const {
  if (n == name) return true;
  auto dot = n.rfind('.');
  return dot != std::string::npos && n.substr(dot + 1) == name;
}

// ---------------------------------------------------------------------------------------------
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  ctrl_ = std::move(c);
  loadFailed_ = false;
  // Marks the current path as dealt with, so that passing null leaves the animator without a
  // controller instead of letting Ensure load the path again.
  loadedPath_ = controller;
  // Ensure rebuilds these two only when their sizes differ from the controller's, so without
  // clearing them a new controller of the same shape would inherit the old values and states.
  values_.clear();
  layers_.clear();
  Ensure();
}

// Makes the animator ready to use and returns false when there is no controller. A path is looked
// up only while none is held, and a failed load is not repeated on later calls, which matters
// because Advance comes here every frame.
bool Animator::Ensure() {
  if (!ctrl_ && !controller.empty() && !loadFailed_ && loadedPath_ != controller) {
    loadedPath_ = controller;
    ctrl_ = Engine::Current().Service<AnimatorService>().LoadController(controller);
    loadFailed_ = !ctrl_;
  }
  if (!ctrl_) return false;
  if (values_.size() != ctrl_->parameters.size()) {
    values_.assign(ctrl_->parameters.size(), {});
    for (size_t i = 0; i < values_.size(); ++i) {
      auto& p = ctrl_->parameters[i];
      values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
  }
  if (layers_.size() != ctrl_->layers.size()) layers_.assign(ctrl_->layers.size(), {});
  return true;
}

// Returns the parameter's index in values_, or -1 when there is no controller or no such name. A
// type mismatch only warns: the index is still returned and the caller goes ahead. The control
// character before the name in warned_ keeps the kinds of warning apart, so each is logged once
// per name.
int Animator::Param(const std::string& name, AnimatorParameterType want, const char* what) {
  if (!Ensure()) {
    if (warned_.insert("\x01" + name).second)
      Debug::LogWarning("Animator on \"" + gameObject()->name + "\": " + what + " \"" + name + "\" with no controller");
    return -1;
  }
  int i = ctrl_->FindParameter(name);
  if (i < 0) {
    if (warned_.insert(name).second)
      Debug::LogWarning("Animator on \"" + gameObject()->name + "\": parameter \"" + name + "\" does not exist");
    return -1;
  }
  auto have = ctrl_->parameters[i].type;
  // Bool and Trigger share the member b, and Float and Int setters fill both number members, so
  // mixing types within either pair is harmless and gives no warning.
  bool flags = (have == AnimatorParameterType::Bool || have == AnimatorParameterType::Trigger) &&
               (want == AnimatorParameterType::Bool || want == AnimatorParameterType::Trigger);
  bool numbers = (have == AnimatorParameterType::Float || have == AnimatorParameterType::Int) &&
                 (want == AnimatorParameterType::Float || want == AnimatorParameterType::Int);
  if (have != want && !flags && !numbers && warned_.insert("\x02" + name).second)
    Debug::LogWarning("Animator on \"" + gameObject()->name + "\": parameter \"" + name + "\" is not of the type " + what + " expects");
  return i;
}

// The flag stays set until a transition that tests it is taken or ResetTrigger clears it, so a
// trigger may wait several frames.
void Animator::SetTrigger(const std::string& n) {
  if (int i = Param(n, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = Param(n, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) values_[i].b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (int i = Param(n, AnimatorParameterType::Bool, "SetBool"); i >= 0) values_[i].b = v;
}
bool Animator::GetBool(const std::string& n) {
  int i = Param(n, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[i].b;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (int i = Param(n, AnimatorParameterType::Int, "SetInteger"); i >= 0) {
    values_[i].i = v;
    values_[i].f = (float)v;
  }
}
int Animator::GetInteger(const std::string& n) {
  int i = Param(n, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (int i = Param(n, AnimatorParameterType::Float, "SetFloat"); i >= 0) {
    values_[i].f = v;
    // Keeps the integer form in step, rounding halves away from zero: 2.5 is stored as 3 and -2.5
    // as -3. Check reads this member when the parameter is declared Int.
    values_[i].i = (int)std::lround(v);
  }
}
float Animator::GetFloat(const std::string& n) {
  int i = Param(n, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[i].f : 0.f;
}
// Asks only a controller already held. Unlike the setters it does not load one, so the answer is
// false until something has called Ensure.
bool Animator::HasParameter(const std::string& n) const { return ctrl_ && ctrl_->FindParameter(n) >= 0; }

int Animator::layerCount() const { return ctrl_ ? (int)ctrl_->layers.size() : 0; }

// Jumps to a state at once, without a transition. A negative `layer` searches the layers in order
// and the first one with the state wins; a name such as "Base Layer.Idle" also limits the search
// to that layer. The pose is written here, not at the next Advance.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!Ensure()) {
    if (warned_.insert("\x03" + stateName).second)
      Debug::LogWarning("Animator on \"" + gameObject()->name + "\": Play \"" + stateName + "\" with no controller");
    return;
  }
  std::shared_ptr<const AnimatorController> keep = ctrl_;  // events may destroy this animator
  Ref<Animator> self(this);
  std::string name = stateName;
  std::string layerName;
  if (auto dot = stateName.rfind('.'); dot != std::string::npos) {
    layerName = stateName.substr(0, dot);
    name = stateName.substr(dot + 1);
  }
  for (int li = 0; li < (int)ctrl_->layers.size(); ++li) {
    if (layer >= 0 && li != layer) continue;
    const AnimatorLayer& l = ctrl_->layers[li];
    if (!layerName.empty() && l.name != layerName) continue;
    int s = l.FindState(name);
    if (s < 0) continue;
    const AnimatorState& st = l.states[s];
    float len = st.clip ? st.clip->length : 0;
    // Converts clip lengths to seconds: 1.5 on a 2 s clip starts at 3 s, which a looping clip
    // shows as 1 s. Negative, infinite and NaN times become 0.
    float t = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) * len : 0.f;
    Enter(li, s, t);
    if (self && st.clip) Sample(*st.clip, t, layers_[li].stepKeys);
    return;
  }
  if (warned_.insert("\x04" + stateName).second)
    Debug::LogWarning("Animator on \"" + gameObject()->name + "\": no state \"" + stateName + "\"");
}

// Leaves the info at its defaults when there is no controller or no such layer. Before a layer has
// been entered it describes the default state. The normalized time is not wrapped, so 5 s into a
// looping 2 s clip gives 2.5; a state without a clip, or with one of no length, reports 1.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!ctrl_ || layer < 0 || layer >= (int)ctrl_->layers.size() || layer >= (int)layers_.size()) return info;
  const AnimatorLayer& l = ctrl_->layers[layer];
  const LayerState& ls = layers_[layer];
  int s = ls.entered ? ls.state : l.defaultState;
  const AnimatorState& st = l.states[s];
  info.name = st.name;
  if (st.clip) {
    info.length = st.clip->length;
    info.loop = st.clip->loop;
    info.normalizedTime = st.clip->length > 0 ? ls.time / st.clip->length : 1.f;
  } else {
    info.normalizedTime = 1;
  }
  return info;
}

// The condition's parameter must be a valid index, as it is not checked here. Int parameters are
// compared for equality as whole numbers with the threshold rounded (2.6 counts as 3), while Float
// equality is exact.
bool Animator::Check(const AnimatorCondition& c) const {
  const Value& v = values_[c.parameter];
  bool isInt = ctrl_->parameters[c.parameter].type == AnimatorParameterType::Int;
  float x = isInt ? (float)v.i : v.f;
  switch (c.mode) {
    case ConditionMode::If: return v.b;
    case ConditionMode::IfNot: return !v.b;
    case ConditionMode::Greater: return x > c.threshold;
    case ConditionMode::Less: return x < c.threshold;
    case ConditionMode::Equals: return isInt ? v.i == (int)std::lround(c.threshold) : x == c.threshold;
    case ConditionMode::NotEqual: return isInt ? v.i != (int)std::lround(c.threshold) : x != c.threshold;
  }
  return false;
}

// Starts a state at the given time in seconds. Clearing stepKeys makes the next Sample write every
// stepped value again, even if the key index is the same as before. The event range begins at -1
// because FireEvents leaves out its lower bound, and an event at 0 would otherwise be missed.
// Callers must check that the animator still exists afterwards.
void Animator::Enter(int layer, int state, float time) {
  LayerState& ls = layers_[layer];
  ls.state = state;
  ls.time = time;
  ls.entered = true;
  ls.stepKeys.clear();
  // Events placed at the very start of the state fire as it is entered.
  if (auto& clip = ctrl_->layers[layer].states[state].clip; clip && time == 0) FireEvents(*clip, -1, 0);
}

// Finds a curve's target by path, the empty path being this object itself. Found transforms are
// kept in targets_ to spare the search each frame. An entry that is null, because the object was
// destroyed or never found, is searched again, so a child created later is still picked up.
Transform* Animator::Target(const std::string& path) {
  if (path.empty()) return transform();
  for (auto& [p, t] : targets_)
    if (p == path) {
      if (t) return t.get();
      break;
    }
  Transform* t = transform()->Find(path);
  auto it = std::find_if(targets_.begin(), targets_.end(), [&](auto& e) { return e.first == path; });
  if (it != targets_.end()) it->second = t;
  else targets_.emplace_back(path, t);
  return t;
}

namespace {

// Writes a value into the first component of `go` with a reflected field `field` (of the
// registered type `type` when one is named).
bool WriteField(GameObject* go, const std::string& type, const std::string& field, const json& value) {
  auto& reg = Registry::Get();
  for (auto& comp : go->components()) {
    const TypeInfo* info = reg.Of(comp.get());
    // Components without reflection data cannot be written by field name and are passed over.
    if (!info || !info->self) continue;
    if (!type.empty() && info->name != type) continue;
    const FieldInfo* f = info->FindField(field);
    if (!f) continue;
    // Read errors are collected here and turned into a false result, which lets Sample warn once
    // instead of every frame. The first component with the field ends the search even if its read
    // fails.
    std::vector<std::string> errors;
    ReadContext ctx;
    ctx.file = "animation";
    ctx.objectPath = go->transform()->path();
    ctx.field = field;
    ctx.errors = &errors;
    f->read(info->self(comp.get()), value, ctx);
    return errors.empty();
  }
  return false;
}

json ToJson(const std::vector<float>& v) {
  if (v.size() == 1) return v[0];
  json a = json::array();
  for (float x : v) a.push_back(x);
  return a;
}

// Numbers a key does not give keep their value from `keep`: a localPosition key of two numbers
// moves x and y and leaves z alone.
Vector3 ToVector(const std::vector<float>& v, Vector3 keep) {
  if (v.size() >= 1) keep.x = v[0];
  if (v.size() >= 2) keep.y = v[1];
  if (v.size() >= 3) keep.z = v[2];
  return keep;
}

MethodArg ToArg(const json& a) {
  if (a.is_boolean()) return a.get<bool>();
  // Must come before the general number test, which is true for integers too and would pass them
  // on as floats. Null, arrays and objects fall through to an empty argument.
  if (a.is_number_integer()) return (int)a.get<long long>();
  if (a.is_number()) return a.get<float>();
  if (a.is_string()) return a.get<std::string>();
  return {};
}

}  // namespace

// Writes the clip's values at `t` seconds into their targets. Looping clips wrap (5 s in a 2 s
// clip reads 1 s, and exactly 2 s reads 0); others hold their end. Each curve needs at least one
// key, with times in ascending order. In stepKeys, -1 stands for a curve not written yet.
void Animator::Sample(const AnimationClip& clip, float t, std::vector<int>& stepKeys) {
  if (stepKeys.size() != clip.curves.size()) stepKeys.assign(clip.curves.size(), -1);
  float len = clip.length;
  float local = t;
  if (clip.loop && len > 0) local = std::fmod(t, len);
  else local = std::min(t, len);
  std::vector<float> nums;
  for (size_t ci = 0; ci < clip.curves.size(); ++ci) {
    const AnimationCurve& c = clip.curves[ci];
    Transform* target = Target(c.path);
    if (!target) continue;
    // The key at or before `local`, and the next one.
    size_t k = std::upper_bound(c.times.begin(), c.times.end(), local) - c.times.begin();
    // With keys at 0, 1 and 3 s and a local time of 2, k is 2, so the keys are 1 and 2 and f is (2
    // - 1) / 2 = 0.5. Past the last key both indexes name it and its value holds; before the
    // first, both are 0.
    size_t i0 = k == 0 ? 0 : k - 1;
    size_t i1 = std::min(k, c.times.size() - 1);
    json value;
    bool numeric = c.numeric;
    if (numeric) {
      const auto& a = c.numbers[i0];
      const auto& b = c.numbers[i1];
      float span = c.times[i1] - c.times[i0];
      float f = (i0 == i1 || span <= 0) ? 0.f : (local - c.times[i0]) / span;
      if (k == 0) f = 0;
      nums.resize(a.size());
      for (size_t n = 0; n < a.size(); ++n) nums[n] = a[n] + (b[n] - a[n]) * f;
    } else {
      // A stepped value (a sprite, a flag, a text) is written when its key changes, not every frame.
      if (stepKeys[ci] == (int)i0) continue;
      // Recorded before the write, so a value that cannot be written is not tried again until the
      // key changes or the state is entered anew.
      stepKeys[ci] = (int)i0;
      value = c.values[i0];
    }
    const std::string& p = c.property;
    if (p == "localPosition" && numeric) target->localPosition = ToVector(nums, target->localPosition);
    else if ((p == "localRotation" || p == "localEulerAngles") && numeric) target->localRotation = Quaternion::Euler(ToVector(nums, {}));
    else if (p == "localScale" && numeric) target->localScale = ToVector(nums, target->localScale);
    else if (p == "active") {
      bool on = value.is_boolean() ? value.get<bool>() : value.is_number() && value.get<double>() != 0;
      if (target->gameObject()->activeSelf() != on) target->gameObject()->SetActive(on);
    } else {
      // Anything else goes to a reflected field. "ui.Image.color" means the field "color" of the
      // type "ui.Image"; a plain "color" goes to the first component that has such a field.
      std::string type, field = p;
      if (auto dot = p.rfind('.'); dot != std::string::npos) {  // type names may hold dots
        type = p.substr(0, dot);
        field = p.substr(dot + 1);
      }
      if (!WriteField(target->gameObject(), type, field, numeric ? ToJson(nums) : value) &&
          warned_.insert("\x05" + c.path + "/" + p).second)
        Debug::LogWarning("Animator on \"" + gameObject()->name + "\": cannot animate \"" + p + "\" of \"" + target->path() + "\"");
    }
  }
}

// Fires the events after `from` and up to and including `to`. With the lower end left out, ranges
// that follow one another fire an event on their border once, not twice.
void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
  Ref<Animator> self(this);
  for (const AnimationEvent& ev : clip.events) {
    if (!(ev.time > from && ev.time <= to)) continue;
    // An event may destroy the object (or switch it off); the rest of them are then skipped.
    if (!self || destroyRequested() || !isActiveAndEnabled()) return;
    GameObject* go = gameObject();
    bool handled = false;
    // Copied because the object may be gone by the time the handler below needs its name.
    std::string name = go->name;
    try {
      handled = go->SendMessage(ev.function, ToArg(ev.arg));
    } catch (const std::exception& ex) {
      Engine::Current().ReportUnhandled(name + " animation event " + ev.function, ex.what());
      // A component did take the event, so the warning about nobody taking it would be misleading.
      handled = true;
    }
    if (!self) return;
    if (!handled && warned_.insert("\x06" + ev.function).second)
      Debug::LogWarning("Animator on \"" + go->name + "\": no component takes the animation event \"" + ev.function + "\"");
  }
}

void Animator::Advance(float dt) {
  if (!Ensure()) return;
  // Events may destroy this animator; its controller (and the clips being read) must outlive it.
  std::shared_ptr<const AnimatorController> keep = ctrl_;
  for (int li = 0; li < (int)ctrl_->layers.size(); ++li) {
    const AnimatorLayer& layer = ctrl_->layers[li];
    LayerState& ls = layers_[li];
    if (!ls.entered) Enter(li, layer.defaultState, 0);
    const AnimatorState* st = &layer.states[ls.state];
    float len = st->clip ? st->clip->length : 0;
    float before = ls.time;
    ls.time += dt * speed * st->speed;
    // A negative speed can run a state backwards, but not past its start. Events fire only when
    // time moves forward.
    if (ls.time < 0) ls.time = 0;
    // Events between the two times, loop by loop.
    Ref<Animator> self(this);
    if (st->clip && len > 0 && ls.time > before) {
      if (st->clip->loop) {
        // For a 2 s clip going from 1.5 to 4.5 s, first is 0 and last is 2, giving the ranges 1.5
        // to 2, 0 to 2 and 0 to 0.5. Later loops start just below 0 so that an event at 0 fires
        // again; in the first loop Enter has already fired it.
        int first = (int)std::floor(before / len), last = (int)std::floor(ls.time / len);
        last = std::min(last, first + 100);  // a huge step does not replay a hundred loops
        for (int loop = first; loop <= last && self; ++loop) {
          float from = loop == first ? before - loop * len : -1e-6f;
          float to = loop == last ? ls.time - loop * len : len;
          FireEvents(*st->clip, from, to);
        }
      } else if (before < len) {
        FireEvents(*st->clip, before, std::min(ls.time, len));
      }
    }
    // `self` is tested first, since the other two read members of an object that an event may have
    // destroyed.
    if (!self || destroyRequested() || !ctrl_) return;
    // A state with no clip or no length counts as finished, so an exit time of 1 or less is met at
    // once.
    float normBefore = len > 0 ? before / len : 1.f;
    float norm = len > 0 ? ls.time / len : 1.f;
    // One transition per layer and frame: any-state ones first, then the state's own.
    for (const AnimatorTransition& t : layer.transitions) {
      // A negative `from` means any state. The loop takes the first transition that passes, so the
      // precedence of any-state ones rests on their order in the list.
      if (t.from >= 0 && t.from != ls.state) continue;
      // Without this, an any-state transition whose condition stays true would restart its own
      // target every frame.
      if (t.from < 0 && t.to == ls.state && !t.canTransitionToSelf) continue;
      if (t.hasExitTime) {
        bool reached;
        if (st->clip && st->clip->loop && t.exitTime < 1) {
          // Each loop passes the exit point once.
          float k = std::floor(normBefore);
          // With an exit time of 0.75, a step from 1.7 to 1.8 passes 1.75 and counts, while 1.8 to
          // 1.9 does not. The last test catches a long step: 1.8 to 2.8 passes the exit point of
          // the following loop, 2.75.
          reached = norm >= k + t.exitTime && (normBefore < k + t.exitTime || norm >= k + 1 + t.exitTime);
        } else {
          // Once reached this stays true, so the transition can still be taken later when its
          // conditions come true. For a looping clip, an exit time of 2 means after two loops.
          reached = norm >= t.exitTime;
        }
        if (!reached) continue;
      }
      bool ok = true;
      for (auto& c : t.conditions) ok = ok && Check(c);
      if (!ok) continue;
      // Triggers are used up only by a transition that is taken, so one set while the exit time is
      // still ahead is not lost. They are cleared before Enter, whose events may set them again.
      for (auto& c : t.conditions)
        if (ctrl_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
      Enter(li, t.to, 0);
      if (!self) return;
      // Switches to the new state so that its first pose is written below in this same frame, not
      // the old state's.
      st = &layer.states[ls.state];
      break;
    }
    if (st->clip) Sample(*st->clip, ls.time, ls.stepKeys);
    // Writing fields and switching objects on or off can run other code too, so the animator may
    // be gone before the next layer.
    if (!self) return;
  }
}

void Animator::Awake() { Ensure(); }
void Animator::OnEnable() { Engine::Current().Service<AnimatorService>().Add(this); }
void Animator::OnDisable() {
  // The lookup may give null, in which case there is no list to leave.
  if (auto* s = Engine::Current().FindService<AnimatorService>()) s->Remove(this);
}

// ---------------------------------------------------------------------------------------------
void AnimatorService::Add(Animator* a) {
  // An animator listed twice would advance twice a frame, so both lists are searched. One enabled
  // during the update waits in added_ and first advances in the next frame.
  if (std::find(animators_.begin(), animators_.end(), a) != animators_.end()) return;
  if (std::find(added_.begin(), added_.end(), a) != added_.end()) return;
  (updating_ ? added_ : animators_).push_back(a);
}

// Only blanks the slot at first, because erasing it during AfterLateUpdate would shift the entries
// and make the loop skip one. The blanks are removed at once when no update is running, otherwise
// when it ends.
void AnimatorService::Remove(Animator* a) {
  for (auto& x : animators_)
    if (x == a) x = nullptr;
  added_.erase(std::remove(added_.begin(), added_.end(), a), added_.end());
  if (!updating_) animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

void AnimatorService::AfterLateUpdate() {
  updating_ = true;
  float dt = engine_.time.deltaTime;
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    // An exception is caught per animator, so one that fails does not stop the others or leave
    // updating_ set.
    try {
      a->Advance(dt);
    } catch (const std::exception& ex) {
      engine_.ReportUnhandled(a->gameObject()->name + ".Animator", ex.what());
    }
  }
  updating_ = false;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
  for (auto* a : added_) animators_.push_back(a);
  added_.clear();
}

std::shared_ptr<const AnimationClip> AnimatorService::LoadClip(const std::string& path, std::string& error) {
  if (auto it = clips_.find(path); it != clips_.end()) {
    if (!it->second) error = "clip \"" + path + "\" could not be loaded";
    return it->second;
  }
  // Creates the entry as null before loading, and the failing returns below leave it so. A bad
  // path is thus read only once; later calls get the general error from above.
  auto& slot = clips_[path];
  json j = Resources::LoadJson(path);
  if (j.is_null()) {
    error = "no clip \"" + path + "\"";
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  std::string err;
  bool parsed = false;
  // A member of the wrong kind that the parser read unchecked is the same content error as any other.
  try {
    parsed = clip->Parse(j, err);
  } catch (const json::exception& ex) {
    err = std::string("a value of the wrong kind (") + ex.what() + ")";
  }
  if (!parsed) {
    error = "clip \"" + path + "\": " + err;
    return nullptr;
  }
  if (clip->name.empty()) clip->name = path;
  slot = clip;
  return slot;
}

// Caches failures as null like LoadClip, so a broken controller is reported once however many
// animators name it.
std::shared_ptr<const AnimatorController> AnimatorService::LoadController(const std::string& path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  auto& slot = controllers_[path];
  json j = Resources::LoadJson(path);
  if (j.is_null()) {
    engine_.ReportContentError("animator controller \"" + path + "\": missing or not JSON");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = path;
  std::string err;
  bool parsed = false;
  try {
    // Clips named by path go through LoadClip, so controllers that use the same clip share one
    // copy.
    parsed = c->Parse(j, err, [this](const std::string& p, std::string& e) { return LoadClip(p, e); });
  } catch (const json::exception& ex) {
    err = std::string("a value of the wrong kind (") + ex.what() + ")";
  }
  if (!parsed) {
    engine_.ReportContentError("animator controller \"" + path + "\": " + err);
    return nullptr;
  }
  slot = c;
  return slot;
}

}  // namespace engine
