#pragma once
// The component registry: each component type declares, beside its fields, what content may set
// (fields) and what may be called by name (methods: button bindings, animation events, Invoke,
// SendMessage). The field list is the one source for loading, checking and defaults.
//
//   static void Reflect(engine::Reflector<Toast>& r) {
//     r.Field("delayHideTime", &Toast::delayHideTime);
//     r.Method("Show", &Toast::Show);
//   }
#include <array>
#include <cmath>
#include <limits>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

using json = nlohmann::json;
class GameObject;

// Where a value being read comes from, for error messages, and the references to resolve once
// every object of the scene or template exists.
struct ReadContext {
  std::string file;
  std::string objectPath;
  std::string field;
  std::vector<std::string>* errors = nullptr;
  // Resolvers run after the whole scene or template is built; `find` maps a content path to an
  // object (null when dangling).
  std::vector<std::function<void(const std::function<GameObject*(const std::string&)>& find)>>* deferred = nullptr;

  void Error(const std::string& msg) const;
  std::string Where() const;  // "file: objectPath: field"
};

template <class T, class Enable = void>
struct FieldCodec;  // static bool Read(const json&, T&, ReadContext&); static json Write(const T&);

// A field's value as written, or nothing when it equals `base` (see FieldInfo::diff).
template <class F>
std::optional<json> DiffValue(const F& v, const F& base);

struct FieldInfo {
  std::string name;
  std::function<bool(void* self, const json& j, ReadContext& ctx)> read;
  std::function<json(const void* self)> write;
  // The value as content writes it, or nothing when it equals `base`'s (a new instance's), so
  // that content files carry only what differs from the defaults.
  std::function<std::optional<json>(const void* self, const void* base)> diff;
};

struct MethodInfo {
  std::string name;
  std::function<void(void* self, const MethodArg& arg)> call;
};

struct TypeInfo {
  std::string name;                            // "Namespace.Type"
  std::type_index type = typeid(void);
  std::function<Component*()> create;          // null for plain records
  std::function<void*(Component*)> self;       // Component* -> T* as void*
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
  // A new instance of the component type, made once and kept for the process: the defaults that
  // written content leaves out. Null for types that cannot be created.
  const void* Defaults() const;

 private:
  mutable Component* defaults_ = nullptr;
  mutable bool defaultsMade_ = false;
};

class Registry {
 public:
  static Registry& Get();
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index t) const;
  template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
  TypeInfo& Emplace(const std::string& name, std::type_index t);
  std::vector<const TypeInfo*> All() const;
  // Finds the type info for a component (its registered most-derived type).
  const TypeInfo* Of(const Component* c) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

