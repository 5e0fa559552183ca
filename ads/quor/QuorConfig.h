#pragma once
// The kit's version.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

struct QuorConfig {
  static inline const std::string Version = "Version-3.0.1";
};

// Shows the kit's version in the Text on its object.
class QuorVersionText : public engine::Component {
 public:
  void Awake() override;
  static void Reflect(engine::Reflector<QuorVersionText>&) {}
};
