/*
 * Turns content JSON into live objects and live objects back into content JSON. A scene goes from
 * its file through a small cache of parsed documents to a Builder, which creates each root object
 * with its components and children and calls BuildTemplate for template instances. References
 * between objects are queued while building and resolved only once the whole scene or template
 * exists. Problems are appended to the caller's error list and building goes on where it can. In
 * the other direction ObjectWriter writes only differences from defaults, and the thread-local
 * CloneContext decides whether a reference is written as a path or as an instance id.
 */
#include "engine/content/Loader.h"

#include <fstream>
#include <list>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/content/Codecs.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonLimits.h"

namespace engine {
namespace {

using Deferred = std::vector<std::function<void(const std::function<GameObject*(const std::string&)>&)>>;

// Objects nested deeper than this (children, and templates inside templates, together) are a
// content error: real scenes nest a few levels, and a damaged file must not exhaust the stack.
constexpr int kMaxObjectDepth = 100;

// How deep the object being built is, across the builders of nested templates.
int& Depth() {
  // Kept per thread rather than in Builder, because each nested template gets a Builder of its own
  // and a member would start again at zero.
  static thread_local int depth = 0;
  return depth;
}
// A scope object, so that every early return in Build, and a JSON exception passing through it,
// still takes its level off again.
struct DepthScope {
  DepthScope() { ++Depth(); }
  ~DepthScope() { --Depth(); }
};

// Builds one scene or one template. Both users fill it by position, so the order of the members
// matters.
struct Builder {
  Engine& e;
  std::string file;
  std::vector<std::string>& errors;
  Scene* scene;
  // May be null, when the caller does not need to know which objects came from templates.
  TemplateInstances* instances;
  // Work that needs other objects to exist. Build only fills this list; whoever made the Builder
  // runs it afterwards with a lookup that fits a scene or a template.
  Deferred deferred;

  // Gives messages such as "hub.json: Canvas/Title: layer: expected an integer from 0 to 31".
  void Error(const std::string& path, const std::string& msg) { errors.push_back(file + ": " + path + ": " + msg); }

  // The context points into this Builder, so it must not be kept longer than the Builder. Callers
  // set `field` themselves.
  ReadContext Ctx(const std::string& path) {
    ReadContext c;
    c.file = file;
    c.objectPath = path;
    c.errors = &errors;
    c.deferred = &deferred;
    return c;
  }

  // Applies the members that a plain object and a template instance share. A missing member, or a
  // tag, layer or active value of the wrong kind, leaves what the object already has, which for an
  // instance is the template's value.
  void ApplyCommon(GameObject* go, const json& j, const std::string& path, bool isTemplateInstance) {
    if (j.contains("tag")) {
      if (j["tag"].is_string()) go->tag = j["tag"];
      else Error(path, "tag: expected a string");
    }
    if (j.contains("layer")) {
      // The range is tested as a long long before narrowing to int. 4294967296 would otherwise
      // wrap to layer 0; here it is above 31 and is refused.
      if (j["layer"].is_number_integer() && j["layer"].get<long long>() >= 0 && j["layer"].get<long long>() <= 31)
        go->layer = j["layer"].get<int>();
      else Error(path, "layer: expected an integer from 0 to 31");
    }
    if (j.contains("transform")) {
      const TypeInfo* ti = Registry::Get().Find<Transform>();
      if (!j["transform"].is_object()) Error(path, "transform: expected an object");
      else if (ti) {
        ReadContext c = Ctx(path);
        c.field = "transform";
        ReadFields(*ti, ti->self(go->transform()), j["transform"], c);
      }
    }
    if (j.contains("rect")) {
      const TypeInfo* rt = Registry::Get().Find("RectTransform");
      Transform* tr = go->transform();
      // Build creates a RectTransform whenever a plain object has "rect", so this mostly concerns
      // a template instance whose template root is not a UI object.
      if (!rt || !tr->isRectTransform()) Error(path, "rect: this object has no RectTransform");
      else if (!j["rect"].is_object()) Error(path, "rect: expected an object");
      else {
        ReadContext c = Ctx(path);
        c.field = "rect";
        ReadFields(*rt, rt->self(tr), j["rect"], c);
      }
    }
    if (j.contains("active")) {
      // Only false has an effect; true is accepted and changes nothing.
      if (!j["active"].is_boolean()) Error(path, "active: expected a boolean");
      else if (!j["active"].get<bool>()) go->SetActive(false);
    }
    (void)isTemplateInstance;
  }

