// Data files the game cannot use, told to the player.
//
// A picture, sound or font that is missing, damaged or unfit for what it is
// loaded as leaves an empty slot, and the game goes on without it; so that a
// damaged install is not just a blank screen or silence, each such file is
// named on standard error, once for the whole run:
//   wendlefoss: data file <file name>: <what is wrong with it>
#pragma once

#include <cstdio>
#include <string>

#include "native/runtime/string.h"

class BBGame;

// Later reports of the same file print nothing.
void bbReportDataFault(const String& file, const std::string& problem);

// Opens a data file for reading through game.OpenFile. *name is set to the
// file the path maps to (the path itself when it maps to none), the name
// every report about the file uses. A file that cannot be opened is reported
// here, with why, and gives null.
std::FILE* bbOpenDataFile(BBGame& game, const String& path, String* name);
