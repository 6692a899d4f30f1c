/*
 * Defines the storage for every global declared in globals.h; each one starts here as zero or an
 * empty array.
 */
#include "game/globals.h"

float bb_QLV_overscan = 0;
int bb_QLV_HasMusic = 0;
int bb_QLV_DebugMode = 0;
float bb_QLV_rawscrw = 0;
float bb_QLV_rawscrh = 0;
float bb_QLV_jscrw = 0;
float bb_QLV_jscrh = 0;
int bb_QLV_iCadeControls = 0;
int bb_QLV_Plov_Fullscreen = 0;
Array<String> bb_QLV_CreditText;
int bb_QLV_MaxLevs = 0;
int bb_QLV_OnScreenControls = 0;
int bb_QLV_AccelerometerControls = 0;
