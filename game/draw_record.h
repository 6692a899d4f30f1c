// One record of the draw queue: 15 floats of sprt, written by the drawing
// calls (draw_queue.cpp) and read by the render pass (render_pass.cpp) and
// its replay order (replay_order.cpp), each slot by the name given here.
//
// Slots: 0 kind (an image slot 0..99, or kDrawRect / kDrawOval /
// kDrawLine), 1 x, 2 y, 3 rotation, 4 x scale or width, 5 y scale or
// height, 6 frame, 7 alpha, 10..12 red, green, blue, 13 blend; 8, 9 and 14
// are spare, never written nor read.
#pragma once

// Kinds of draw record besides image slots 0..99.
constexpr int kDrawRect = -3717;
constexpr int kDrawOval = -3716;
constexpr int kDrawLine = -3715;
// The blend slot of a record that asks for additive blending.
constexpr float kAdditiveRecord = 3;

class DrawRecord {
 public:
  // kX, kY: a picture's handle, a rectangle's top left, an ellipse's centre
  // or a line's first end (virtual units). kSizeX, kSizeY: a picture's
  // scale, a rectangle's size, an ellipse's radii or a line's second end.
  // kRotation (degrees) turns pictures only.
  enum Slot {
    kKind = 0,
    kX = 1,
    kY = 2,
    kRotation = 3,
    kSizeX = 4,
    kSizeY = 5,
    kFrame = 6,
    kAlpha = 7,
    kRed = 10,
    kGreen = 11,
    kBlue = 12,
    kBlend = 13,
  };

  explicit DrawRecord(const float* slots) : slots_(slots) {}

  float Kind() const { return slots_[kKind]; }
  float X() const { return slots_[kX]; }
  float Y() const { return slots_[kY]; }
  float Rotation() const { return slots_[kRotation]; }
  float SizeX() const { return slots_[kSizeX]; }
  float SizeY() const { return slots_[kSizeY]; }
  float Frame() const { return slots_[kFrame]; }
  float Alpha() const { return slots_[kAlpha]; }
  float Red() const { return slots_[kRed]; }
  float Green() const { return slots_[kGreen]; }
  float Blue() const { return slots_[kBlue]; }
  bool Additive() const { return slots_[kBlend] == kAdditiveRecord; }

 private:
  const float* slots_;
};
