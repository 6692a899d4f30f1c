// The game's globals: the virtual screen's size and visible area, the
// control-mode switches, the full-screen flag and the credit lines.
//
// bbInit (startup.cpp) gives every one its start value. The switches
// HasMusic, DebugMode, MaxLevs, OnScreenControls and AccelerometerControls
// are written nowhere else, so they are constants for the whole run.
#pragma once

#include "native/runtime/array.h"
#include "native/runtime/string.h"

// Border around the virtual screen, in window pixels (0 on the desktop).
extern float bb_QLV_overscan;
extern int bb_QLV_HasMusic;
extern int bb_QLV_DebugMode;
// The virtual screen: 640 x 480 units.
extern float bb_QLV_rawscrw;
extern float bb_QLV_rawscrh;
// The part of the virtual screen the window shows, set by every render.
extern float bb_QLV_jscrw;
extern float bb_QLV_jscrh;
extern int bb_QLV_iCadeControls;
extern int bb_QLV_Plov_Fullscreen;
extern Array<String> bb_QLV_CreditText;
// Story maps chosen from in the endless game.
extern int bb_QLV_MaxLevs;
extern int bb_QLV_OnScreenControls;
extern int bb_QLV_AccelerometerControls;
