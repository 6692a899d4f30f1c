// Empty until the gameplay arrives: no level is set up and a game frame does nothing.
#include "game/myapp.h"

String c_MyApp::p_GetLevDat(int) { return String(); }
String c_MyApp::p_Quabrunch(const String&) { return String(); }
int c_MyApp::p_isFloor(int, int) { return 0; }
int c_MyApp::p_isSolid(int, int) { return 0; }
int c_MyApp::p_Rand(float, float) { return 0; }
int c_MyApp::p_GetLevel(int) { return 0; }
int c_MyApp::p_Game() { return 0; }
int c_MyApp::p_Poof(float, float, int, int) { return 0; }
