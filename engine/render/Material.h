#pragma once
// A material: a shader name and colours. "_Color" is the main colour; other named colours feed
// shaders that use them, e.g. the "Gradient" shader blends "_ColorBottom" -> "_ColorMid" ->
// "_ColorTop" up the mesh. Each renderer owns its copy, so setting a colour on one renderer
// never changes another.
//   {"color": "#FF8800"}  or  {"shader": "Gradient", "colors": {"_ColorTop": "#..", "_ColorMid": "#.."}}
//   or {"material": "Materials/Ground"} read from content/materials/Ground.json
#include <map>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  std::string shader = "Standard";  // "Standard" (lit), "Unlit", "Gradient"
  Color color = Color::white();
  std::map<std::string, Color> colors;
  std::string name;

  void SetColor(const std::string& property, Color c);
  // The named colour; "_Color" is `color`; an unset property reads white.
  Color GetColor(const std::string& property) const;
  bool HasProperty(const std::string& property) const;
};

template <>
struct FieldCodec<Material> {
  static bool Read(const json& j, Material& m, ReadContext& ctx);
  static json Write(const Material& m);
};

}  // namespace engine
