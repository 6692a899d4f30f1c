// Pixel grabs: read a 64 x 64 picture back from the window as 5-bit colour
// channels. Nothing in the desktop game asks for one (DataGrab stays 0 and
// the word list has no caller); the render pass keeps the hook.
#include "game/myapp.h"
#include "modules/tarn/graphics.h"

namespace {

constexpr int kGrabSize = 64;
constexpr int kWordListSlot = 85;
constexpr int kWordListFrames = 170;

// The window's top-left 64 x 64 pixels as 0xAARRGGBB.
Array<int> GrabCorner() {
  Array<int> pixels(kGrabSize * kGrabSize);
  bb_graphics_ReadPixels(pixels, 0, 0, kGrabSize, kGrabSize, 0, 0);
  return pixels;
}

int Red5(int pixel) { return ((pixel >> 16) & 255) >> 3; }
int Green5(int pixel) { return ((pixel >> 8) & 255) >> 3; }
int Blue5(int pixel) { return (pixel & 255) >> 3; }

}  // namespace

int c_MyApp::p_GrabImageData(int fimg, int fframe) {
  bbDebugLog(String("Loading Image Data ") + String::FromInt(fimg) + String(":") + String::FromInt(fframe));
  bb_graphics_Cls(0, 0, 0);
  bb_graphics_SetColor(1, 0, 0);
  bb_graphics_DrawRect(0, 0, kGrabSize, kGrabSize);
  bb_graphics_SetColor(255, 255, 255);
  if (img[fimg]) bb_graphics_DrawImage(img[fimg], 0, 0, fframe - 1);
  const Array<int> pixels = GrabCorner();
  for (int i = 0; i < pixels.Length(); ++i) {
    DataBuffer[i * 4] = Red5(pixels[i]);
    DataBuffer[i * 4 + 1] = Green5(pixels[i]);
    DataBuffer[i * 4 + 2] = Blue5(pixels[i]);
  }
  bb_graphics_Cls(1, 0, 0);
  return 0;
}

int c_MyApp::p_Loader_WordList() {
  bbDebugLog(String("Loading WordList ") + String::FromInt(wlb));
  if (wlb > 0 && wlb < kWordListFrames && img[kWordListSlot]) {
    bb_graphics_DrawImage(img[kWordListSlot], 0, 0, wlb - 1);
  }
  wlb += 1;
  const Array<int> pixels = GrabCorner();
  // Two neighbouring pixels per word; the bank is small, and words that do
  // not fit are dropped rather than written past its end.
  for (int i = 0; i + 1 < pixels.Length() && wlbyte < WordBank.Length(); i += 2) {
    const int first = pixels[i], second = pixels[i + 1];
    WordBank[wlbyte++] = Blue5(first) | Green5(first) << 5 | Red5(first) << 10 | Blue5(second) << 15 |
                         Green5(second) << 20 | Red5(second) << 25;
  }
  return 0;
}
