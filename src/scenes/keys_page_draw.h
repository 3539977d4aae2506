// The keys page's picture: a column for each key set and one for the
// joypads, the chosen row marked, its key asked for while the page waits.
#pragma once

// Columns 0 to 2 are the key sets' (six rows: up, down, left, right, bomb,
// punch), column 3 the joypads' (eight rows: each joypad's bomb, then punch).
constexpr int KeysPadColumn = 3;
constexpr int KeysColumnX[4] = {40, 232, 424, 616}, KeysHeadY = 76, KeysRowsTop = 108, KeysRowH = 28;

void drawKeysPage(int column, int row, bool waiting);
