// The game's built-in tunes: the pattern texts the tracker decodes.
#pragma once

// The 512-character text (64 rows of 8 cells) of pattern `pattern`, track
// `track` of tune `tune`, or nullptr where the tune has no text there (the
// tracker then decodes silence). Tunes 1, 2 and 3 have their own music;
// every other tune number gives the default tune.
const char* QxTuneText(int tune, int pattern, int track);
