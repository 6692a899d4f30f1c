// Writes a Canvas as an 8-bit PNG file: grey and alpha when every visible
// pixel is grey, RGBA otherwise.
//
// The game keeps a picture in the channels its file has, so a grey picture
// stored as grey and alpha takes half the memory of RGBA and draws the same
// bytes: a texel's grey stands for red, green and blue alike, and a fully
// transparent pixel is black whatever its colour once premultiplied.
#pragma once

#include <string>

#include "canvas.h"

// Creates missing parent folders; returns false when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);