  // Returns null when the object itself cannot be built. A failed child is dropped while its
  // parent and siblings are still built. Roots pass a null parent and an empty path.
  GameObject* Build(const json& j, Transform* parent, const std::string& parentPath) {
    if (!j.is_object()) {
      Error(parentPath.empty() ? "(root)" : parentPath, "an object must be a JSON object");
      return nullptr;
    }
    // The name is checked before it is read: a name that is not a text is an error, not an abort.
    std::string name = "GameObject";
    if (j.contains("name")) {
      if (j["name"].is_string()) name = j["name"].get<std::string>();
      else Error(parentPath.empty() ? "(root)" : parentPath, "name: expected a string, got " + JsonExcerpt(j["name"]));
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    DepthScope depth;
    // The counter already includes this object, so level 100 is built and level 101 is refused. A
    // template instance takes two levels, one for the "prefab" object and one for the template's
    // root. A template that contains itself ends here too.
    if (Depth() > kMaxObjectDepth) {
      Error(path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels (children or templates)");
      return nullptr;
    }

    if (j.contains("prefab")) {
      if (!j["prefab"].is_string()) { Error(path, "prefab: expected a template path"); return nullptr; }
      Prefab p = Resources::LoadPrefab(j["prefab"]);
      if (!p) { Error(path, "prefab: no template \"" + j["prefab"].get<std::string>() + "\""); return nullptr; }
      // The template is built without a parent, so its root is a UI object only if the template
      // says "rect" itself. `instances` is not passed on: instances nested inside the template are
      // part of it, and only the outer one is recorded.
      GameObject* go = BuildTemplate(e, *p.data, p.file, scene, nullptr, errors);
      if (!go) return nullptr;
      if (instances) (*instances)[go] = j["prefab"].get<std::string>();
      // The template's inner references are resolved by now, and relative to its root, so renaming
      // the root cannot break them.
      if (j.contains("name") && j["name"].is_string()) go->name = j["name"].get<std::string>();
      for (auto& [k, v] : j.items())
        if (k != "prefab" && k != "name" && k != "tag" && k != "layer" && k != "active" && k != "transform" && k != "rect")
          Error(path, k + ": a template instance may only override name, tag, layer, active, transform and rect");
      if (parent) go->transform()->SetParent(parent, false);
      ApplyCommon(go, j, path, true);
      return go;
    }

    // Children of UI objects are UI objects too, without needing "rect": {}.
    bool rect = j.contains("rect") || (parent && parent->isRectTransform());
    // The kind of transform is asked for at creation, which is why "rect" is looked up before any
    // member is applied.
    GameObject* go = e.CreateGameObject(name, scene, rect, false);
    if (parent) go->transform()->SetParent(parent, false);
    // A misspelled member is reported, but the object is still built from the members that are
    // known.
    for (auto& [k, v] : j.items())
      if (k != "name" && k != "tag" && k != "layer" && k != "active" && k != "transform" && k != "rect" && k != "components" && k != "children")
        Error(path, k + ": unknown object member");
    ApplyCommon(go, j, path, false);

    if (j.contains("components")) {
      auto& cs = j["components"];
      if (!cs.is_array()) Error(path, "components: expected a list");
      else
        for (size_t i = 0; i < cs.size(); ++i) {
          auto& cj = cs[i];
          // The index counts skipped entries too, so it matches the position in the file.
          std::string where = "components[" + std::to_string(i) + "]";
          if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            Error(path, where + ": needs a \"type\"");
            continue;
          }
          std::string type = cj["type"];
          const TypeInfo* info = Registry::Get().Find(type);
          if (!info || !info->create) {
            Error(path, where + ": unknown component type \"" + type + "\"");
            continue;
          }
          // Both are refused here because the object already got its transform when it was
          // created; a second one would compete with it.
          if (info == Registry::Get().Find<Transform>() || type == "RectTransform") {
            Error(path, where + ": an object has one " + type + ", set through its \"transform\" and \"rect\" members");
            continue;
          }
          Component* c = info->create();
          go->Attach(c, info);
          if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean()) { if (!cj["enabled"].get<bool>()) c->SetEnabled(false); }
            else Error(path, where + ".enabled: expected a boolean");
          }
          ReadContext ctx = Ctx(path);
          ctx.field = type;
          // These two members are handled by this loop and are not fields of the component, so
          // ReadFields is told to pass over them.
          static const std::set<std::string> skip{"type", "enabled"};
          ReadFields(*info, info->self(c), cj, ctx, &skip);
        }
    }
    if (j.contains("children")) {
      auto& ch = j["children"];
      if (!ch.is_array()) Error(path, "children: expected a list");
      else
        for (auto& c : ch) Build(c, go->transform(), path);
    }
    return go;
  }
};

// An empty path or "." means the root itself; "." is what WriteRef writes for it. Null when
// nothing is found.
GameObject* FindUnder(GameObject* root, const std::string& path) {
  if (path.empty() || path == ".") return root;
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Runs one step of building; a value of the wrong kind that some reader took without checking
// (the JSON library throws then) becomes a content error of the file instead of ending the program.
template <class F>
void Guarded(const std::string& file, std::vector<std::string>& errors, F&& step) {
  // Only JSON exceptions are caught. The step is abandoned at the point of the throw, and the
  // caller goes on with its next step.
  try {
    step();
  } catch (const json::exception& ex) {
    errors.push_back(file + ": a value of the wrong kind (" + ex.what() + ")");
  }
}

}  // namespace

// True means only that the document has the shape of a scene. Single objects may still have
// failed, so callers must look at `errors` as well.
bool BuildSceneFromJson(Engine& e, Scene& scene, const json& j, const std::string& file, std::vector<std::string>& errors,
                        TemplateInstances* instances) {
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    errors.push_back(file + ": a scene is {\"objects\": [...]}");
    return false;
  }
  for (auto& [k, v] : j.items())
    if (k != "objects") errors.push_back(file + ": " + k + ": unknown scene member (a scene is {\"objects\": [...]})");
  Builder b{e, file, errors, &scene, instances, {}};
  // Each root is guarded on its own, so one damaged root does not keep the others from being
  // built.
  for (auto& o : j["objects"]) Guarded(file, errors, [&] { b.Build(o, nullptr, ""); });
  // "Canvas/Panel/Ok" looks for a root named "Canvas" and then for "Panel/Ok" below it. When
  // several roots share the name, the search goes on to the next one until the rest of the path is
  // found.
  auto find = [&scene](const std::string& path) -> GameObject* {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : scene.rootObjects())
      if (r->name == first) {
        if (slash == std::string::npos) return r;
        if (GameObject* g = FindUnder(r, path.substr(slash + 1))) return g;
      }
    return nullptr;
  };
  // Must follow the loop over all roots: an object in the first root may refer to one in the last.
  for (auto& d : b.deferred) Guarded(file, errors, [&] { d(find); });
  return true;
}