template <class... A>
struct First {
  using type = void;
};
template <class A0, class... A>
struct First<A0, A...> {
  using type = A0;
};

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <class F>
  Reflector& Field(const char* name, F T::*member) {
    info_.fields.push_back(FieldInfo{
        name,
        [member](void* self, const json& j, ReadContext& ctx) {
          return FieldCodec<F>::Read(j, static_cast<T*>(self)->*member, ctx);
        },
        [member](const void* self) { return FieldCodec<F>::Write(static_cast<const T*>(self)->*member); },
        [member](const void* self, const void* base) {
          return DiffValue<F>(static_cast<const T*>(self)->*member, static_cast<const T*>(base)->*member);
        }});
    return *this;
  }

  template <class R, class... A>
  Reflector& Method(const char* name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "methods called by name take no argument or one");
    info_.methods.push_back(MethodInfo{name, [fn](void* self, const MethodArg& arg) {
                                         T* t = static_cast<T*>(self);
                                         if constexpr (sizeof...(A) == 0) {
                                           if constexpr (std::is_void_v<R>) (t->*fn)();
                                           else Finish(t, (t->*fn)());
                                         } else {
                                           using P = std::remove_cvref_t<typename First<A...>::type>;
                                           if constexpr (std::is_void_v<R>) (t->*fn)(ConvertArg<P>(arg));
                                           else Finish(t, (t->*fn)(ConvertArg<P>(arg)));
                                         }
                                       }});
    return *this;
  }

  // Takes over the fields and methods of a reflected base class.
  template <class B>
  Reflector& Base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeInfo tmp;
    Reflector<B> rb(tmp);
    B::Reflect(rb);
    for (auto& f : tmp.fields)
      info_.fields.push_back(FieldInfo{
          f.name, [r = f.read](void* self, const json& j, ReadContext& ctx) { return r(static_cast<B*>(static_cast<T*>(self)), j, ctx); },
          [w = f.write](const void* self) { return w(static_cast<const B*>(static_cast<const T*>(self))); },
          [d = f.diff](const void* self, const void* base) {
            return d(static_cast<const B*>(static_cast<const T*>(self)), static_cast<const B*>(static_cast<const T*>(base)));
          }});
    for (auto& m : tmp.methods)
      info_.methods.push_back(MethodInfo{m.name, [c = m.call](void* self, const MethodArg& a) { c(static_cast<B*>(static_cast<T*>(self)), a); }});
    return *this;
  }

  template <class P>
  static P ConvertArg(const MethodArg& a) {
    if constexpr (std::is_same_v<P, std::string>) {
      if (auto* s = std::get_if<std::string>(&a)) return *s;
      if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
      if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
      if (auto* b = std::get_if<bool>(&a)) return *b ? "True" : "False";
      return {};
    } else if constexpr (std::is_same_v<P, bool>) {
      if (auto* b = std::get_if<bool>(&a)) return *b;
      if (auto* i = std::get_if<int>(&a)) return *i != 0;
      if (auto* f = std::get_if<float>(&a)) return *f != 0;
      if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "True" || *s == "1";
      return false;
    } else if constexpr (std::is_arithmetic_v<P> || std::is_enum_v<P>) {
      if (auto* i = std::get_if<int>(&a)) return static_cast<P>(*i);
      if (auto* f = std::get_if<float>(&a)) return static_cast<P>(*f);
      if (auto* b = std::get_if<bool>(&a)) return static_cast<P>(*b ? 1 : 0);
      if (auto* s = std::get_if<std::string>(&a)) {
        try { return static_cast<P>(std::stod(*s)); } catch (...) { return P{}; }
      }
      return P{};
    } else {
      static_assert(sizeof(P) == 0, "unsupported argument type for a method called by name");
    }
  }

 private:
  template <class R>
  static void Finish(T* t, R&& r) {
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, Coroutine>) {
      if constexpr (std::is_base_of_v<Component, T>) t->StartCoroutine(std::move(r));
    }
  }
  TypeInfo& info_;
};

template <class T>
concept Reflectable = requires(Reflector<T>& r) { T::Reflect(r); };

// The field list of a reflected type (a component or a record) outside the registry.
template <class T>
const TypeInfo& InfoOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    Reflector<T> r(i);
    T::Reflect(r);
    return i;
  }();
  return info;
}

// Registers component type T under `name` ("GameSketch.checker") at static-initialisation time.
template <class T>
struct AutoRegister {
  explicit AutoRegister(const char* name) {
    TypeInfo& info = Registry::Get().Emplace(name, typeid(T));
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return static_cast<Component*>(new T()); };
    if constexpr (std::is_base_of_v<Component, T>)
      info.self = [](Component* c) -> void* { return static_cast<void*>(dynamic_cast<T*>(c)); };
    if constexpr (Reflectable<T>) {
      Reflector<T> r(info);
      T::Reflect(r);
    }
  }
};

#define GB_CONCAT2(a, b) a##b
#define GB_CONCAT(a, b) GB_CONCAT2(a, b)
// Registers a component or record type; use once per type in the module's register.cpp.
#define GB_REGISTER(Type, Name) static ::engine::AutoRegister<Type> GB_CONCAT(gb_reg_, __COUNTER__)(Name)

// ---------------------------------------------------------------------------------------------
// Enums: by name or by number. Names are declared with GB_ENUM at global scope:
//   GB_ENUM(GameFoo::Mode, {"Normal", GameFoo::Mode::Normal}, {"Hard", GameFoo::Mode::Hard})
template <class E>
struct EnumNames {
  static constexpr bool defined = false;
};
#define GB_ENUM(E, ...)                                                                    \
  template <>                                                                              \
  struct engine::EnumNames<E> {                                                            \
    static constexpr bool defined = true;                                                  \
    static const std::vector<std::pair<std::string, E>>& names() {                         \
      static const std::vector<std::pair<std::string, E>> n = {__VA_ARGS__};               \
      return n;                                                                            \
    }                                                                                      \
  };

