/*
 * Forwards each GLApi method unchanged to the OpenGL call of the same name, and keeps the object
 * that GL() hands to callers. g_current starts at g_real and is moved only by SetGLApi, so every
 * renderer call goes virtually to whichever object is installed, a test's recording object or the
 * real forwarding one.
 */
#include "native/gl_api.h"

namespace {

GLApi g_real;
// Set from an address known at compile time, so GL() already works while other static objects are
// being built.
GLApi* g_current = &g_real;

}  // namespace

GLApi& GL() { return *g_current; }

// Only the pointer is kept: an installed object must outlive every GL() call made while it is in
// place, and passing null is how a test hands back the real calls.
void SetGLApi(GLApi* api) { g_current = api ? api : &g_real; }

// The wrappers check nothing and hold no state; an OpenGL error shows only through GetError.
void GLApi::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) { glViewport(x, y, width, height); }
void GLApi::MatrixMode(GLenum mode) { glMatrixMode(mode); }
void GLApi::LoadIdentity() { glLoadIdentity(); }
void GLApi::Ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_z, GLdouble far_z) {
  glOrtho(left, right, bottom, top, near_z, far_z);
}
void GLApi::EnableClientState(GLenum array) { glEnableClientState(array); }
void GLApi::VertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  glVertexPointer(size, type, stride, pointer);
}
void GLApi::TexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  glTexCoordPointer(size, type, stride, pointer);
}
void GLApi::ColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  glColorPointer(size, type, stride, pointer);
}
void GLApi::Enable(GLenum cap) { glEnable(cap); }
void GLApi::Disable(GLenum cap) { glDisable(cap); }
void GLApi::BlendFunc(GLenum source, GLenum destination) { glBlendFunc(source, destination); }
void GLApi::TexEnvi(GLenum target, GLenum name, GLint value) { glTexEnvi(target, name, value); }
void GLApi::DrawArrays(GLenum mode, GLint first, GLsizei count) { glDrawArrays(mode, first, count); }
void GLApi::DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  glDrawElements(mode, count, type, indices);
}
void GLApi::ClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { glClearColor(r, g, b, a); }
void GLApi::Clear(GLbitfield mask) { glClear(mask); }
void GLApi::Scissor(GLint x, GLint y, GLsizei width, GLsizei height) { glScissor(x, y, width, height); }
void GLApi::ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
  glReadPixels(x, y, width, height, format, type, pixels);
}
void GLApi::GenTextures(GLsizei n, GLuint* textures) { glGenTextures(n, textures); }
void GLApi::BindTexture(GLenum target, GLuint texture) { glBindTexture(target, texture); }
void GLApi::TexParameteri(GLenum target, GLenum name, GLint value) { glTexParameteri(target, name, value); }
void GLApi::TexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height,
                       GLint border, GLenum format, GLenum type, const void* pixels) {
  glTexImage2D(target, level, internal_format, width, height, border, format, type, pixels);
}
void GLApi::TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                          GLenum format, GLenum type, const void* pixels) {
  glTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
}
void GLApi::PixelStorei(GLenum name, GLint value) { glPixelStorei(name, value); }
// glGetError also clears the error it returns, so two calls in a row do not both see one failure.
GLenum GLApi::GetError() { return glGetError(); }
void GLApi::DeleteTextures(GLsizei n, const GLuint* textures) { glDeleteTextures(n, textures); }
