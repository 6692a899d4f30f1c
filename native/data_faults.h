// Data files the game cannot use, told to the player.
//
// A picture, sound or font that is missing, damaged or unfit for what it is
// loaded as leaves an empty slot, and the game goes on without it; so that a
// damaged install is not just a blank screen or silence, each such file is
// named on standard error, once for the whole run:
//   wendlefoss: data file <file name>: <what is wrong with it>
#pragma once

#include <string>

#include "native/runtime/string.h"

// path as the game opens it ("marmox://data/..." or a file name); the line
// names the file it maps to. Later reports of the same file print nothing.
void bbReportDataFault(const String& path, const std::string& problem);

// What to report when OpenFile(path) has just failed: the path maps to no
// file, or the system's reason (read from errno, so call it straight away).
std::string bbOpenFailure(const String& path);
