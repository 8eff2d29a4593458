/*
 * Byte and pixel loops used by the bitmap code. Each has an SSE2 path, compiled when __SSE2__ is
 * defined, and a scalar path that gives the same bytes. BlendBytes and MixPixels send the part
 * that does not fill a whole vector to their reference loops. FillRow32 uses a plain loop for the
 * unaligned head and the tail.
 */
#include "paint/vkPixelKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vk::kernels {

void BlendBytesReference(std::uint8_t* d, const std::uint8_t* s, std::size_t count, std::uint8_t alpha) {
    const unsigned a = alpha;
    const unsigned b = 255u - alpha;
    // The +127 rounds the result. For example, alpha 255, d 200 and s 0 give (51000 + 127) >> 8 =
    // 199, so even alpha 255 does not keep d exactly.
    for (std::size_t i = count; i-- > 0;)
        d[i] = std::uint8_t((d[i] * a + s[i] * b + 127u) >> 8);
}

void BlendBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t count, std::uint8_t alpha) {
#if defined(__SSE2__)
    // The largest sum, 255 * 255 + 127, fits an unsigned 16-bit lane.
    const std::size_t whole = count & ~std::size_t(15);
    // The tail beyond the last multiple of 16 is blended first, then the vector blocks run
    // downwards, so the whole span stays in last-to-first order. With count 37, bytes 32-36 go
    // first, then 16-31, then 0-15.
    BlendBytesReference(d + whole, s + whole, count - whole, alpha);
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_set1_epi16(alpha);
    const __m128i b = _mm_set1_epi16(short(255 - alpha));
    const __m128i half = _mm_set1_epi16(127);
    for (std::size_t i = whole; i > 0;) {
        i -= 16;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Bytes are widened to 16-bit lanes against zero so the products do not wrap. packus
        // narrows them back, and no result exceeds 255.
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), a),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), b));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), a),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), b));
        lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#else
    BlendBytesReference(d, s, count, alpha);
#endif
}

void MixPixelsReference(std::uint8_t* d, const std::uint8_t* s1, const std::uint8_t* s2,
                        const std::uint8_t* mask, std::uint8_t weight, std::size_t pixels) {
    // Only bytes 0 to 2 of each 4-byte pixel are written. The mask is indexed like the pixels, so
    // it also has four bytes per pixel.
    for (std::size_t p = 0; p < pixels; ++p)
        for (int c = 0; c < 3; ++c) {
            const std::size_t i = p * 4 + c;
            const int w = mask ? mask[i] : weight;
            const int diff = int(s1[i]) - int(s2[i]);
            // With a negative diff the shift rounds towards minus infinity. For example, s1 0, s2
            // 10 and w 128 give -1280 >> 8 = -5, so d = 5.
            d[i] = std::uint8_t(s2[i] + ((diff * w) >> 8)); // >> floors: "rounded down"
        }
}

void MixPixels(std::uint8_t* d, const std::uint8_t* s1, const std::uint8_t* s2, const std::uint8_t* mask,
               std::uint8_t weight, std::size_t pixels) {
#if defined(__SSE2__)
    // s2 + floor((s1 - s2) * w / 256) == floor((s2 * (256 - w) + s1 * w) / 256), and
    // the right side never leaves an unsigned 16-bit lane.
    const std::size_t whole = pixels & ~std::size_t(3);
    const __m128i zero = _mm_setzero_si128();
    // The weight of s2 is 256 - w, so weight 0 keeps s2 exactly and weight 255 still leaves 1/256
    // of s2.
    const __m128i full = _mm_set1_epi16(256);
    const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
    const __m128i fixedW = _mm_set1_epi16(weight);
    // Each step handles four pixels, 16 bytes. With a mask, the weights come from the matching 16
    // mask bytes, including the alpha positions, whose results are discarded below.
    for (std::size_t p = 0; p < whole; p += 4) {
        const std::size_t i = p * 4;
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + i));
        const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s2 + i));
        __m128i wlo = fixedW, whi = fixedW;
        if (mask) {
            const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
            wlo = _mm_unpacklo_epi8(m, zero);
            whi = _mm_unpackhi_epi8(m, zero);
        }
        const __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v2, zero), _mm_sub_epi16(full, wlo)),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(v1, zero), wlo)),
            8);
        const __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v2, zero), _mm_sub_epi16(full, whi)),
                          _mm_mullo_epi16(_mm_unpackhi_epi8(v1, zero), whi)),
            8);
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Each pixel's alpha byte is taken back from the old destination and its colour bytes from
        // the mix.
        const __m128i out = _mm_or_si128(_mm_and_si128(old, alphaBytes), _mm_andnot_si128(alphaBytes, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    // The remaining pixels - whole pixels, at most three, go through the reference loop.
    MixPixelsReference(d + whole * 4, s1 + whole * 4, s2 + whole * 4, mask ? mask + whole * 4 : nullptr, weight,
                       pixels - whole);
#else
    MixPixelsReference(d, s1, s2, mask, weight, pixels);
#endif
}

void FillRow32(std::uint32_t* d, std::size_t pixels, std::uint32_t value) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Up to a 16-byte boundary one by one, then aligned stores of 64 bytes.
    while (i < pixels && (reinterpret_cast<std::uintptr_t>(d + i) & 15) != 0)
        d[i++] = value;
    // _mm_store_si128 needs a 16-byte aligned address, which the scalar loop above reaches first.
    // Each pass then writes 16 pixels.
    const __m128i v = _mm_set1_epi32(int(value));
    for (; i + 16 <= pixels; i += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(d + i);
        _mm_store_si128(p, v);
        _mm_store_si128(p + 1, v);
        _mm_store_si128(p + 2, v);
        _mm_store_si128(p + 3, v);
    }
#endif
    // Handles the pixels left after the vector stores, or all of them without SSE2.
    for (; i < pixels; ++i)
        d[i] = value;
}

} // namespace vk::kernels
