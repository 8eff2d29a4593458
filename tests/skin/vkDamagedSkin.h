#pragma once
// A skin folder with item values of damaged skins that loading accepted and
// painting then tripped over, over a 64 x 64 master picture: a frame count
// that narrows to -1 on a rectangle at int's limits, a glyph left of its
// picture, an upside-down border with negative margins, rectangles wider and
// higher than int.

#include "paint/vkPicture.h"
#include "skin/vkFiles.h"

#include <cstring>
#include <filesystem>

namespace vk::test {

inline constexpr const char* kDamagedOptions =
    "[GLOBALINFO]\r\n"
    "VERSION=7.31\r\n"
    "MASTERBITMAP=MASTER.BMP\r\n"
    "EXBORDER=# (2147483647,0,-1,10) (65535,0,1,1)\r\n"
    "[BUTTON]\r\n"
    "STATES=3\r\n"
    "IMGTOPRIGHT=# (2147483647,0,-1,10) (65535,0,1,1)\r\n"
    "IMGTOPLEFT=@-010@0000@0010@0010@1@1\r\n"
    "BORDERSMASK=^0000^0000^0060^-040^-099^-099^-099^-099^3^1^4^1\r\n"
    "[WIDE]\r\n"
    "IMAGEPERCENT=100\r\n"
    "IMGBTMRIGHT=# (-2147483648,0,2147483647,10) (2,1,0,1)\r\n"
    "IMGBTMLEFT=# (-2147483648,-2147483648,2147483647,2147483647) (1,0,3,1)\r\n"
    "BORDERSMASK=# (-2147483648,0,2147483647,10) (1,1,2,5)\r\n"
    "PATTERN=~0060^0060^0090^0090^00^1\r\n";

// Writes Options.dat and MASTER.BMP into folder.
inline void WriteDamagedSkin(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder / "Options.dat", kDamagedOptions, std::strlen(kDamagedOptions));
    TvkBitmap master(64, 64, TPixelFormat::pf24bit);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* px = master.ScanLine(y) + 3 * x;
            px[0] = std::uint8_t(4 * x), px[1] = std::uint8_t(4 * y), px[2] = 128;
        }
    const std::vector<std::uint8_t> bmp = WriteBmp(master);
    WriteFileBytes(folder / "MASTER.BMP", bmp.data(), bmp.size());
}

} // namespace vk::test
