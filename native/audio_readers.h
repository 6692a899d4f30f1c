// Sound files decoded whole into interleaved PCM for the audio device.
//
// Both readers take a file open for reading at its start and leave it open
// for the caller to close. On success they return the samples in one block
// from malloc (the caller frees it with free) and fill the four results:
// length in sample frames, channels, bytes per sample and rate in hertz.
// Anything they cannot read gives null and leaves the results untouched.
//
// Guarantees of a result, whatever the file holds: channels >= 1, bytes per
// sample >= 1, rate >= 1, and the block is at least length x channels x bytes
// per sample long, a total that never exceeds INT_MAX bytes.
#pragma once

#include <cstdio>

// RIFF WAVE with integer PCM samples; chunks may come in any order after
// "fmt ".
unsigned char* ReadWavData(std::FILE* file, int* length, int* channels, int* format, int* hertz);

// Ogg Vorbis, decoded to 16-bit samples.
unsigned char* ReadOggData(std::FILE* file, int* length, int* channels, int* format, int* hertz);
