// The random module: the game's one pseudo-random generator.
//
// The whole state is the seed, which any part of the game may set. Level
// set-up and the music arranger reseed it and then draw in a fixed order, so
// the same level or tune comes out every time: the arithmetic is part of the
// game and is reproduced bit for bit. Each draw advances the seed once:
// seed = seed * 1664525 + 1013904223 modulo 2^32, and the draw is the top 24
// bits of the new seed over 2^24, a single-precision float in [0, 1). Ranged
// draws round every step to single precision.
#pragma once

extern int bb_random_Seed;

float bb_random_Rnd();
// A draw scaled to [0, range).
float bb_random_Rnd3(float range);
// A draw in [low, high); with high below low it runs downward from low.
float bb_random_Rnd2(float low, float high);
