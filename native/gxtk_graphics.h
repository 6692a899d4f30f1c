// The renderer device: prepares OpenGL for each frame and draws what the
// graphics module asks of it.
//
// This first version only frames the render: each frame starts from a cleared
// black window covering the whole viewport. Drawing arrives with the batched
// renderer.
#pragma once

class gxtkGraphics {
 public:
  gxtkGraphics();
  virtual ~gxtkGraphics() = default;

  // Returns 1: the desktop always renders with the graphics module's state.
  virtual int BeginRender();
  virtual void EndRender();
  virtual void DiscardGraphics() {}
  virtual int Width();
  virtual int Height();
};
