#pragma once
// Inner loops over one span of bytes or pixels, shared by the bitmap
// operations. Each fast kernel has a plain reference beside it; the tests run
// both on seeded random spans and demand identical bytes.

#include <cstddef>
#include <cstdint>

namespace vk::kernels {

// d = (d * alpha + s * (255 - alpha) + 127) / 256 for every byte, walked from
// the last byte to the first.
void BlendBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t count, std::uint8_t alpha);
void BlendBytesReference(std::uint8_t* d, const std::uint8_t* s, std::size_t count, std::uint8_t alpha);

// Colour bytes of 32-bit pixels: d = s2 + (s1 - s2) * w / 256, rounded down;
// w is weight, or the mask byte at the same position when mask is given. The
// alpha byte of d is left alone.
void MixPixels(std::uint8_t* d, const std::uint8_t* s1, const std::uint8_t* s2, const std::uint8_t* mask,
               std::uint8_t weight, std::size_t pixels);
void MixPixelsReference(std::uint8_t* d, const std::uint8_t* s1, const std::uint8_t* s2,
                        const std::uint8_t* mask, std::uint8_t weight, std::size_t pixels);

void FillRow32(std::uint32_t* d, std::size_t pixels, std::uint32_t value);

} // namespace vk::kernels
