// Registers the render components with the content registry.
#include "engine/content/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

// The quoted string is given apart from the class, so a class can be renamed in C++ while its
// registered name stays as it was.
GB_REGISTER(Camera, "Camera");
GB_REGISTER(SpriteRenderer, "SpriteRenderer");
GB_REGISTER(LineRenderer, "LineRenderer");
GB_REGISTER(MeshFilter, "MeshFilter");
GB_REGISTER(MeshRenderer, "MeshRenderer");
GB_REGISTER(Light, "Light");
