// The math module: absolute values as the game uses them.
#pragma once

// x, or -x wrapped in 32 bits: the most negative int comes back unchanged.
int bb_math_Abs(int x);
// x when it is not below 0 (so -0.0 and NaN come back as they are), else -x.
float bb_math_Abs2(float x);
