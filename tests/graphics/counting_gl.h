// The real OpenGL, counting the draws it is asked for.
#pragma once

#include "native/gl_api.h"

class CountingGL : public GLApi {
 public:
  void DrawArrays(GLenum mode, GLint first, GLsizei count) override {
    ++draws;
    GLApi::DrawArrays(mode, first, count);
  }
  void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) override {
    ++draws;
    GLApi::DrawElements(mode, count, type, indices);
  }
  long draws = 0;
};
