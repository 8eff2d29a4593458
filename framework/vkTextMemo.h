#pragma once
// What writing a caption left in a cached image, kept for the next rebuild.
// GDI text is a pure function of the pixels beneath it and of the text,
// font, colours, rectangle and context state: when all of these come again,
// the pixels it left are copied back instead of writing the text again.
// Rebuilding a control's image for a state it showed before (hovering back
// and forth, a fade's target) then costs a compare and a copy.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vk {

class TvkTextMemo {
public:
    // A button shows normal, hot, pressed and focused looks.
    static constexpr std::size_t kEntries = 4;
    // Larger text areas (a label's page of text) are written each time: two
    // copies of each look would cost memory out of proportion to a caption.
    static constexpr int kMaxPixels = 128 * 32;

    // key names everything the drawing depended on besides the pixels of
    // rect (clipped to bmp). Known: what it left is copied into bmp, true.
    bool Replay(const std::string& key, TvkBitmap& bmp, TRect rect);
    // Before drawing under key into rect: the pixels it will see.
    void Begin(const std::string& key, const TvkBitmap& bmp, TRect rect);
    // After that drawing, its results flushed into bmp: what it left.
    void End(const TvkBitmap& bmp);
    void Clear();

    int Hits() const { return hits_; }
    std::size_t Size() const { return entries_.size(); }

private:
    struct TEntry {
        std::string Key;
        TRect Area;
        std::vector<std::uint32_t> Before, After;
        std::uint64_t LastUse = 0;
    };
    static TRect Clipped(const TvkBitmap& bmp, TRect rect);
    static void Save(const TvkBitmap& bmp, TRect rect, std::vector<std::uint32_t>& out);

    std::vector<TEntry> entries_;
    TEntry pending_;
    bool recording_ = false;
    std::uint64_t clock_ = 0;
    int hits_ = 0;
};

} // namespace vk
