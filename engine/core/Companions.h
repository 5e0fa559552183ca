#pragma once
// Services that come with a kind of thing made in a lower module: the pointer module makes its
// picking services known under "collider2d" and "collider3d", and each physics world asks for
// them as its colliders arrive, without depending on the module above it. A maker is added by a
// static registration of the module that owns it, so it is there whenever that module is linked.
#include <string_view>

namespace engine {

class Engine;
using ServiceMaker = void (*)(Engine&);

void AddCompanion(std::string_view kind, ServiceMaker make);
// Runs every maker added for `kind` (each makes its service once; later calls find it made).
void MakeCompanions(std::string_view kind, Engine& e);

}  // namespace engine
