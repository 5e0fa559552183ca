/*
 * Keeps one list of GL functions and builds a table of function pointers from it, so an entry
 * point is added in a single place. Api expands the list into members that start null, Load
 * expands it again to fill them, and callers reach the table through Get. Load has to succeed with
 * a context current before the members are called. Depth clearing stands outside the list because
 * its signature differs between the two kinds of context. GL_GLES_PROTOTYPES must be 0 before
 * gl2.h is included, so that the header gives types and constants without declaring functions to
 * link against.
 */
#pragma once
// The OpenGL ES 2.0 entry points the renderer uses, looked up through SDL once a context exists,
// so the same code runs on an ES 2 context and on a desktop GL 2.1 context (where a few names
// differ: glClearDepth, the EXT framebuffer functions).
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <string>

namespace engine::gl {

// X is a macro supplied at the point of use, taking the pointer type and the function name without
// its gl prefix. For Clear, one expansion declares a member of type PFNGLCLEARPROC and the other
// looks up glClear and casts the result to that type. The cast hides a wrong pairing from the
// compiler, so type and name must be matched by hand. Each entry is required: one that cannot be
// found makes Load fail. The list order is the lookup order, and so decides which absent name is
// reported.
#define GB_GL_FUNCTIONS(X)                                          \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                          \
  X(PFNGLATTACHSHADERPROC, AttachShader)                            \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                      \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                    \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                              \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                  \
  X(PFNGLBUFFERDATAPROC, BufferData)                                \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                          \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)        \
  X(PFNGLCLEARPROC, Clear)                                          \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                \
  X(PFNGLCOLORMASKPROC, ColorMask)                                  \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                          \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                          \
  X(PFNGLCREATESHADERPROC, CreateShader)                            \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                          \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                          \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)              \
  X(PFNGLDELETESHADERPROC, DeleteShader)                            \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                        \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                  \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                  \
  X(PFNGLDISABLEPROC, Disable)                                      \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)    \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                            \
  X(PFNGLENABLEPROC, Enable)                                        \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)      \
  X(PFNGLFINISHPROC, Finish)                                        \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)      \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)            \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                      \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                    \
  X(PFNGLGENTEXTURESPROC, GenTextures)                              \
  X(PFNGLGETERRORPROC, GetError)                                    \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                              \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                  \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                            \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                    \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                              \
  X(PFNGLGETSTRINGPROC, GetString)                                  \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                              \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                              \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)              \
  X(PFNGLSCISSORPROC, Scissor)                                      \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                            \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                          \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                  \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                  \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                  \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                  \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                  \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                    \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)              \
  X(PFNGLVIEWPORTPROC, Viewport)

// Get returns the same instance to all callers, so a later Load replaces the pointers for
// everyone. When Load fails, the entries before the missing one are already filled.
struct Api {
#define GB_GL_DECLARE(type, name) type name = nullptr;
  GB_GL_FUNCTIONS(GB_GL_DECLARE)
#undef GB_GL_DECLARE
  void (*ClearDepth)(float) = nullptr;  // glClearDepthf, or a wrapper of glClearDepth
  // Taken from Load's argument, not detected from the driver, and set before the lookups, so it
  // changes even when Load fails.
  bool es = true;                        // an OpenGL ES context (else desktop GL 2.1)
  // Looks every entry point up; false with `missing` naming the first that is absent.
  bool Load(bool es, std::string& missing);
};

// The table of the current context.
Api& Get();

}  // namespace engine::gl