namespace {

// The scene files parsed last, most recent first, each with the text it was parsed from. A scene
// loaded again (a stage restarted, the hub returned to) is built from its parsed form when its file
// still reads the same; reading a file is cheap next to parsing it, and comparing the text (not the
// file's time) leaves no way for a changed file to be missed.
constexpr size_t kParsedScenesKept = 8;
struct ParsedScene {
  std::string path;
  std::string text;
  // Shared and const, so a build in progress keeps its document even when the entry is dropped
  // from the list meanwhile.
  std::shared_ptr<const json> doc;
};
// Guards ParsedScenes(). It is taken for the lookup and again for the insertion, but not held
// while reading or parsing a file.
std::mutex& ParsedScenesMutex() {
  static std::mutex m;
  return m;
}
std::list<ParsedScene>& ParsedScenes() {
  static std::list<ParsedScene> scenes;
  return scenes;
}

// The parsed scene file at `path`; null with an error pushed when it cannot be read or parsed.
std::shared_ptr<const json> ParseSceneFile(const std::string& path, std::vector<std::string>& errors) {
  // Opened as binary so that the text compared with the kept one is the file's exact bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) { errors.push_back(path + ": cannot read the scene file"); return nullptr; }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = std::move(ss).str();
  {
    std::lock_guard<std::mutex> lock(ParsedScenesMutex());
    auto& kept = ParsedScenes();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
      if (it->path != path) continue;
      // The file has changed. The erased iterator is no longer valid, so the loop has to end here.
      if (it->text != text) { kept.erase(it); break; }
      // Moves the entry to the front without copying its text, which keeps the list in order of
      // last use.
      kept.splice(kept.begin(), kept, it);
      return kept.front().doc;
    }
  }
  json j;
  std::string why;
  // A file that fails to parse is not kept, so the next load reads it and reports the error again.
  if (!ParseJsonBounded(text, kContentJsonDepth, j, why)) { errors.push_back(path + ": " + why); return nullptr; }
  auto doc = std::make_shared<const json>(std::move(j));
  std::lock_guard<std::mutex> lock(ParsedScenesMutex());
  auto& kept = ParsedScenes();
  kept.push_front(ParsedScene{path, std::move(text), doc});
  // Adding a ninth scene drops the one unused for longest.
  if (kept.size() > kParsedScenesKept) kept.pop_back();
  return doc;
}

}  // namespace

