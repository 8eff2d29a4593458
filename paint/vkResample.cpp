/*
 * Resizes 24- and 32-bit bitmaps in two separable passes, offers a nearest-pixel stretch for
 * 32-bit pictures, and blurs 8-bit bitmaps with a Gaussian. Contributions turns an old and new
 * size into, for each output pixel, a list of clamped source indices with fixed-point weights that
 * sum to 65536. Both resamplers first filter rows into a bitmap of new width and old height, then
 * filter its columns. StretchColorOnColor maps each destination pixel to one source pixel with
 * 64-bit integer arithmetic. The blur builds a trimmed Gaussian kernel and applies it to rows,
 * then columns.
 */
#include "paint/vkResample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vk {
namespace {

// ---------------------------------------------------------------- filters

constexpr double kPi = 3.14159265358979323846;

// Normalised sinc, sin(pi x) / (pi x); at 0 it returns the limit 1 instead of computing 0/0.
double Sinc(double x) {
    if (x == 0.0)
        return 1.0;
    x *= kPi;
    return std::sin(x) / x;
}

// The kernel's value at distance x from a tap; every kernel is symmetric, so only |x| matters, and
// an unknown filter weighs nothing.
double FilterWeight(int filter, double x) {
    x = std::fabs(x);
    switch (filter) {
    case rfBox:
        return x <= 0.5 ? 1.0 : 0.0;
    case rfTriangle:
        return x < 1.0 ? 1.0 - x : 0.0;
    case rfHermite:
        return x < 1.0 ? (2.0 * x - 3.0) * x * x + 1.0 : 0.0;
    case rfBell:
        if (x < 0.5)
            return 0.75 - x * x;
        if (x < 1.5)
            return 0.5 * (x - 1.5) * (x - 1.5);
        return 0.0;
    case rfBSpline:
        if (x < 1.0)
            return x * x * (x / 2.0 - 1.0) + 2.0 / 3.0;
        if (x < 2.0)
            return (2.0 - x) * (2.0 - x) * (2.0 - x) / 6.0;
        return 0.0;
    case rfLanczos3:
        return x < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
    case rfMitchell: {
        constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
        if (x < 1.0)
            return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6.0;
        if (x < 2.0)
            return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x + (8 * B + 24 * C)) /
                   6.0;
        return 0.0;
    }
    default:
        return 0.0;
    }
}

// Indexed by filter value 0..6, so the caller must have checked the range (ResampleNeedsWork
// does). Each entry is the distance beyond which that kernel is zero; the box's 0.51 reaches just
// past 0.5 so a tap exactly half a pixel away still falls inside lo..hi.
double FilterRadius(int filter) {
    static constexpr double radii[] = {0.51, 1.0, 1.0, 1.5, 2.0, 3.0, 2.0};
    return radii[filter];
}

// Which source pixels make one output pixel, and how much (weights sum to 65536).
struct TContributions {
    // Pixel and Weight are flat; output pixel i uses entries First[i] to First[i] + Count[i] - 1.
    std::vector<int> First;  // per output pixel: index into Pixel/Weight
    std::vector<int> Count;  // per output pixel
    std::vector<int> Pixel;  // source index, already clamped to the picture
    std::vector<int> Weight; // fixed point, 16 fraction bits
};

