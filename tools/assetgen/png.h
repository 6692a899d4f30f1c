// Writes a Canvas as an 8-bit RGBA PNG file.
#pragma once

#include <string>

#include "canvas.h"

// Creates missing parent folders; returns false when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);
