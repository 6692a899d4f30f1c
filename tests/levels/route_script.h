// A route: the controls held in each frame of a level, from its first
// played frame to the frame the hero touches the open door. Stored as text,
// runs of frames with the same controls: "R12" is right held for 12 frames,
// "JR1" jump and right for one, "-4" nothing for four, separated by blanks.
#pragma once

#include <string>
#include <vector>

#include "tests/support/gameplay_driver.h"

using Route = std::vector<unsigned>;  // one GameplayControl mask per frame

std::string EncodeRoute(const Route& route);
// False when the text is not a route (an unknown letter, a missing count).
bool DecodeRoute(const std::string& text, Route& route);