TContributions Contributions(int oldSize, int newSize, int filter) {
    TContributions c;
    c.First.resize(newSize);
    c.Count.resize(newSize);
    // When shrinking, scale < 1 widens the kernel by 1/ratio so every source pixel contributes;
    // when enlarging, the kernel keeps its own width.
    const double ratio = double(newSize) / oldSize;
    const double scale = std::min(ratio, 1.0); // enlarging keeps the kernel's own width
    const double support = FilterRadius(filter) / scale;
    std::vector<double> raw;
    std::vector<int> index;
    for (int i = 0; i < newSize; ++i) {
        // Maps the output pixel's centre into source coordinates. Example: 100 to 50 with the
        // triangle, i = 0 gives centre 0.5 and support 2, taps -2..3; nonzero weights 0.25, 0.75,
        // 0.75, 0.25 at j = -1..2 sum to 2 and become 8192, 24576, 24576, 8192.
        const double centre = (i + 0.5) / ratio - 0.5;
        const int lo = int(std::floor(centre - support)), hi = int(std::ceil(centre + support));
        raw.clear();
        index.clear();
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const double w = FilterWeight(filter, scale * (centre - j));
            if (w == 0.0)
                continue;
            raw.push_back(w);
            // Taps beyond the picture repeat the edge pixel, so one source index can appear more
            // than once in a list.
            index.push_back(std::clamp(j, 0, oldSize - 1));
            sum += w;
        }
        c.First[i] = int(c.Pixel.size());
        // No tap carried weight: the nearest source pixel is taken whole, so each output pixel has
        // at least one tap.
        if (raw.empty() || sum == 0.0) {
            c.Pixel.push_back(std::clamp(int(std::lround(centre)), 0, oldSize - 1));
            c.Weight.push_back(65536);
            c.Count[i] = 1;
            continue;
        }
        int total = 0, largest = 0;
        for (std::size_t k = 0; k < raw.size(); ++k) {
            // Rounding each normalised weight on its own can leave the total a few units off
            // 65536; the step below gives the difference to the largest weight.
            const int w = int(std::lround(raw[k] / sum * 65536.0));
            c.Pixel.push_back(index[k]);
            c.Weight.push_back(w);
            total += w;
            if (w > c.Weight[c.First[i] + largest])
                largest = int(k);
        }
        // Rounding leftovers go to the strongest tap so flat areas stay flat.
        c.Weight[c.First[i] + largest] += 65536 - total;
        c.Count[i] = int(raw.size());
    }
    return c;
}

