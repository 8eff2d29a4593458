/*
 * Loads a frame picture from the program's RCDATA resources as a PNG, prepares it and measures its
 * margins, then composes a lens bitmap inside it. Assign accepts only 32-bit pictures of at least
 * 3x3, zeroes every fully clear pixel and lets Measure find the inner hole; a picture without one
 * is dropped. Compose stretches the frame to the window size, places the lens at the scaled
 * top-left margin and blends the frame over it within each row's outline, which gives opaque
 * pixels.
 */
#include "controls/magnifier/vkMagnFrame.h"

#include "paint/sZudevGraph.h"
#include "paint/vkPicture.h"
#include "paint/vkResample.h"
#include "vcl/vclText.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <span>

namespace vk {

namespace {

// Frames are small pictures; anything larger is no frame of ours.
constexpr std::int64_t kMaxFramePixels = 1024 * 1024;

// The first and one-past-last column of a row whose pixel is not clear.
std::pair<int, int> Outline(const std::uint32_t* row, int w) {
    // Scans in from both ends past pixels with zero alpha. An all-clear row gives first == last ==
    // w.
    int first = 0, last = w;
    while (first < w && (row[first] >> 24) == 0)
        ++first;
    while (last > first && (row[last - 1] >> 24) == 0)
        --last;
    return {first, last};
}

} // namespace

void TvkMagnFrame::Load(const std::string& resource) {
    picture_ = TvkBitmap{};
    const std::wstring name = Widen(resource);
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // A missing resource leaves the frame empty, which Compose treats as no frame.
    if (!bytes)
        return;
    // Decoding is limited to kMaxFramePixels, and a decode that throws also leaves the frame
    // empty.
    try {
        Assign(DecodePng({static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)},
                         TDecodeDepth::Natural, nullptr, kMaxFramePixels));
    } catch (const std::exception&) {
        picture_ = TvkBitmap{};
    }
}

void TvkMagnFrame::Assign(TvkBitmap picture) {
    picture_ = TvkBitmap{};
    margins_ = TRect{};
    // Any other picture, such as a 24-bit one, leaves the frame empty with zero margins.
    if (picture.Empty() || picture.PixelFormat() != TPixelFormat::pf32bit || picture.Width() < 3 || picture.Height() < 3)
        return;
    picture_ = std::move(picture);
    // Clear pixels are all zeros, so that they add nothing when composed.
    for (int y = 0; y < picture_.Height(); ++y) {
        std::uint32_t* row = picture_.Row32(y);
        for (int x = 0; x < picture_.Width(); ++x)
            if ((row[x] >> 24) == 0)
                row[x] = 0;
    }
    Measure();
}

void TvkMagnFrame::Measure() {
    // Along the middle row and column: the frame ends where the first clear
    // pixel inside the outline lies.
    const int w = picture_.Width(), h = picture_.Height();
    const std::uint32_t* mid = picture_.Row32(h / 2);
    const auto [first, last] = Outline(mid, w);
    // Starting at each end of the outline, steps inward over opaque pixels to the first clear one:
    // a 100-wide row opaque at 0..9 and 90..99 gives left 10 and right 90.
    int left = first, right = last;
    while (left < last && (mid[left] >> 24) != 0)
        ++left;
    while (right > left && (mid[right - 1] >> 24) != 0)
        --right;
    int top = 0, bottom = h;
    // The middle column is scanned the same way from the top and the bottom, after first skipping
    // the clear pixels outside the outline.
    while (top < h && (picture_.Row32(top)[w / 2] >> 24) == 0)
        ++top;
    while (top < h && (picture_.Row32(top)[w / 2] >> 24) != 0)
        ++top;
    while (bottom > 0 && (picture_.Row32(bottom - 1)[w / 2] >> 24) == 0)
        --bottom;
    while (bottom > top && (picture_.Row32(bottom - 1)[w / 2] >> 24) != 0)
        --bottom;
    // Assigning an empty bitmap clears both picture_ and margins_.
    if (right <= left || bottom <= top)
        return Assign(TvkBitmap{}); // no inside: not a frame
    // Each margin is stored as a distance from its own edge, so the example row gives left 10 and
    // right 100 - 90 = 10.
    margins_ = TRect{left, top, w - right, h - bottom};
}

TvkBitmap TvkMagnFrame::Compose(const TvkBitmap& lens, int w, int h) const {
    TvkBitmap out = NewBitmap32(std::max(1, w), std::max(1, h));
    // Without a frame, as much of the lens as fits is copied to the top-left and the whole bitmap
    // is made opaque.
    if (picture_.Empty()) {
        CopyPixels(out, Rect(0, 0, std::min(w, lens.Width()), std::min(h, lens.Height())), lens, TPoint{0, 0});
        SetZudevInRect(out, Rect(0, 0, out.Width(), out.Height()), 255, false);
        return out;
    }
    TvkBitmap frame = NewBitmap32(out.Width(), out.Height());
    StretchColorOnColor(frame, Rect(0, 0, out.Width(), out.Height()), picture_,
                        Rect(0, 0, picture_.Width(), picture_.Height()));
    // The lens offset is the top-left margin scaled to the output, as in LensRect.
    const int ox = margins_.Left * out.Width() / picture_.Width();
    const int oy = margins_.Top * out.Height() / picture_.Height();
    for (int y = 0; y < out.Height(); ++y) {
        const std::uint32_t* f = frame.Row32(y);
        std::uint32_t* d = out.Row32(y);
        const int ly = y - oy;
        const std::uint32_t* l = ly >= 0 && ly < lens.Height() ? lens.Row32(ly) : nullptr;
        // Only pixels inside the stretched frame row's outline are written; the rest are left
        // untouched.
        const auto [first, last] = Outline(f, out.Width());
        for (int x = first; x < last; ++x) {
            const int lx = x - ox;
            // Lens pixels count as opaque, and where no lens pixel falls, opaque black shows.
            const std::uint32_t under = l && lx >= 0 && lx < lens.Width() ? l[lx] | 0xFF000000u : 0xFF000000u;
            const std::uint32_t a = f[x] >> 24;
            if (a == 255) {
                d[x] = f[x] | 0xFF000000u;
                continue;
            }
            // The frame's colour over the picture; the result is opaque.
            std::uint32_t px = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t fc = (f[x] >> shift) & 0xFF, uc = (under >> shift) & 0xFF;
                // A rounded blend per channel: frame 200 over lens 100 at alpha 128 gives (200*128
                // + 100*127 + 127)/255 = 150.
                px |= ((fc * a + uc * (255 - a) + 127) / 255) << shift;
            }
            d[x] = px;
        }
    }
    return out;
}

} // namespace vk
