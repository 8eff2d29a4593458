#pragma once
// A PNG file's structure checked before any decoder sees it: signature,
// chunk lengths and checksums, the header's colour scheme, the palette, the
// critical chunks known, and the compressed image data inflated once to see
// that it is whole and nothing follows it. Reports the first problem found.

#include <cstdint>
#include <span>
#include <string>

namespace vk {

enum class TPngProblem {
    None,
    InvalidFormat,          // no PNG, cut short, a bad header or chunk order
    CrcError,               // a chunk's checksum does not match
    UnknownCriticalChunk,   // a chunk the decoder must understand but does not know
    InvalidPalette,         // palette missing, empty, not whole entries or too long
    InvalidColorType,       // a colour type PNG does not have
    InvalidBitDepth,        // a bit depth other than 1, 2, 4, 8, 16
    BitDepthNotForColorType,// a depth the colour type does not allow
    MethodNotSupported,     // compression, filter or interlace method unknown
    CompressionError,       // the compressed stream is broken
    DataTooShort,           // the stream ends before the picture does
    ExtraCompressedData,    // more data than the picture needs
};

struct TPngCheck {
    TPngProblem Problem = TPngProblem::None;
    std::string Detail; // for MethodNotSupported: which method
    int Width = 0, Height = 0;
    bool HasAlpha = false; // alpha channel or a transparency chunk
    explicit operator bool() const { return Problem == TPngProblem::None; }
};

TPngCheck CheckPngFile(std::span<const std::uint8_t> data);

} // namespace vk