bool BuildSceneFromFile(Engine& e, Scene& scene, const std::string& path, std::vector<std::string>& errors) {
  std::shared_ptr<const json> doc = ParseSceneFile(path, errors);
  if (!doc) return false;
  return BuildSceneFromJson(e, scene, *doc, path, errors);
}

// A null `scene` means the active scene. Returns null when the root could not be built, and then
// the queued references are dropped with the Builder.
GameObject* BuildTemplate(Engine& e, const json& tmpl, const std::string& file, Scene* scene, Transform* parent, std::vector<std::string>& errors,
                          TemplateInstances* instances) {
  Builder b{e, file, errors, scene ? scene : &e.activeScene(), instances, {}};
  GameObject* root = nullptr;
  Guarded(file, errors, [&] { root = b.Build(tmpl, nullptr, ""); });
  if (!root) return nullptr;
  // References in a template are looked up below its own root only, so two instances of it never
  // bind to each other's objects.
  auto find = [root](const std::string& path) { return FindUnder(root, path); };
  for (auto& d : b.deferred) Guarded(file, errors, [&] { d(find); });
  if (parent) root->transform()->SetParent(parent, false);
  return root;
}

// ---------------------------------------------------------------------------------------------
GameObject*& CloneContext::root() {
  // Null while no subtree is being written; WriteRef then has nothing to make paths relative to.
  static thread_local GameObject* r = nullptr;
  return r;
}
bool& CloneContext::copying() {
  static thread_local bool c = false;
  return c;
}
// Saves the current values before replacing them, so scopes can be nested and each one restores
// what it found.
WriteScope::WriteScope(GameObject* root, bool copying) : root_(CloneContext::root()), copying_(CloneContext::copying()) {
  CloneContext::root() = root;
  CloneContext::copying() = copying;
}
WriteScope::~WriteScope() {
  CloneContext::root() = root_;
  CloneContext::copying() = copying_;
}
// Holds raw pointers by instance id for this thread, so an id has to be resolved on the same
// thread and while its object is alive.
std::map<uint64_t, Object*>& CloneContext::external() {
  static thread_local std::map<uint64_t, Object*> m;
  return m;
}
// `target` must not be null. A component is reduced to its object, so the path alone does not say
// which component was meant; WritePersistentCalls adds that separately.
json CloneContext::WriteRef(Object* target, GameObject*) {
  GameObject* go = dynamic_cast<GameObject*>(target);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
  GameObject* r = root();
  if (r && go && (go == r || go->transform()->IsChildOf(r->transform()))) {
    if (go == r) return json{{"ref", "."}};
    std::string p = go->transform()->path();
    std::string rp = r->transform()->path();
    // Cuts the root's path and the slash after it: with root "Canvas/Panel", the object
    // "Canvas/Panel/Ok" becomes "Ok".
    return json{{"ref", p.substr(rp.size() + 1)}};
  }
  // Outside the subtree, a plain write uses the full path, which can be saved in a file. A copy
  // uses the instance id instead, which still finds the same live object when names repeat.
  if (!copying() && go) return json{{"ref", go->transform()->path()}};
  external()[target->GetInstanceID()] = target;
  return json{{"external", target->GetInstanceID()}};
}

