// Makers of every sound in data/.
#pragma once

#include <vector>

#include "wav.h"

std::vector<Sound> makeEffects();      // sfx/001.wav ... sfx/099.wav
std::vector<Sound> makeDrumKits();     // inst/d1-1.wav ... inst/d4-8.wav
std::vector<Sound> makeInstruments();  // inst/lead*, inst/accompany*, inst/bass*
