#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Math.h"

namespace engine {

using json = nlohmann::json;

namespace {

// A value as numbers to interpolate, when it is a number, a list of numbers or a colour.
bool Numbers(const json& v, std::vector<float>& out) {
  out.clear();
  if (v.is_number()) {
    if (!NumberFits<float>(v)) return false;
    out.push_back(v.get<float>());
    return true;
  }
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

// A float member that may be missing (the default) but is never a number no float holds.
float FloatOr(const json& j, const char* member, float def) {
  auto it = j.find(member);
  if (it == j.end()) return def;
  if (!NumberFits<float>(*it)) throw json::type_error::create(302, std::string(member) + " must be a finite number", &*it);
  return it->get<float>();
}

std::string At(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

}  // namespace

bool AnimationClip::Parse(const json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a clip must be a JSON object";
    return false;
  }
  if (j.contains("name") && j["name"].is_string()) name = j["name"];
  loop = j.value("loop", false);
  float lastKey = 0;
  if (j.contains("curves")) {
    if (!j["curves"].is_array()) {
      error = "curves: expected a list";
      return false;
    }
    for (size_t i = 0; i < j["curves"].size(); ++i) {
      const json& c = j["curves"][i];
      std::string where = At("curves", i);
      if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("keys") || !c["keys"].is_array() ||
          c["keys"].empty()) {
        error = where + ": needs a \"property\" and a non-empty list of \"keys\"";
        return false;
      }
      AnimationCurve curve;
      curve.path = c.value("path", std::string());
      curve.property = c["property"];
      bool numeric = true;
      for (size_t k = 0; k < c["keys"].size(); ++k) {
        const json& key = c["keys"][k];
        json t, v;
        if (key.is_array() && key.size() == 2) {
          t = key[0];
          v = key[1];
        } else if (key.is_object() && key.contains("time") && key.contains("value")) {
          t = key["time"];
          v = key["value"];
        } else {
          error = At(where + ".keys", k) + ": expected [time, value] or {\"time\", \"value\"}";
          return false;
        }
        if (!NumberFits<float>(t) || t.get<float>() < 0) {
          error = At(where + ".keys", k) + ": the time must be a number of seconds, 0 or more";
          return false;
        }
        float time = t.get<float>();
        if (!curve.times.empty() && time < curve.times.back()) {
          error = At(where + ".keys", k) + ": keys must be in time order";
          return false;
        }
        std::vector<float> nums;
        if (numeric && Numbers(v, nums)) {
          if (!curve.numbers.empty() && nums.size() != curve.numbers.front().size()) numeric = false;
          else curve.numbers.push_back(nums);
        } else {
          numeric = false;
        }
        curve.times.push_back(time);
        curve.values.push_back(v);
        lastKey = std::max(lastKey, time);
      }
      curve.numeric = numeric && curve.property != "active";
      if (!curve.numeric) curve.numbers.clear();
      curves.push_back(std::move(curve));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) {
      error = "events: expected a list";
      return false;
    }
    for (size_t i = 0; i < j["events"].size(); ++i) {
      const json& e = j["events"][i];
      if (!e.is_object() || !e.contains("function") || !e["function"].is_string() || !NumberFits<float>(e.value("time", json()))) {
        error = At("events", i) + ": needs a \"time\" and a \"function\" name";
        return false;
      }
      AnimationEvent ev;
      ev.time = std::max(0.f, e["time"].get<float>());
      ev.function = e["function"];
      ev.arg = e.value("arg", json());
      if (!(ev.arg.is_null() || ev.arg.is_number() || ev.arg.is_boolean() || ev.arg.is_string())) {
        error = At("events", i) + ": arg must be a number, a boolean or a string";
        return false;
      }
      events.push_back(std::move(ev));
      lastKey = std::max(lastKey, events.back().time);
    }
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  if (j.contains("length")) {
    if (!NumberFits<float>(j["length"]) || !(j["length"].get<float>() >= 0)) {
      error = "length: expected a number of seconds";
      return false;
    }
    length = j["length"].get<float>();
  } else {
    length = lastKey;
  }
  return true;
}

int AnimatorLayer::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return (int)i;
  return -1;
}

int AnimatorController::FindParameter(const std::string& n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return (int)i;
  return -1;
}

bool AnimatorController::Parse(const json& j, std::string& error,
                               const std::function<std::shared_ptr<const AnimationClip>(const std::string&, std::string&)>& loadClip) {
  if (!j.is_object()) {
    error = "a controller must be a JSON object";
    return false;
  }
  if (j.contains("parameters")) {
    if (!j["parameters"].is_array()) {
      error = "parameters: expected a list";
      return false;
    }
    for (size_t i = 0; i < j["parameters"].size(); ++i) {
      const json& p = j["parameters"][i];
      std::string where = At("parameters", i);
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        error = where + ": needs a \"name\"";
        return false;
      }
      AnimatorParameter par;
      par.name = p["name"];
      std::string type = p.value("type", std::string("Float"));
      if (type == "Float") par.type = AnimatorParameterType::Float;
      else if (type == "Int") par.type = AnimatorParameterType::Int;
      else if (type == "Bool") par.type = AnimatorParameterType::Bool;
      else if (type == "Trigger") par.type = AnimatorParameterType::Trigger;
      else {
        error = where + ": type \"" + type + "\" is not Float, Int, Bool or Trigger";
        return false;
      }
      if (p.contains("default")) {
        const json& d = p["default"];
        if (d.is_boolean()) par.defaultBool = d.get<bool>();
        else if (NumberFits<int>(d) || (NumberFits<float>(d) && std::fabs(d.get<double>()) < 2e9)) {
          par.defaultFloat = d.get<float>();
          par.defaultInt = (int)std::lround(d.get<double>());
          par.defaultBool = d.get<double>() != 0;
        } else {
          error = where + ": default must be a number (at most 2e9) or a boolean";
          return false;
        }
      }
      if (FindParameter(par.name) >= 0) {
        error = where + ": parameter \"" + par.name + "\" is declared twice";
        return false;
      }
      parameters.push_back(par);
    }
  }
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
    error = "layers: expected a non-empty list";
    return false;
  }
  for (size_t li = 0; li < j["layers"].size(); ++li) {
    const json& l = j["layers"][li];
    std::string where = At("layers", li);
    if (!l.is_object() || !l.contains("states") || !l["states"].is_array() || l["states"].empty()) {
      error = where + ": needs a non-empty list of \"states\"";
      return false;
    }
    AnimatorLayer layer;
    layer.name = l.value("name", li == 0 ? std::string("Base Layer") : "Layer " + std::to_string(li));
    for (size_t si = 0; si < l["states"].size(); ++si) {
      const json& s = l["states"][si];
      std::string sw = At(where + ".states", si);
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        error = sw + ": needs a \"name\"";
        return false;
      }
      AnimatorState st;
      st.name = s["name"];
      st.speed = FloatOr(s, "speed", 1.f);
      if (s.contains("clip")) {
        const json& c = s["clip"];
        std::string err;
        if (c.is_string()) {
          st.clip = loadClip(c.get<std::string>(), err);
        } else {
          auto clip = std::make_shared<AnimationClip>();
          if (clip->Parse(c, err)) st.clip = clip;
        }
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
    std::string def = l.value("defaultState", layer.states.front().name);
    layer.defaultState = layer.FindState(def);
    if (layer.defaultState < 0) {
      error = where + ".defaultState: no state \"" + def + "\"";
      return false;
    }
    if (l.contains("transitions")) {
      if (!l["transitions"].is_array()) {
        error = where + ".transitions: expected a list";
        return false;
      }
      for (size_t ti = 0; ti < l["transitions"].size(); ++ti) {
        const json& t = l["transitions"][ti];
        std::string tw = At(where + ".transitions", ti);
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
          error = tw + ": needs \"to\"";
          return false;
        }
        AnimatorTransition tr;
        std::string from = t.value("from", std::string("Any"));
        if (from == "Any" || from == "Any State") tr.from = -1;
        else if ((tr.from = layer.FindState(from)) < 0) {
          error = tw + ".from: no state \"" + from + "\"";
          return false;
        }
        if ((tr.to = layer.FindState(t["to"])) < 0) {
          error = tw + ".to: no state \"" + t["to"].get<std::string>() + "\"";
          return false;
        }
        tr.hasExitTime = t.value("hasExitTime", false);
        tr.exitTime = FloatOr(t, "exitTime", 1.f);
        tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
        if (t.contains("conditions")) {
          if (!t["conditions"].is_array()) {
            error = tw + ".conditions: expected a list";
            return false;
          }
          for (size_t ci = 0; ci < t["conditions"].size(); ++ci) {
            const json& c = t["conditions"][ci];
            std::string cw = At(tw + ".conditions", ci);
            if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string()) {
              error = cw + ": needs a \"parameter\"";
              return false;
            }
            AnimatorCondition cond;
            cond.parameter = FindParameter(c["parameter"]);
            if (cond.parameter < 0) {
              error = cw + ": no parameter \"" + c["parameter"].get<std::string>() + "\"";
              return false;
            }
            auto type = parameters[cond.parameter].type;
            bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            std::string mode = c.value("mode", std::string(flag ? "If" : "Greater"));
            if (mode == "If") cond.mode = ConditionMode::If;
            else if (mode == "IfNot") cond.mode = ConditionMode::IfNot;
            else if (mode == "Greater") cond.mode = ConditionMode::Greater;
            else if (mode == "Less") cond.mode = ConditionMode::Less;
            else if (mode == "Equals") cond.mode = ConditionMode::Equals;
            else if (mode == "NotEqual") cond.mode = ConditionMode::NotEqual;
            else {
              error = cw + ": mode \"" + mode + "\" is not If, IfNot, Greater, Less, Equals or NotEqual";
              return false;
            }
            bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
            if (flag != flagMode) {
              error = cw + ": mode \"" + mode + "\" does not fit the parameter's type";
              return false;
            }
            cond.threshold = FloatOr(c, "threshold", 0.f);
            tr.conditions.push_back(cond);
          }
        }
        if (!tr.hasExitTime && tr.conditions.empty()) {
          error = tw + ": a transition needs conditions or an exit time";
          return false;
        }
        layer.transitions.push_back(std::move(tr));
      }
    }
    // Transitions from any state are tried before the current state's own.
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(), [](auto& t) { return t.from < 0; });
    layers.push_back(std::move(layer));
  }
  return true;
}

}  // namespace engine
