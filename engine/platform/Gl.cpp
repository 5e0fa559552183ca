/*
 * Fills the shared table of GL function pointers by asking SDL for each name in the list, stopping
 * at the first one missing. Depth clearing is resolved last, through a wrapper that hides whether
 * the driver takes a float or a double.
 */
#include "engine/platform/Gl.h"

#include <SDL.h>

namespace engine::gl {
namespace {
using ClearDepthD = void(GL_APIENTRYP)(double);
ClearDepthD g_clearDepthD = nullptr;
// The table's ClearDepth takes a float, so the desktop form widens it here; Load sets the pointer
// before installing the wrapper.
void ClearDepthWrapper(float d) { g_clearDepthD(d); }
using ClearDepthF = void(GL_APIENTRYP)(float);
ClearDepthF g_clearDepthF = nullptr;
void ClearDepthFWrapper(float d) { g_clearDepthF(d); }

// Gives null only when both spellings are absent: a missing glGenFramebuffers is retried as
// glGenFramebuffersEXT.
void* Find(const char* name) {
  void* p = SDL_GL_GetProcAddress(name);
  if (!p) {
    // Desktop GL 2.1 drivers may only have the EXT framebuffer functions.
    std::string ext = std::string(name) + "EXT";
    p = SDL_GL_GetProcAddress(ext.c_str());
  }
  return p;
}
}  // namespace

Api& Get() {
  static Api api;
  return api;
}

bool Api::Load(bool isEs, std::string& missing) {
  es = isEs;
#define GB_GL_LOAD(type, fn)                                   \
  fn = reinterpret_cast<type>(Find("gl" #fn));                 \
  if (!fn) {                                                   \
    missing = "gl" #fn;                                        \
    return false;                                              \
  }
  GB_GL_FUNCTIONS(GB_GL_LOAD)
#undef GB_GL_LOAD
  if (void* f = SDL_GL_GetProcAddress("glClearDepthf")) {
    g_clearDepthF = reinterpret_cast<ClearDepthF>(f);
    ClearDepth = ClearDepthFWrapper;
  } else if (void* d = SDL_GL_GetProcAddress("glClearDepth")) {
    g_clearDepthD = reinterpret_cast<ClearDepthD>(d);
    ClearDepth = ClearDepthWrapper;
  } else {
    missing = "glClearDepthf";
    return false;
  }
  return true;
}

}  // namespace engine::gl
