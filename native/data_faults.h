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

// Later reports of the same file print nothing.
void bbReportDataFault(const String& file, const std::string& problem);

// What went wrong when OpenFile gave no file: the path mapped to no file
// name (opened_file empty), or the system's reason, errno's value error.
std::string bbOpenFailure(const String& opened_file, int error);
