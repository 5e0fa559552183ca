/*
 * Rewrites a content file in its canonical text, choosing the treatment by its path. Scenes and
 * templates are built into real objects through the current engine, written back and built a
 * second time, and the text is accepted only if both builds dump alike. The build list is loaded
 * and rewritten from its entries, and other files go through the formatter registered for their
 * folder, if there is one. The results end in key ordering and the canonical printer, and errors
 * gathered on the way mean no text is returned.
 */
#include "engine/content/ContentFormat.h"

#include <map>

#include "engine/content/CanonicalJson.h"
#include "engine/content/Codecs.h"
#include "engine/content/Loader.h"
#include "engine/core/BuildList.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Created on first use, so a formatter can be registered during static initialisation, whatever
// order the source files start in.
std::map<std::string, ContentFormatter>& Formats() {
  static std::map<std::string, ContentFormatter> m;
  return m;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

using ojson = nlohmann::ordered_json;

// Members of `o` in the order of `names`, then any others in the fixed order of plain JSON.
ojson InOrder(const json& o, const std::vector<std::string>& names) {
  ojson out = ojson::object();
  for (auto& n : names)
    if (o.contains(n)) out[n] = RankOrdered(o[n]);
  // Members not named still follow: with names x, y, an object holding y, z, x comes out as x, y,
  // z.
  ojson rest = RankOrdered(o);
  for (auto& [k, v] : rest.items())
    if (!out.contains(k)) out[k] = v;
  return out;
}

// An unknown type gives an empty list, which leaves its members in the fixed order of plain JSON.
std::vector<std::string> FieldNames(const TypeInfo* ti) {
  std::vector<std::string> v;
  if (ti)
    for (auto& f : ti->fields) v.push_back(f.name);
  return v;
}

// An object as content writes it: its members in schema order, a component's fields in the order
// its type declares them.
ojson OrderObject(const json& o) {
  // Only the members listed here are copied to the output, so a new object member that gets
  // serialized must be added here as well.
  static const std::vector<std::string> members = {"name", "prefab", "tag", "layer", "active", "transform", "rect", "components", "children"};
  ojson out = ojson::object();
  for (auto& m : members) {
    if (!o.contains(m)) continue;
    const json& v = o[m];
    if (m == "transform") out[m] = InOrder(v, FieldNames(Registry::Get().Find<Transform>()));
    else if (m == "rect") out[m] = InOrder(v, FieldNames(Registry::Get().Find("RectTransform")));
    else if (m == "components") {
      ojson list = ojson::array();
      for (auto& c : v) {
        std::vector<std::string> names = {"type", "enabled"};
        // A missing, non-string or unregistered type finds no fields; "type" and "enabled" still
        // lead.
        auto fields = FieldNames(c.contains("type") && c["type"].is_string() ? Registry::Get().Find(c["type"].get<std::string>()) : nullptr);
        names.insert(names.end(), fields.begin(), fields.end());
        list.push_back(InOrder(c, names));
      }
      out[m] = list;
    } else if (m == "children") {
      ojson list = ojson::array();
      for (auto& c : v) list.push_back(OrderObject(c));
      out[m] = list;
    } else {
      out[m] = RankOrdered(v);
    }
  }
  return out;
}

// Built objects, destroyed (without hooks: they were never woken) when done with.
struct Built {
  Scene scene;
  std::vector<GameObject*> roots;
  // Filled while building and passed to Written as a write option; Dump leaves it out, which is
  // why it shows templates expanded.
  TemplateInstances instances;
  // The body runs before the members are destroyed, so the objects go while their scene still
  // exists.
  ~Built() {
    for (GameObject* r : roots) Engine::Current().DestroyNow(r);
  }
};

// The objects as they are, every template expanded: two builds that give the same dump are the
// same objects.
json Dump(const Built& b, bool isTemplate) {
  json a = json::array();
  for (GameObject* r : b.roots) {
    // A template's references are written as paths from its own root; with a null root they are
    // paths from the scene's root objects.
    WriteScope scope(isTemplate ? r : nullptr, false);
    a.push_back(SerializeObject(r));
  }
  return a;
}

json Written(const Built& b, bool isTemplate) {
  json a = json::array();
  for (GameObject* r : b.roots) {
    WriteScope scope(isTemplate ? r : nullptr, false);
    WriteOptions o;
    o.instances = &b.instances;
    a.push_back(SerializeObject(r, o));
  }
  // A template has a single root, which is the whole file; a scene keeps its list under "objects".
  return isTemplate ? a.at(0) : json{{"objects", a}};
}

ojson Ordered(const json& written, bool isTemplate) {
  if (isTemplate) return OrderObject(written);
  ojson objects = ojson::array();
  for (auto& o : written["objects"]) objects.push_back(OrderObject(o));
  ojson out = ojson::object();
  out["objects"] = objects;
  return out;
}

bool Build(const json& j, bool isTemplate, const std::string& label, Built& b, std::vector<std::string>& errors) {
  Engine& e = Engine::Current();
  if (isTemplate) {
    if (!j.is_object()) {
      errors.push_back(label + ": a template must be one JSON object");
      return false;
    }
    if (GameObject* root = BuildTemplate(e, j, label, &b.scene, nullptr, errors, &b.instances)) b.roots.push_back(root);
  } else {
    BuildSceneFromJson(e, b.scene, j, label, errors, &b.instances);
    b.roots = b.scene.rootObjects();
  }
  // Success is judged by the whole list, so the caller must pass one that holds no earlier errors.
  return errors.empty();
}

// Where two dumps first differ, as a path of members and indexes.
std::string FirstDifference(const json& a, const json& b, const std::string& at) {
  // Called only on values that differ. If the first object has one component more in one dump, the
  // path grows from "objects" to "objects[0]" to "objects[0].components" and stops there, as the
  // lists differ in size.
  if (a.type() != b.type()) return at;
  if (a.is_object()) {
    for (auto& [k, v] : a.items()) {
      if (!b.contains(k)) return at + "." + k;
      if (v != b[k]) return FirstDifference(v, b[k], at + "." + k);
    }
    for (auto& [k, v] : b.items())
      if (!a.contains(k)) return at + "." + k;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return at;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return FirstDifference(a[i], b[i], at + "[" + std::to_string(i) + "]");
  }
  return at;
}

bool FormatObjects(const json& j, bool isTemplate, const std::string& label, ojson& ordered, std::vector<std::string>& errors) {
  Built first;
  if (!Build(j, isTemplate, label, first, errors)) return false;
  json out = Written(first, isTemplate);
  // What is written must build the same objects again; a field whose codec does not give its
  // value back would otherwise change the content quietly.
  Built again;
  // Kept apart from `errors` so that Build judges the second pass alone; copied over only on
  // failure.
  std::vector<std::string> againErrors;
  if (!Build(out, isTemplate, label + " (canonical form)", again, againErrors)) {
    errors.insert(errors.end(), againErrors.begin(), againErrors.end());
    return false;
  }
  // Comparing expanded objects also catches a template instance whose written overrides do not
  // restore its values.
  json before = Dump(first, isTemplate), after = Dump(again, isTemplate);
  if (before != after) {
    errors.push_back(label + ": the canonical form does not give the same objects back (first at " +
                     FirstDifference(before, after, isTemplate ? "template" : "objects") + "); the file is left as it is");
    return false;
  }
  ordered = Ordered(out, isTemplate);
  return true;
}

bool FormatBuildList(const json& j, const std::string& label, ojson& out, std::vector<std::string>& errors) {
  BuildList list;
  std::string error;
  // Must come first: the loops below index "scenes" and each "name" directly, relying on the
  // loader having accepted their shape.
  if (!list.LoadFrom(j, label, {}, error)) {
    errors.push_back(error);
    return false;
  }
  for (auto& [k, v] : j.items())
    if (k != "scenes") errors.push_back(label + ": " + k + ": unknown member (the build list is {\"scenes\": [...]})");
  ojson scenes = ojson::array();
  for (auto& s : j["scenes"])
    for (auto& [k, v] : s.items())
      if (k != "number" && k != "name" && k != "file" && k != "game")
        errors.push_back(label + ": scene \"" + s["name"].get<std::string>() + "\": " + k + ": unknown member (number, name, file, game)");
  // Checked after both loops, so one run reports all the unknown members.
  if (!errors.empty()) return false;
  for (auto& e : list.entries()) {
    ojson s = ojson::object();
    s["number"] = e.number;
    s["name"] = e.name;
    if (!e.game.empty()) s["game"] = e.game;
    // The file is written only when it is not the default: a scene "Menu" in "scenes/Menu.json"
    // gets no "file" member.
    if (e.file != "scenes/" + e.name + ".json") s["file"] = e.file;
    scenes.push_back(std::move(s));
  }
  out = ojson::object();
  out["scenes"] = scenes;
  return true;
}

}  // namespace

