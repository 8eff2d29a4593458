#include "vcl/vclGdi.h"

#include <atomic>

namespace vk {

namespace {
// Any thread may paint into bitmaps, so the count is atomic.
std::atomic<int> liveGdiObjects{0};
} // namespace

int LiveGdiObjects() { return liveGdiObjects.load(); }

void NoteGdiObject(int delta) { liveGdiObjects.fetch_add(delta); }

} // namespace vk
