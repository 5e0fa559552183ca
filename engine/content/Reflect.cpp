/*
 * Looks up reflected types by name or C++ type and moves field values between JSON and objects.
 * ReadFields takes a JSON object member by member, finds the matching FieldInfo and calls its read
 * function, which ends in a codec such as those for Quaternion and Color here; nested records come
 * back into ReadFields. The ReadContext passed along carries the path of the value being read, so
 * a codec that fails can report where it was and return false. Registry is one process-wide table
 * that hands out its TypeInfo entries by pointer.
 */
#include "engine/content/Reflect.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/content/Codecs.h"
#include "engine/core/Debug.h"

namespace engine {

// Empty parts drop out with their separator: file "a.json", no object path and field "pos[1]" give
// "a.json: pos[1]".
std::string ReadContext::Where() const {
  std::string w = file;
  for (const std::string* part : {&objectPath, &field})
    if (!part->empty()) w += (w.empty() ? "" : ": ") + *part;
  return w;
}
void ReadContext::Error(const std::string& msg) const {
  if (errors) errors->push_back(Where() + ": " + msg);
  else Debug::LogError("content error: " + Where() + ": " + msg);
}

// The first registration of a name wins here, the opposite of FindMethod.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  // Later registrations (the derived type's own) win over inherited ones of the same name.
  for (auto it = methods.rbegin(); it != methods.rend(); ++it)
    if (it->name == n) return &*it;
  return nullptr;
}

const void* TypeInfo::Defaults() const {
  if (!defaultsMade_) {
    // Set before create() runs, so a constructor that asks for its own type's defaults gets null
    // instead of recursing.
    defaultsMade_ = true;
    if (create) defaults_ = create();  // kept for the process, like the registry itself
  }
  // Field functions cast their void* straight to T*, so the Component* must go through self first;
  // the address may differ.
  return defaults_ && self ? self(defaults_) : nullptr;
}

json FloatJson(float v) {
  if (!std::isfinite(v)) return nullptr;
  if (v == std::trunc(v) && std::fabs(v) < 1e15f) return static_cast<long long>(v);
  char buf[32];
  // to_chars on a float gives the shortest digits that restore it, but no terminator, which strtod
  // needs.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  *r.ptr = 0;
  return std::strtod(buf, nullptr);
}

json FieldCodec<Quaternion>::Write(const Quaternion& q) {
  json exact{{"x", FloatJson(q.x)}, {"y", FloatJson(q.y)}, {"z", FloatJson(q.z)}, {"w", FloatJson(q.w)}};
  if (CloneContext::copying()) return exact;
  Vector3 e = q.eulerAngles();
  float r[3];
  for (int i = 0; i < 3; ++i) {
    double a = std::round((double)(&e.x)[i] * 1e4) / 1e4;
    // Rounding can reach a full turn: 359.99997 becomes 360 and is written as 0.
    r[i] = (float)(a >= 360 ? a - 360 : a);
  }
  // Euler degrees only where they give the rotation back (to about 0.002 degrees); close to
  // straight up or down the decomposition is not exact, and the quaternion is written instead.
  Quaternion b = Quaternion::Euler(r[0], r[1], r[2]);
  // Divided by both lengths, dot is the cosine of half the angle between the rotations; its sign
  // is dropped because q and -q turn alike. The limit of 1e-10 allows a half angle of about 1.4e-5
  // radians.
  double dot = (double)b.x * q.x + (double)b.y * q.y + (double)b.z * q.z + (double)b.w * q.w;
  double nb = (double)b.x * b.x + (double)b.y * b.y + (double)b.z * b.z + (double)b.w * b.w;
  double nq = (double)q.x * q.x + (double)q.y * q.y + (double)q.z * q.z + (double)q.w * q.w;
  if (nb <= 0 || nq <= 0 || 1 - std::fabs(dot) / std::sqrt(nb * nq) > 1e-10) return exact;
  return json::array({FloatJson(r[0]), FloatJson(r[1]), FloatJson(r[2])});
}

Registry& Registry::Get() {
  // Built on first use, so static AutoRegister objects in other source files can register whatever
  // the initialisation order.
  static Registry r;
  return r;
}
const TypeInfo* Registry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}
const TypeInfo* Registry::Find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}
TypeInfo& Registry::Emplace(const std::string& name, std::type_index t) {
  auto& p = byName_[name];
  // A known name keeps its TypeInfo object, so pointers already held in byType_ or by callers stay
  // valid.
  if (!p) p = std::make_unique<TypeInfo>();
  p->name = name;
  p->type = t;
  byType_[t] = p.get();
  return *p;
}
std::vector<const TypeInfo*> Registry::All() const {
  std::vector<const TypeInfo*> v;
  for (auto& [n, p] : byName_) v.push_back(p.get());
  return v;
}
// Looks up the dynamic type exactly: an unregistered subclass of a registered component gives
// null.
const TypeInfo* Registry::Of(const Component* c) const { return c ? Find(std::type_index(typeid(*c))) : nullptr; }

