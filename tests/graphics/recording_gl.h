// Test doubles for the graphics tests that run without a window.
//
// RecordingGL stands in for OpenGL: it logs every call by name, keeps each
// draw with a copy of the vertices it used, hands out texture names, and
// keeps an error flag the way OpenGL does (a test may queue stale errors, or
// have it refuse texture sizes that are not powers of two).
// HeadlessGame is a desktop game object with a window size and no window;
// its data folder can be pointed at a test's own folder.
#pragma once

#include "tests/graphics/call_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "native/gl_api.h"
#include "native/glfw_game.h"
#include "native/gxtk_graphics.h"

class RecordingGL : public GLApi {
 public:
  using Vertex = gxtkGraphics::Vertex;

  struct Draw {
    GLenum mode;
    GLint first;
    GLsizei count;  // vertices, or indices for an indexed draw
    bool indexed;
    bool textured;
    GLuint texture;
    GLenum blendDestination;       // of the blend function in force
    std::vector<Vertex> vertices;  // the ones this draw reads, in order
    bool blended = true;
    GLint textureMode = GL_MODULATE;
    bool scissored = false;
    GLint scissor[4] = {};  // x, y (from the bottom), width, height
  };
  struct TexImage {
    GLuint texture;
    GLsizei width, height;
  };
  struct TexUpload {
    GLuint texture;
    GLint x, y;
    GLsizei width, height;
    const void* pixels;
    std::vector<unsigned char> bytes;  // a copy of what was uploaded
  };

  RecordingGL() { SetGLApi(this); }
  ~RecordingGL() override { SetGLApi(nullptr); }

  // Forget what happened so far; texture names keep counting.
  void ClearLog() {
    calls.clear();
    draws.clear();
    texImages.clear();
    uploads.clear();
    deleted.clear();
  }
  int CountCalls(const std::string& name) const {
    int n = 0;
    for (const std::string& c : calls) n += c.rfind(name, 0) == 0;
    return n;
  }

  std::vector<std::string> calls;
  std::vector<Draw> draws;
  std::vector<TexImage> texImages;
  std::vector<TexUpload> uploads;
  std::vector<GLuint> deleted;
  std::deque<GLenum> errors;  // what GetError reports, oldest first
  bool refuseNonPow2 = false;
  int maxTextureSize = 0;  // larger textures are refused; 0 for no limit
  // ReadPixels fills pixel (column, row from the bottom) with this value.
  int (*readPixel)(int column, int row) = nullptr;

