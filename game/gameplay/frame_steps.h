// The steps one gameplay frame (c_MyApp::p_Game, frame.cpp) hands out to the
// files of the gameplay folder. They work on the application object's fields,
// as the whole game does; the zoom and a cell's draw position are the only
// values that live for a single frame.
#pragma once

class c_MyApp;

namespace gameplay {

// level_setup.cpp: builds the grid from LevDat and puts the hero on his start.
void BuildGrid(c_MyApp& app);

// hero.cpp: the hero's whole turn, from draw position to controls.
void HeroStep(c_MyApp& app, float fz);

// enemies.cpp: one enemy's turn, at its home cell (x, y) drawn at (dx, dy).
void EnemyCell(c_MyApp& app, int x, int y, float dx, float dy, float fz);

// keys_door_hazards.cpp: key, door and hazard cells.
void KeyCell(c_MyApp& app, int x, int y, float dx, float dy);
void DoorCell(c_MyApp& app, int x, int y, float dx, float dy, float fz);
void HazardCell(c_MyApp& app, int x, int y, float dx, float dy, float fz);

// stages.cpp: air, death, lives and the level-end tally.
void StageStep(c_MyApp& app);

// hud.cpp: the bands under the play field; returns the HUD's top edge.
float DrawHud(c_MyApp& app, float fz);
void DrawLives(c_MyApp& app, float hud_top);

// particles.cpp: moves and draws every live particle.
void StepParticles(c_MyApp& app);

// frame.cpp, for the steps above: whether the world moves this frame (playing,
// not paused, game not over), and a sound effect at a slightly varied pitch.
bool Playing(const c_MyApp& app);
void PlaySound(c_MyApp& app, int slot);

}  // namespace gameplay