// Components not given keep what the caller put in `out`: over (1, 2, 3), [5, 6] gives (5, 6, 3)
// and {"y": 9} gives (1, 9, 3), while a bare 2 fills all n. A failure may leave `out` half
// written, so callers pass a temporary. n is at most 4, the length of names.
bool ReadFloats(const json& j, float* out, int n, ReadContext& ctx, const char* what) {
  if (j.is_array() && (int)j.size() <= n && j.size() >= 2) {
    for (size_t i = 0; i < j.size(); ++i) {
      if (!NumberFits<float>(j[i])) { ctx.Error(std::string("expected ") + what + " of finite numbers"); return false; }
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    const char* names[] = {"x", "y", "z", "w"};
    for (auto& [k, v] : j.items()) {
      int idx = -1;
      for (int i = 0; i < n; ++i)
        if (k == names[i]) idx = i;
      if (idx < 0 || !NumberFits<float>(v)) { ctx.Error(std::string("expected ") + what + " of finite numbers"); return false; }
      out[idx] = v.get<float>();
    }
    return true;
  }
  if (NumberFits<float>(j) && n >= 1) {
    for (int i = 0; i < n; ++i) out[i] = j.get<float>();
    return true;
  }
  ctx.Error(std::string("expected ") + what);
  return false;
}

bool FieldCodec<Quaternion>::Read(const json& j, Quaternion& q, ReadContext& ctx) {
  if (j.is_object() && j.contains("w")) {
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, f, 4, ctx, "{x, y, z, w}")) return false;
    q = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
    return true;
  }
  // Must come before ReadFloats, which would spread a single number over all three axes; here 30
  // means 30 degrees about z.
  if (NumberFits<float>(j)) { q = Quaternion::Euler(0, 0, j.get<float>()); return true; }
  float e[3] = {0, 0, 0};
  if (!ReadFloats(j, e, 3, ctx, "Euler degrees [x, y, z]")) return false;
  q = Quaternion::Euler(e[0], e[1], e[2]);
  return true;
}

bool FieldCodec<Color>::Read(const json& j, Color& c, ReadContext& ctx) {
  if (j.is_string()) {
    if (Color::FromHex(j.get<std::string>(), c)) return true;
    ctx.Error("bad colour \"" + j.get<std::string>() + "\" (expected #RRGGBB or #RRGGBBAA)");
    return false;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float f[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!NumberFits<float>(j[i])) { ctx.Error("expected colour components 0..1"); return false; }
      f[i] = j[i].get<float>();
    }
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  if (j.is_object()) {
    // Starts from the current colour, so {"a": 0.5} changes alpha alone, whereas an array of three
    // sets alpha to 1.
    float f[4] = {c.r, c.g, c.b, c.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (auto& [k, v] : j.items()) {
      int idx = -1;
      for (int i = 0; i < 4; ++i)
        if (k == names[i]) idx = i;
      if (idx < 0 || !NumberFits<float>(v)) { ctx.Error("expected colour members r, g, b, a"); return false; }
      f[idx] = v.get<float>();
    }
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  ctx.Error("expected a colour");
  return false;
}

bool ReadFields(const TypeInfo& info, void* self, const json& j, ReadContext& ctx, const std::set<std::string>* skip) {
  bool ok = true;
  std::string outer = ctx.field;
  for (auto& [k, v] : j.items()) {
    if (skip && skip->count(k)) continue;
    const FieldInfo* f = info.FindField(k);
    ctx.field = outer.empty() ? k : outer + "." + k;
    if (!f) {
      std::string known;
      for (auto& x : info.fields) known += (known.empty() ? "" : ", ") + x.name;
      ctx.Error("unknown field of " + (info.name.empty() ? std::string("record") : info.name) +
                (info.fields.size() <= 12 && !known.empty() ? " (" + known + ")" : std::string()));
      ok = false;
      continue;
    }
    // The read stands left of && so that it still runs after an earlier failure: one pass reports
    // every bad member and stores the good ones.
    ok = f->read(self, v, ctx) && ok;
  }
  ctx.field = outer;
  return ok;
}

}  // namespace engine