template <class E>
std::string EnumToString(E v) {
  if constexpr (EnumNames<E>::defined)
    for (auto& [n, e] : EnumNames<E>::names())
      if (e == v) return n;
  return std::to_string(static_cast<long long>(v));
}

// ---------------------------------------------------------------------------------------------
// Codecs of the basic field types.
template <>
struct FieldCodec<bool> {
  static bool Read(const json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean()) { v = j.get<bool>(); return true; }
    if (j.is_number_integer()) { v = j.get<long long>() != 0; return true; }
    ctx.Error("expected a boolean");
    return false;
  }
  static json Write(const bool& v) { return v; }
};

// A number that a field of type T can hold: whole numbers within T's range for integers, finite
// numbers within the range of T for floating point. Anything else would be converted with a
// wrapped or infinite result (a position of 1e308 is no float).
template <class T>
bool NumberFits(const json& j) {
  if (!j.is_number()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    const double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
  } else {
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (j.is_number_integer()) {
      const long long n = j.get<long long>();
      if constexpr (std::is_signed_v<T>) return n >= static_cast<long long>(std::numeric_limits<T>::min()) && n <= static_cast<long long>(std::numeric_limits<T>::max());
      else return n >= 0 && static_cast<unsigned long long>(n) <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
    }
    const double d = j.get<double>();
    return std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
           d <= static_cast<double>(std::numeric_limits<T>::max());
  }
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const json& j, T& v, ReadContext& ctx) {
    if (NumberFits<T>(j)) {
      v = j.is_number_integer() ? static_cast<T>(j.get<long long>()) : static_cast<T>(j.get<double>());
      return true;
    }
    ctx.Error(j.is_number() ? "expected an integer that fits, got " + j.dump() : "expected an integer");
    return false;
  }
  static json Write(const T& v) { return v; }
};

// A float as content writes it: the shortest decimal that reads back as the same float (0.1, not
// 0.10000000149011612), and a whole number as an integer.
json FloatJson(float v);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const json& j, T& v, ReadContext& ctx) {
    if (NumberFits<T>(j)) { v = j.get<T>(); return true; }
    ctx.Error(j.is_number() ? "expected a finite number, got " + j.dump() : "expected a number");
    return false;
  }
  static json Write(const T& v) {
    if constexpr (std::is_same_v<T, float>) return FloatJson(v);
    else return v;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string()) { v = j.get<std::string>(); return true; }
    ctx.Error("expected a string");
    return false;
  }
  static json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const json& j, E& v, ReadContext& ctx) {
    if (j.is_number_integer()) { v = static_cast<E>(j.get<long long>()); return true; }
    if (j.is_string()) {
      std::string known;
      if constexpr (EnumNames<E>::defined) {
        for (auto& [n, e] : EnumNames<E>::names()) {
          if (n == j.get<std::string>()) { v = e; return true; }
          known += (known.empty() ? "" : ", ") + n;
        }
      }
      ctx.Error("unknown enum value \"" + j.get<std::string>() + "\"" + (known.empty() ? std::string() : " (one of " + known + ")"));
      return false;
    }
    ctx.Error("expected an enum name or number");
    return false;
  }
  static json Write(const E& v) {
    if constexpr (EnumNames<E>::defined) return EnumToString(v);
    else return static_cast<long long>(v);
  }
};

bool ReadFloats(const json& j, float* out, int n, ReadContext& ctx, const char* what);

