#include "loop/frame_pacer.h"

#include "platform/platform.h"

namespace {

double elapsedMs(const FramePacer& pacer, int64_t nowMs) {
  return nowMs > pacer.startMs ? (double)(nowMs - pacer.startMs) : 0.0;
}

}  // namespace

void startPacing(FramePacer& pacer, int64_t nowMs) {
  pacer.startMs = nowMs;
  pacer.done = 0;
}

int stepsDue(FramePacer& pacer, int64_t nowMs) {
  const int64_t dueNow = (int64_t)(elapsedMs(pacer, nowMs) / FrameMs);
  const int64_t late = dueNow - pacer.done;
  if (late > StallSteps) {
    startPacing(pacer, nowMs);
    return 1;
  }
  if (late <= LateStepsTolerated) return 1;
  return 1 + (int)(late < MaxUnshownSteps ? late : MaxUnshownSteps);
}

void waitForNextStep(const FramePacer& pacer) {
  const double due = (double)pacer.done * FrameMs;
  for (;;) {
    const double remaining = due - elapsedMs(pacer, clockMs());
    if (remaining <= 0.0) return;
    // Sleep through most of the wait instead of spinning a core; the last
    // two milliseconds are waited out in short naps so the step starts on time.
    if (remaining > 2.0) {
      sleepMicroseconds((int)((remaining - 1.5) * 1000.0));
    } else {
      sleepMicroseconds(200);
    }
  }
}
