// The renderer's only door to OpenGL: each method is one OpenGL 1.1 call.
//
// The renderer and the surfaces call OpenGL only through GL(), so a test can
// install a recording stand-in (SetGLApi) and check exactly which draws a
// frame produces without a window. The default object calls the real
// functions of the current context.
#pragma once

#include <GL/gl.h>

class GLApi {
 public:
  virtual ~GLApi() = default;

  virtual void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
  virtual void MatrixMode(GLenum mode);
  virtual void LoadIdentity();
  virtual void Ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_z, GLdouble far_z);
  virtual void EnableClientState(GLenum array);
  virtual void VertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  virtual void TexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  virtual void ColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  virtual void Enable(GLenum cap);
  virtual void Disable(GLenum cap);
  virtual void BlendFunc(GLenum source, GLenum destination);
  virtual void TexEnvi(GLenum target, GLenum name, GLint value);
  virtual void DrawArrays(GLenum mode, GLint first, GLsizei count);
  virtual void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
  virtual void ClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
  virtual void Clear(GLbitfield mask);
  virtual void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
  virtual void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);
  virtual void GenTextures(GLsizei n, GLuint* textures);
  virtual void BindTexture(GLenum target, GLuint texture);
  virtual void TexParameteri(GLenum target, GLenum name, GLint value);
  virtual void TexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height,
                          GLint border, GLenum format, GLenum type, const void* pixels);
  virtual void TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                             GLenum format, GLenum type, const void* pixels);
  virtual void PixelStorei(GLenum name, GLint value);
  virtual GLenum GetError();
  virtual void DeleteTextures(GLsizei n, const GLuint* textures);
};

// The OpenGL in use: the real one unless a test installed another.
GLApi& GL();
// Installs api (not owned); null restores the real OpenGL.
void SetGLApi(GLApi* api);
