// The data module: completes the asset paths the game writes.
//
// A path with a scheme ("marmox://data/...") or one that starts with "./" or
// "/" is used as it stands; any other path names a file in the data folder.
#pragma once

#include "native/runtime/string.h"

String bb_data_FixDataPath(const String& path);
