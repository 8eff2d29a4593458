#pragma once
// The fast path of the two recolouring effects (RotateHueOfBitmap,
// ShiftSaturationOfBitmap): a memo of colour -> result that lives for one
// call, and the span kernel that passes over key and grey pixels and looks up
// a run of equal pixels once. The results equal the plain reference loops
// byte for byte; the tests hold both side by side.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vk::kernels {

// A colour function on pixel-order colours without alpha (blue in byte 0,
// green in byte 1, red in byte 2): RotateHueOfBgr or ShiftSaturationOfBgr.
// Grey colours come out unchanged.
using TColourMap = std::uint32_t (*)(int amount, std::uint32_t bgr);

// Remembers the recoloured colour of each colour met during one call. Skin
// pictures hold a few hundred distinct colours, so nearly every pixel is a
// hit; a miss overwrites its slot (direct mapped, keyed by the 24-bit colour).
class TRecolourMemo {
public:
    // pixels sizes the table: a small picture does not pay for a large one.
    TRecolourMemo(TColourMap map, int amount, std::size_t pixels);

    // The whole pixel recoloured, its alpha byte kept.
    std::uint32_t Recolour(std::uint32_t pixel) {
        const std::uint32_t bgr = pixel & 0x00FFFFFFu;
        if (unmemoised_ != 0) {
            --unmemoised_;
            return (pixel & 0xFF000000u) | map_(amount_, bgr);
        }
        TSlot& slot = slots_[(bgr * 0x9E3779B1u) >> shift_];
        if (slot.Colour != bgr) {
            slot.Colour = bgr;
            slot.Result = map_(amount_, bgr);
            ++misses_;
        }
        if (++lookups_ == kSample) Review();
        return (pixel & 0xFF000000u) | slot.Result;
    }

private:
    struct TSlot {
        std::uint32_t Colour; // 0xFFFFFFFF: empty (no 24-bit colour has a top byte)
        std::uint32_t Result;
    };
    // Photographs hold a colour per pixel: when nearly every lookup of a
    // sample misses, the next stretch of pixels is computed without the memo,
    // then the memo is tried again.
    static constexpr unsigned kSample = 1024;
    static constexpr unsigned kStretch = 16 * 1024;
    void Review();

    TColourMap map_;
    int amount_;
    unsigned shift_;
    std::unique_ptr<TSlot[]> slots_;
    unsigned lookups_ = 0;
    unsigned misses_ = 0;
    unsigned unmemoised_ = 0;
};

// Recolours a span of 32-bit pixels through the memo. The key pixel
// 0x00FF00FF (whole value, alpha 0) and grey pixels are left alone; a run of
// equal pixels is looked up once.
void RecolourPixels(std::uint32_t* pixels, std::size_t count, TRecolourMemo& memo);

} // namespace vk::kernels