// `j` must contain "external" or "ref". An external target comes back through `ext` with a null
// return value, so callers have to check both; an unknown id leaves `ext` untouched.
GameObject* ResolveRefPath(const json& j, const std::function<GameObject*(const std::string&)>& find, Object** ext) {
  if (j.contains("external")) {
    auto& m = CloneContext::external();
    auto it = m.find(j["external"].get<uint64_t>());
    if (it != m.end()) *ext = it->second;
    return nullptr;
  }
  if (!j["ref"].is_string()) return nullptr;
  return find(j["ref"].get<std::string>());
}

bool FieldCodec<Prefab>::Read(const json& j, Prefab& p, ReadContext& ctx) {
  // Null is a valid value and means no template.
  if (j.is_null()) { p = {}; return true; }
  if (!j.is_object() || !j.contains("prefab") || !j["prefab"].is_string()) {
    ctx.Error("expected {\"prefab\": \"path\"}");
    return false;
  }
  p = Resources::LoadPrefab(j["prefab"]);
  if (!p) { ctx.Error("no template \"" + j["prefab"].get<std::string>() + "\""); return false; }
  return true;
}

// Fills `out` with the usable bindings and returns false if some were skipped. Targets are set
// later by the deferred steps, so `out` must stay at its address and keep its order until those
// have run. Their failures show up only in the error list.
bool ReadPersistentCalls(const json& j, std::vector<PersistentCall>& out, ReadContext& ctx) {
  out.clear();
  if (j.is_null()) return true;
  // A single binding may be written without the list around it.
  json list = j.is_array() ? j : json::array({j});
  bool ok = true;
  for (size_t i = 0; i < list.size(); ++i) {
    auto& b = list[i];
    if (b.is_object() && b.contains("target_external") && b.contains("method") && b["method"].is_string()) {
      // A copied object's binding to something outside the copy keeps its target.
      PersistentCall pc;
      pc.method = b["method"];
      auto& m = CloneContext::external();
      auto it = m.find(b["target_external"].get<uint64_t>());
      if (it != m.end()) {
        if (b.value("component", std::string()) == "GameObject") pc.object = it->second;
        else pc.target = dynamic_cast<Component*>(it->second);
      }
      if (b.contains("arg")) {
        auto& a = b["arg"];
        if (a.is_boolean()) pc.arg = a.get<bool>();
        else if (a.is_number_integer() && NumberFits<int>(a)) pc.arg = a.get<int>();
        else if (NumberFits<float>(a)) pc.arg = a.get<float>();
        else if (a.is_string()) pc.arg = a.get<std::string>();
      }
      pc.dynamicArg = b.value("dynamic", false);
      out.push_back(pc);
      continue;
    }
    if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("method") || !b["method"].is_string()) {
      ctx.Error("binding " + std::to_string(i) + ": needs \"target\" and \"method\"");
      ok = false;
      continue;
    }
    PersistentCall pc;
    pc.method = b["method"];
    if (b.contains("arg")) {
      auto& a = b["arg"];
      // The order decides the argument's type: 3 becomes an int and 3.0 a float, while 3000000000
      // does not fit an int and goes on to the float test.
      if (a.is_boolean()) pc.arg = a.get<bool>();
      else if (a.is_number_integer() && NumberFits<int>(a)) pc.arg = a.get<int>();
      else if (NumberFits<float>(a)) pc.arg = a.get<float>();
      else if (a.is_string()) pc.arg = a.get<std::string>();
      else {
        ctx.Error("binding " + std::to_string(i) + ": arg must be a boolean, a finite number or a text, got " + JsonExcerpt(a));
        ok = false;
        continue;
      }
    }
    // Checked first because value() throws on a wrong type, which would abandon the whole step
    // instead of this one binding.
    if (b.contains("dynamic") && !b["dynamic"].is_boolean()) {
      ctx.Error("binding " + std::to_string(i) + ": dynamic: expected a boolean");
      ok = false;
      continue;
    }
    pc.dynamicArg = b.value("dynamic", false);
    out.push_back(pc);
    // An index rather than a pointer, since later push_backs may move the elements.
    size_t idx = out.size() - 1;
    std::string target = b["target"], component = b.value("component", std::string()), method = pc.method;
    std::string where = ctx.Where();
    auto* errors = ctx.errors;
    // Everything but `out` is captured by value, because `ctx` and the locals are gone when this
    // runs.
    ctx.deferred->push_back([&out, idx, target, component, method, where, errors](const std::function<GameObject*(const std::string&)>& find) {
      auto fail = [&](const std::string& m) { if (errors) errors->push_back(where + ": " + m); };
      GameObject* go = find(target);
      if (!go) { fail("binding target \"" + target + "\" not found"); return; }
      if (component == "GameObject") {
        if (method != "SetActive") { fail("binding: an object binds only \"SetActive\", not \"" + method + "\""); return; }
        out[idx].object = go;
        return;
      }
      // Without a component name, the first component that has the method is taken.
      const TypeInfo* want = component.empty() ? nullptr : Registry::Get().Find(component);
      if (!component.empty() && !want) { fail("binding component type \"" + component + "\" is unknown"); return; }
      for (auto& up : go->components()) {
        Component* c = up.get();
        const TypeInfo* ti = Registry::Get().Of(c);
        if (!ti) continue;
        // A null from `self` means that the component is not of the wanted type.
        if (want && !(want->self && want->self(c))) continue;
        if (!ti->FindMethod(method)) continue;
        out[idx].target = c;
        return;
      }
      fail("binding: \"" + target + "\" has no " + (component.empty() ? std::string("component") : component) + " with method \"" + method + "\"");
    });
  }
  return ok;
}

