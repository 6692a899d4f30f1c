// The parts of game_bench that run the real executable beside a minimal
// program (tests/reference/) and print both figures and their ratio.
#pragma once

// Full screen at 1920 x 1080, the title menu and then a game, against the
// minimal loop: process CPU, medians of rounds alternating between the two
// programs, and the game's resident memory.
void MeasureFullScreen(int rounds);

// Exec to the first frame on the screen, the game against the minimal
// program that clears and presents: medians of starts alternating between
// the two.
void MeasureStartUp(int starts);
