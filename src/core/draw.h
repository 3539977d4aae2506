// Small drawing helpers every layer may use.
#pragma once

// The runs of draws kept as layers (beginLayer): they change seldom.
enum CachedLayer { StageLayer = 0, PanelLayer = 1 };

// Darkens the whole screen by alpha / 255.
void drawFadeVeil(int alpha);
// A number from the 32 x 32 digit cells of `sheet`, its digits `spacing`
// pixels apart, the block centred on x.
void drawNumber(int value, int x, int y, int spacing, int sheet);
