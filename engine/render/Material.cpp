/*
 * Turns JSON into a material and back. Reading takes a colour string, an object of members, or a
 * reference to a material file, which is first merged with the local members into one object and
 * then read like any other. Named colours pass through SetColor, so "_Color" lands in the main
 * colour and not in the map. Writing gives the members in full, without the reference.
 */
#include "engine/render/Material.h"

#include "engine/content/Resources.h"
#include "engine/core/JsonLimits.h"

namespace engine {

void Material::SetColor(const std::string& p, Color c) {
  if (p == "_Color" || p.empty()) color = c;
  else colors[p] = c;
}

Color Material::GetColor(const std::string& p) const {
  if (p == "_Color" || p.empty()) return color;
  auto it = colors.find(p);
  return it == colors.end() ? Color::white() : it->second;
}

// Tells an unset colour from one set to white, which GetColor reads alike.
bool Material::HasProperty(const std::string& p) const { return p == "_Color" || colors.count(p) > 0; }

bool FieldCodec<Material>::Read(const json& j0, Material& m, ReadContext& ctx) {
  json j = j0;
  if (j.is_object() && j.contains("material")) {
    if (!j["material"].is_string()) { ctx.Error("material: expected a content path"); return false; }
    std::string path = j["material"];
    // "Materials/Ground" is tried as "materials/Ground" first, then as written.
    std::string rest = path.rfind("Materials/", 0) == 0 ? path.substr(10) : path;
    auto text = Resources::LoadText("materials/" + rest);
    if (!text) text = Resources::LoadText(path);
    if (!text) { ctx.Error("no material \"" + path + "\""); return false; }
    json loaded;
    std::string why;
    if (!ParseJsonBounded(*text, kContentJsonDepth, loaded, why) || !loaded.is_object()) { ctx.Error("material \"" + path + "\": expected a JSON object"); return false; }
    // The merge is shallow: a local "colors" replaces the file's whole set.
    for (auto& [k, v] : j.items())
      if (k != "material") loaded[k] = v;  // local overrides
    // A reference inside the loaded file is dropped, not followed.
    loaded.erase("material");
    // A "name" member in the merged object still replaces this path below.
    m.name = path;
    j = loaded;
  }
  if (j.is_string()) {
    Color c;
    if (!Color::FromHex(j.get<std::string>(), c)) { ctx.Error("expected a material or a colour"); return false; }
    m.color = c;
    return true;
  }
  if (!j.is_object()) { ctx.Error("expected a material object"); return false; }
  bool ok = true;
  std::string field = ctx.field;
  for (auto& [k, v] : j.items()) {
    ctx.field = field + "." + k;
    // Read stands before "&& ok", so later members are still read and report their own errors
    // after one has failed.
    if (k == "shader") ok = FieldCodec<std::string>::Read(v, m.shader, ctx) && ok;
    else if (k == "color") ok = FieldCodec<Color>::Read(v, m.color, ctx) && ok;
    else if (k == "name") ok = FieldCodec<std::string>::Read(v, m.name, ctx) && ok;
    else if (k == "colors") {
      if (!v.is_object()) { ctx.Error("expected {\"_Name\": colour}"); ok = false; continue; }
      for (auto& [n, cv] : v.items()) {
        Color c;
        if (FieldCodec<Color>::Read(cv, c, ctx)) m.SetColor(n, c);
        else ok = false;
      }
    } else {
      ctx.Error("unknown material member (shader, color, colors, name)");
      ok = false;
    }
  }
  ctx.field = field;
  return ok;
}

json FieldCodec<Material>::Write(const Material& m) {
  json o = json::object();
  o["shader"] = m.shader;
  o["color"] = m.color.ToHex();
  if (!m.colors.empty()) {
    json c = json::object();
    for (auto& [k, v] : m.colors) c[k] = v.ToHex();
    o["colors"] = c;
  }
  if (!m.name.empty()) o["name"] = m.name;
  return o;
}

}  // namespace engine
