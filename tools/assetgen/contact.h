// Contact sheets for reviewing the art: every sheet's frames at factor 1,
// enlarged, on a neutral background with their frame numbers, and one page
// of the tinted sheets coloured with the game's inks. They go to a folder in
// the build tree, never into data/.
#pragma once

#include <string>
#include <vector>

#include "sheet.h"

bool writeContactSheets(const std::vector<const Sheet*>& sheets, const std::string& dir);
