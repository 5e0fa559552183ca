#pragma once
// Small shared drawing vocabulary: text anchors and the screen-space draw commands that the
// overlay API records.
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One overlay drawing call in virtual-screen pixels (origin bottom left).
struct DrawCommand {
  enum class Kind { Rect, Text } kind = Kind::Rect;
  Rect rect;
  Color color;
  float radius = 0;        // rect corners
  std::string text;
  float size = 0;          // text pixel size
  TextAnchor align = TextAnchor::MiddleCenter;
};

}  // namespace engine

#include "engine/content/Reflect.h"
GB_ENUM(engine::TextAnchor, {"UpperLeft", engine::TextAnchor::UpperLeft}, {"UpperCenter", engine::TextAnchor::UpperCenter},
        {"UpperRight", engine::TextAnchor::UpperRight}, {"MiddleLeft", engine::TextAnchor::MiddleLeft},
        {"MiddleCenter", engine::TextAnchor::MiddleCenter}, {"MiddleRight", engine::TextAnchor::MiddleRight},
        {"LowerLeft", engine::TextAnchor::LowerLeft}, {"LowerCenter", engine::TextAnchor::LowerCenter},
        {"LowerRight", engine::TextAnchor::LowerRight})
