// The audio device: channels that play loaded samples.
//
// This first version has no channels yet; it takes part in suspend and
// resume so the application layer can rely on the order of those calls.
#pragma once

class gxtkAudio {
 public:
  gxtkAudio() = default;
  virtual ~gxtkAudio() = default;

  // Pauses every playing channel / restarts the ones Suspend paused.
  virtual int Suspend() { return 0; }
  virtual int Resume() { return 0; }
};
