#include "paint/vkRecolour.h"

#include "paint/vkTypes.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vk::kernels {

TRecolourMemo::TRecolourMemo(TColourMap map, int amount, std::size_t pixels)
    : map_(map), amount_(amount) {
    const unsigned bits = std::clamp(unsigned(std::bit_width(pixels)), 8u, 14u);
    shift_ = 32 - bits;
    const std::size_t size = std::size_t(1) << bits;
    slots_.reset(new TSlot[size]);
    std::fill_n(slots_.get(), size, TSlot{0xFFFFFFFFu, 0});
}

void TRecolourMemo::Review() {
    if (misses_ > kSample - kSample / 8) unmemoised_ = kStretch;
    lookups_ = misses_ = 0;
}

namespace {

constexpr std::uint32_t kKeyPixel = static_cast<std::uint32_t>(clKeyColor);

bool LeftAlone(std::uint32_t pixel) {
    // Grey: blue == green and green == red.
    return pixel == kKeyPixel || ((pixel ^ (pixel >> 8)) & 0xFFFFu) == 0;
}

// Index of the first pixel at or after i that is neither the key nor grey.
// Skin pictures are mostly key and grey (transparent areas, frames, glyphs),
// so these are passed over four at a time without a look at their runs.
std::size_t NextToRecolour(const std::uint32_t* pixels, std::size_t i, std::size_t count) {
    if (i < count && !LeftAlone(pixels[i])) return i;
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi32(int(kKeyPixel));
    const __m128i greyBytes = _mm_set1_epi32(0xFFFF);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i spread = _mm_and_si128(_mm_xor_si128(v, _mm_srli_epi32(v, 8)), greyBytes);
        const __m128i alone = _mm_or_si128(_mm_cmpeq_epi32(spread, zero), _mm_cmpeq_epi32(v, key));
        const unsigned mask = unsigned(_mm_movemask_ps(_mm_castsi128_ps(alone)));
        if (mask != 0xF) return i + std::size_t(std::countr_one(mask));
    }
#endif
    while (i < count && LeftAlone(pixels[i])) ++i;
    return i;
}

// Replaces the run of pixels equal to from that starts at i by to; returns
// the index after the run.
std::size_t ReplaceRun(std::uint32_t* pixels, std::size_t i, std::size_t count, std::uint32_t from,
                       std::uint32_t to) {
    pixels[i++] = to;
    if (i == count || pixels[i] != from) return i;
#if defined(__SSE2__)
    const __m128i f = _mm_set1_epi32(int(from));
    const __m128i t = _mm_set1_epi32(int(to));
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(pixels + i);
        const unsigned mask = unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(at), f))));
        if (mask != 0xF) {
            const std::size_t end = i + std::size_t(std::countr_one(mask));
            for (; i < end; ++i) pixels[i] = to;
            return end;
        }
        _mm_storeu_si128(at, t);
    }
#endif
    for (; i < count && pixels[i] == from; ++i) pixels[i] = to;
    return i;
}

} // namespace

void RecolourPixels(std::uint32_t* pixels, std::size_t count, TRecolourMemo& memo) {
    for (std::size_t i = NextToRecolour(pixels, 0, count); i < count; i = NextToRecolour(pixels, i, count)) {
        const std::uint32_t pixel = pixels[i];
        i = ReplaceRun(pixels, i, count, pixel, memo.Recolour(pixel));
    }
}

} // namespace vk::kernels
