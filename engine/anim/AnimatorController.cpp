/*
 * Turns the JSON of clips and controllers into the structures the animator runs on. This happens
 * in two stages: codecs first decode the JSON into plain records and collect errors, then the
 * records are checked and converted, with state and parameter names replaced by indices. Inline
 * clips and clips parsed on their own go through the same conversion, while a clip given by path
 * comes from the caller's loader. Conversion stops at the first problem with a message that names
 * the place, such as "layers[0].states[1]". Parsing appends to its object, so start with an empty
 * one and drop it after a failure.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimRecords.h"
#include "engine/core/Math.h"

namespace engine {

using json = nlohmann::json;

namespace {

// A value as numbers to interpolate, when it is a number, a list of numbers or a colour.
bool Numbers(const json& v, std::vector<float>& out) {
  // On false, `out` may hold the numbers read before the bad element, so a caller must not use it
  // then.
  out.clear();
  if (v.is_number()) {
    if (!NumberFits<float>(v)) return false;
    out.push_back(v.get<float>());
    return true;
  }
  // A string counts as numeric only if it parses as a hex colour, which gives four numbers; any
  // other string makes the curve step.
  if (v.is_string()) {
    Color c;
    if (!Color::FromHex(v.get<std::string>(), c)) return false;
    out = {c.r, c.g, c.b, c.a};
    return true;
  }
  if (!v.is_array() || v.empty()) return false;
  for (auto& x : v) {
    if (!NumberFits<float>(x)) return false;
    out.push_back(x.get<float>());
  }
  return true;
}

// Calls nest to build a full place: At("layers", 0) + ".states" passed back in with 1 gives
// "layers[0].states[1]".
std::string At(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

}  // namespace

// Takes both spellings of a key, [0.5, 1] or {"time": 0.5, "value": 1}, and the size check rejects
// anything extra. The value stays raw JSON, because whether it can be interpolated depends on the
// curve's other keys, which BuildClip sees together. `k` is untouched on failure.
bool FieldCodec<AnimKeyRecord>::Read(const json& j, AnimKeyRecord& k, ReadContext& ctx) {
  json t, v;
  if (j.is_array() && j.size() == 2) {
    t = j[0];
    v = j[1];
  } else if (j.is_object() && j.size() == 2 && j.contains("time") && j.contains("value")) {
    t = j["time"];
    v = j["value"];
  } else {
    ctx.Error("expected [time, value] or {\"time\", \"value\"}");
    return false;
  }
  if (!NumberFits<float>(t) || t.get<float>() < 0) {
    ctx.Error("the time must be a number of seconds, 0 or more");
    return false;
  }
  k.time = t.get<float>();
  k.value = v;
  return true;
}

// Null means no clip, a string is kept as a path without loading it, and an object is read at once
// as an inline clip.
bool FieldCodec<AnimClipSource>::Read(const json& j, AnimClipSource& s, ReadContext& ctx) {
  s = {};
  if (j.is_null()) return true;
  if (j.is_string()) {
    s.path = j.get<std::string>();
    return true;
  }
  if (j.is_object()) {
    s.clip = std::make_shared<AnimClipRecord>();
    return FieldCodec<AnimClipRecord>::Read(j, *s.clip, ctx);
  }
  ctx.Error("expected a clip path or a clip");
  return false;
}

// Mirrors Read: an inline clip wins over a path, and an empty source becomes null, which Read
// turns back into an empty source.
json FieldCodec<AnimClipSource>::Write(const AnimClipSource& s) {
  if (s.clip) return FieldCodec<AnimClipRecord>::Write(*s.clip);
  if (!s.path.empty()) return s.path;
  return nullptr;
}

namespace {
// Success is judged by the collected errors and not by the codec's return value, so one call can
// report several problems, joined as "first; second".
template <class R>
bool ReadRecord(const json& j, R& out, std::string& error, const char* what) {
  if (!j.is_object()) {
    error = std::string("a ") + what + " must be a JSON object";
    return false;
  }
  std::vector<std::string> errors;
  ReadContext ctx;
  ctx.errors = &errors;
  FieldCodec<R>::Read(j, out, ctx);
  error.clear();
  for (auto& e : errors) error += (error.empty() ? "" : "; ") + e;
  return errors.empty();
}
}  // namespace

bool ReadAnimRecord(const json& j, AnimControllerRecord& out, std::string& error) { return ReadRecord(j, out, error, "controller"); }
bool ReadAnimRecord(const json& j, AnimClipRecord& out, std::string& error) { return ReadRecord(j, out, error, "clip"); }
bool IsControllerJson(const json& j) { return j.is_object() && j.contains("layers"); }

namespace {

// Converts a decoded clip, appending to `clip`, which must be empty at the start and may be half
// filled when this returns false.
bool BuildClip(const AnimClipRecord& r, AnimationClip& clip, std::string& error) {
  clip.name = r.name;
  clip.loop = r.loop;
  float lastKey = 0;
  for (size_t i = 0; i < r.curves.size(); ++i) {
    const AnimCurveRecord& c = r.curves[i];
    std::string where = At("curves", i);
    if (c.property.empty() || c.keys.empty()) {
      error = where + ": needs a \"property\" and a non-empty list of \"keys\"";
      return false;
    }
    AnimationCurve curve;
    curve.path = c.path;
    curve.property = c.property;
    // Once false this stays false for the curve: a single key that is not numeric makes all of its
    // keys step.
    bool numeric = true;
    for (size_t k = 0; k < c.keys.size(); ++k) {
      float time = c.keys[k].time;
      // Only a time that goes backwards is refused. Times 0, 0.5, 0.5 pass, while 0, 0.5, 0.4 fail
      // at keys[2].
      if (!curve.times.empty() && time < curve.times.back()) {
        error = At(where + ".keys", k) + ": keys must be in time order";
        return false;
      }
      std::vector<float> nums;
      if (numeric && Numbers(c.keys[k].value, nums)) {
        // The first key fixes how many components the curve has. [0, 0, 0] followed by [1, 1]
        // cannot be blended, so the curve falls back to stepping.
        if (!curve.numbers.empty() && nums.size() != curve.numbers.front().size()) numeric = false;
        else curve.numbers.push_back(nums);
      } else {
        numeric = false;
      }
      // Recorded for numeric and stepped keys alike, so one index addresses the same key in both
      // lists.
      curve.times.push_back(time);
      curve.values.push_back(c.keys[k].value);
      lastKey = std::max(lastKey, time);
    }
    // "active" steps even when its keys are written as 0 and 1, as an object cannot be half
    // active.
    curve.numeric = numeric && curve.property != "active";
    // Drops what was gathered before an odd key turned up, so `numbers` is either empty or as long
    // as `times`.
    if (!curve.numeric) curve.numbers.clear();
    clip.curves.push_back(std::move(curve));
  }
  for (size_t i = 0; i < r.events.size(); ++i) {
    const AnimEventRecord& e = r.events[i];
    if (e.function.empty()) {
      error = At("events", i) + ": needs a \"time\" and a \"function\" name";
      return false;
    }
    if (!(e.arg.is_null() || e.arg.is_number() || e.arg.is_boolean() || e.arg.is_string())) {
      error = At("events", i) + ": arg must be a number, a boolean or a string";
      return false;
    }
    AnimationEvent ev;
    // An event written before the start, say at -0.5, is moved to 0.
    ev.time = std::max(0.f, e.time);
    ev.function = e.function;
    ev.arg = e.arg;
    clip.events.push_back(std::move(ev));
    lastKey = std::max(lastKey, clip.events.back().time);
  }
  // Events may be authored in any order but are stored by time; the stable sort keeps events of
  // equal time in the order written.
  std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  // A written length wins even if it is shorter than the last key. Without one the clip ends at
  // its latest key or event: keys up to 0.5 and an event at 0.8 give 0.8, and a clip with neither
  // gets 0. The negated comparison also rejects NaN.
  if (r.length) {
    if (!(*r.length >= 0) || !std::isfinite(*r.length)) {
      error = "length: expected a number of seconds";
      return false;
    }
    clip.length = *r.length;
  } else {
    clip.length = lastKey;
  }
  return true;
}

}  // namespace

bool AnimationClip::Parse(const json& j, std::string& error) {
  AnimClipRecord r;
  if (!ReadAnimRecord(j, r, error)) return false;
  return BuildClip(r, *this, error);
}

// Exact, case-sensitive match. The -1 for "not found" is also the value that means "any state" in
// a transition's `from`, so callers must test it before storing it.
int AnimatorLayer::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return (int)i;
  return -1;
}

// Also serves during Parse as the duplicate check, when the list holds just the parameters read so
// far.
int AnimatorController::FindParameter(const std::string& n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return (int)i;
  return -1;
}

// Enums may be written as numbers; a number that is none of the declared values is as wrong as an
// unknown name (it would reach the animator's switches as no value it knows).
template <class E>
bool Declared(E v, const std::string& where, std::string& error) {
  // Gathers the names while searching, so the message can list the valid ones if nothing matches.
  std::string known;
  for (auto& [n, e] : EnumNames<E>::names()) {
    if (e == v) return true;
    known += (known.empty() ? "" : ", ") + n;
  }
  error = where + ": " + std::to_string(static_cast<long long>(v)) + " is none of " + known;
  return false;
}

// The order matters: parameters come first because conditions refer to them by index, and a
// layer's states come before its default state and transitions for the same reason. `loadClip` is
// called just for states that give a path, and a clip that fails to load fails the whole
// controller.
bool AnimatorController::Parse(const json& j, std::string& error,
                               const std::function<std::shared_ptr<const AnimationClip>(const std::string&, std::string&)>& loadClip) {
  AnimControllerRecord r;
  if (!ReadAnimRecord(j, r, error)) return false;
  for (size_t i = 0; i < r.parameters.size(); ++i) {
    const AnimParameterRecord& p = r.parameters[i];
    std::string where = At("parameters", i);
    if (p.name.empty()) {
      error = where + ": needs a \"name\"";
      return false;
    }
    if (!Declared(p.type, where + ".type", error)) return false;
    AnimatorParameter par;
    par.name = p.name;
    par.type = p.type;
    // A number fills all three defaults: 2.6 gives float 2.6, int 3 and bool true. A boolean sets
    // the bool alone, and null leaves zero and false. The 2e9 bound keeps the rounded value within
    // a 32-bit int.
    const json& d = p.defaultValue;
    if (d.is_boolean()) par.defaultBool = d.get<bool>();
    else if (NumberFits<int>(d) || (NumberFits<float>(d) && std::fabs(d.get<double>()) < 2e9)) {
      par.defaultFloat = d.get<float>();
      par.defaultInt = (int)std::lround(d.get<double>());
      par.defaultBool = d.get<double>() != 0;
    } else if (!d.is_null()) {
      error = where + ": default must be a number (at most 2e9) or a boolean";
      return false;
    }
    // Looked up before the push, so it finds earlier parameters and not the one being added.
    if (FindParameter(par.name) >= 0) {
      error = where + ": parameter \"" + par.name + "\" is declared twice";
      return false;
    }
    parameters.push_back(par);
  }
  if (r.layers.empty()) {
    error = "layers: expected a non-empty list";
    return false;
  }
  for (size_t li = 0; li < r.layers.size(); ++li) {
    const AnimLayerRecord& l = r.layers[li];
    std::string where = At("layers", li);
    if (l.states.empty()) {
      error = where + ": needs a non-empty list of \"states\"";
      return false;
    }
    AnimatorLayer layer;
    // An unnamed first layer becomes "Base Layer"; an unnamed second one becomes "Layer 1", as the
    // number is the zero-based index.
    layer.name = !l.name.empty() ? l.name : li == 0 ? std::string("Base Layer") : "Layer " + std::to_string(li);
    for (size_t si = 0; si < l.states.size(); ++si) {
      const AnimStateRecord& s = l.states[si];
      std::string sw = At(where + ".states", si);
      if (s.name.empty()) {
        error = sw + ": needs a \"name\"";
        return false;
      }
      AnimatorState st;
      st.name = s.name;
      st.speed = s.speed;
      std::string err;
      // An inline clip takes precedence over a path. With neither, `st.clip` stays null and the
      // state is still valid.
      if (s.clip.clip) {
        auto clip = std::make_shared<AnimationClip>();
        if (BuildClip(*s.clip.clip, *clip, err)) st.clip = clip;
        if (!st.clip) {
          error = sw + ".clip: " + err;
          return false;
        }
      } else if (!s.clip.path.empty()) {
        st.clip = loadClip(s.clip.path, err);
        if (!st.clip) {
          error = sw + ".clip: " + err;
          return false;
        }
      }
      if (layer.FindState(st.name) >= 0) {
        error = sw + ": state \"" + st.name + "\" is declared twice";
        return false;
      }
      layer.states.push_back(std::move(st));
    }
    // front() has an element here, since an empty state list was refused above.
    std::string def = !l.defaultState.empty() ? l.defaultState : layer.states.front().name;
    layer.defaultState = layer.FindState(def);
    if (layer.defaultState < 0) {
      error = where + ".defaultState: no state \"" + def + "\"";
      return false;
    }
    for (size_t ti = 0; ti < l.transitions.size(); ++ti) {
      const AnimTransitionRecord& t = l.transitions[ti];
      std::string tw = At(where + ".transitions", ti);
      if (t.to.empty()) {
        error = tw + ": needs \"to\"";
        return false;
      }
      AnimatorTransition tr;
      // "Any" is matched before the lookup, so a state with that name cannot be used as a source
      // here.
      if (t.from == "Any" || t.from == "Any State") tr.from = -1;
      else if ((tr.from = layer.FindState(t.from)) < 0) {
        error = tw + ".from: no state \"" + t.from + "\"";
        return false;
      }
      if ((tr.to = layer.FindState(t.to)) < 0) {
        error = tw + ".to: no state \"" + t.to + "\"";
        return false;
      }
      tr.hasExitTime = t.hasExitTime;
      tr.exitTime = t.exitTime;
      tr.canTransitionToSelf = t.canTransitionToSelf;
      for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
        const AnimConditionRecord& c = t.conditions[ci];
        std::string cw = At(tw + ".conditions", ci);
        if (c.parameter.empty()) {
          error = cw + ": needs a \"parameter\"";
          return false;
        }
        AnimatorCondition cond;
        cond.parameter = FindParameter(c.parameter);
        if (cond.parameter < 0) {
          error = cw + ": no parameter \"" + c.parameter + "\"";
          return false;
        }
        auto type = parameters[cond.parameter].type;
        bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // With no mode given, a bool or trigger is tested with If and a number with Greater, so a
        // float with just a threshold of 0.1 means "above 0.1".
        cond.mode = c.mode.value_or(flag ? ConditionMode::If : ConditionMode::Greater);
        if (!Declared(cond.mode, cw + ".mode", error)) return false;
        bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
        // Flags go with If and IfNot, numbers with the comparisons: a Bool with Greater and a
        // Float with If are both refused.
        if (flag != flagMode) {
          error = cw + ": mode \"" + EnumToString(cond.mode) + "\" does not fit the parameter's type";
          return false;
        }
        cond.threshold = c.threshold;
        tr.conditions.push_back(cond);
      }
      // With neither, nothing would say when the transition is due.
      if (!tr.hasExitTime && tr.conditions.empty()) {
        error = tw + ": a transition needs conditions or an exit time";
        return false;
      }
      layer.transitions.push_back(std::move(tr));
    }
    // Transitions from any state are tried before the current state's own.
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(), [](auto& t) { return t.from < 0; });
    // The reordering leaves the stored indices valid, as they point at states and parameters,
    // never at transitions. Idle to A, Any to B, A to Idle becomes Any to B, Idle to A, A to Idle.
    layers.push_back(std::move(layer));
  }
  return true;
}

}  // namespace engine