// Adds half a step before dropping the 16 fraction bits, so the sum rounds to nearest; negative
// lobes (Lanczos, Mitchell) can push sums outside 0..255, hence the clamp.
std::uint8_t FromFixed(int acc) {
    const int v = (acc + 32768) >> 16;
    return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The checks both resamplers share: false when there is nothing to compute,
// either because the arguments are refused or because the size stays (the
// destination then holds a copy of the source).
bool ResampleNeedsWork(const TvkBitmap& source, TvkBitmap& destination, int newWidth, int newHeight, int filter) {
    // Checked before the format, so a tiny source throws even when it is 8-bit.
    if (source.Width() <= 1 || source.Height() <= 1)
        throw EResample("Source bitmap is too small");
    // 8-bit sources and invalid sizes or filters return without writing the destination.
    if (source.PixelFormat() == TPixelFormat::pf8bit)
        return false;
    if (newWidth <= 0 || newHeight <= 0 || filter < 0 || filter > rfMitchell)
        return false;
    // Same size: the destination becomes a copy, skipped when it is the source itself.
    if (newWidth == source.Width() && newHeight == source.Height()) {
        if (&source != &destination)
            destination = source.Clone();
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- resampling

void ResampleBitmapReference(const TvkBitmap& source, TvkBitmap& destination, int newWidth, int newHeight,
                             int filter) {
    if (!ResampleNeedsWork(source, destination, newWidth, newHeight, filter))
        return;
    const int bpp = source.BytesPerPixel();
    const TContributions cx = Contributions(source.Width(), newWidth, filter);
    const TContributions cy = Contributions(source.Height(), newHeight, filter);
    // The horizontal pass goes first, so the intermediate bitmap has the new width and the old
    // height.
    TvkBitmap work(newWidth, source.Height(), source.PixelFormat());
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < newWidth; ++x)
            for (int ch = 0; ch < bpp; ++ch) {
                int acc = 0;
                for (int k = 0; k < cx.Count[x]; ++k)
                    acc += cx.Weight[cx.First[x] + k] * source.ScanLine(y)[cx.Pixel[cx.First[x] + k] * bpp + ch];
                work.ScanLine(y)[x * bpp + ch] = FromFixed(acc);
            }
    TvkBitmap out(newWidth, newHeight, source.PixelFormat());
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x)
            for (int ch = 0; ch < bpp; ++ch) {
                int acc = 0;
                for (int k = 0; k < cy.Count[y]; ++k)
                    acc += cy.Weight[cy.First[y] + k] * work.ScanLine(cy.Pixel[cy.First[y] + k])[x * bpp + ch];
                out.ScanLine(y)[x * bpp + ch] = FromFixed(acc);
            }
    // The destination is replaced only after both passes, so it may be the same object as the
    // source, which is read until then.
    destination = std::move(out);
}

void ResampleBitmap(const TvkBitmap& source, TvkBitmap& destination, int newWidth, int newHeight, int filter) {
    if (!ResampleNeedsWork(source, destination, newWidth, newHeight, filter))
        return;
    const int bpp = source.BytesPerPixel();
    const TContributions cx = Contributions(source.Width(), newWidth, filter);
    const TContributions cy = Contributions(source.Height(), newHeight, filter);

    // Horizontal: every output pixel gathers its taps from one source row.
    TvkBitmap work(newWidth, source.Height(), source.PixelFormat());
    for (int y = 0; y < source.Height(); ++y) {
        const std::uint8_t* s = source.ScanLine(y);
        std::uint8_t* d = work.ScanLine(y);
        // Assumes 3 or 4 bytes per pixel: three channels always, the fourth only when bpp is 4,
        // each in its own accumulator.
        for (int x = 0; x < newWidth; ++x, d += bpp) {
            const int* px = &cx.Pixel[cx.First[x]];
            const int* wt = &cx.Weight[cx.First[x]];
            int a0 = 0, a1 = 0, a2 = 0, a3 = 0;
            for (int k = 0; k < cx.Count[x]; ++k) {
                const std::uint8_t* p = s + px[k] * bpp;
                a0 += wt[k] * p[0];
                a1 += wt[k] * p[1];
                a2 += wt[k] * p[2];
                if (bpp == 4)
                    a3 += wt[k] * p[3];
            }
            d[0] = FromFixed(a0);
            d[1] = FromFixed(a1);
            d[2] = FromFixed(a2);
            if (bpp == 4)
                d[3] = FromFixed(a3);
        }
    }

    // Vertical: whole rows are weighted and summed, so the inner loop runs
    // along memory.
    TvkBitmap out(newWidth, newHeight, source.PixelFormat());
    // In the vertical pass every byte of a row takes the same weight, so a row is treated as plain
    // bytes whatever the channel layout.
    const std::size_t rowBytes = std::size_t(newWidth) * bpp;
    std::vector<std::int32_t> acc(rowBytes);
    for (int y = 0; y < newHeight; ++y) {
        // Starting at 32768 folds in FromFixed's half-step rounding; integer sums make the result
        // equal the reference for any tap order.
        std::fill(acc.begin(), acc.end(), 32768);
        for (int k = 0; k < cy.Count[y]; ++k) {
            const std::int32_t w = cy.Weight[cy.First[y] + k];
            const std::uint8_t* s = work.ScanLine(cy.Pixel[cy.First[y] + k]);
            std::int32_t* a = acc.data();
            for (std::size_t i = 0; i < rowBytes; ++i)
                a[i] += w * s[i];
        }
        std::uint8_t* d = out.ScanLine(y);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const std::int32_t v = acc[i] >> 16;
            d[i] = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
    destination = std::move(out);
}

// ---------------------------------------------------------------- nearest stretch

void StretchColorOnColor(TvkBitmap& dst, TRect dstRect, const TvkBitmap& src, TRect srcRect) {
    // Widens the rectangles to 64 bits and uses the overload below.
    StretchColorOnColor(dst, Rect64(dstRect), src, Rect64(srcRect));
}

void StretchColorOnColor(TvkBitmap& dst, const TRect64& dstRect, const TvkBitmap& src, const TRect64& srcRect) {
    // Nothing is painted unless both bitmaps are 32-bit and non-empty and both rectangles are
    // non-empty.
    if (dst.Empty() || src.Empty() || dst.PixelFormat() != TPixelFormat::pf32bit ||
        src.PixelFormat() != TPixelFormat::pf32bit || dstRect.IsEmpty() || srcRect.IsEmpty())
        return;
    // Sizes below 2^32 keep the products of the mapping below 2^64 (unsigned);
    // no rectangle of int coordinates is larger.
    constexpr std::uint64_t kLargest = 0xFFFFFFFFu;
    const std::uint64_t dw = std::uint64_t(dstRect.Width()), dh = std::uint64_t(dstRect.Height());
    const std::uint64_t sw = std::uint64_t(srcRect.Width()), sh = std::uint64_t(srcRect.Height());
    if (dw > kLargest || dh > kLargest || sw > kLargest || sh > kLargest)
        return;
    // Clips the painted columns and rows to the destination bitmap; mapping still uses the
    // unclipped rectangle.
    const int x0 = int(std::max<std::int64_t>(dstRect.Left, 0)), x1 = int(std::min<std::int64_t>(dstRect.Right, dst.Width()));
    const int y0 = int(std::max<std::int64_t>(dstRect.Top, 0)), y1 = int(std::min<std::int64_t>(dstRect.Bottom, dst.Height()));
    if (x0 >= x1 || y0 >= y1)
        return;
    // The platform's colour-on-colour stretch of a top-down picture keeps the
    // last source column and the first source row of every group it shrinks;
    // the same pixels are picked here. Columns and rows outside the source are
    // not painted.
    std::vector<int> column(std::size_t(x1 - x0));
    int firstX = x0, lastX = x1;
    for (int x = x0; x < x1; ++x) {
        // Picks the last source column of each group. Shrinking sw = 4 to dw = 2 gives
        // ((0+1)*4-1)/2 = 1 and ((1+1)*4-1)/2 = 3; enlarging sw = 2 to dw = 4 gives 0, 0, 1, 1.
        const std::int64_t sx =
            srcRect.Left + std::int64_t(((std::uint64_t(x - dstRect.Left) + 1) * sw - 1) / dw);
        // sx never decreases as x grows, so columns left of the source form a prefix (ended by
        // firstX) and columns past its right edge a suffix (started by lastX); only firstX..lastX
        // is painted.
        if (sx < 0)
            firstX = x + 1;
        else if (sx >= src.Width() && lastX == x1)
            lastX = x;
        column[std::size_t(x - x0)] = int(std::clamp<std::int64_t>(sx, 0, src.Width() - 1));
    }
    int previousSy = -1;
    std::uint32_t* previousRow = nullptr;
    for (int y = y0; y < y1; ++y) {
        // Picks the first source row of each group: sh = 4 onto dh = 2 gives rows 0 and 2.
        const std::int64_t sy = srcRect.Top + std::int64_t(std::uint64_t(y - dstRect.Top) * sh / dh);
        // Destination rows whose source row lies outside the picture keep their pixels.
        if (sy < 0 || sy >= src.Height())
            continue;
        std::uint32_t* d = dst.Row32(y);
        // When enlarging, consecutive destination rows map to one source row; the last painted row
        // already holds those pixels and is copied whole.
        if (sy == previousSy && previousRow) {
            std::memcpy(d + firstX, previousRow + firstX, std::size_t(std::max(0, lastX - firstX)) * 4);
        } else {
            const std::uint32_t* s = src.Row32(int(sy));
            for (int x = firstX; x < lastX; ++x)
                d[x] = s[column[std::size_t(x - x0)]];
        }
        previousSy = int(sy);
        previousRow = d;
    }
}

// ---------------------------------------------------------------- blur

namespace {

// A Gaussian with standard deviation radius, sampled at -100..100 and normalised. Tails are
// trimmed from the outside while the weight they remove stays below 1/510 (half of one step of
// 255), and the kept taps are renormalised. At least 3 and at most 201 taps remain.
std::vector<float> BlurKernel(double radius) {
    constexpr int kWidest = 100;
    std::vector<double> w(2 * kWidest + 1);
    double sum = 0;
    for (int i = -kWidest; i <= kWidest; ++i) {
        const double t = i / radius;
        w[i + kWidest] = std::exp(-t * t / 2.0);
        sum += w[i + kWidest];
    }
    for (double& v : w)
        v /= sum;
    // Cut the tails while what they carry stays below half a byte step.
    int k = kWidest;
    double cut = 0;
    while (k > 1 && cut + 2 * w[k + kWidest] < 1.0 / 510.0) {
        cut += 2 * w[k + kWidest];
        --k;
    }
    double kept = 0;
    for (int i = -k; i <= k; ++i)
        kept += w[i + kWidest];
    std::vector<float> out(2 * k + 1);
    for (int i = -k; i <= k; ++i)
        out[i + k] = float(w[i + kWidest] / kept);
    return out;
}

// Rounds half up for the non-negative sums that positive weights give, and clamps to a byte.
std::uint8_t RoundBlurred(float v) {
    const int r = int(v + 0.5f);
    return std::uint8_t(r < 0 ? 0 : r > 255 ? 255 : r);
}

// Applies only to non-empty 8-bit bitmaps with a positive, finite radius; NaN and infinity are
// refused.
bool BlurApplies(const TvkBitmap& bmp, double radius) {
    return !bmp.Empty() && bmp.PixelFormat() == TPixelFormat::pf8bit && radius > 0 && std::isfinite(radius);
}

} // namespace

void BlurGray8Reference(TvkBitmap& bmp, double radius) {
    if (!BlurApplies(bmp, radius))
        return;
    const std::vector<float> w = BlurKernel(radius);
    const int k = int(w.size() / 2), width = bmp.Width(), height = bmp.Height();
    std::vector<std::uint8_t> line;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        // The row is written in place while later pixels still need its old values, so those are
        // read from this copy.
        line.assign(row, row + width);
        for (int x = 0; x < width; ++x) {
            float acc = 0;
            for (int i = -k; i <= k; ++i)
                acc += w[i + k] * float(line[std::clamp(x + i, 0, width - 1)]);
            row[x] = RoundBlurred(acc);
        }
    }
    for (int x = 0; x < width; ++x) {
        line.resize(height);
        // The same for each column: its values are gathered before being overwritten.
        for (int y = 0; y < height; ++y)
            line[y] = bmp.ScanLine(y)[x];
        for (int y = 0; y < height; ++y) {
            float acc = 0;
            for (int i = -k; i <= k; ++i)
                acc += w[i + k] * float(line[std::clamp(y + i, 0, height - 1)]);
            bmp.ScanLine(y)[x] = RoundBlurred(acc);
        }
    }
}

void BlurGray8(TvkBitmap& bmp, double radius) {
    if (!BlurApplies(bmp, radius))
        return;
    const std::vector<float> w = BlurKernel(radius);
    const int k = int(w.size() / 2), width = bmp.Width(), height = bmp.Height();
    // Each output sums its taps in the same order as the reference, with the
    // tap loop outside so the loop over pixels runs along memory.
    std::vector<float> padded(std::size_t(width + 2 * k));
    std::vector<float> acc(std::size_t(std::max(width, 1)));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        for (int i = 0; i < width + 2 * k; ++i)
            padded[i] = float(row[std::clamp(i - k, 0, width - 1)]);
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int t = 0; t <= 2 * k; ++t) {
            const float wt = w[t];
            const float* p = padded.data() + t;
            for (int x = 0; x < width; ++x)
                acc[x] += wt * p[x];
        }
        for (int x = 0; x < width; ++x)
            row[x] = RoundBlurred(acc[x]);
    }
    // Columns: a copy of the row-blurred picture, then every output row sums
    // whole input rows.
    TvkBitmap rows = bmp.Clone();
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int t = 0; t <= 2 * k; ++t) {
            const float wt = w[t];
            const std::uint8_t* s = rows.ScanLine(std::clamp(y + t - k, 0, height - 1));
            for (int x = 0; x < width; ++x)
                acc[x] += wt * float(s[x]);
        }
        std::uint8_t* d = bmp.ScanLine(y);
        for (int x = 0; x < width; ++x)
            d[x] = RoundBlurred(acc[x]);
    }
}

} // namespace vk