// The folder is compared as a plain prefix of the path. Registering it again replaces its
// formatter, and where two prefixes match, the first in alphabetical order is used.
void RegisterContentFormat(const std::string& folder, ContentFormatter f) { Formats()[folder] = std::move(f); }

FormatResult FormatContent(const std::string& text, const std::string& relPath, const std::string& label) {
  FormatResult r;
  // With exceptions off, bad input gives a discarded value, which the next check turns into an
  // error.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    r.errors.push_back(label + ": not valid JSON");
    return r;
  }
  ojson out;
  bool ok = true;
  if (relPath == "build.json") ok = FormatBuildList(j, label, out, r.errors);
  else if (StartsWith(relPath, "scenes/")) ok = FormatObjects(j, false, label, out, r.errors);
  else if (StartsWith(relPath, "prefabs/")) ok = FormatObjects(j, true, label, out, r.errors);
  else {
    // Starts as a copy of the input, so a file that no formatter claims only gets its keys
    // reordered.
    json plain = j;
    for (auto& [folder, f] : Formats())
      if (StartsWith(relPath, folder)) {
        ok = f(j, label, plain, r.errors);
        break;
      }
    out = RankOrdered(plain);
  }
  // A formatter that returns true but has added errors still fails the file.
  if (!ok || !r.errors.empty()) return r;
  r.ok = true;
  r.text = PrintCanonicalJson(out);
  return r;
}

}  // namespace engine
