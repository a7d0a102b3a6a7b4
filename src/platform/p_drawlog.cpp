// Draw recording for tests.
#include "platform/p_internal.h"

// Keeps a list of draws for tests: while recording is on, RecordDraw stores its arguments along
// with the current colour, alpha, blend, rotation and scale. Switching recording off keeps the
// list until it is cleared.
static bool g_recording = false;
static std::vector<DrawRecord> g_records;

void SetDrawRecording(bool on) { g_recording = on; }
const std::vector<DrawRecord> &DrawRecords() { return g_records; }
void ClearDrawRecords() { g_records.clear(); }

void RecordDraw(Image img, float x, float y, int frame) {
    if (!g_recording) return;
    g_records.push_back({img, x, y, frame, GetColorRed(), GetColorGreen(), GetColorBlue(), GetAlpha(), GetBlend(),
                         GetDrawRotation(), GetDrawScaleX(), GetDrawScaleY()});
}