// The counterpart of ReadPersistentCalls. A call whose target no longer exists is left out.
json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
  json a = json::array();
  for (auto& pc : calls) {
    Component* c = pc.target.get();
    auto* go = dynamic_cast<GameObject*>(pc.object.get());
    if (!c && !go) continue;
    json b = go ? CloneContext::WriteRef(go, nullptr) : CloneContext::WriteRef(c, nullptr);
    json o{{"method", pc.method}};
    if (b.contains("ref")) o["target"] = b["ref"];
    else o["target_external"] = b["external"];
    // This name makes the reader bind the object itself instead of searching its components.
    if (go) o["component"] = "GameObject";
    else if (auto* ti = c->typeInfo()) o["component"] = ti->name;
    if (auto* i = std::get_if<int>(&pc.arg)) o["arg"] = *i;
    else if (auto* f = std::get_if<float>(&pc.arg)) {
      json v = FloatJson(*f);
      // For 2.0f an integer 2 would be read back as an int; the double prints as 2.0 and takes the
      // reader's float branch.
      o["arg"] = v.is_number_integer() ? json((double)*f) : v;  // a whole float stays a float argument
    }
    else if (auto* bo = std::get_if<bool>(&pc.arg)) o["arg"] = *bo;
    else if (auto* s = std::get_if<std::string>(&pc.arg)) o["arg"] = *s;
    if (pc.dynamicArg) o["dynamic"] = true;
    a.push_back(o);
  }
  return a;
}

namespace {

// Writes live objects as content: what differs from a new object, a new component and, for a
// template instance, a new instance of its template.
class ObjectWriter {
 public:
  explicit ObjectWriter(const WriteOptions& o) : o_(o) {}
  // Runs before the members are destroyed, so the template instances go while the scratch scene
  // that holds them still exists.
  ~ObjectWriter() {
    for (auto& [path, go] : fresh_)
      if (go) Engine::Current().DestroyNow(go);
  }

