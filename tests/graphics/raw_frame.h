// The reference of graphics_render_bench: its frame drawn straight with
// OpenGL 1.1, as a program without the renderer would draw it. The window
// is cleared with glClear; every sprite's corners are turned and scaled
// about its handle on the processor and the quads collect in one client
// array, drawn with one glDrawArrays of GL_QUADS whenever the texture
// changes. Same textures, same colours (premultiplied), same blending.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <vector>

struct RawQuad {
  unsigned texture;  // 0: an untextured rectangle
  float x[4], y[4], u[4], v[4];
  std::uint32_t colour;  // bytes R, G, B, A, premultiplied
};

class RawFrame {
 public:
  void Draw(int width, int height, float clear_r, float clear_g, float clear_b, const std::vector<RawQuad>& quads) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clear_r / 255, clear_g / 255, clear_b / 255, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    unsigned bound = 0;
    vertices_.clear();
    for (const RawQuad& quad : quads) {
      if (quad.texture != bound && !vertices_.empty()) DrawRun(bound);
      bound = quad.texture;
      for (int i = 0; i < 4; ++i) vertices_.push_back({quad.x[i], quad.y[i], quad.u[i], quad.v[i], quad.colour});
    }
    if (!vertices_.empty()) DrawRun(bound);
    glDisable(GL_TEXTURE_2D);
  }

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint32_t colour;
  };

  void DrawRun(unsigned texture) {
    if (texture) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, texture);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices_[0].colour);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
  }

  std::vector<Vertex> vertices_;
};

// Premultiplied colour bytes of a colour and an alpha in 0..1.
inline std::uint32_t RawColour(float r, float g, float b, float alpha) {
  auto byte = [](float value) { return static_cast<std::uint32_t>(static_cast<int>(value)) & 255u; };
  return byte(r * alpha) | byte(g * alpha) << 8 | byte(b * alpha) << 16 | byte(alpha * 255) << 24;
}

// A sprite of w x h texels at (sx, sy) in a texture of the given scales,
// its handle (hx, hy from the sprite's corner) at (x, y), turned by
// rotation degrees and scaled by scale.
inline RawQuad RawSprite(unsigned texture, float uscale, float vscale, int sx, int sy, int w, int h, float hx,
                         float hy, float x, float y, float rotation, float scale, std::uint32_t colour) {
  RawQuad quad{texture, {}, {}, {}, {}, colour};
  const float radians = rotation * 0.0174532924f;
  const float c = std::cos(radians) * scale, s = std::sin(radians) * scale;
  const float corner_x[4] = {-hx, w - hx, w - hx, -hx}, corner_y[4] = {-hy, -hy, h - hy, h - hy};
  const float u0 = sx * uscale, u1 = (sx + w) * uscale, v0 = sy * vscale, v1 = (sy + h) * vscale;
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    quad.x[i] = x + c * corner_x[i] + s * corner_y[i];
    quad.y[i] = y - s * corner_x[i] + c * corner_y[i];
    quad.u[i] = us[i];
    quad.v[i] = vs[i];
  }
  return quad;
}

inline RawQuad RawRect(float x, float y, float w, float h, std::uint32_t colour) {
  return {0, {x, x + w, x + w, x}, {y, y, y + h, y + h}, {}, {}, colour};
}
