/*
 * Records and replays the pixels that drawing text left in a 32-bit image. Begin saves the clipped
 * area under a key, the caller draws, and End saves the result and stores the pair, evicting the
 * least recently used entry once kEntries are held. Replay copies an entry's after-pixels back
 * only when the key, the area and every before-pixel match. A Begin that declines the area makes
 * the next End do nothing.
 */
#include "framework/vkTextMemo.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vk {

TRect TvkTextMemo::Clipped(const TvkBitmap& bmp, TRect rect) {
    return Rect(std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, bmp.Width()),
                std::min(rect.Bottom, bmp.Height()));
}

void TvkTextMemo::Save(const TvkBitmap& bmp, TRect rect, std::vector<std::uint32_t>& out) {
    const std::size_t w = std::size_t(rect.Width());
    out.resize(w * std::size_t(rect.Height()));
    std::uint32_t* d = out.data();
    for (int y = rect.Top; y < rect.Bottom; ++y, d += w)
        std::memcpy(d, bmp.Row32(y) + rect.Left, w * sizeof(std::uint32_t));
}

// Entries may share a key and area over different backgrounds, so the first whose saved pixels
// match exactly wins; a miss leaves bmp untouched.
bool TvkTextMemo::Replay(const std::string& key, TvkBitmap& bmp, TRect rect) {
    rect = Clipped(bmp, rect);
    if (rect.IsEmpty() || bmp.PixelFormat() != TPixelFormat::pf32bit)
        return false;
    const std::size_t w = std::size_t(rect.Width()), rowBytes = w * sizeof(std::uint32_t);
    for (TEntry& e : entries_) {
        if (e.Area != rect || e.Key != key)
            continue;
        const std::uint32_t* before = e.Before.data();
        bool same = true;
        for (int y = rect.Top; y < rect.Bottom && same; ++y, before += w)
            same = std::memcmp(bmp.Row32(y) + rect.Left, before, rowBytes) == 0;
        if (!same)
            continue;
        const std::uint32_t* after = e.After.data();
        for (int y = rect.Top; y < rect.Bottom; ++y, after += w)
            std::memcpy(bmp.Row32(y) + rect.Left, after, rowBytes);
        e.LastUse = ++clock_;
        ++hits_;
        return true;
    }
    return false;
}

void TvkTextMemo::Begin(const std::string& key, const TvkBitmap& bmp, TRect rect) {
    rect = Clipped(bmp, rect);
    // For example, 128 by 32 is recorded; 129 by 32 exceeds kMaxPixels and is not.
    recording_ = !rect.IsEmpty() && bmp.PixelFormat() == TPixelFormat::pf32bit &&
                 std::int64_t(rect.Width()) * rect.Height() <= kMaxPixels;
    if (!recording_)
        return;
    pending_.Key = key;
    pending_.Area = rect;
    Save(bmp, rect, pending_.Before);
}

void TvkTextMemo::End(const TvkBitmap& bmp) {
    // std::exchange clears the flag first, so a second End, or one without a recording Begin, does
    // nothing.
    if (!std::exchange(recording_, false))
        return;
    // The bitmap changed size in between: nothing sound to keep.
    if (Clipped(bmp, pending_.Area) != pending_.Area || bmp.PixelFormat() != TPixelFormat::pf32bit)
        return;
    Save(bmp, pending_.Area, pending_.After);
    pending_.LastUse = ++clock_;
    // The same key and rectangle over other pixels is a look of its own (another
    // state's background); the least recently used entry makes room.
    if (entries_.size() < kEntries) {
        entries_.push_back(std::move(pending_));
    } else {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const TEntry& a, const TEntry& b) { return a.LastUse < b.LastUse; });
        *oldest = std::move(pending_);
    }
    // The moved-from key and vectors are left unspecified, so pending_ is reset.
    pending_ = TEntry{};
}

void TvkTextMemo::Clear() {
    entries_.clear();
    recording_ = false;
    pending_ = TEntry{};
}

} // namespace vk