  json Write(GameObject* go, bool parentIsRect) {
    if (o_.instances)
      if (auto it = o_.instances->find(go); it != o_.instances->end()) return WriteInstance(go, it->second);
    json j = json::object();
    if (go->name != "GameObject") j["name"] = go->name;
    if (go->tag != "Untagged") j["tag"] = go->tag;
    if (go->layer) j["layer"] = go->layer;
    if (!go->activeSelf()) j["active"] = false;
    Transform* t = go->transform();
    if (json tr = Diff(TransformInfo(), t, nullptr); !tr.empty()) j["transform"] = tr;
    if (t->isRectTransform()) {
      // An empty "rect" still carries meaning: under a parent that is not a UI object, it is what
      // makes Build create a RectTransform.
      json r = Diff(RectInfo(), t, nullptr);
      // A UI object under a UI object is one without saying so.
      if (!r.empty() || !parentIsRect) j["rect"] = r;
    }
    json comps = json::array();
    for (auto& up : go->components()) {
      Component* c = up.get();
      // The transform is listed among the components but was written above, and the builder
      // refuses it in "components".
      if (c == t) continue;
      const TypeInfo* ti = c->typeInfo() ? c->typeInfo() : Registry::Get().Of(c);
      if (!ti || !ti->create) {
        Debug::LogWarning("a component of \"" + go->name + "\" has no registered type and is not written");
        continue;
      }
      json cj = Diff(ti, c, nullptr);
      cj["type"] = ti->name;
      if (!c->enabled()) cj["enabled"] = false;
      comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    json ch = json::array();
    for (auto* c : t->children()) ch.push_back(Write(c->gameObject(), t->isRectTransform()));
    if (!ch.empty()) j["children"] = std::move(ch);
    return j;
  }

 private:
  static const TypeInfo* TransformInfo() { return Registry::Get().Find<Transform>(); }
  static const TypeInfo* RectInfo() { return Registry::Get().Find("RectTransform"); }

  // The fields of `c` (of type `ti`) that differ from `base`, or from a new instance's.
  static json Diff(const TypeInfo* ti, Component* c, Component* base) {
    json o = json::object();
    if (!ti) return o;
    void* self = ti->self(c);
    const void* b = base ? ti->self(base) : ti->Defaults();
    if (!self || !b) return o;
    for (auto& f : ti->fields)
      if (auto d = f.diff(self, b)) o[f.name] = std::move(*d);
    return o;
  }

  // Compares with a fresh instance of the same template, so a value equal to the template's is
  // left out even when it differs from a plain object's. Without a fresh instance the plain
  // defaults are used.
  json WriteInstance(GameObject* go, const std::string& path) {
    json j{{"prefab", path}};
    GameObject* fresh = Fresh(path);
    if (go->name != (fresh ? fresh->name : std::string("GameObject"))) j["name"] = go->name;
    if (go->tag != (fresh ? fresh->tag : std::string("Untagged"))) j["tag"] = go->tag;
    if (go->layer != (fresh ? fresh->layer : 0)) j["layer"] = go->layer;
    if (!go->activeSelf() && (!fresh || fresh->activeSelf())) j["active"] = false;
    Transform* t = go->transform();
    Transform* ft = fresh ? fresh->transform() : nullptr;
    if (json tr = Diff(TransformInfo(), t, ft); !tr.empty()) j["transform"] = tr;
    // Left out when the template's root is not a UI object, because ApplyCommon would refuse
    // "rect" on such an instance.
    if (t->isRectTransform() && (!ft || ft->isRectTransform()))
      if (json r = Diff(RectInfo(), t, ft); !r.empty()) j["rect"] = r;
    return j;
  }

  // A new instance of a template, built once per write and never woken.
  GameObject* Fresh(const std::string& path) {
    auto it = fresh_.find(path);
    if (it != fresh_.end()) return it->second;
    GameObject* go = nullptr;
    if (Prefab p = Resources::LoadPrefab(path)) {
      // These errors are dropped: a template that cannot be built only changes what WriteInstance
      // compares with.
      std::vector<std::string> errors;
      go = BuildTemplate(Engine::Current(), *p.data, p.file, &scratch_, nullptr, errors);
    }
    // A null result is stored as well, so a failing template is tried once per write and not once
    // per instance.
    fresh_[path] = go;
    return go;
  }

  // Held by reference, so the options must outlive the writer.
  const WriteOptions& o_;
  Scene scratch_;  // holds the new template instances, apart from the scene being written
  std::map<std::string, GameObject*> fresh_;
};

}  // namespace

json SerializeObject(GameObject* go, const WriteOptions& o) {
  ObjectWriter w(o);
  // The parent is not written, but whether it is a UI object decides if an empty "rect" can be
  // left out.
  Transform* p = go->transform()->parent();
  return w.Write(go, p && p->isRectTransform());
}

}  // namespace engine