  void Viewport(GLint x, GLint y, GLsizei w, GLsizei h) override { Log("Viewport", x, y, w, h); }
  void MatrixMode(GLenum mode) override { Log("MatrixMode", double(mode)); }
  void LoadIdentity() override { Log("LoadIdentity"); }
  void Ortho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) override {
    Log("Ortho", l, r, b, t, n, f);
  }
  void EnableClientState(GLenum array) override { Log("EnableClientState", double(array)); }
  void VertexPointer(GLint, GLenum, GLsizei stride, const void* pointer) override {
    vertexBase = static_cast<const unsigned char*>(pointer);
    Log("VertexPointer", double(stride));
  }
  void TexCoordPointer(GLint, GLenum, GLsizei stride, const void*) override { Log("TexCoordPointer", double(stride)); }
  void ColorPointer(GLint, GLenum, GLsizei stride, const void*) override { Log("ColorPointer", double(stride)); }
  void Enable(GLenum cap) override {
    Switch(cap, true);
    Log("Enable", double(cap));
  }
  void Disable(GLenum cap) override {
    Switch(cap, false);
    Log("Disable", double(cap));
  }
  void TexEnvi(GLenum, GLenum, GLint value) override {
    textureMode = value;
    Log("TexEnvi", double(value));
  }
  void BlendFunc(GLenum s, GLenum d) override {
    blendDestination = d;
    Log("BlendFunc", double(s), double(d));
  }
  void DrawArrays(GLenum mode, GLint first, GLsizei count) override {
    Draw d = StateOfDraw(mode, first, count, false);
    for (int i = first; i < first + count; ++i) d.vertices.push_back(VertexAt(i));
    draws.push_back(d);
    Log("DrawArrays", double(mode), double(first), double(count));
  }
  void DrawElements(GLenum mode, GLsizei count, GLenum, const void* indices) override {
    Draw d = StateOfDraw(mode, 0, count, true);
    const auto* index = static_cast<const GLushort*>(indices);
    for (int i = 0; i < count; ++i) d.vertices.push_back(VertexAt(index[i]));
    draws.push_back(d);
    Log("DrawElements", double(mode), double(count));
  }
  void ClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) override { Log("ClearColor", r, g, b, a); }
  void Clear(GLbitfield mask) override { Log("Clear", double(mask)); }
  void Scissor(GLint x, GLint y, GLsizei w, GLsizei h) override {
    scissor[0] = x;
    scissor[1] = y;
    scissor[2] = w;
    scissor[3] = h;
    Log("Scissor", x, y, w, h);
  }
  void ReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum, GLenum, void* pixels) override {
    int* out = static_cast<int*>(pixels);
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) out[row * w + col] = readPixel ? readPixel(x + col, y + row) : 0;
    }
    Log("ReadPixels", x, y, w, h);
  }
  void GenTextures(GLsizei n, GLuint* textures) override {
    for (int i = 0; i < n; ++i) textures[i] = nextTexture++;
    Log("GenTextures");
  }
  void BindTexture(GLenum, GLuint texture) override {
    boundTexture = texture;
    Log("BindTexture", double(texture));
  }
  void TexParameteri(GLenum, GLenum name, GLint value) override { Log("TexParameteri", double(name), double(value)); }
  void TexImage2D(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum, GLenum, const void*) override {
    texImages.push_back({boundTexture, w, h});
    if (refuseNonPow2 && (!IsPow2(w) || !IsPow2(h))) errors.push_back(GL_INVALID_VALUE);
    if (maxTextureSize && (w > maxTextureSize || h > maxTextureSize)) errors.push_back(GL_INVALID_VALUE);
    Log("TexImage2D", double(w), double(h));
  }
  void TexSubImage2D(GLenum, GLint, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum,
                     const void* pixels) override {
    // Rows are packed (the renderer unpacks with alignment 1).
    const int depth = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    const auto* bytes = static_cast<const unsigned char*>(pixels);
    uploads.push_back({boundTexture, x, y, w, h, pixels,
                       bytes ? std::vector<unsigned char>(bytes, bytes + size_t(w) * h * depth)
                             : std::vector<unsigned char>()});
    Log("TexSubImage2D", x, y, w, h);
  }
  void PixelStorei(GLenum name, GLint value) override { Log("PixelStorei", double(name), double(value)); }
  GLenum GetError() override {
    if (errors.empty()) return GL_NO_ERROR;
    GLenum e = errors.front();
    errors.pop_front();
    return e;
  }
  void DeleteTextures(GLsizei n, const GLuint* textures) override {
    for (int i = 0; i < n; ++i) deleted.push_back(textures[i]);
    Log("DeleteTextures");
  }

 private:
  static bool IsPow2(int n) { return n > 0 && (n & (n - 1)) == 0; }
  void Switch(GLenum cap, bool on) {
    if (cap == GL_TEXTURE_2D) texturing = on;
    if (cap == GL_BLEND) blending = on;
    if (cap == GL_SCISSOR_TEST) scissoring = on;
  }
  Draw StateOfDraw(GLenum mode, GLint first, GLsizei count, bool indexed) const {
    Draw d{mode, first, count, indexed, texturing, boundTexture, blendDestination, {}};
    d.blended = blending;
    d.textureMode = textureMode;
    d.scissored = scissoring;
    std::copy_n(scissor, 4, d.scissor);
    return d;
  }
  Vertex VertexAt(int i) const {
    Vertex v;
    std::memcpy(&v, vertexBase + i * sizeof(Vertex), sizeof(Vertex));
    return v;
  }
  // Logs "Name a b c", each argument printed as a number.
  template <typename... Args>
  void Log(const char* name, Args... args) {
    calls.push_back(CallLine(name, args...));
  }

  const unsigned char* vertexBase = nullptr;
  bool texturing = false;
  bool blending = false;
  bool scissoring = false;
  GLint scissor[4] = {};
  GLint textureMode = GL_MODULATE;
  GLuint boundTexture = 0;
  GLenum blendDestination = GL_ZERO;
  GLuint nextTexture = 1;
};

// A desktop game object without a window: a fixed window size, and data
// paths ("marmox://data/x") that lead into dataDir when it is set.
class HeadlessGame : public BBGlfwGame {
 public:
  HeadlessGame(int width, int height) : BBGlfwGame(VideoMode{}) {
    _width = width;
    _height = height;
  }
  void SetSize(int width, int height) {
    _width = width;
    _height = height;
  }
  String PathToFilePath(const String& path) override {
    const String prefix("marmox://data/");
    if (!dataDir.empty() && path.StartsWith(prefix)) {
      return String::FromUtf8(dataDir + "/") + path.Slice(prefix.Length());
    }
    return BBGlfwGame::PathToFilePath(path);
  }
  std::string dataDir;
};
