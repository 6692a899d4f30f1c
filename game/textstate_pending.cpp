// Empty until the bitmap text and the saved state arrive: no text is drawn, and nothing is saved or loaded.
#include "game/myapp.h"

int c_MyApp::p_Text(float, float, const String&, float, float, int) { return 0; }
String c_MyApp::p_rstr(int, int, const String&) { return String(); }
int c_MyApp::p_Save() { return 0; }
int c_MyApp::p_Load() { return 0; }