template <>
struct FieldCodec<Vector2> {
  static bool Read(const json& j, Vector2& v, ReadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (!ReadFloats(j, f, 2, ctx, "[x, y]")) return false;
    v = {f[0], f[1]};
    return true;
  }
  static json Write(const Vector2& v) { return json::array({FloatJson(v.x), FloatJson(v.y)}); }
};
template <>
struct FieldCodec<Vector3> {
  static bool Read(const json& j, Vector3& v, ReadContext& ctx) {
    float f[3] = {v.x, v.y, v.z};
    if (!ReadFloats(j, f, 3, ctx, "[x, y, z]")) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
  static json Write(const Vector3& v) { return json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }
};
template <>
struct FieldCodec<Quaternion> {
  // [ex, ey, ez] Euler degrees, or {"x","y","z","w"}. Written as Euler degrees rounded to 1e-4
  // (so that [0, 0, 30] stays [0, 0, 30] through the quaternion), or exactly as {"x","y","z","w"}
  // while a live object is copied.
  static bool Read(const json& j, Quaternion& q, ReadContext& ctx);
  static json Write(const Quaternion& q);
};
template <>
struct FieldCodec<Color> {
  // "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with components 0..1.
  static bool Read(const json& j, Color& c, ReadContext& ctx);
  static json Write(const Color& c) { return c.ToHex(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) { ctx.Error("expected a list"); return false; }
    v.clear();
    v.resize(j.size());
    bool ok = true;
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      ok = FieldCodec<T>::Read(j[i], v[i], ctx) && ok;
    }
    ctx.field = field;
    return ok;
  }
  static json Write(const std::vector<T>& v) {
    json a = json::array();
    for (auto& x : v) a.push_back(FieldCodec<T>::Write(x));
    return a;
  }
};
// A value that may be left unset (null in content): the component then works it out itself, for
// example from a preset.
template <class T>
struct FieldCodec<std::optional<T>> {
  static bool Read(const json& j, std::optional<T>& v, ReadContext& ctx) {
    if (j.is_null()) { v.reset(); return true; }
    T x = v.value_or(T{});
    if (!FieldCodec<T>::Read(j, x, ctx)) return false;
    v = std::move(x);
    return true;
  }
  static json Write(const std::optional<T>& v) { return v ? FieldCodec<T>::Write(*v) : json(nullptr); }
};
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Read(const json& j, std::array<T, N>& v, ReadContext& ctx) {
    if (!j.is_array() || j.size() > N) { ctx.Error("expected a list of at most " + std::to_string(N)); return false; }
    bool ok = true;
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      ok = FieldCodec<T>::Read(j[i], v[i], ctx) && ok;
    }
    ctx.field = field;
    return ok;
  }
  static json Write(const std::array<T, N>& v) {
    json a = json::array();
    for (auto& x : v) a.push_back(FieldCodec<T>::Write(x));
    return a;
  }
};

// Reads the members of a JSON object into a reflected record or component; unknown members are
// errors naming the field.
bool ReadFields(const TypeInfo& info, void* self, const json& j, ReadContext& ctx, const std::set<std::string>* skip = nullptr);

// Nested plain records: any non-component type with a static Reflect.
template <class T>
struct FieldCodec<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Component, T>>> {
  static const TypeInfo& Info() { return InfoOf<T>(); }
  static bool Read(const json& j, T& v, ReadContext& ctx) {
    if (!j.is_object()) { ctx.Error("expected an object"); return false; }
    return ReadFields(Info(), &v, j, ctx);
  }
  // The members that differ from `base`'s; nothing when none does.
  static std::optional<json> Diff(const T& v, const T& base) {
    json o = json::object();
    for (auto& f : Info().fields)
      if (auto d = f.diff(&v, &base)) o[f.name] = std::move(*d);
    if (o.empty()) return std::nullopt;
    return o;
  }
  // As a list element: what differs from a new record (a list reads into new records).
  static json Write(const T& v) {
    static const T fresh{};
    return Diff(v, fresh).value_or(json::object());
  }
};

// Any JSON value, kept as it is (an animation key's value, an event's argument).
template <>
struct FieldCodec<json> {
  static bool Read(const json& j, json& v, ReadContext&) {
    v = j;
    return true;
  }
  static json Write(const json& v) { return v; }
};

template <class T>
struct IsRecord : std::bool_constant<Reflectable<T> && !std::is_base_of_v<Component, T>> {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class F>
std::optional<json> DiffValue(const F& v, const F& base) {
  if constexpr (IsRecord<F>::value) {
    return FieldCodec<F>::Diff(v, base);
  } else if constexpr (IsStdArray<F>::value) {
    // A fixed list reads element by element into the existing ones: records differ from those.
    using T = typename F::value_type;
    json a = json::array();
    bool same = true;
    for (size_t i = 0; i < v.size(); ++i) {
      std::optional<json> d = DiffValue<T>(v[i], base[i]);
      same = same && !d;
      if constexpr (IsRecord<T>::value) a.push_back(d.value_or(json::object()));
      else a.push_back(FieldCodec<T>::Write(v[i]));
    }
    if (same) return std::nullopt;
    return a;
  } else {
    json w = FieldCodec<F>::Write(v);
    if (w == FieldCodec<F>::Write(base)) return std::nullopt;
    return w;
  }
}



}  // namespace engine

// References, templates and event bindings are fields too.
#include "engine/content/Codecs.h"
