// The warning over the whole arena: the floor panel laid on every cell,
// fading in and out while the event waits to strike.
#include <cmath>

#include "arena/geometry.h"
#include "arena/stage.h"
#include "core/assets.h"
#include "stage_events/stage_events.h"
#include "platform/platform.h"

namespace {

constexpr int PanelX = 192, PanelY = 224;  // the warning cell of the stagepanel sheet

// Rises and falls over 60 frames, then stays negative (so clamped away) for
// the next 60. Kept in single precision so the same frames show the same alpha.
int warningAlpha(int timer) {
  const float angle = static_cast<float>(timer) * 0.052333336f;
  const float wave = static_cast<float>(std::sin(static_cast<double>(angle)));
  return static_cast<int>(128.0f * wave);
}

void drawWarning(const StageEvent& e) {
  setBlendMode(BlendAlpha, warningAlpha(e.timer));
  for (int y = 0; y <= LastRowY; y += CellSize) {
    for (int x = 0; x <= LastColumnX; x += CellSize) {
      drawRect(x, y, PanelX, PanelY, CellSize, CellSize, images.stagepanel, true);
    }
  }
  setBlendMode(BlendNone, 0);
}

}  // namespace

void drawStageEvents(const Match& m) {
  forEachUsed(m.events.pool, [](int, const StageEvent& e) {
    if (e.kind >= 0 && e.kind < StageEventKinds && e.eventPhase == EventPhase::Warning) drawWarning(e);
  });
}
